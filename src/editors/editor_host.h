#pragma once

#include <QWidget>
#include <ostream>

#include "data/storage.h"
#include "document/document.h"
#include "ui/prompts.h"

namespace quillory::editors {

class DocumentSignals;
class EditorWindowRegistry;

// What an editor window needs of the main window controller: the window
// that owns it, the message boxes, and the one document with its notices.
// Windows work on copies and commit them through the document; the main
// window follows every change by itself.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The main window, owner of every editor window.
    virtual QWidget* main_window() const = 0;
    virtual ui::Prompts& prompts() = 0;

    virtual document::Document& document() = 0;
    // Told after every change of the document, from any window or from outside.
    virtual DocumentSignals& document_signals() = 0;
    virtual data::Storage& storage() = 0;
    // The open advanced JSON editor windows.
    virtual EditorWindowRegistry& editor_registry() = 0;
    // Where the lines the program writes on standard output go.
    virtual std::ostream& output() = 0;
};

}  // namespace quillory::editors
