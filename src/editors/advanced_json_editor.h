#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>
#include <cstdint>

#include "data/master_resume.h"
#include "editors/editing_window.h"
#include "editors/editor_host.h"

namespace quillory::editors {

// The raw editor of data.json: the document's text in a monospace area,
// checked and committed in the program's form on Save. While it holds no
// typing of its own it follows the document, whichever window changed it.
class AdvancedJsonEditor : public QWidget, public EditingWindow {
    Q_OBJECT
public:
    // Opens one window on the text the document was read from (the shipped
    // file's before the first save) and registers it. When there is no such
    // text, shows "Could not load data.json: {reason}" and returns nullptr:
    // no window remains.
    static AdvancedJsonEditor* open(EditorHost& host);

    QPlainTextEdit* text_widget() const { return text_; }
    // The line above the text that says it holds bytes that are not UTF-8.
    QLabel* not_utf8_notice() const { return not_utf8_notice_; }
    void save_changes();

    // Typing of its own: the text is not the document's that it last showed.
    bool has_unsaved_changes() const override;

protected:
    // The window manager's close request: asks first when typing would be lost.
    void closeEvent(QCloseEvent* event) override;

private:
    explicit AdvancedJsonEditor(EditorHost& host);
    // Shows the document's text as it is now; false when it has none.
    bool show_document();

    EditorHost& host_;
    QLabel* not_utf8_notice_;
    QPlainTextEdit* text_;
    QString shown_;  // the document's text as this window last showed it
    std::uint64_t shown_revision_ = 0;
    bool touched_ = false;  // the text changed since the document's was shown
    bool finished_ = false;
};

// The window size from editor_window_width and editor_window_length, which
// fall back together to 600 x 700.
QSize advanced_editor_size(const data::MasterResume& resume);
// Courier (or the system's fixed-width font) at editor_text_size, or 16.
QFont advanced_editor_font(const data::MasterResume& resume);

}  // namespace quillory::editors
