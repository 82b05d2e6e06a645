/*
 * Reads UI settings kept as extra keys on the first record and turns JSON values into integers.
 * integer_text reduces a numeric string to plain ASCII digits of any length. string_to_integer
 * then keeps only values that fit in 64 bits. setting_to_integer chooses the conversion by JSON
 * type, and integer_setting and main_font_size apply it to the first record.
 */
#include "data/settings.h"

#include <unicode/uchar.h>

#include <charconv>
#include <cmath>

#include "data/unicode_text.h"
#include "json/utf8.h"

namespace quillory::data {

namespace {

// Uses ICU's general category, so decimal digits of any script count, for example an Arabic-Indic
// three gives 3; letters and other numerals give -1.
int decimal_digit(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    if (u_charType(cp) != U_DECIMAL_DIGIT_NUMBER) return -1;
    return u_charDigitValue(cp);
}

std::optional<long long> string_to_integer(std::string_view text) {
    const std::optional<std::string> plain = integer_text(text);
    if (!plain) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(plain->data(), plain->data() + plain->size(), value);
    if (ec != std::errc{} || end != plain->data() + plain->size()) return std::nullopt;  // beyond 64 bits
    return value;
}

}  // namespace

std::optional<std::string> integer_text(std::string_view text) {
    std::u32string chars;
    // The whole text is decoded into code points first, so white space, sign and digits are judged
    // per character rather than per byte.
    for (std::size_t i = 0; i < text.size();) chars.push_back(json::utf8::next(text, i));

    std::size_t begin = 0;
    std::size_t end = chars.size();
    while (begin < end && is_white_space(chars[begin])) ++begin;
    while (end > begin && is_white_space(chars[end - 1])) --end;

    bool negative = false;
    // Only one sign is taken, so a second sign later fails as a non-digit; a lone "+" or text of
    // only white space reaches begin == end and gives nullopt.
    if (begin < end && (chars[begin] == U'+' || chars[begin] == U'-')) negative = chars[begin++] == U'-';
    if (begin == end) return std::nullopt;

    std::string digits;
    bool previous_was_digit = false;
    for (std::size_t i = begin; i < end; ++i) {
        if (chars[i] == U'_') {
            // An underscore must follow a digit and must not end the text: "1_000" gives "1000",
            // while "_1", "1__2" and "1_" are refused.
            if (!previous_was_digit || i + 1 == end) return std::nullopt;
            previous_was_digit = false;
            continue;
        }
        const int digit = decimal_digit(chars[i]);
        if (digit < 0) return std::nullopt;
        // Zeros are skipped until the first non-zero digit, which drops leading zeros: "007" gives
        // "7".
        if (digit != 0 || !digits.empty()) digits.push_back(static_cast<char>('0' + digit));
        previous_was_digit = true;
    }
    // All-zero text such as "-000" gives "0" with no sign, so a negative zero never appears.
    if (digits.empty()) return std::string("0");
    return negative ? "-" + digits : digits;
}

int compare_integer_texts(std::string_view a, std::string_view b) {
    const bool a_negative = a.starts_with('-');
    const bool b_negative = b.starts_with('-');
    if (a_negative != b_negative) return a_negative ? -1 : 1;
    // With both numbers negative the magnitudes are compared with the arguments swapped: -5
    // against -12 compares "12" with "5", giving 1.
    if (a_negative) return compare_integer_texts(b.substr(1), a.substr(1));
    // Without leading zeros the longer number is the larger; of equal length, the text decides.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Texts of the same length without leading zeros order by their characters, and that matches
    // their numeric order: "19" is below "21".
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

std::optional<long long> setting_to_integer(const json::Value& value) {
    switch (value.type()) {
        case json::Value::Type::boolean: return *value.as_bool() ? 1 : 0;
        case json::Value::Type::string: return string_to_integer(*value.as_string());
        case json::Value::Type::integer: {
            // The integer keeps its source text. from_chars fails on text outside 64 bits, so such
            // a value gives nullopt instead of wrapping.
            const json::String& text = value.as_integer()->text;
            long long result = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
            if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
            return result;
        }
        case json::Value::Type::real: {
            const double real = *value.as_real();
            if (!std::isfinite(real)) return std::nullopt;
            // trunc rounds toward zero: 2.9 gives 2 and -2.9 gives -2.
            const double truncated = std::trunc(real);
            // 2^63 is exact as a double; anything at or beyond it does not fit.
            if (truncated >= 9223372036854775808.0 || truncated < -9223372036854775808.0) return std::nullopt;
            return static_cast<long long>(truncated);
        }
        default: return std::nullopt;
    }
}

std::optional<long long> integer_setting(const MasterResume& resume, std::string_view key) {
    // A null first pointer counts as having no first record.
    if (resume.empty() || !resume.front()) return std::nullopt;
    const json::Value* value = resume.front()->find(key);
    if (!value) return std::nullopt;
    return setting_to_integer(*value);
}

std::optional<std::string> stored_window_title(const MasterResume& resume) {
    if (resume.empty() || !resume.front()) return std::nullopt;
    const json::Value* value = resume.front()->find(window_title_key);
    const json::String* title = value ? value->as_string() : nullptr;
    // An empty title counts as unset, so the caller uses its default.
    if (!title || title->empty()) return std::nullopt;
    return std::string(*title);
}

long long main_font_size(const MasterResume& resume) {
    // For example "  1_6 " gives 16, while a missing key or "big" gives 14.
    return integer_setting(resume, main_font_size_key).value_or(default_main_font_size);
}

}  // namespace quillory::data
