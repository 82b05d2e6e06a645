#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <vector>

#include "app/prompts.h"
#include "qt_printers.h"

namespace quillory::testing {

// Answers message boxes from a script and records every box shown. A
// question with no scripted answer fails the test instead of blocking, and
// answers left unused fail it at the end.
class FakePrompts : public app::Prompts {
public:
    struct Shown {
        QString kind;  // "error", "information" or "question"
        QString title;
        QString text;
    };

    ~FakePrompts() override { EXPECT_TRUE(answers.empty()) << answers.size() << " scripted answers were not used"; }

    void error(const QString& title, const QString& text) override { shown.push_back({"error", title, text}); }
    void information(const QString& title, const QString& text) override {
        shown.push_back({"information", title, text});
    }
    bool ask_yes_no(const QString& title, const QString& text) override {
        shown.push_back({"question", title, text});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << title.toStdString() << ": " << text.toStdString();
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<bool> answers;
    std::vector<Shown> shown;
};

}  // namespace quillory::testing
