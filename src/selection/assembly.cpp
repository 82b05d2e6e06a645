/*
 * Builds the résumé's section list from the master résumé and the selection flags, and sets up or
 * ticks those flags. Sections are read in stored order. A section needs a title and a set flag to
 * be included. Its content is then chosen by kind: personal information whole, the objective
 * replaced, and other sections filtered item by item through subsection_vars keyed by title and
 * item key text.
 */
#include "selection/assembly.h"

#include "data/section.h"
#include "data/unicode_text.h"
#include "selection/selection_model.h"

namespace quillory::selection {

using data::SectionKind;
using json::Value;

namespace {

bool item_selected(const SelectionState& state, const std::string& title, const std::string& key) {
    const auto found = state.subsection_vars.find({title, key});
    // An item whose key has no flag counts as not selected.
    return found != state.subsection_vars.end() && found->second->get();
}

json::Array selected_items(const SelectionState& state, const std::string& title, SectionKind kind,
                           const json::Array& content) {
    json::Array chosen;
    for (const Value& item : content)
        if (item_selected(state, title, item_key_text(kind, item))) chosen.push_back(item);
    return chosen;
}

json::Array objective_content(const SelectionState& state, std::string_view custom_objective_text) {
    // Any choice other than "Custom" becomes a one-item list holding the chosen text.
    if (state.selected_objective != "Custom") return json::Array{Value(state.selected_objective)};
    const std::string_view custom = data::trim(custom_objective_text);
    // A custom objective that is blank after trimming gives empty content, but the objective
    // section itself is still included.
    if (custom.empty()) return {};
    return json::Array{Value(custom)};
}

}  // namespace

resume::SelectedSections collect_selected_sections(const data::MasterResume& resume, const SelectionState& state,
                                                      std::string_view custom_objective_text) {
    resume::SelectedSections sections;
    for (const data::SectionPtr& record : resume) {
        // Null records and records without a string title are skipped.
        const json::String* stored_title = record ? data::title_of(*record) : nullptr;
        if (!stored_title) continue;
        const std::string title(*stored_title);
        const auto flag = state.section_vars.find(title);
        if (flag == state.section_vars.end() || !flag->second->get()) continue;

        // Shared empty array, so a section with no stored content goes through as having no items.
        static const json::Array no_content;
        const json::Array* stored = data::content_of(*record);
        const json::Array& content = stored ? *stored : no_content;
        const SectionKind kind = data::kind_of_title(title);
        resume::SelectedSection section{title, {}};
        switch (kind) {
            // Personal information has no item flags, so all its content is kept.
            case SectionKind::personal_information: section.content = content; break;
            case SectionKind::objective: section.content = objective_content(state, custom_objective_text); break;
            default: section.content = selected_items(state, title, kind, content);
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

SelectionState default_selection(const data::MasterResume& resume) {
    SelectionState state;
    // register_section adds each record's flags to the state in stored order.
    for (const data::SectionPtr& record : resume) register_section(record, state);
    return state;
}

void select_everything(SelectionState& state) {
    for (auto& [title, flag] : state.section_vars) flag->set(true);
    for (auto& [key, flag] : state.subsection_vars) flag->set(true);
}

}  // namespace quillory::selection
