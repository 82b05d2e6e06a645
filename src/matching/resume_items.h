#pragma once

#include <string>
#include <vector>

#include "data/section.h"
#include "json/value.h"

namespace quillory::matching {

// One item of the résumé that matching ranks.
struct ResumeItem {
    std::string section;  // the section's title
    std::string key;      // the key text of its flag, as the selection panel keys it
    data::SectionKind kind = data::SectionKind::plain;
    // Its words: every text it holds except a date, each on a line of its own
    // (an experience item's subtitle, then its details).
    std::string text;
};

// Every competency, project, experience item, education entry and item of a
// plain section, in stored order. The personal information and the objectives
// are not items to rank; records without a title or a content array hold none.
std::vector<ResumeItem> rankable_items(const data::MasterResume& resume);

// The words of the résumé that no ranked item holds: the section titles, the
// personal information and the objectives, each on a line of its own.
std::string other_text(const data::MasterResume& resume);

}  // namespace quillory::matching
