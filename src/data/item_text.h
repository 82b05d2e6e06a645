#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "json/value.h"

namespace quillory::data {

// How an item is shown where text is expected: a string as itself, anything
// else as its JSON literal ("42", "true", "null") or its compact JSON
// ("[1, 2]", {"subtitle": "Dev"}).
std::string display_text(const json::Value& value);

// The order in which competencies are shown and kept: by the full lower-case
// mapping of their display text, compared code point by code point; equal
// ones keep their stored order.
std::vector<std::size_t> competency_order(const json::Array& items);

}  // namespace quillory::data
