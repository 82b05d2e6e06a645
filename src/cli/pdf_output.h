#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "resume/look.h"
#include "resume/outline.h"

namespace quillory::cli {

// The PDF of a résumé's outline in a design and paper, as bytes. The page
// renderer and the libraries behind it (Pango, Cairo, fontconfig and theirs)
// are many and slow to load, so the program loads them only for a PDF; tests
// hand the renderer in directly.
using PdfOutput = std::function<base::Result<std::string>(const resume::ResumeOutline&, const resume::DocumentChoice&)>;

// The renderer from its module beside the program (its folder comes from the
// build settings), loaded at the first call; a module that cannot be loaded
// is that call's failure.
PdfOutput pdf_output_from_module();

// True when the file name ends in `suffix` (".pdf"), in any letter case.
bool has_suffix(std::string_view file_name, std::string_view suffix);
inline bool names_pdf(std::string_view file_name) { return has_suffix(file_name, ".pdf"); }

}  // namespace quillory::cli
