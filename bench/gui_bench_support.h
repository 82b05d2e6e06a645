/*
 * Gives each GUI benchmark a real main window built on a throwaway program folder, with prompts,
 * file dialogs and the launcher replaced by classes that do nothing. A Fixture writes the given
 * document as data.json under a per-process temporary folder and opens Storage on it. Its build()
 * then starts the controller on a fresh root widget, shows it and drains pending events. After a
 * window is destroyed, callers run settle() so its deferred deletions finish before the next
 * build. run_gui_benchmarks serves as a program's main body, so every benchmark in that program
 * shares its one offscreen QApplication.
 */
#pragma once

// What the GUI benchmarks share: a main window on a temporary program folder,
// quiet stand-ins for message boxes and launched programs, and documents.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "app/quillory_gui.h"
#include "bench_documents.h"
#include "data/storage.h"
#include "json/reader.h"
#include "json/writer.h"
#include "platform/posix_disk.h"
#include "support/quiet_offscreen.h"

namespace quillory::bench {

namespace fs = std::filesystem;
using quillory::json::Array;
using quillory::json::Object;
using quillory::json::Value;

struct QuietPrompts : quillory::ui::Prompts {
    void error(const QString&, const QString&) override {}
    void information(const QString&, const QString&) override {}
    // Every confirmation the window asks for is answered no.
    bool ask_yes_no(const QString&, const QString&) override { return false; }
};

struct NoFileDialogs : quillory::ui::FileDialogs {
    // Every open or save dialog yields no path, with no widget shown.
    std::optional<fs::path> open_file(QWidget*, const QString&, const fs::path&, const QString&) override {
        return std::nullopt;
    }
    std::optional<fs::path> save_file(QWidget*, const QString&, const fs::path&, const QString&,
                                      const QString&) override {
        return std::nullopt;
    }
};

struct NoLauncher : quillory::platform::Launcher {
    std::string system_name() const override { return "Linux"; }
    // Reports exit code 0 without starting anything; run_in_background below never calls its
    // callback.
    quillory::base::Result<int> run_and_wait(const std::string&, const std::vector<std::string>&) override { return 0; }
    void run_in_background(const std::string&, const std::vector<std::string>&,
                           std::function<void(quillory::base::Result<int>)>) override {}
    quillory::base::Result<void> open_with_associated_application(const std::string&) override { return {}; }
};

// The 200-section document above, its sections repeated under numbered
// titles until the text is at least `bytes` long.
inline std::string document_of_size(std::size_t bytes) {
    auto parsed = quillory::json::parse_json(large_document());
    const Array& sections = *parsed->as_array();
    Array repeated;
    std::size_t size = 0;
    // Each pass appends a numbered copy of every section, then writes the whole array again to
    // measure it. So the result can exceed `bytes` by up to one copy: with 400 KB per copy and 1
    // MB asked, 400 KB and 800 KB fall short and the third copy stops at 1.2 MB.
    for (int copy = 1; size < bytes; ++copy) {
        for (const Value& record : sections) {
            Value numbered = record;
            numbered.set("title", std::string(*record.find("title")->as_string()) + " " + std::to_string(copy));
            repeated.push_back(std::move(numbered));
        }
        size = quillory::json::write_json(Value(repeated)).size();
    }
    return quillory::json::write_json(Value(std::move(repeated)));
}

class Fixture {
public:
    explicit Fixture(const std::string& document) {
        // The folder is named by process id alone, and each destructor removes it whole, so only
        // one Fixture should be alive at a time.
        folder_ = fs::temp_directory_path() / ("quillory-gui-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "program");
        std::ofstream(folder_ / "program" / "data.json", std::ios::binary) << document;
        storage_ = std::make_unique<quillory::data::Storage>(
            disk_, quillory::platform::Locations{
                       quillory::platform::RunMode::local, folder_ / "home", folder_ / "program", {}});
    }
    ~Fixture() { fs::remove_all(folder_); }

    quillory::data::Storage& storage() { return *storage_; }

    std::unique_ptr<QWidget> build(quillory::app::QuilloryGUI** gui = nullptr) {
        auto root = std::make_unique<QWidget>();
        // Both output streams write into the one ostringstream, which grows for the fixture's
        // whole life.
        auto* controller = *quillory::app::QuilloryGUI::start(root.get(), *storage_, prompts_, file_dialogs_, launcher_,
                                                              output_, output_);
        root->show();
        // Draining events here puts the first layout and paint inside build's timing.
        QCoreApplication::processEvents();
        if (gui) *gui = controller;
        return root;
    }

private:
    fs::path folder_;
    quillory::platform::PosixDisk disk_;
    std::unique_ptr<quillory::data::Storage> storage_;
    QuietPrompts prompts_;
    NoFileDialogs file_dialogs_;
    NoLauncher launcher_;
    std::ostringstream output_;
};

// Lets the deferred deletions of a rebuild happen.
inline void settle() {
    // deleteLater objects are deleted here, since processEvents alone does not run deferred
    // deletions outside a running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Runs the benchmarks of a GUI benchmark program, offscreen, in one application object.
inline int run_gui_benchmarks(int argc, char** argv) {
    // This must be set before the QApplication is constructed, because the platform plugin is
    // chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quillory::testing::quiet_offscreen_warnings();
    // QApplication has already taken the Qt flags it knows out of argc and argv, so only benchmark
    // flags remain to be checked.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace quillory::bench
