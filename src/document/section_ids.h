#pragma once

#include <cstdint>
#include <vector>

#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::document {

// Names one section record for the whole run, whatever happens to its place,
// its title or its content. Never 0.
using SectionId = std::uint64_t;

// Gives the records of a version read anew (a reload, an undo, the raw
// editor's text) the ids of the records they continue: first a record with
// the same content, then the first one left with the same title, then what
// is left of both in order, untitled records with untitled ones. Records
// that continue none get fresh ids from `next_id`, which moves on.
std::vector<SectionId> carry_ids(const data::MasterResume& before, const std::vector<SectionId>& before_ids,
                                 const data::MasterResume& after, SectionId& next_id);

}  // namespace quillory::document
