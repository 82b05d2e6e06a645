#pragma once

#include <string>
#include <string_view>

namespace quillory::data {

// White space as the program trims it: Unicode White_Space plus the separator
// characters of bidi classes B, S and WS (such as U+001C to U+001F).
bool is_white_space(char32_t c);

// True for characters whose Unicode numeric type is decimal or digit, in any
// script: "7", "٣", "²" and "①" are digits; "½" is not.
bool is_digit_character(char32_t c);

// `text` without leading and trailing white space.
std::string_view trim(std::string_view text);

// Full Unicode lower-case mapping, without locale rules (İ becomes i̇).
std::string to_lower(std::string_view text);

}  // namespace quillory::data
