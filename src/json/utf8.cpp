/*
 * Checks, decodes, encodes and repairs UTF-8 byte strings using the inline lead-byte and
 * continuation helpers from the header. validate is the strict pass and rejects encoded
 * surrogates. next and replace_bad_bytes walk the text one sequence at a time through
 * sequence_length; next accepts surrogates and replace_bad_bytes does not. replace_bad_bytes runs
 * validate first, so valid input costs a single copy. normalize_line_ends stands apart from the
 * rest and touches only CR and LF bytes.
 */
#include "json/utf8.h"

#include <cstdio>

#include "json/detail/swar.h"

namespace quillory::json::utf8 {

namespace {

// The message goes into a fixed 96-byte buffer; snprintf cuts off a longer text instead of writing
// past the buffer.
std::string byte_reason(unsigned char byte, std::size_t offset, const char* why) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "byte 0x%02x at position %zu %s", byte, offset, why);
    return buffer;
}

}  // namespace

std::optional<DecodeError> validate(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        // Plain ASCII dominates data files; skip it eight bytes at a time.
        while (i + 8 <= size && !(swar::load(bytes.data() + i) & swar::high_bits)) i += 8;
        // The eight-byte skip can land exactly on the end when the remaining text is all ASCII.
        if (i >= size) break;
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int length = lead_length(lead);
        if (length == 0) return DecodeError{i, byte_reason(lead, i, "cannot start a character")};
        // This length check runs before any continuation byte is read, so a lead such as 0xE2 with
        // only one byte after it is reported here instead of being read past the end.
        if (i + length > size) return DecodeError{i, byte_reason(lead, i, "starts a character that the file cuts short")};
        // Passing false rejects 0xED followed by 0xA0..0xBF, which is how surrogates are encoded.
        if (!second_byte_ok(lead, data[i + 1], false))
            return DecodeError{i + 1, byte_reason(data[i + 1], i + 1, "is not a valid continuation")};
        for (int k = 2; k < length; ++k)
            if (!is_continuation(data[i + k]))
                return DecodeError{i + k, byte_reason(data[i + k], i + k, "is not a valid continuation")};
        i += length;
    }
    return std::nullopt;
}

char32_t next(std::string_view text, std::size_t& pos) {
    const std::size_t length = sequence_length(text, pos, true);
    // A bad byte advances the position by one only, so the next call starts again at the following
    // byte; "\xC3A" gives U+FFFD and then 'A'.
    if (length == 0) {
        ++pos;
        return U'\uFFFD';
    }
    const char32_t code_point = decode(reinterpret_cast<const unsigned char*>(text.data()) + pos, length);
    pos += length;
    return code_point;
}

void append(std::string& out, char32_t code_point) {
    char bytes[4];
    // encode returns the end of what it wrote, so this appends the 1 to 4 bytes from `bytes` up to
    // that end.
    out.append(bytes, encode(code_point, bytes));
}

std::size_t count_code_points(std::string_view text) {
    std::size_t count = 0;
    // Every byte that is not a continuation counts once; "é" (C3 A9) counts 1, and each stray lead
    // byte also counts 1.
    for (const char c : text)
        if (!is_continuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string replace_bad_bytes(std::string_view bytes, bool* replaced) {
    const auto bad = validate(bytes);
    if (replaced) *replaced = bad.has_value();
    if (!bad) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() + 16);
    for (std::size_t at = 0; at < bytes.size();) {
        // The default allow_surrogates of false matches validate, so the same bytes that fail
        // validation get replaced here.
        const std::size_t length = sequence_length(bytes, at);
        if (length == 0) {
            // Each bad byte gets its own replacement; a cut-short "\xE2\x82" at the end gives two
            // U+FFFD, because 0x82 cannot start a character either.
            text += "\xEF\xBF\xBD";
            ++at;
        } else {
            text.append(bytes, at, length);
            at += length;
        }
    }
    return text;
}

std::string normalize_line_ends(std::string text) {
    // Text without any CR is returned as it came.
    if (text.find('\r') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            // A CR LF pair uses up both bytes, so "a\r\r\nb" becomes "a\n\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace quillory::json::utf8
