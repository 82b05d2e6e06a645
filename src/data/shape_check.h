#pragma once

#include <string>
#include <vector>

#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::data {

// Every way in which a parsed document departs from the shape the program
// expects, one line each, naming the place with 1-based numbers, e.g.
// `record 3 ("Education"): entry 2 is a string, not an array of strings`.
// Returns an empty list for a well-formed document. Extra keys are never a problem.
std::vector<std::string> check_shape(const json::Value& document);

// The same checks for records already held in memory (a null record counts as null).
std::vector<std::string> check_shape(const MasterResume& resume);

}  // namespace quillory::data
