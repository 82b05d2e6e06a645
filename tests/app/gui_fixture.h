#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <sstream>

#include "app/quillory_gui.h"
#include "data/storage.h"
#include "platform/posix_disk.h"
#include "support/editor_actions.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_launcher.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

namespace quillory::testing {

// A small résumé with a name and an e-mail address, two objectives and two
// competencies: enough for a document with every kind of line the bar makes.
inline constexpr const char* small_resume = R"([
    {"title": "Personal Information", "content": ["Ann Lee", "ann@example.com"]},
    {"title": "Objective", "content": ["Lead teams", "Build tools"]},
    {"title": "Core Competencies", "content": ["Go", "C++"]}
])";

// A main window on temporary folders: the program folder (local mode) or the
// app and resource folders (packaged mode) are fresh for every test.
class GuiFixture : public ::testing::Test {
protected:
    std::filesystem::path home() const { return dir / "home"; }
    std::filesystem::path program() const { return dir / "program"; }
    std::filesystem::path resources() const { return dir / "resources"; }
    std::filesystem::path app_folder() const { return home() / "Documents" / "QuilloryApp"; }

    platform::Locations local() const { return {platform::RunMode::local, home(), program(), std::nullopt}; }
    platform::Locations packaged() const { return {platform::RunMode::packaged, home(), program(), resources()}; }

    // The local-mode data.json.
    void write_data(std::string_view text) { write_text(program() / "data.json", text); }

    // Starts the program on `disk` (the real disk unless a test brings a fake).
    base::Result<app::QuilloryGUI*> try_start(const platform::Locations& locations, platform::Disk& disk) {
        std::filesystem::create_directories(home());
        std::filesystem::create_directories(program());
        storage = std::make_unique<data::Storage>(disk, locations);
        root = std::make_unique<QWidget>();
        auto started =
            app::QuilloryGUI::start(root.get(), *storage, prompts, file_dialogs, launcher, out, err, rows_below_later);
        gui = started ? *started : nullptr;
        return started;
    }
    app::QuilloryGUI& start(const platform::Locations& locations, platform::Disk& disk) {
        const auto started = try_start(locations, disk);
        if (!started) throw std::runtime_error("the program did not start: " + started.error());
        return *gui;
    }
    app::QuilloryGUI& start(const platform::Locations& locations) { return start(locations, posix_disk); }
    app::QuilloryGUI& start() { return start(local()); }

    template <class T>
    T* find(const char* name) const {
        return root->findChild<T*>(QString::fromLatin1(name));
    }
    QList<QWidget*> section_rows() const {
        return gui->scrollable_frame->findChildren<QWidget*>(QStringLiteral("section_row"), Qt::FindDirectChildrenOnly);
    }
    // Lets the deferred deletions of a rebuild happen.
    static void settle() { testing::settle(); }

    void TearDown() override {
        root.reset();
        settle();
    }

    TempDir dir;
    platform::PosixDisk posix_disk;
    FakePrompts prompts;
    FakeFileDialogs file_dialogs;
    FakeLauncher launcher;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<data::Storage> storage;
    std::unique_ptr<QWidget> root;
    app::QuilloryGUI* gui = nullptr;  // owned by root
    // Starts as the program does: the panel's rows below the window come from the event loop.
    bool rows_below_later = false;
};

}  // namespace quillory::testing
