#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "data/storage.h"
#include "document/document.h"
#include "editors/document_signals.h"
#include "editors/editor_host.h"
#include "editors/editor_window_registry.h"
#include "support/editor_actions.h"
#include "support/fake_disk.h"
#include "ui/prompts.h"

namespace quillory::testing {

// An editor window's host without the main window: a plain window that owns
// the editors, the message boxes the test brings, and the one document, read
// from `data_json` on a disk in memory (the local-mode data.json). Enough to
// test an editor on its own; what the main window does after a change (the
// rebuild, the status line) is for the main window's suites.
class FakeEditorHost : public editors::EditorHost {
public:
    static inline const std::filesystem::path program_folder = "/opt/quillory";
    static inline const std::filesystem::path data_path = program_folder / "data.json";

    FakeEditorHost(std::string_view data_json, ui::Prompts& prompts) : prompts_(prompts) {
        disk.folders.insert({"/home/ada", program_folder});
        disk.add_file(data_path, std::string(data_json));
        if (auto loaded = document_.load(); !loaded) ADD_FAILURE() << "the document did not load: " << loaded.error();
    }
    ~FakeEditorHost() override {
        // The windows go first: they still reach the document as they close.
        window_.reset();
        settle();
    }

    // Opens `Editor` on the record at `index` and shows it, as "Edit Section" does.
    template <class Editor>
    Editor* open(std::size_t index) {
        auto* editor = new Editor(*this, document_.ids().at(index));
        editor->show();
        return editor;
    }
    // The windows of that kind still open; closed ones are let go first.
    template <class Window>
    QList<Window*> open_windows() const {
        settle();
        return window_->findChildren<Window*>();
    }
    // data.json as it is on the disk.
    std::string data_text() const { return disk.text_of(data_path); }

    QWidget* main_window() const override { return window_.get(); }
    ui::Prompts& prompts() override { return prompts_; }
    document::Document& document() override { return document_; }
    editors::DocumentSignals& document_signals() override { return signals_; }
    data::Storage& storage() override { return storage_; }
    editors::EditorWindowRegistry& editor_registry() override { return registry_; }
    std::ostream& output() override { return out; }

    FakeDisk disk;
    std::ostringstream out;

private:
    ui::Prompts& prompts_;
    data::Storage storage_{disk, platform::Locations{platform::RunMode::local, "/home/ada", program_folder, {}}};
    document::Document document_{storage_};
    editors::DocumentSignals signals_{document_};
    editors::EditorWindowRegistry registry_;
    std::unique_ptr<QWidget> window_ = std::make_unique<QWidget>();
};

}  // namespace quillory::testing
