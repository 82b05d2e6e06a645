#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "json/value.h"

namespace quillory::json {

// The program's own text form of a document: four spaces per level, ASCII only
// (\u escapes in lower case, surrogate pairs above U+FFFF), doubles in their
// shortest round-trip form, LF line ends and no line end after the last bracket.
std::string write_json(const Value& value);
// An array of values held elsewhere, such as the records of the master
// résumé, written as one array without first copying them into one; a null
// pointer is written as null.
std::string write_json(std::span<const std::shared_ptr<Value>> elements);

// Receives written text a piece at a time, in order; returns false to stop the writing.
using PieceTaker = std::function<bool(std::string_view piece)>;

// Hands the text write_json(value) gives to `take` in pieces of some tens of
// kilobytes, never holding all of it at once. Returns false when `take`
// stopped it before the end.
bool write_json_pieces(const Value& value, const PieceTaker& take);

// Whether `text` is exactly what write_json(value) gives, with `line_end` for
// each LF. Stops at the first difference, and never holds the whole written text.
bool is_written_form(const Value& value, std::string_view text, std::string_view line_end = "\n");

// Shortest round-trip text of a double: 100.0, 0.0001, 1e-05, 1e+16, NaN, -Infinity.
std::string format_double(double value);

// A string as a quoted, ASCII-escaped JSON literal.
void append_quoted(std::string& out, std::string_view text);

}  // namespace quillory::json
