#pragma once

#include <string_view>

#include "data/master_resume.h"
#include "json/value.h"
#include "resume/selected_section.h"
#include "selection/selection_state.h"

namespace quillory::selection {

// The sections and items the selection state picks out of `resume`, in stored
// order: every section whose flag is set, with its items filtered by their
// flags (an item without a flag is not selected) and the objective replaced
// by the chosen alternative, or by the trimmed custom text when "Custom" is
// chosen. Reads both, changes neither.
resume::SelectedSections collect_selected_sections(const data::MasterResume& resume, const SelectionState& state,
                                                      std::string_view custom_objective_text);

// The selection a freshly built main window starts with.
SelectionState default_selection(const data::MasterResume& resume);

// Sets every section and item flag, for a résumé with everything in it.
void select_everything(SelectionState& state);

}  // namespace quillory::selection
