/*
 * Records which sections and items the panel has ticked, together with the objective and document
 * choice, as a named RememberedChoices. It can put those choices back on a selection, and converts
 * them to and from JSON entries in a list. panel_keys rebuilds, from the master résumé, the keys
 * that could exist. remember_choices stores only keys present both there and in the state.
 * apply_choices sets only keys present in both, and counts the rest as missing. The list functions
 * keep entries they cannot read untouched, and treat only readable entries as named.
 */
#include "selection/remembered_choices.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/item_text.h"
#include "data/section.h"
#include "selection/selection_model.h"

namespace quillory::selection {

using data::SectionKind;
using json::Value;

namespace {

// What today's panel registers for `resume`: every titled section, and the
// items of every section but the personal information and the objective.
struct PanelKeys {
    std::vector<std::string> sections;
    std::vector<ItemKey> items;
    // The display text of each objective item, kept in place of item keys.
    std::vector<std::string> objectives;  // the alternatives, in order
    // True whenever an objective section has a title, even when it has no content.
    bool has_objective_section = false;
};

PanelKeys panel_keys(const data::MasterResume& resume) {
    PanelKeys keys;
    for (const data::SectionPtr& record : resume) {
        const json::String* stored_title = record ? data::title_of(*record) : nullptr;
        if (!stored_title) continue;
        const std::string title(*stored_title);
        keys.sections.push_back(title);
        const SectionKind kind = data::kind_of_title(title);
        const json::Array* content = data::content_of(*record);
        if (kind == SectionKind::objective) keys.has_objective_section = true;
        // A section without content, and personal information, still count as sections but add no
        // items.
        if (!content || kind == SectionKind::personal_information) continue;
        for (const Value& item : *content) {
            if (kind == SectionKind::objective) keys.objectives.push_back(data::display_text(item));
            else keys.items.push_back({title, item_key_text(kind, item)});
        }
    }
    return keys;
}

// Wraps object.find; the text and flag helpers below build on it.
const Value* member(const Value& object, std::string_view key) { return object.find(key); }

std::optional<std::string> text_member(const Value& object, std::string_view key) {
    const Value* value = member(object, key);
    const json::String* text = value ? value->as_string() : nullptr;
    // A missing key and a non-string value both give nullopt.
    if (!text) return std::nullopt;
    return std::string(*text);
}

std::optional<bool> flag_member(const Value& object, std::string_view key) {
    const Value* value = member(object, key);
    const bool* flag = value ? value->as_bool() : nullptr;
    // Only a JSON boolean counts; anything else gives nullopt.
    if (!flag) return std::nullopt;
    return *flag;
}

}  // namespace

RememberedChoices remember_choices(const data::MasterResume& resume, const SelectionState& state, std::string name,
                                   std::string custom_objective, std::string generated) {
    RememberedChoices choices;
    choices.name = std::move(name);
    choices.generated = std::move(generated);
    choices.objective = state.selected_objective;
    choices.custom_objective = std::move(custom_objective);
    const PanelKeys keys = panel_keys(resume);
    std::set<std::string> seen_sections;
    for (const std::string& title : keys.sections) {
        const auto flag = state.section_vars.find(title);
        // The seen sets keep only the first occurrence of a title repeated in the résumé. Keys
        // that have no flag in the state are not recorded.
        if (flag != state.section_vars.end() && seen_sections.insert(title).second)
            choices.sections.emplace_back(title, flag->second->get());
    }
    std::set<ItemKey> seen_items;
    for (const ItemKey& key : keys.items) {
        const auto flag = state.subsection_vars.find(key);
        // Items are filtered the same way as sections: by a flag in the state, and once per key.
        if (flag != state.subsection_vars.end() && seen_items.insert(key).second)
            choices.items.emplace_back(key, flag->second->get());
    }
    return choices;
}

RememberedChoices remember_choices(const data::MasterResume& resume, const SelectionState& state, std::string name,
                                   std::string custom_objective, std::string generated,
                                   const resume::DocumentChoice& document) {
    RememberedChoices choices =
        remember_choices(resume, state, std::move(name), std::move(custom_objective), std::move(generated));
    // Same as the overload above, plus the design and paper that were used.
    choices.document = document;
    return choices;
}

AppliedChoices apply_choices(const RememberedChoices& choices, const data::MasterResume& resume,
                             SelectionState& state) {
    const PanelKeys keys = panel_keys(resume);
    AppliedChoices applied;
    const std::set<std::string> sections(keys.sections.begin(), keys.sections.end());
    for (const auto& [title, ticked] : choices.sections) {
        const auto flag = state.section_vars.find(title);
        // A title counts as missing when the résumé no longer has it or the state has no flag for
        // it. Example: three remembered sections with one gone give applied 2 and missing 1.
        if (!sections.contains(title) || flag == state.section_vars.end()) {
            ++applied.missing;
            continue;
        }
        flag->second->set(ticked);
        ++applied.applied;
    }
    const std::set<ItemKey> items(keys.items.begin(), keys.items.end());
    for (const auto& [key, ticked] : choices.items) {
        const auto flag = state.subsection_vars.find(key);
        if (!items.contains(key) || flag == state.subsection_vars.end()) {
            ++applied.missing;
            continue;
        }
        flag->second->set(ticked);
        ++applied.applied;
    }
    if (keys.has_objective_section) {
        // "Custom" is always accepted. A remembered alternative that no longer exists falls back
        // to the first current one. With no alternatives, objective is not assigned at all, and
        // neither is it when the résumé has no objective section.
        const bool exists = choices.objective == "Custom" ||
                            std::find(keys.objectives.begin(), keys.objectives.end(), choices.objective) !=
                                keys.objectives.end();
        if (exists) applied.objective = choices.objective;
        else if (!keys.objectives.empty()) applied.objective = keys.objectives.front();
    }
    return applied;
}

Value to_value(const RememberedChoices& choices) {
    json::Array sections;
    for (const auto& [title, ticked] : choices.sections) {
        Value entry{json::Object{}};
        entry.set("title", Value(title));
        entry.set("ticked", Value(ticked));
        sections.push_back(std::move(entry));
    }
    json::Array items;
    for (const auto& [key, ticked] : choices.items) {
        Value entry{json::Object{}};
        entry.set("section", Value(key.first));
        entry.set("key", Value(key.second));
        entry.set("ticked", Value(ticked));
        items.push_back(std::move(entry));
    }
    Value entry{json::Object{}};
    entry.set("name", Value(choices.name));
    entry.set("generated", Value(choices.generated));
    entry.set("sections", Value(std::move(sections)));
    entry.set("items", Value(std::move(items)));
    entry.set("objective", Value(choices.objective));
    entry.set("custom_objective", Value(choices.custom_objective));
    // Design and paper are written only when a document choice was recorded.
    if (choices.document) {
        entry.set("design", Value(resume::design_name(choices.document->design)));
        entry.set("paper", Value(resume::paper_name(choices.document->paper)));
    }
    return entry;
}

std::optional<RememberedChoices> from_value(const Value& entry) {
    // An entry needs to be an object with a string name. Every other text field that is missing
    // becomes empty.
    const auto name = entry.is_object() ? text_member(entry, "name") : std::nullopt;
    if (!name) return std::nullopt;
    RememberedChoices choices;
    choices.name = *name;
    choices.generated = text_member(entry, "generated").value_or("");
    choices.objective = text_member(entry, "objective").value_or("");
    choices.custom_objective = text_member(entry, "custom_objective").value_or("");
    // Older entries name neither; a name we do not know counts as the default.
    const auto design = text_member(entry, "design");
    const auto paper = text_member(entry, "paper");
    // When only one of the two names is present, the other keeps DocumentChoice's default. An
    // unknown name becomes classic or letter.
    if (design || paper) {
        resume::DocumentChoice document;
        if (design) document.design = resume::design_from_name(*design).value_or(resume::Design::classic);
        if (paper) document.paper = resume::paper_from_name(*paper).value_or(resume::Paper::letter);
        choices.document = document;
    }
    // Entries of other shapes inside the lists are passed over; the rest still applies.
    if (const Value* sections = member(entry, "sections"); sections && sections->is_array()) {
        for (const Value& section : *sections->as_array()) {
            const auto title = text_member(section, "title");
            const auto ticked = flag_member(section, "ticked");
            // A section entry without both a string title and a boolean ticked is skipped.
            if (title && ticked) choices.sections.emplace_back(*title, *ticked);
        }
    }
    if (const Value* items = member(entry, "items"); items && items->is_array()) {
        for (const Value& item : *items->as_array()) {
            const auto section = text_member(item, "section");
            const auto key = text_member(item, "key");
            const auto ticked = flag_member(item, "ticked");
            // An item entry needs a string section and key and a boolean ticked; otherwise it is
            // skipped.
            if (section && key && ticked) choices.items.emplace_back(ItemKey{*section, *key}, *ticked);
        }
    }
    return choices;
}

void remember_first(json::Array& list, const RememberedChoices& choices) {
    // Removes every readable entry of that name first, so the list holds at most one readable
    // entry per name, and the new one is at index 0.
    forget(list, choices.name);
    list.insert(list.begin(), to_value(choices));
}

bool forget(json::Array& list, std::string_view name) {
    bool found = false;
    // Walks backwards so that erasing an entry does not shift the ones still to be visited. Every
    // readable entry with a matching name is removed, and unreadable entries never match.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (const auto entry = from_value(list[i]); entry && entry->name == name) {
            list.erase(list.begin() + i);
            found = true;
        }
    }
    return found;
}

std::vector<RememberedChoices> usable_entries(const json::Array& list) {
    std::vector<RememberedChoices> entries;
    for (const Value& entry : list)
        if (auto choices = from_value(entry)) entries.push_back(std::move(*choices));
    return entries;
}

std::string missing_choices_note(std::size_t missing) {
    // Empty when nothing is missing, singular for one, and the count with the plural for more,
    // e.g. "3 remembered sections or items no longer exist."
    if (missing == 0) return {};
    if (missing == 1) return "1 remembered section or item no longer exists.";
    return std::to_string(missing) + " remembered sections or items no longer exist.";
}

}  // namespace quillory::selection
