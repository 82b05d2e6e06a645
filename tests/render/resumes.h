#pragma once

#include <string>
#include <stdexcept>

#include "data/section.h"
#include "resume/selected_section.h"
#include "selection/assembly.h"
#include "support/resume_fixtures.h"
#include "support/temp_dir.h"

// The shipped sample, with the résumés of support/resume_fixtures.h, is
// what the renderer is checked on.
namespace quillory::testing {

// The shipped data with every section and item ticked.
inline resume::SelectedSections shipped_sample() {
    auto resume = data::parse_master_resume(read_text(QUILLORY_DEFAULT_DATA_PATH));
    if (!resume) throw std::runtime_error("the shipped data did not load: " + resume.error());
    selection::SelectionState state = selection::default_selection(*resume);
    selection::select_everything(state);
    return selection::collect_selected_sections(*resume, state, "");
}

}  // namespace quillory::testing
