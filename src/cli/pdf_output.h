#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>

#include "data/disk.h"
#include "data/result.h"
#include "generator/selected_section.h"

namespace quillory::cli {

// Writes the selected sections as a PDF at a path (atomically) and tells
// "PDF saved as {path}" on the stream. The page renderer and the libraries
// behind it (Pango, Cairo, fontconfig and theirs) are many and slow to load,
// so the program loads them only for a PDF; tests hand the renderer in directly.
using PdfOutput = std::function<data::Result<void>(const generator::SelectedSections&, const std::filesystem::path&,
                                                   data::Disk&, std::ostream&)>;

// The renderer from its module beside the program (its folder comes from the
// build settings), loaded at the first call; a module that cannot be loaded
// is that call's failure.
PdfOutput pdf_output_from_module();

// True when the file name ends in ".pdf", in any letter case.
bool names_pdf(std::string_view file_name);

}  // namespace quillory::cli
