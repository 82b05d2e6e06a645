#pragma once

#include <QString>
#include <string>
#include <string_view>

class QLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace quillory::ui {

// The width of `characters` average characters in the widget's own font, with
// room for its frame: how wide a field or list of that many characters is drawn.
int width_for_characters(const QWidget* widget, int characters);

// Text as the document holds it (UTF-8, where a lone surrogate read from a
// "\ud800" escape is encoded like any other code point) as Qt holds it, and
// back, without losing a character: a lone surrogate stays one, where Qt's
// own conversions would put U+FFFD or '?' in its place.
QString to_qstring(std::string_view text);
std::string to_utf8(const QString& text);

// A single-line field for a stored text: it takes a text of any length,
// where QLineEdit's default keeps only the first 32,767 characters.
QLineEdit* text_field(const QString& text = QString());

// The height of `lines` rows of the list, in its own font and style, frame included.
int height_for_lines(QListWidget* list, int lines);

// A push button with its text and an object name, appended to `row`.
QPushButton* add_button(QLayout* row, const QString& text, const char* object_name);

// Makes `label` name `control` for assistive technology and for keyboard
// users: the label's mnemonic focuses the control, and the control's
// accessible name is the label's visible text.
void label_control(QLabel* label, QWidget* control);

// A top-level window owned by `owner`: it stays above it, is deleted when
// closed, and goes when its owner goes. It opens centred over the owner's
// window, at the size given, and is a frame named by its title to the window
// system and to assistive technology.
void make_owned_window(QWidget* window, QWidget* owner, const QString& title, int width, int height);
// The same for a popup: a dialog to the window system and to assistive
// technology, which Escape closes as the window manager's close button would.
void make_owned_dialog(QWidget* window, QWidget* owner, const QString& title, int width, int height);
// The main window: a frame named by its title.
void make_main_window(QWidget* window);

// Escape closes `window`, whichever of its controls has the focus.
void close_on_escape(QWidget* window);

// The widget to lay a window's controls out in. It fills the window and
// scrolls when they need more room than the window has, as at large font
// sizes, so the window keeps its size and every control stays reachable.
QWidget* window_body(QWidget* window);

}  // namespace quillory::ui
