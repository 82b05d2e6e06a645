#pragma once

#include <string>
#include <vector>

#include "data/section.h"
#include "json/value.h"
#include "selection/selection_state.h"

namespace quillory::selection {

// The key text under which an item's flag is held, by section kind: the text
// itself, an education entry's first string, an experience record's subtitle
// or "No Title" when it has none. Items of other shapes use their display text.
std::string item_key_text(data::SectionKind kind, const json::Value& item);

// What one section row shows: the section's check box, and one choice per item
// in screen order (competencies sorted, everything else as stored).
struct SectionRow {
    data::SectionPtr record;
    bool has_title = false;  // false: the record is not an object with a string title
    std::string title;
    data::SectionKind kind = data::SectionKind::plain;
    FlagPtr section_flag;    // null when there is no title to keep it under
    bool shows_items = false;  // a content array, and not the personal information
    struct Item {
        std::string text;  // check box text, label text, or an objective alternative
        FlagPtr flag;      // null for objective alternatives
    };
    std::vector<Item> items;
};

// Registers the flags of one record in `state` with their defaults, replacing
// flags stored under the same keys, exactly as building its row does; the
// objective section also sets `selected_objective` to its first alternative.
SectionRow register_section(const data::SectionPtr& record, SelectionState& state);

// Carries a section flag's change over to the flags of that section's items,
// those left over from earlier builds included. Ticking leaves the item flags
// of competencies and projects as they are.
void toggle_suboptions(SelectionState& state, const std::string& section_title, bool enabled);

}  // namespace quillory::selection
