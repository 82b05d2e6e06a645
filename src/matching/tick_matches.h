#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "data/master_resume.h"
#include "json/value.h"
#include "matching/matcher.h"
#include "selection/selection_state.h"

namespace quillory::matching {

// What Tick Matches did, so that it can be told and taken back.
struct TickRecord {
    // The competencies and projects whose flag it set, best match first.
    std::vector<selection::ItemKey> ticked;
    std::size_t cleared = 0;  // competencies and projects whose flag is now clear
    // Every flag it changed, with the value it had before.
    std::vector<std::pair<selection::ItemKey, bool>> changed;
};

// Sets the flag of every competency and project of `resume` that `result`
// calls a strong match and clears the flag of every other one; section
// flags, the other items and the objective stay as they are. Items that share
// a key share a flag, set when any of them is a strong match; an item
// without a flag in `state` (one added since the panel was built) is passed over.
TickRecord tick_matches(const MatchResult& result, const data::MasterResume& resume, selection::SelectionState& state);

// Puts back every flag `record` changed, as it was before; a flag that has
// gone since (the panel was rebuilt) is passed over. Returns how many were put back.
std::size_t untick_again(const TickRecord& record, selection::SelectionState& state);

}  // namespace quillory::matching
