#pragma once

#include <QAbstractButton>
#include <QLabel>

#include "selection/selection_state.h"

namespace quillory::app {

// A label that reports left-button presses, for the texts beside check boxes
// and radio buttons that toggle or choose them.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Button texts are shown as typed: an ampersand is not a shortcut marker.
QString literal_button_text(const QString& text);

// Keeps a check box and a flag in step both ways.
void bind_check_box(QAbstractButton* box, const selection::FlagPtr& flag);

// A plain-text label that wraps at `wrap_length` pixels when its text is
// wider; a wrap length of 0 leaves it on one line.
ClickableLabel* make_wrapping_label(const QString& text, int wrap_length, QWidget* parent);

}  // namespace quillory::app
