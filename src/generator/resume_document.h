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
// page header "{name} - Resume" when an applicant name is found, then the
// paragraphs of outline_resume (which also says how odd-shaped content is
// read). Characters XML cannot hold are left out of the document.
void write_resume(ooxml::Document& document, const SelectedSections& sections);

// The résumé as .docx bytes, composed in memory. Fails only when the package
// cannot be assembled (the ZIP library failing, e.g. out of memory).
data::Result<std::string> compose_resume(const SelectedSections& sections);

}  // namespace quillory::generator
