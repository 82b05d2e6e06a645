#pragma once

#include <QListWidget>
#include <QString>
#include <QWidget>
#include <optional>

#include "document/section_ids.h"
#include "editors/editing_window.h"
#include "editors/editor_host.h"
#include "editors/structured_items.h"
#include "editors/working_section.h"
#include "json/value.h"

namespace quillory::editors {

class StructuredItemEditor;

// Edits the items of the experience or the education section. Works on a
// copy of the section taken when the window opened: every add, replace,
// removal and move changes the copy at once, Save commits it to the
// document, and Cancel or the close button drops it.
class StructuredSectionEditor : public QWidget, public EditingWindow {
    Q_OBJECT
public:
    // Opens on the document's section that has `id`.
    StructuredSectionEditor(EditorHost& host, document::SectionId id);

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

    // Changes of the copy, or an item editor holding changes of its own.
    bool has_unsaved_changes() const override;
    // The copy the editor works on.
    const json::Value& working_record() const { return section_.record(); }

protected:
    // The close button: asks the Cancel question when there are changes to lose.
    void closeEvent(QCloseEvent* event) override;

private:
    EditorHost& host_;
    WorkingSection section_;
    StructuredKind kind_;
    QString title_;
    std::optional<int> current_index_;
    QListWidget* listbox_;
    bool refreshing_ = false;
    bool finished_ = false;  // Save or Cancel has closed it
};

}  // namespace quillory::editors
