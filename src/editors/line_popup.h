#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/prompts.h"

namespace quillory::editors {

// A small window that asks for one line of text: a label, a field and a
// button, 400 x 150 pixels, owned by the window that opens it.
class LinePopup : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString title;            // "Add Detail"
        QString label;            // "New Detail:"
        QString button;           // "Save" or "Done"
        QString empty_message;    // the error box's text when the trimmed field is empty
        bool quote_filter = false;
        bool refuse_return = false;
        bool stretch_field = false;  // the field spans the window rather than standing 50 characters wide
        // The button closes a popup whose text was not edited and hands nothing
        // on, so the entry it opened on stays exactly as it was.
        bool keep_when_unedited = false;
    };
    // Called with the trimmed, non-empty text; returns true when the popup may close.
    using Accept = std::function<bool(const std::string& text)>;

    LinePopup(QWidget* owner, const Look& look, const QString& text, ui::Prompts& prompts, Accept accept);

    QLineEdit* field() const { return field_; }
    // Whether the field holds anything but the text it opened with.
    bool edited() const { return field_->text() != shown_; }
    // What the button does: trims the text, refuses it when empty, hands it on.
    void submit();

private:
    QString shown_;
    bool keep_when_unedited_;
    QLineEdit* field_;
    QString empty_message_;
    ui::Prompts& prompts_;
    Accept accept_;
};

}  // namespace quillory::editors
