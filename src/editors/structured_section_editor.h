#pragma once

#include <QListWidget>
#include <QString>
#include <QWidget>
#include <optional>

#include "data/value.h"
#include "editors/editor_host.h"
#include "editors/live_section.h"
#include "editors/structured_items.h"

namespace quillory::editors {

class StructuredItemEditor;

// Edits the items of the experience or the education section. Works on the
// live record: every add, replace, removal and move changes its `content` at
// once, and Cancel puts back what it held when the window opened.
class StructuredSectionEditor : public QWidget {
    Q_OBJECT
public:
    StructuredSectionEditor(EditorHost& host, data::SectionPtr section);

    // Rebuilds the list from `content`; leaves no entry selected and `current_index` as it is.
    void refresh_listbox();
    void on_listbox_select();
    void add_item();
    void edit_item();
    void remove_item();
    // On a failed write the editor stays open with every change, so Save can be tried again.
    void save_changes();
    void cancel_changes();
    StructuredItemEditor* open_structured_item_editor(std::optional<int> selected_index, bool is_new = false);

    // The entry last selected by the user: what "Remove" removes.
    std::optional<int> current_index() const { return current_index_; }

private:
    EditorHost& host_;
    LiveSection section_;
    StructuredKind kind_;
    QString title_;
    std::optional<int> current_index_;
    QListWidget* listbox_;
    bool refreshing_ = false;
};

}  // namespace quillory::editors
