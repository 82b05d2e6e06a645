/*
 * Builds the flags that the selection panel shows for each résumé section and keeps them in
 * SelectionState. register_section reads one record's title and content and stores a fresh section
 * flag under the title. For item kinds other than the objective, it also stores one item flag per
 * item under (title, key text), with the key text derived by item_key_text according to the
 * section kind. toggle_suboptions later finds those item flags again by walking the map in title
 * order. Each registration replaces any flag at the same key and leaves all other entries in
 * place.
 */
#include "selection/selection_model.h"

#include "data/item_text.h"
#include "data/master_resume.h"

namespace quillory::selection {

using data::SectionKind;
using json::Value;

namespace {

// Gives an experience or plain record its key: the display text of its subtitle, or "No Title"
// when it has none. Two records with the same subtitle share a key, so the map keeps only the flag
// of the one registered later.
std::string record_key(const Value& record) {
    const Value* subtitle = record.find("subtitle");
    if (!subtitle) return "No Title";
    return data::display_text(*subtitle);
}

// Replaces any flag already held under (title, key); the row and the map then share the returned
// flag.
FlagPtr register_flag(SelectionState& state, const std::string& title, const std::string& key, bool value) {
    auto flag = std::make_shared<Flag>(value);
    state.subsection_vars[{title, key}] = flag;
    return flag;
}

}  // namespace

std::string item_key_text(SectionKind kind, const Value& item) {
    switch (kind) {
        case SectionKind::education:
            // An education entry given as a non-empty array is keyed by the display text of its
            // first element; an empty array or any other shape falls through to its own display
            // text.
            if (const json::Array* entry = item.as_array(); entry && !entry->empty())
                return data::display_text(entry->front());
            return data::display_text(item);
        case SectionKind::experience:
        case SectionKind::plain:
            if (item.is_object()) return record_key(item);
            return data::display_text(item);
        default: return data::display_text(item);
    }
}

SectionRow register_section(const data::SectionPtr& record, SelectionState& state) {
    SectionRow row;
    row.record = record;
    // A null record, or one without a string title, gives a row with has_title false and registers
    // nothing.
    if (!record) return row;
    const json::String* title = data::title_of(*record);
    const json::Array* content = data::content_of(*record);
    if (!title) return row;

    row.has_title = true;
    row.title = *title;
    row.kind = data::kind_of_title(row.title);
    const bool personal = row.kind == SectionKind::personal_information;
    // Personal information starts ticked whatever it holds; any other section starts ticked only
    // when it has a non-empty content array.
    row.section_flag = std::make_shared<Flag>(personal || (content && !content->empty()));
    state.section_vars[row.title] = row.section_flag;

    // Personal information never lists items, even when it has content.
    row.shows_items = content && !personal;
    if (!row.shows_items) return row;

    switch (row.kind) {
        case SectionKind::objective:
            // Objective alternatives get no flag. The first alternative replaces any earlier
            // selected_objective; an empty list leaves it as it was.
            for (const Value& alternative : *content) row.items.push_back({data::display_text(alternative), nullptr});
            if (!row.items.empty()) state.selected_objective = row.items.front().text;
            break;
        case SectionKind::competencies:
            // Competencies follow the index order that competency_order gives and start unticked,
            // as projects do; items of every other kind start ticked.
            for (const std::size_t index : data::competency_order(*content)) {
                const std::string key = item_key_text(row.kind, (*content)[index]);
                row.items.push_back({key, register_flag(state, row.title, key, false)});
            }
            break;
        case SectionKind::projects:
            for (const Value& item : *content) {
                const std::string key = item_key_text(row.kind, item);
                row.items.push_back({key, register_flag(state, row.title, key, false)});
            }
            break;
        default:
            for (const Value& item : *content) {
                const std::string key = item_key_text(row.kind, item);
                row.items.push_back({key, register_flag(state, row.title, key, true)});
            }
    }
    return row;
}

void toggle_suboptions(SelectionState& state, const std::string& section_title, bool enabled) {
    const SectionKind kind = data::kind_of_title(section_title);
    // Ticking a competencies or projects section changes none of its items; unticking clears them
    // all.
    if (enabled && (kind == SectionKind::competencies || kind == SectionKind::projects)) return;
    // The map is ordered by (title, key), so the empty key finds the first item of this title, and
    // the loop stops at the first entry of another title. Flag::set calls the watcher only when
    // the value actually changes.
    for (auto it = state.subsection_vars.lower_bound({section_title, std::string()});
         it != state.subsection_vars.end() && it->first.first == section_title; ++it)
        it->second->set(enabled);
}

}  // namespace quillory::selection
