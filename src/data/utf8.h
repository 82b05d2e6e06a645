#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillory::data::utf8 {

// Where and why a byte string stops being UTF-8.
struct DecodeError {
    std::size_t offset = 0;  // byte offset of the offending byte
    std::string reason;      // e.g. "byte 0xff at position 3 cannot start a character"
};

// Length of the well-formed character starting at `pos` (1 to 4), or 0 when
// the bytes there are not UTF-8.
std::size_t sequence_length(std::string_view bytes, std::size_t pos);

// Strict check: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
std::optional<DecodeError> validate(std::string_view bytes);

// Decodes the code point at `pos` and advances past it. Tolerates encoded
// surrogates (a lone "\ud800" read from an escape is stored that way); any
// other malformed byte yields U+FFFD and advances by one.
char32_t next(std::string_view text, std::size_t& pos);

// Appends a code point; surrogates are encoded like any other code point.
void append(std::string& out, char32_t code_point);

std::size_t count_code_points(std::string_view text);

// CR LF and lone CR become LF, as a text-mode read gives them.
std::string normalize_line_ends(std::string text);

}  // namespace quillory::data::utf8
