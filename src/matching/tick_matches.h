#pragma once

#include <cstddef>

#include "data/value.h"
#include "matching/matcher.h"
#include "selection/selection_state.h"

namespace quillory::matching {

struct TickCount {
    std::size_t ticked = 0;   // competencies and projects whose flag is now set
    std::size_t cleared = 0;  // those whose flag is now clear
};

// Sets the flag of every competency and project of `resume` that `result`
// ranks and clears the flag of every other one; section flags, the other
// items and the objective stay as they are. Items that share a key share a
// flag, set when any of them matched; an item without a flag in `state` (one
// added since the panel was built) is passed over.
TickCount tick_matches(const MatchResult& result, const data::MasterResume& resume, selection::SelectionState& state);

}  // namespace quillory::matching
