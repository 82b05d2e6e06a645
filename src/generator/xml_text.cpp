#include "generator/xml_text.h"

namespace quillory::generator {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed, XML-allowed sequence at `pos`, or 0 when the
// character there must be left out; `skip` then says how many bytes to drop.
std::size_t allowed_length(std::string_view text, std::size_t pos, std::size_t& skip) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[pos + k]); };
    const unsigned char lead = byte(0);
    skip = 1;
    if (lead < 0x80) return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;

    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // overlong below
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF above
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!is_continuation(byte(k))) return 0;

    // Well-formed apart from the code points XML refuses: drop the whole sequence.
    const bool surrogate = lead == 0xED && byte(1) >= 0xA0;
    const bool non_character = lead == 0xEF && byte(1) == 0xBF && (byte(2) == 0xBE || byte(2) == 0xBF);
    if (surrogate || non_character) {
        skip = length;
        return 0;
    }
    return length;
}

}  // namespace

bool is_xml_safe(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t skip = 0;
        const std::size_t length = allowed_length(text, pos, skip);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

std::string xml_safe_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t skip = 0;
        const std::size_t length = allowed_length(text, pos, skip);
        if (length == 0) {
            pos += skip;
            continue;
        }
        out.append(text, pos, length);
        pos += length;
    }
    return out;
}

}  // namespace quillory::generator
