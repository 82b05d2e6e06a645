#pragma once

#include <string>
#include <string_view>

namespace quillory::generator {

// The text with every character an XML 1.0 document cannot hold left out:
// control characters other than tab, LF and CR, surrogates (our strings may
// carry a lone one encoded in three bytes), U+FFFE, U+FFFF, and any byte that
// does not belong to a well-formed UTF-8 sequence. Never fails; the data file
// keeps the characters, only the document goes without them.
std::string xml_safe_text(std::string_view text);

// True when xml_safe_text would return the text unchanged.
bool is_xml_safe(std::string_view text);

}  // namespace quillory::generator
