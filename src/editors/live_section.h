#pragma once

#include <QWidget>
#include <optional>

#include "data/value.h"
#include "editors/editor_host.h"
#include "ui/prompts.h"

namespace quillory::editors {

// A section record that an editor changes in place, as the simple and
// structured editors do, with what it held when the editor opened so that
// Cancel can put it back exactly: the same content, no content member at
// all, or the whole record when it was not even an object.
class LiveSection {
public:
    explicit LiveSection(data::SectionPtr section);

    const data::SectionPtr& record() const { return record_; }
    // The items; nullptr while the record holds no array.
    data::Array* items() const;
    // The items, an empty array being put in place first when there is none.
    data::Array& items_for_change();
    // The element `index` names; nullptr, after the error box "The selected
    // item no longer exists.", when it names none (items removed meanwhile,
    // also by a second editor on the same section).
    data::Value* element_at(std::optional<int> index, ui::Prompts& prompts) const;
    void restore();

    // "Remove" of an editor that tracks its selected item in `current_index`:
    // says so when nothing is tracked or the item is gone, asks first, then
    // removes the item and tracks none. Whether an item was removed.
    bool remove_item(std::optional<int>& current_index, ui::Prompts& prompts);

private:
    data::SectionPtr record_;
    std::optional<data::Value> record_at_opening_;   // when it was not an object
    std::optional<data::Value> content_at_opening_;  // none when it had no content
};

// The section's title as its editor's window names it: the title text, or
// the compact JSON of a title of another kind, or nothing.
QString section_title_text(const data::Value& record);

// Tells that an index no longer names an item: "Error" / "The selected item no longer exists.".
void show_vanished_item(ui::Prompts& prompts);

// Save of an editor that works on the live record: the whole document is
// written; then the "Saved" box, the main window rebuilt and `window` closed.
// After a failed write (whose box the host has shown) nothing more happens,
// so the editor stays open with every change and Save can be pressed again.
void save_live_section(EditorHost& host, QWidget* window);

// Cancel of such an editor: asks first; on yes puts the opening state back,
// says "Changes discarded." and closes `window`. Nothing is written.
void cancel_live_section(EditorHost& host, QWidget* window, LiveSection& section);

}  // namespace quillory::editors
