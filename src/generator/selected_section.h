#pragma once

#include <string>
#include <vector>

#include "data/value.h"

namespace quillory::generator {

// One section as it goes into a résumé: its title and the items chosen for it,
// already filtered; no other key of the stored record.
struct SelectedSection {
    std::string title;
    data::Array content;
};

using SelectedSections = std::vector<SelectedSection>;

}  // namespace quillory::generator
