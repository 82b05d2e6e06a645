#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillory::json::utf8 {

// Where and why a byte string stops being UTF-8.
struct DecodeError {
    std::size_t offset = 0;  // byte offset of the offending byte
    std::string reason;      // e.g. "byte 0xff at position 3 cannot start a character"
};

// Length of the sequence a lead byte announces, 0 for a byte that cannot lead.
inline int lead_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

inline bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Second-byte bounds that rule out overlong forms, surrogates (unless allowed)
// and values past U+10FFFF.
inline bool second_byte_ok(unsigned char lead, unsigned char second, bool allow_surrogates) {
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xED && !allow_surrogates) return second >= 0x80 && second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return is_continuation(second);
}

// Length of the well-formed character at `p` (1 to 4), or 0 when the bytes
// there, up to `end`, are not UTF-8. Encoded surrogates count as well-formed
// only when allowed: strings read from escapes may hold a lone one.
inline std::size_t sequence_length(const unsigned char* p, const unsigned char* end, bool allow_surrogates = false) {
    const unsigned char lead = *p;
    if (lead < 0x80) return 1;
    const int length = lead_length(lead);
    if (length == 0 || end - p < length || !second_byte_ok(lead, p[1], allow_surrogates)) return 0;
    for (int k = 2; k < length; ++k)
        if (!is_continuation(p[k])) return 0;
    return static_cast<std::size_t>(length);
}

inline std::size_t sequence_length(std::string_view bytes, std::size_t pos, bool allow_surrogates = false) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return sequence_length(data + pos, data + bytes.size(), allow_surrogates);
}

// The code point of the well-formed sequence of `length` bytes at `p`.
inline char32_t decode(const unsigned char* p, std::size_t length) {
    if (length == 1) return *p;
    char32_t code_point = p[0] & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code_point = (code_point << 6) | (p[k] & 0x3F);
    return code_point;
}

// Strict check: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
std::optional<DecodeError> validate(std::string_view bytes);

// Decodes the code point at `pos` and advances past it. Tolerates encoded
// surrogates (a lone "\ud800" read from an escape is stored that way); any
// other malformed byte yields U+FFFD and advances by one.
char32_t next(std::string_view text, std::size_t& pos);

// Writes a code point at `out` (one to four bytes) and returns the end;
// surrogates are encoded like any other code point.
inline char* encode(char32_t cp, char* out) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Appends a code point, encoded as `encode` does.
void append(std::string& out, char32_t code_point);

std::size_t count_code_points(std::string_view text);

// `bytes` as UTF-8 text in which each byte that is not part of a well-formed
// character (encoded surrogates included) is replaced by U+FFFD; `replaced`,
// when given, says whether any was. Valid text comes back unchanged.
std::string replace_bad_bytes(std::string_view bytes, bool* replaced = nullptr);

// CR LF and lone CR become LF, as a text-mode read gives them.
std::string normalize_line_ends(std::string text);

}  // namespace quillory::json::utf8
