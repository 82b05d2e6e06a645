/*
 * Gives the commands a plain name-to-function lookup, run_command. run_cli is built on it by
 * passing run_command, with every other run_cli argument, to run_cli_with.
 */
#include <string_view>

#include "cli/cli.h"
#include "cli/command.h"

namespace quillory::cli {

namespace {

// Name and function only. The help lines for these commands are kept in the usage table.
struct CommandEntry {
    std::string_view name;
    CommandFunction run;
};

// The same names as the usage table in cli.cpp, each with its function.
constexpr CommandEntry entries[] = {
    {"fmt", run_fmt},         {"check", run_check},   {"build", run_build},   {"applications", run_applications},
    {"match", run_match},     {"import", run_import}, {"export", run_export}, {"history", run_history},
    {"restore", run_restore},
};

}  // namespace

// A linear scan over the nine entries that runs the first exact match. An unknown name gives a
// usage error naming it and returns exit_usage through report_failure.
int run_command(std::string_view name, const std::vector<std::string>& args, const CommandContext& context) {
    for (const CommandEntry& entry : entries)
        if (entry.name == name) return entry.run(args, context);
    return report_failure(context.err, usage_message("unknown command '" + std::string(name) + "'"));
}

int run_cli(const std::vector<std::string>& args, platform::Disk& disk, std::ostream& out, std::ostream& err,
            const PdfOutput& pdf, Leftovers* leftovers) {
    return run_cli_with(args, disk, out, err, pdf, leftovers, run_command);
}

}  // namespace quillory::cli
