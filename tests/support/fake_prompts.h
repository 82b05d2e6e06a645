#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <utility>
#include <vector>

#include "support/qt_printers.h"
#include "ui/prompts.h"

namespace quillory::testing {

// Answers message boxes from a script and records every box shown. A
// question with no scripted answer fails the test instead of blocking;
// scripted answers left unused, and boxes the test never took to check,
// fail it at the end, so an unexpected error box cannot pass silently.
class FakePrompts : public ui::Prompts {
public:
    struct Shown {
        QString kind;  // "error", "information" or "question"
        QString title;
        QString text;
        bool default_no = false;  // a question whose default button is No
    };

    ~FakePrompts() override {
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted answers were not used";
        for (const Shown& box : shown_)
            ADD_FAILURE() << "a message box the test did not check: " << box.kind.toStdString() << " \""
                          << box.title.toStdString() << "\": " << box.text.toStdString();
    }

    void error(const QString& title, const QString& text) override { shown_.push_back({"error", title, text}); }
    void information(const QString& title, const QString& text) override {
        shown_.push_back({"information", title, text});
    }
    bool ask_yes_no(const QString& title, const QString& text) override { return answer({"question", title, text}); }
    bool ask_yes_no_default_no(const QString& title, const QString& text) override {
        return answer({"question", title, text, true});
    }

    // The boxes shown since the last call, which the test thereby checks.
    std::vector<Shown> take() { return std::exchange(shown_, {}); }

    std::deque<bool> answers;

private:
    bool answer(Shown question) {
        const QString title = question.title, text = question.text;
        shown_.push_back(std::move(question));
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << title.toStdString() << ": " << text.toStdString();
            return false;
        }
        const bool given = answers.front();
        answers.pop_front();
        return given;
    }

    std::vector<Shown> shown_;
};

}  // namespace quillory::testing
