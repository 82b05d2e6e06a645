#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

#include "base/result.h"
#include "platform/disk.h"
#include "platform/launcher.h"

namespace quillory::app {

// Opens a folder in the system's file manager without waiting for it, the
// desktop's way (platform::open_with_desktop). A path that is not a folder is
// told on `err` as "The path '{path}' is not a valid directory."; a system
// whose desktop is not known as "Error opening directory: Opening directories
// is not supported on {system} OS." on `out`; every other failure, also an
// opener that ends with a non-zero status, as "Error opening directory:
// {reason}" on `out`, when it happens.
void open_directory(const std::filesystem::path& path, platform::Disk& disk, platform::Launcher& launcher,
                    std::ostream& out, std::ostream& err);

// Opens a document Quillory has just written, the desktop's way, and waits for
// the opener. On a system whose desktop is not known, "Resume generated as
// {file name}. Open it manually." goes to `out` instead. A failure is returned
// for the status line; where it is the desktop's own call that failed
// (Windows), it is written on `out` too, as "{failure_prefix}{reason}": the
// opener programs elsewhere are started and left to themselves.
base::Result<void> open_written_document(const std::filesystem::path& path, platform::Launcher& launcher,
                                         std::ostream& out, std::string_view failure_prefix);

}  // namespace quillory::app
