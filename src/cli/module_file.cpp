/*
 * Finds a module file by following the Linux /proc/self/exe link to the running program, then
 * joining its folder, the module folder and the file name.
 */
#include "cli/module_file.h"

#include <string>

#include "platform/installation.h"

namespace quillory::cli {

namespace fs = std::filesystem;

base::Result<fs::path> module_file(std::string_view file_name) {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return base::fail("cannot find the program's own folder: " + ec.message());
    return (program.parent_path() / platform::module_folder / file_name).lexically_normal();
}

}  // namespace quillory::cli
