#pragma once

#include <string_view>

namespace quillory::editors {

// The key filters' decisions, free of any toolkit. Each judges one key press by
// the key's name and the text it produces (empty for keys that produce none).

// True when the text is exactly one double quote or exactly one backslash.
bool quote_filter_refuses(std::u32string_view text);

// Never refuses BackSpace, Delete, Left, Right or Tab; otherwise true when the
// text is not empty and holds a character that is not a digit.
bool digit_filter_refuses(std::string_view key_name, std::u32string_view text);

}  // namespace quillory::editors
