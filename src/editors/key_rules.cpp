#include "editors/key_rules.h"

#include <algorithm>
#include <array>

#include "data/unicode_text.h"

namespace quillory::editors {

bool quote_filter_refuses(std::u32string_view text) { return text == U"\"" || text == U"\\"; }

bool digit_filter_refuses(std::string_view key_name, std::u32string_view text) {
    // These keys produce control characters ("\b", "\x7f", "\t") that must not
    // stop editing and focus moves in a numeric field.
    static constexpr std::array<std::string_view, 5> editing_keys{"BackSpace", "Delete", "Left", "Right", "Tab"};
    if (std::find(editing_keys.begin(), editing_keys.end(), key_name) != editing_keys.end()) {
        return false;
    }
    return !std::all_of(text.begin(), text.end(), data::is_digit_character);
}

}  // namespace quillory::editors
