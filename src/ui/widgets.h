#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace quillory::ui {

// The width of `characters` digits in the widget's own font, with room for
// its frame: how wide a field or list of that many characters is drawn.
int width_for_characters(const QWidget* widget, int characters);

// Makes `label` name `control` for assistive technology and for keyboard
// users: the label's mnemonic focuses the control, and the control's
// accessible name is the label's visible text.
void label_control(QLabel* label, QWidget* control);

// A top-level window owned by `owner`: it stays above it, is deleted when
// closed, and goes when its owner goes.
void make_owned_window(QWidget* window, QWidget* owner, const QString& title, int width, int height);

}  // namespace quillory::ui
