#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory::plaintext {

// The lines a stored text shows as text: what the document would print of it
// (printable_text), split at its line breaks (LF, CR LF or a lone CR), tabs
// as spaces, each line trimmed. Lines left empty are left out, so a text of
// white space alone shows no line at all.
std::vector<std::string> shown_lines(std::string_view text);

// The shown lines of a text joined into one, with a space where it broke: for
// what must stay on one line, a heading or a contact token.
std::string one_line(std::string_view text);

}  // namespace quillory::plaintext
