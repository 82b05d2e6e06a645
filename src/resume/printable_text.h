#pragma once

#include <string>
#include <string_view>

namespace quillory::resume {

// What a résumé shows of a stored text, the same in every format: control
// characters other than tab, line feed and carriage return are left out (C0,
// DEL and C1 alike), as are U+FFFE, U+FFFF and bytes that do not belong to
// well-formed UTF-8; a lone surrogate (our strings hold one read from a lone
// escape, encoded in three bytes) becomes U+FFFD. Everything that is left an
// XML document can hold. Never fails; the data file keeps its characters.
std::string printable_text(std::string_view text);

// True when printable_text would return the text unchanged.
bool is_printable(std::string_view text);

}  // namespace quillory::resume
