#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/disk.h"
#include "render/pages.h"
#include "resume/look.h"
#include "resume/selected_section.h"

namespace quillory::render {

// The pages as a PDF: their paper size, fonts embedded as subsets, text that
// reads back in order, each contact link a link annotation, the title and
// author in its properties. Fails only when cairo cannot make the document
// (out of memory).
base::Result<std::string> render_pdf(const Pages& pages);
base::Result<std::string> render_pdf(const resume::SelectedSections& sections,
                                     const resume::DocumentChoice& choice = {});
base::Result<std::string> render_pdf(const resume::ResumeOutline& outline, const resume::DocumentChoice& choice);

// Writes the résumé's PDF at `path`, atomically (a failed save leaves an
// earlier file intact), then "PDF saved as {path}" and a line end to `out`.
// On failure writes nothing.
base::Result<void> export_pdf(const resume::SelectedSections& sections, const resume::DocumentChoice& choice,
                              const std::filesystem::path& path, platform::Disk& disk, std::ostream& out);

}  // namespace quillory::render
