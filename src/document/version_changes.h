#pragma once

#include <string>
#include <vector>

#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::document {

// One difference between two versions of the master résumé, by section.
struct SectionChange {
    enum class Kind { changed, added, removed, moved };
    Kind kind;
    std::string title;  // "(untitled)" for a record without a text title; empty for `moved`
};

// What changed from `before` to `after`: the sections changed, added and
// removed, in the order of `after` (removed ones last), then one `moved`
// when the sections that stayed are in another order.
std::vector<SectionChange> section_changes(const data::MasterResume& before, const data::MasterResume& after);

// "Core Competencies, Talks (added), Old Talks (removed), order of sections";
// "no change to the sections" when there is none.
std::string describe_changes(const std::vector<SectionChange>& changes);

}  // namespace quillory::document
