#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

namespace quillory::editors {

// The fixed text that introduces the program, in a read-only area.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);
    QPlainTextEdit* text_area() const { return text_; }

private:
    QPlainTextEdit* text_;
};

// The help text: the thirty lines that introduce the program, a blank line,
// then a short section on the features they leave out; lines joined by single
// line breaks.
QString help_text();

}  // namespace quillory::editors
