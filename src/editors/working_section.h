#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>

#include "data/master_resume.h"
#include "document/section_ids.h"
#include "editors/editor_host.h"
#include "json/value.h"
#include "ui/prompts.h"

namespace quillory::editors {

// A section as its editor works on it: a copy of the record, taken when the
// window opened, which the editor changes freely and the document sees only
// at Save. The section is known by its id, so that Save finds it again
// after any reload, and by the record it was copied from, so that Save can
// tell that another window changed it in the meantime.
class WorkingSection {
public:
    // The record of the host's document that has `id`, which must be there.
    WorkingSection(EditorHost& host, document::SectionId id);

    document::SectionId id() const { return id_; }
    const json::Value& record() const { return working_; }
    json::Value& record() { return working_; }
    // The items; nullptr while the record holds no array.
    json::Array* items();
    const json::Array* items() const;
    // The items, an empty array being put in place first when there is none.
    json::Array& items_for_change();
    // The element `index` names; nullptr, after the error box "The selected
    // item no longer exists.", when it names none.
    json::Value* element_at(std::optional<int> index, ui::Prompts& prompts);

    // "Remove" of an editor that tracks its selected item in `current_index`:
    // says so when nothing is tracked or the item is gone, asks first, then
    // removes the item and tracks none. Whether an item was removed.
    bool remove_item(std::optional<int>& current_index, ui::Prompts& prompts);

    // What the window shows now is where it started: nothing to lose yet.
    void mark_unchanged() { shown_at_opening_ = working_; }
    // Whether the copy differs from what the window showed when it opened.
    bool changed() const { return working_ != shown_at_opening_; }

    // Save: when another window changed the section since the editor opened,
    // asks "Section Changed" first; when it removed it, asks whether to save
    // it back as a new section; then commits the copy. Whether it was
    // written; when not, the copy is as it was, for the window to keep.
    bool save(EditorHost& host);

private:
    document::SectionId id_;
    data::SectionPtr based_on_;  // the document's record when the copy was taken or last saved
    std::size_t position_;       // where it stood, for saving it back after a removal
    json::Value working_;
    json::Value shown_at_opening_;
};

// The section's title as its editor's window names it: the title text, or
// the compact JSON of a title of another kind, or nothing.
QString section_title_text(const json::Value& record);

// Tells that an index no longer names an item: "Error" / "The selected item no longer exists.".
void show_vanished_item(ui::Prompts& prompts);

// The Cancel of an editor with a working copy: closes at once without
// changes; with changes asks first, and on yes says "Changes discarded.".
// Whether the window may close.
bool cancel_working_section(ui::Prompts& prompts, bool changed);

// What the close button of such an editor asks: nothing without changes,
// the Cancel question with them. Whether the window may close.
bool close_working_section(ui::Prompts& prompts, bool changed);

}  // namespace quillory::editors
