#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "editors/editor_host.h"

namespace quillory::editors {

// The raw editor of data.json: the file's text in a monospace area, checked
// and written back in the program's form on Save, which also rebuilds the
// main window and brings every open raw editor up to date.
class AdvancedJsonEditor : public QWidget {
    Q_OBJECT
public:
    // Opens one window on the text of data.json and registers it. When the
    // file cannot be read, shows "Could not load data.json: {reason}" and
    // returns nullptr: no window remains.
    static AdvancedJsonEditor* open(EditorHost& host);

    QPlainTextEdit* text_widget() const { return text_; }
    void save_changes();

protected:
    // The window manager's close request.
    void closeEvent(QCloseEvent* event) override;

private:
    explicit AdvancedJsonEditor(EditorHost& host);

    EditorHost& host_;
    QPlainTextEdit* text_;
};

// The window size from editor_window_width and editor_window_length, which
// fall back together to 600 x 700.
QSize advanced_editor_size(const data::MasterResume& resume);
// Courier (or the system's fixed-width font) at editor_text_size, or 16.
QFont advanced_editor_font(const data::MasterResume& resume);

}  // namespace quillory::editors
