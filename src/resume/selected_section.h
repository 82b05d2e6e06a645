#pragma once

#include <string>
#include <vector>

#include "json/value.h"

namespace quillory::resume {

// One section as it goes into a résumé: its title and the items chosen for it,
// already filtered; no other key of the stored record.
struct SelectedSection {
    std::string title;
    json::Array content;
};

using SelectedSections = std::vector<SelectedSection>;

// The sections as a JSON list of {"title", "content"} records, and back; a
// record of another shape is left out.
json::Value sections_to_value(const SelectedSections& sections);
SelectedSections sections_from_value(const json::Value& list);

}  // namespace quillory::resume
