#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "data/disk.h"
#include "data/result.h"
#include "resume/look.h"
#include "resume/selected_section.h"
#include "render/pages.h"

namespace quillory::render {

// The pages as a PDF: their paper size, fonts embedded as subsets, text that
// reads back in order, each contact link a link annotation, the title and
// author in its properties. Fails only when cairo cannot make the document
// (out of memory).
data::Result<std::string> render_pdf(const Pages& pages);
data::Result<std::string> render_pdf(const resume::SelectedSections& sections, const resume::DocumentChoice& choice = {});
data::Result<std::string> render_pdf(const resume::ResumeOutline& outline, const resume::DocumentChoice& choice);

// Writes the résumé's PDF at `path`, atomically (a failed save leaves an
// earlier file intact), then "PDF saved as {path}" and a line end to `out`.
// On failure writes nothing.
data::Result<void> export_pdf(const resume::SelectedSections& sections, const resume::DocumentChoice& choice,
                              const std::filesystem::path& path, data::Disk& disk, std::ostream& out);

}  // namespace quillory::render
