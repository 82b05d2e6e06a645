#include "generator/xml_text.h"

#include "data/utf8.h"

namespace quillory::generator {

namespace {

// Length of the well-formed, XML-allowed character at `pos`, or 0 when the
// character there must be left out; `skip` then says how many bytes to drop.
std::size_t allowed_length(std::string_view text, std::size_t pos, std::size_t& skip) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    skip = 1;
    if (lead < 0x80) return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
    const std::size_t length = data::utf8::sequence_length(text, pos, /*allow_surrogates=*/true);
    if (length == 0) return 0;
    // Well-formed apart from the code points XML refuses: drop the whole sequence.
    const char32_t c = data::utf8::decode(reinterpret_cast<const unsigned char*>(text.data()) + pos, length);
    if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) {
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
