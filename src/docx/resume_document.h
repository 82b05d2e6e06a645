#pragma once

#include "base/result.h"
#include "docx/document.h"
#include "resume/look.h"
#include "resume/outline.h"
#include "resume/selected_section.h"

namespace quillory::docx {

// Writes the résumé into a document made in `look`: the title and author in
// its properties, the page header the look gives when there is a name, then
// every paragraph as resume::design_paragraphs sets it (the outline says how
// odd-shaped content is read). Characters printable_text leaves out are left
// out of the document.
void write_resume(ooxml::Document& document, const resume::ResumeOutline& outline, const resume::Look& look,
                  resume::Paper paper);

// The résumé as .docx bytes, composed in memory. Fails only when the package
// cannot be assembled (the ZIP library failing, e.g. out of memory).
base::Result<std::string> compose_resume(const resume::ResumeOutline& outline, const resume::Look& look,
                                         resume::Paper paper);
base::Result<std::string> compose_resume(const resume::SelectedSections& sections,
                                         const resume::DocumentChoice& choice = {});

}  // namespace quillory::docx
