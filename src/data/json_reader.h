#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/value.h"

namespace quillory::data {

// Deepest nesting of arrays and objects a document may have.
inline constexpr int max_json_depth = 1000;

// Parses one JSON document from UTF-8 text whose line ends are already LF.
// Accepts NaN, Infinity and -Infinity; a repeated member name keeps the last
// value at the first position. On failure returns nullopt and sets `error` to
// what was expected and where, e.g. "Expecting value: line 1 column 1 (char 0)".
std::optional<Value> parse_json(std::string_view text, std::string& error);

// Decodes raw file bytes (strict UTF-8, any line ends) and parses them.
std::optional<Value> parse_json_file_text(std::string_view bytes, std::string& error);

}  // namespace quillory::data
