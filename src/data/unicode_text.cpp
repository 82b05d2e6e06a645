#include "data/unicode_text.h"

#include <unicode/uchar.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "json/utf8.h"

namespace quillory::data {

bool is_white_space(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    if (u_isUWhiteSpace(cp)) return true;
    const UCharDirection direction = u_charDirection(cp);
    return direction == U_BLOCK_SEPARATOR || direction == U_SEGMENT_SEPARATOR || direction == U_WHITE_SPACE_NEUTRAL;
}

bool is_digit_character(char32_t c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    const auto type = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE);
    return type == U_NT_DECIMAL || type == U_NT_DIGIT;
}

std::string_view trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!is_white_space(json::utf8::next(text, next))) break;
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last character.
        std::size_t start = end - 1;
        while (start > begin && json::utf8::is_continuation(static_cast<unsigned char>(text[start]))) --start;
        std::size_t probe = start;
        if (!is_white_space(json::utf8::next(text, probe))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::string to_lower(std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string lowered;
    unicode.toUTF8String(lowered);
    return lowered;
}

}  // namespace quillory::data
