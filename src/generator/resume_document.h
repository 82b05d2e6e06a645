#pragma once

#include <string>
#include <string_view>

#include "data/result.h"
#include "generator/document.h"
#include "generator/selected_section.h"

namespace quillory::generator {

// Line spacing of exactly one line, nothing before or after the paragraph.
void set_single_spacing(ooxml::Paragraph& paragraph);

// Writes the résumé into a blank document: "Normal" set to Arial 11 pt, the
// page header "{name} - Resume" when an applicant name is found, then each
// section by the rule of its kind, in list order.
//
// Content of another shape than each kind expects never stops the résumé:
// - text is taken from strings as they are, from numbers and true/false in
//   their JSON form; null is empty text; an array or object where text is
//   expected is left out (a contact token, a competency, a project, a detail
//   line or an education line); a subtitle or date that is one reads as empty;
// - an education entry that is a string or other scalar is an entry holding
//   only its title line; one that is an object is left out;
// - in the experience section and in plain sections a scalar item is a plain
//   paragraph and an array item is left out; `details` that is a scalar is one
//   detail line, and any other non-array is no details.
// Characters XML cannot hold are left out of the document.
void write_resume(ooxml::Document& document, const SelectedSections& sections);

// The résumé as .docx bytes, composed in memory. Fails only when the package
// cannot be assembled (the ZIP library failing, e.g. out of memory).
data::Result<std::string> compose_resume(const SelectedSections& sections);

}  // namespace quillory::generator
