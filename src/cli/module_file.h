#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.h"

namespace quillory::cli {

// Where quillory-cli's module `file_name` is: in the module folder the build
// settings place beside the program's own folder, wherever the program runs from.
base::Result<std::filesystem::path> module_file(std::string_view file_name);

}  // namespace quillory::cli
