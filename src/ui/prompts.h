#pragma once

#include <QString>

namespace quillory::ui {

// Every modal message box of the application goes through here, so that tests
// can answer them without a person.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void error(const QString& title, const QString& text) = 0;
    virtual void information(const QString& title, const QString& text) = 0;
    // True when the user answers yes.
    virtual bool ask_yes_no(const QString& title, const QString& text) = 0;
    // The same, with No as the button a plain Enter presses: for questions
    // whose Yes is hard to take back. This form asks as ask_yes_no does.
    virtual bool ask_yes_no_default_no(const QString& title, const QString& text) { return ask_yes_no(title, text); }
};

}  // namespace quillory::ui
