#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "data/disk.h"
#include "data/result.h"
#include "generator/selected_section.h"
#include "render/pages.h"

namespace quillory::render {

// The pages as a PDF: US Letter, fonts embedded as subsets, text that reads
// back in order, each contact link a link annotation. Fails only when cairo
// cannot make the document (out of memory).
data::Result<std::string> render_pdf(const Pages& pages);
data::Result<std::string> render_pdf(const generator::SelectedSections& sections);

// Writes the résumé's PDF at `path`, atomically (a failed save leaves an
// earlier file intact), then "PDF saved as {path}" and a line end to `out`.
// On failure writes nothing.
data::Result<void> export_pdf(const generator::SelectedSections& sections, const std::filesystem::path& path,
                              data::Disk& disk, std::ostream& out);

}  // namespace quillory::render
