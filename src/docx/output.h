#pragma once

#include <filesystem>
#include <ostream>

#include "base/result.h"
#include "platform/disk.h"
#include "resume/look.h"
#include "resume/selected_section.h"

namespace quillory::docx {

// Composes the résumé in the chosen design and paper and saves it at `path`,
// atomically (a failed save leaves an earlier document intact), then writes
// "Resume saved as {path}" and a line end to `out`. Does not open the
// document. On failure writes nothing.
base::Result<void> generate_resume(const resume::SelectedSections& sections, const std::filesystem::path& path,
                                   platform::Disk& disk, std::ostream& out, const resume::DocumentChoice& choice = {});

}  // namespace quillory::docx
