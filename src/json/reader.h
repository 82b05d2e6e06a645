#pragma once

#include <string_view>

#include "base/result.h"
#include "json/value.h"

namespace quillory::json {

// Deepest nesting of arrays and objects a document may have.
inline constexpr int max_json_depth = 1000;

// Parses one JSON document from UTF-8 text with line ends of any kind (lines
// and columns in messages count CR LF and CR as one line end, as LF).
// Accepts NaN, Infinity and -Infinity; a repeated member name keeps the last
// value at the first position. A failure says what was expected and where,
// e.g. "Expecting value: line 1 column 1 (char 0)".
// The document's strings and containers share one arena (see memory.h).
base::Result<Value> parse_json(std::string_view text);

// The same for raw file bytes, whose encoding errors are said to be the file's.
base::Result<Value> parse_json_file_text(std::string_view bytes);

}  // namespace quillory::json
