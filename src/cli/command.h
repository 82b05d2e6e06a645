#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "cli/arguments.h"
#include "cli/pdf_output.h"
#include "platform/disk.h"

namespace quillory::cli {

struct Leftovers;

// What every command is: the arguments after its own name in, an exit status
// out. Files are read and written through `disk`; what the command parsed is
// left in `leftovers` rather than freed.
struct CommandContext {
    platform::Disk& disk;
    std::ostream& out;
    std::ostream& err;
    const PdfOutput& pdf;
    Leftovers& leftovers;
};
using CommandFunction = int (*)(const std::vector<std::string>& args, const CommandContext& context);

int run_fmt(const std::vector<std::string>& args, const CommandContext& context);
int run_check(const std::vector<std::string>& args, const CommandContext& context);
int run_build(const std::vector<std::string>& args, const CommandContext& context);
int run_applications(const std::vector<std::string>& args, const CommandContext& context);
int run_match(const std::vector<std::string>& args, const CommandContext& context);
int run_history(const std::vector<std::string>& args, const CommandContext& context);
int run_restore(const std::vector<std::string>& args, const CommandContext& context);
int run_import(const std::vector<std::string>& args, const CommandContext& context);
int run_export(const std::vector<std::string>& args, const CommandContext& context);

// A command's arguments with its one input file read.
struct CommandInput {
    Arguments arguments;
    std::string file;
    platform::FileBytes bytes;
};

// The start every command shares: splits `args` by `options`, takes exactly
// one operand (named `operand_name` in the usage error) and reads that file.
// The failure is the line to print after "quillory-cli: ".
base::Result<CommandInput> read_command_input(platform::Disk& disk, std::string_view command,
                                              const std::vector<std::string>& args, const OptionSpec& options,
                                              std::string_view operand_name);

// A usage error's line, with a pointer to --help.
std::string usage_message(std::string_view message);

// Prints "quillory-cli: {message}" on `err`; returns exit_usage.
int report_failure(std::ostream& err, std::string_view message);

}  // namespace quillory::cli
