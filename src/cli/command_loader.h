#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"

namespace quillory::cli {

// Runs fmt in this process, and every other command from the commands module
// (loaded at the first such command, found as module_file finds it). A module
// that cannot be loaded makes that command fail with a message saying why.
int run_command_on_demand(std::string_view name, const std::vector<std::string>& args, const CommandContext& context);

}  // namespace quillory::cli
