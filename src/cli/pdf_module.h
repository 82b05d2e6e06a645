#pragma once

#include <cstddef>

// What passes between quillory-cli and its PDF module, through a plain C
// interface: the module has copies of its own of the data and résumé code,
// so no value of the program's crosses over. The résumé goes as the JSON text
// of resume::outline_to_json (its outline, design and paper); the PDF's bytes
// or the reason there are none come back in memory the module allocated.
namespace quillory::cli {

inline constexpr const char* pdf_module_file = "quillory-pdf.so";
inline constexpr const char* pdf_module_render_entry = "quillory_pdf_render";
inline constexpr const char* pdf_module_free_entry = "quillory_pdf_free";

extern "C" {
// Lays out the résumé in `outline_json` and writes it as a PDF. Returns 1 and
// sets `*pdf` and `*pdf_size` on success; returns 0 and sets `*error` to a
// NUL-terminated message on failure ("not enough memory ..." when memory ran
// out). Whatever it sets is released with the free entry.
using PdfRenderEntry = int (*)(const char* outline_json, std::size_t json_size, char** pdf, std::size_t* pdf_size,
                               char** error);
using PdfFreeEntry = void (*)(void* memory);
}

}  // namespace quillory::cli
