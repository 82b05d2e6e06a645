#pragma once

#include <string>

#include "resume/outline.h"

// The résumé as text, for the text boxes of application portals and for
// anything else that takes no formatting.
namespace quillory::plaintext {

// The outline as plain text, in its words and order: the name, the contact
// tokens on one line between " | ", each heading after a blank line, entry
// lines as "subtitle (date)" after a blank line, their details as "- "
// bullets and education lines indented to match. Paragraphs are not wrapped
// (portals wrap them themselves); a line break stored in a text stays one,
// its next line indented under a bullet. No line ends in white space; the
// text ends with one line feed, or is empty when there is nothing to show.
std::string plain_text(const resume::ResumeOutline& outline);

// The words an entry line shows: "subtitle (date)", the subtitle alone when
// there is no date, the date alone when there is no subtitle.
std::string entry_line_text(const resume::Block& block);

}  // namespace quillory::plaintext
