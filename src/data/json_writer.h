#pragma once

#include <string>

#include "data/value.h"

namespace quillory::data {

// The program's own text form of a document: four spaces per level, ASCII only
// (\u escapes in lower case, surrogate pairs above U+FFFF), doubles in their
// shortest round-trip form, LF line ends and no line end after the last bracket.
std::string write_json(const Value& value);
std::string write_json(const MasterResume& resume);

// Shortest round-trip text of a double: 100.0, 0.0001, 1e-05, 1e+16, NaN, -Infinity.
std::string format_double(double value);

// A string as a quoted, ASCII-escaped JSON literal.
void append_quoted(std::string& out, std::string_view text);

}  // namespace quillory::data
