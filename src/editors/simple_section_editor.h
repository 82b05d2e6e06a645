#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "document/section_ids.h"
#include "editors/editing_window.h"
#include "editors/editor_host.h"
#include "editors/working_section.h"
#include "json/value.h"

class QListWidget;

namespace quillory::editors {

class DragReorder;

// The editor of a section whose items are single lines of text. It works on a
// copy of the section taken when the window opened: every add, edit, removal
// and move changes the copy at once, Save commits it to the document, and
// Cancel or the close button drops it. The competencies are kept in their
// alphabetical order.
class SimpleSectionEditor : public QWidget, public EditingWindow {
    Q_OBJECT
public:
    // Opens on the document's section that has `id`.
    SimpleSectionEditor(EditorHost& host, document::SectionId id);

    // Refills the list from `content`, sorting the competencies first; leaves
    // no entry selected and `current_index` as it was.
    void refresh_listbox();
    // Tracks the selected entry, or none when no entry is selected.
    void on_listbox_select();
    // Opens an item popup: for a new item, or for the tracked one. Shows an
    // error box instead when there is nothing that can be edited.
    void open_edit_window(bool is_new);
    // What an item popup's "Done" does with its trimmed, non-empty text;
    // false (after an error box) when there is no element left to replace.
    bool done_child(bool is_new, std::optional<int> selected_index, const std::string& text);
    void remove_item();
    void save_content_editor();
    void cancel_content_editor();

    bool has_unsaved_changes() const override { return section_.changed(); }
    // The copy the editor works on.
    const json::Value& working_record() const { return section_.record(); }

    std::optional<int> current_index() const { return current_index_; }
    QListWidget* listbox() const { return listbox_; }
    DragReorder* drag() const { return drag_; }

protected:
    // The close button: asks the Cancel question when there are changes to lose.
    void closeEvent(QCloseEvent* event) override;

private:
    void move_item(int from, int to);
    void fill_listbox();

    EditorHost& host_;
    WorkingSection section_;
    bool finished_ = false;  // Save or Cancel has closed it
    QString title_;
    bool competencies_;
    std::optional<int> current_index_;
    QListWidget* listbox_;
    DragReorder* drag_ = nullptr;
};

// An item's text as the item popup shows it: every backslash followed by the
// letter n (two characters) becomes one space.
QString text_for_editing(const QString& stored);

}  // namespace quillory::editors
