#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "data/disk.h"

namespace quillory::cli {

// What passes between quillory-cli and its PDF module. The module has copies
// of its own of the data and generator code, so no value of the program's
// crosses over: the sections go as JSON text, failures come back as text.
inline constexpr const char* pdf_module_file = "quillory-pdf.so";
inline constexpr const char* pdf_module_entry = "quillory_export_pdf";

// Writes the PDF of the sections in `json` (a list of {"title", "content"})
// at `path`; false, with `error` set, on failure.
using ExportPdfEntry = bool (*)(const char* json, std::size_t json_size, const char* path, data::Disk* disk,
                                std::ostream* out, std::string* error);

}  // namespace quillory::cli
