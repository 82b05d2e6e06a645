#pragma once

#include <QWidget>
#include <ostream>

#include "data/storage.h"
#include "data/value.h"
#include "ui/prompts.h"

namespace quillory::editors {

class EditorWindowRegistry;

// What an editor window needs of the main window controller: the window
// that owns it, the message boxes, the live document and its storage, and
// the save cycle every Save goes through.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The main window, owner of every editor window.
    virtual QWidget* main_window() const = 0;
    virtual ui::Prompts& prompts() = 0;
    // Writes the whole master résumé; shows its own error box when that fails.
    virtual bool write_master_resume() = 0;
    // Reloads data.json and rebuilds the main window; open editors stay open.
    virtual void refresh_main_window() = 0;

    // The records that a write saves, in order; a refresh replaces them.
    virtual data::MasterResume& document() = 0;
    virtual data::Storage& storage() = 0;
    // The open advanced JSON editor windows.
    virtual EditorWindowRegistry& editor_registry() = 0;
    // Where the lines the program writes on standard output go.
    virtual std::ostream& output() = 0;
};

}  // namespace quillory::editors
