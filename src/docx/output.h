#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "base/result.h"
#include "platform/disk.h"
#include "platform/launcher.h"
#include "resume/look.h"
#include "resume/selected_section.h"

namespace quillory::docx {

// Where the program runs: packaged on macOS, documents land in the app folder.
struct OutputPlace {
    bool packaged = false;
    std::string system_name;  // "Darwin", "Linux", "Windows", ...
    std::filesystem::path app_directory;
};

// Packaged on "Darwin": the app folder is created with its parents and
// `output_file` resolved against it (an absolute path stays as it is).
// Otherwise `output_file` unchanged. Fails only when the folder cannot be made.
base::Result<std::filesystem::path> get_output_path(platform::Disk& disk, const std::string& output_file,
                                                    const OutputPlace& place);

// Composes the résumé in the chosen design and paper and saves it at
// get_output_path's path, atomically (a failed save leaves an earlier
// document intact), then writes "Resume saved as {path}" and a line end to
// `out`. Does not open the document. On failure writes nothing.
base::Result<std::filesystem::path> generate_resume(const resume::SelectedSections& sections,
                                                    const std::string& output_file, const OutputPlace& place,
                                                    platform::Disk& disk, std::ostream& out,
                                                    const resume::DocumentChoice& choice = {});

// Asks the system to open a saved document, once: `open` on "Darwin",
// `xdg-open` on Linux and the other Unix-like systems (each run with the path
// as its one argument and waited for), the associated application on
// "Windows"; on any other system writes "Resume generated as {file name}.
// Open it manually." to `out`. Fails when the opener could not be started or
// failed (exit status not 0).
base::Result<void> open_document(const std::filesystem::path& path, platform::Launcher& launcher, std::ostream& out);

}  // namespace quillory::docx
