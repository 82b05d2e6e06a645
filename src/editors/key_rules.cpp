#include "editors/key_rules.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace quillory::editors {

bool is_digit_character(char32_t c) {
    const auto type = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE);
    return type == U_NT_DECIMAL || type == U_NT_DIGIT;
}

bool quote_filter_refuses(std::u32string_view text) { return text == U"\"" || text == U"\\"; }

bool digit_filter_refuses(std::string_view key_name, std::u32string_view text) {
    // These keys produce control characters ("\b", "\x7f", "\t") that must not
    // stop editing and focus moves in a numeric field.
    static constexpr std::array<std::string_view, 5> editing_keys{"BackSpace", "Delete", "Left", "Right", "Tab"};
    if (std::find(editing_keys.begin(), editing_keys.end(), key_name) != editing_keys.end()) {
        return false;
    }
    return !std::all_of(text.begin(), text.end(), is_digit_character);
}

}  // namespace quillory::editors
