// The status line under the bottom bar: the last outcome of an action, kept
// across rebuilds of the main window.
#include "app/quillory_gui.h"

namespace quillory::app {

void QuilloryGUI::show_status(const QString& text) {
    status_text_ = text;
    if (status_line) status_line->setText(text);
}

}  // namespace quillory::app
