#pragma once

#include <string>
#include <string_view>

#include "resume/outline.h"

namespace quillory::plaintext {

// The outline as Markdown that CommonMark readers and pandoc read back to the
// same words: the name as the top heading, the contact tokens as one
// paragraph whose e-mail addresses, phone numbers and web addresses are
// links, each section a second-level heading, each entry a third-level one
// ("subtitle (date)"), details as a bullet list, education lines as one
// paragraph broken at each line, other lines as paragraphs. A line break
// stored in a text is kept as a hard line break; the user's text never turns
// into markup (see escape_inline). Ends with one line feed, or is empty.
std::string markdown(const resume::ResumeOutline& outline);

// A line of the user's text as Markdown that reads back as exactly that text:
// the characters that are markup anywhere are escaped with a backslash
// (\ ` * [ ] < | ~ ^ $, _ but inside a word, & where it would start an
// entity, @ where it would start a citation), and so is what would start a block at the start of a
// line (a heading, quote, list item, rule, table or definition). In a heading
// every # is escaped as well, and {, which could start attributes.
enum class Place { paragraph, heading };
std::string escape_inline(std::string_view line, Place place = Place::paragraph);

// A link target written as a Markdown link destination: spaces and angle
// brackets percent-encoded, backslashes and parentheses escaped.
std::string link_destination(std::string_view target);

}  // namespace quillory::plaintext
