/*
 * Decides, one character at a time, what a stored text shows: each character is kept, dropped or
 * replaced by U+FFFD. is_printable and printable_text both ask judge, so the check and the rewrite
 * always agree on which texts change.
 */
#include "resume/printable_text.h"

#include "json/utf8.h"

namespace quillory::resume {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

enum class Verdict { keep, drop, replace };

// What to do with the character at `pos`, and how many bytes it takes.
Verdict judge(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    length = 1;
    // For single bytes, printable ASCII plus tab, LF and CR are kept, while the other C0 controls
    // and DEL (0x7F) are dropped.
    if (lead < 0x80) return (lead >= 0x20 && lead != 0x7F) || lead == '\t' || lead == '\n' || lead == '\r'
                                ? Verdict::keep
                                : Verdict::drop;
    // Surrogates are allowed here so they decode and can be replaced below. A malformed sequence
    // returns 0 and drops just its lead byte, with length still 1, so scanning picks up again at
    // the next byte.
    const std::size_t sequence = json::utf8::sequence_length(text, pos, /*allow_surrogates=*/true);
    if (sequence == 0) return Verdict::drop;
    length = sequence;
    const char32_t c = json::utf8::decode(reinterpret_cast<const unsigned char*>(text.data()) + pos, sequence);
    // The decoded C1 controls U+0080 to U+009F are dropped, like the C0 controls.
    if (c >= 0x80 && c <= 0x9F) return Verdict::drop;
    if (c >= 0xD800 && c <= 0xDFFF) return Verdict::replace;
    if (c == 0xFFFE || c == 0xFFFF) return Verdict::drop;
    return Verdict::keep;
}

}  // namespace

bool is_printable(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Plain ASCII text is by far the most common: skip it quickly.
        const auto byte = static_cast<unsigned char>(text[pos]);
        // Bytes 0x20 to 0x7E are always kept, so they skip judge.
        if (byte >= 0x20 && byte < 0x7F) {
            ++pos;
            continue;
        }
        std::size_t length = 0;
        // Both drop and replace would change the text, so either means it is not printable.
        if (judge(text, pos, length) != Verdict::keep) return false;
        pos += length;
    }
    return true;
}

std::string printable_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 0;
        switch (judge(text, pos, length)) {
            case Verdict::keep:
                out.append(text, pos, length);
                break;
            case Verdict::replace:
                out.append(replacement);
                break;
            case Verdict::drop:
                break;
        }
        pos += length;
    }
    return out;
}

}  // namespace quillory::resume
