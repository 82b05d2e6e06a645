#pragma once

#include <QWidget>

#include "ui/prompts.h"

namespace quillory::editors {

// What an editor window needs of the main window controller: the window
// that owns it, the message boxes, and the save cycle every Save goes through.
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
};

}  // namespace quillory::editors
