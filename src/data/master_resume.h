#pragma once

#include <memory>
#include <vector>

#include "json/value.h"

namespace quillory::data {

// The master résumé: the records, shared so that an editor opened on a record
// keeps working on that very object after a reload replaced the list. A record
// taken out of a parsed document keeps the memory it was parsed into.
using SectionPtr = std::shared_ptr<json::Value>;
using MasterResume = std::vector<SectionPtr>;

}  // namespace quillory::data
