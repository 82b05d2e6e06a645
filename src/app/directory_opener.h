#pragma once

#include <filesystem>
#include <ostream>

#include "platform/disk.h"
#include "platform/launcher.h"

namespace quillory::app {

// Opens a folder in the system's file manager without waiting for it: the
// Windows shell's open action, `open` on macOS, `xdg-open` on Linux (one
// argument, never through a shell). A path that is not a folder is told on
// `err` as "The path '{path}' is not a valid directory."; every other failure,
// also an opener that ends with a non-zero status, as "Error opening
// directory: {reason}" on `out`, when it happens.
void open_directory(const std::filesystem::path& path, platform::Disk& disk, platform::Launcher& launcher,
                    std::ostream& out, std::ostream& err);

}  // namespace quillory::app
