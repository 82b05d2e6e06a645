/*
 * Classifies a contact token as an email address, a phone number or a web address, and builds a
 * link target from it. Word characters are ASCII letters, digits and underscore, or any non-ASCII
 * code point that ICU calls a letter or gives a numeric type. link_target tries email, then phone,
 * then URL, so a token that passes several tests takes the first. The email and URL tests trim the
 * token first, but the phone test and the built targets use it as given.
 */
#include "resume/contact_links.h"

#include <unicode/uchar.h>

#include "data/unicode_text.h"
#include "json/utf8.h"

namespace quillory::resume {

namespace {

bool is_letter(char32_t c) {
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
            return true;
        default:
            return false;
    }
}

int numeric_type(char32_t c) { return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE); }

bool is_word_character(char32_t c) {
    // ASCII is decided here without ICU, since only these 63 characters qualify below 0x80.
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    return is_letter(c) || numeric_type(c) != U_NT_NONE;
}

bool is_email_character(char32_t c) { return c == '.' || c == '-' || is_word_character(c); }

// Case-insensitive ASCII prefix test; the prefixes are ASCII and no other
// character lower-cases to their letters.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

template <class Visit>
void for_each_code_point(std::string_view text, Visit&& visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = json::utf8::next(text, pos);
        visit(c, text.substr(start, pos - start));
    }
}

}  // namespace

bool is_email(std::string_view token) {
    const std::string_view text = data::trim(token);
    const std::size_t at = text.find('@');
    // find gives the first '@', so at 0 means an empty local part; any later '@' lands in the
    // domain and fails is_email_character.
    if (at == std::string_view::npos || at == 0) return false;

    // The three scans share this flag, so one bad character anywhere keeps it false.
    bool valid = true;
    for_each_code_point(text.substr(0, at),
                        [&](char32_t c, std::string_view) { valid = valid && is_email_character(c); });
    if (!valid) return false;

    // The domain's suffix after its last dot must be word characters only, so
    // that dot is the only one that can end the pattern's [\w.-]+ part.
    const std::string_view domain = text.substr(at + 1);
    const std::size_t last_dot = domain.rfind('.');
    // This rejects a domain with no dot, a leading dot ("a@.com") and a trailing dot ("a@b.").
    if (last_dot == std::string_view::npos || last_dot == 0 || last_dot + 1 == domain.size()) return false;
    for_each_code_point(domain.substr(0, last_dot),
                        [&](char32_t c, std::string_view) { valid = valid && is_email_character(c); });
    for_each_code_point(domain.substr(last_dot + 1),
                        [&](char32_t c, std::string_view) { valid = valid && is_word_character(c); });
    return valid;
}

bool is_phone(std::string_view token) {
    int digits = 0;
    for_each_code_point(token, [&](char32_t c, std::string_view) {
        if (data::is_digit_character(c)) ++digits;
    });
    // Only the digit count matters: "(555) 123-4567" gives 10 and passes, while "+1 555 123 4567"
    // gives 11 and fails.
    return digits == 10;
}

bool is_url(std::string_view token) {
    const std::string_view text = data::trim(token);
    if (starts_with_ignoring_case(text, "http://") || starts_with_ignoring_case(text, "https://") ||
        starts_with_ignoring_case(text, "www."))
        return true;
    // Any dotted token without a space passes, e.g. "jane.doe"; link_target checks for an email
    // first.
    return text.find('.') != std::string_view::npos && text.find(' ') == std::string_view::npos;
}

std::string phone_digits(std::string_view token) {
    std::string digits;
    for_each_code_point(token, [&](char32_t c, std::string_view bytes) {
        // Each digit's own UTF-8 bytes are appended, so the digits are copied exactly as they were
        // written.
        if (data::is_digit_character(c)) digits.append(bytes);
    });
    return digits;
}

std::optional<std::string> link_target(std::string_view token) {
    if (is_email(token)) return "mailto:" + std::string(token);
    if (is_phone(token)) return "tel:" + phone_digits(token);
    if (is_url(token)) {
        // Only the four letters are tested, not a whole scheme: "httpbin.org" is its own target.
        if (starts_with_ignoring_case(token, "http")) return std::string(token);
        return "http://" + std::string(token);
    }
    return std::nullopt;
}

}  // namespace quillory::resume
