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

}  // namespace quillory::resume
