#pragma once

#include <QString>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "base/result.h"
#include "platform/disk.h"
#include "platform/launcher.h"
#include "platform/locations.h"
#include "resume/look.h"
#include "resume/selected_section.h"

namespace quillory::app {

// Where "Export PDF" writes: beside the .docx that "Generate Resume" would
// write, as "{trimmed name}.pdf". Fails only when the app folder cannot be made.
base::Result<std::filesystem::path> pdf_path_for(platform::Disk& disk, const platform::Locations& locations,
                                                 std::string_view typed_name);

// "Export PDF": writes the sections' PDF there in the chosen design and paper,
// atomically, with "PDF saved as {path}" on `out`, and opens it as a
// generated document is opened. Returns the status line's text; a failure is
// also written on `out` as "Error exporting PDF: {reason}".
QString export_pdf(const resume::SelectedSections& sections, const resume::DocumentChoice& choice,
                   std::string_view typed_name, platform::Disk& disk, const platform::Locations& locations,
                   platform::Launcher& launcher, std::ostream& out);

}  // namespace quillory::app
