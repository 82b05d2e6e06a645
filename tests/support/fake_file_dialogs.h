#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "ui/file_dialogs.h"

namespace quillory::testing {

// Chooses files from a script and records every dialog shown. A dialog with
// no scripted answer, or of another kind than the script says, fails the
// test and is cancelled; answers left unused and dialogs the test never took
// to check fail it at the end.
class FakeFileDialogs : public ui::FileDialogs {
public:
    enum class Kind { open, save };
    struct Shown {
        Kind kind = Kind::open;
        QString title;
        std::filesystem::path start;  // the folder an open dialog starts in, the file a save dialog suggests
        QString filters;
        QString suffix;
    };
    struct Answer {
        Kind kind = Kind::open;
        std::optional<std::filesystem::path> chosen;  // nullopt: the user cancels
    };

    ~FakeFileDialogs() override {
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted file choices were not used";
        for (const Shown& dialog : shown_)
            ADD_FAILURE() << "a file dialog the test did not check: \"" << dialog.title.toStdString() << "\"";
    }

    std::optional<std::filesystem::path> open_file(QWidget*, const QString& title, const std::filesystem::path& folder,
                                                   const QString& filters) override {
        return answer({Kind::open, title, folder, filters, {}});
    }
    std::optional<std::filesystem::path> save_file(QWidget*, const QString& title,
                                                   const std::filesystem::path& suggested, const QString& filters,
                                                   const QString& suffix) override {
        return answer({Kind::save, title, suggested, filters, suffix});
    }

    // The dialogs shown since the last call, which the test thereby checks.
    std::vector<Shown> take() { return std::exchange(shown_, {}); }

    void choose_to_open(std::optional<std::filesystem::path> file) { answers.push_back({Kind::open, std::move(file)}); }
    void choose_to_save(std::optional<std::filesystem::path> file) { answers.push_back({Kind::save, std::move(file)}); }

    std::deque<Answer> answers;

private:
    std::optional<std::filesystem::path> answer(Shown dialog) {
        const Kind kind = dialog.kind;
        const QString title = dialog.title;
        shown_.push_back(std::move(dialog));
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
            return std::nullopt;
        }
        Answer given = std::move(answers.front());
        answers.pop_front();
        if (given.kind != kind) {
            ADD_FAILURE() << "the file dialog \"" << title.toStdString() << "\" is "
                          << (kind == Kind::open ? "an open" : "a save") << " dialog, not the one scripted";
            return std::nullopt;
        }
        return given.chosen;
    }

    std::vector<Shown> shown_;
};

}  // namespace quillory::testing
