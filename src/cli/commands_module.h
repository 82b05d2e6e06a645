#pragma once

#include <string_view>
#include <vector>

#include "cli/command.h"

// What passes between quillory-cli and its commands module. Unlike the PDF
// module's plain C interface, this one hands over the command's context as
// it is (the disk, the streams, the leftovers): the two are built together,
// from the same sources, against the same C++ library, so every type means
// the same on both sides.
namespace quillory::cli {

inline constexpr const char* commands_module_file = "quillory-commands.so";
inline constexpr const char* commands_module_entry = "quillory_run_command";

// run_command, with PDFs from the PDF module when the context brings no PDF output of its own.
using CommandsModuleEntry = int (*)(std::string_view name, const std::vector<std::string>& args,
                                    const CommandContext& context);

}  // namespace quillory::cli
