#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QWidget>
#include <optional>

#include "editors/line_popup.h"
#include "editors/structured_items.h"
#include "editors/working_section.h"
#include "json/value.h"
#include "ui/prompts.h"

namespace quillory::editors {

// Adds or edits one item of an experience or education section. Its title,
// dates and detail lines are working state of its own: the section's
// `content` changes only when "Done" stores the item, and closing the window
// any other way leaves the section as it was.
class StructuredItemEditor : public QWidget {
    Q_OBJECT
public:
    // Owned by `owner`, the section's editor, which keeps `section`; edits the
    // item at `selected_index` of the section's content, or adds one when
    // `is_new` is set or there is no index.
    StructuredItemEditor(QWidget* owner, WorkingSection& section, StructuredKind kind, const QString& section_title,
                         std::optional<int> selected_index, bool is_new, ui::Prompts& prompts);

    void add_detail();
    void edit_detail();
    void remove_detail();
    // Stores the item in the section's content and closes; refuses an empty title.
    void done_item();
    void refresh_details_listbox();

    const json::Array& details() const { return details_; }
    // Whether the fields or the details differ from what the window opened with.
    bool has_changes() const;

signals:
    // The section's content has just taken the item.
    void item_stored();

private:
    // `editing`: the popup opens on a line, which its Done keeps as it is when the text was not edited.
    LinePopup* open_detail_popup(const QString& title, const QString& text, bool editing, LinePopup::Accept accept);
    std::optional<int> selected_detail() const;

    WorkingSection& section_;
    StructuredKind kind_;
    std::optional<int> selected_index_;
    bool is_new_;
    ui::Prompts& prompts_;
    json::Array details_;
    ItemFields opened_with_;

    QLineEdit* title_field_;
    QLineEdit* dates_field_ = nullptr;
    QListWidget* details_listbox_;
};

}  // namespace quillory::editors
