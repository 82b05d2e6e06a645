#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "data/value.h"
#include "editors/editor_host.h"
#include "editors/live_section.h"

class QListWidget;

namespace quillory::editors {

class DragReorder;

// The editor of a section whose items are single lines of text. It works on
// the live record: every add, edit, removal and move changes the record's
// `content` at once, and Cancel puts back the content the record had when the
// window opened. The competencies are kept in their alphabetical order.
class SimpleSectionEditor : public QWidget {
    Q_OBJECT
public:
    SimpleSectionEditor(EditorHost& host, data::SectionPtr section);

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

    std::optional<int> current_index() const { return current_index_; }
    QListWidget* listbox() const { return listbox_; }
    DragReorder* drag() const { return drag_; }

private:
    void move_item(int from, int to);
    void fill_listbox();

    EditorHost& host_;
    // Taken before the competencies are first sorted, so Cancel brings back the stored order.
    LiveSection section_;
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
