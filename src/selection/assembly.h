#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "data/master_resume.h"
#include "json/value.h"
#include "platform/disk.h"
#include "platform/locations.h"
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

// Where "Generate Resume" writes: the app folder in packaged mode, the
// program folder in local mode, then the trimmed name and ".docx". Fails only
// when the app folder cannot be created.
base::Result<std::filesystem::path> output_path_for(platform::Disk& disk, const platform::Locations& locations,
                                                   std::string_view typed_name);

}  // namespace quillory::selection
