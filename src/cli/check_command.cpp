/*
 * Implements check: parses one file as JSON, runs the shape check on the parsed document and
 * prints each problem as "FILE: problem". The output is capped at shown_problems lines, followed
 * by a count of the rest.
 */
#include "cli/cli.h"
#include "cli/command.h"
#include "data/shape_check.h"
#include "json/reader.h"

namespace quillory::cli {

namespace {

// A badly broken file could have a million problems; the first ones are what a person fixes first.
constexpr std::size_t shown_problems = 100;

}  // namespace

int run_check(const std::vector<std::string>& args, const CommandContext& context) {
    const auto input = read_command_input(context.disk, "check", args, {}, "FILE");
    if (!input) return report_failure(context.err, input.error());
    const std::string& file = input->file;

    auto document = json::parse_json_file_text(input->bytes);
    if (!document) {
        context.out << file << ": " << document.error() << '\n';
        // A parse failure is printed on out and exits with exit_problems, not exit_usage. A broken
        // file is a finding, like a shape problem.
        return exit_problems;
    }
    const std::vector<std::string> problems = data::check_shape(*document);
    // The document is moved into leftovers only after check_shape has finished with it.
    context.leftovers.documents.push_back(std::move(document).value());
    if (problems.empty()) {
        context.out << file << ": ok\n";
        return exit_ok;
    }
    for (std::size_t i = 0; i < problems.size() && i < shown_problems; ++i)
        context.out << file << ": " << problems[i] << '\n';
    // For example, 250 problems print 100 lines and then "... and 150 more problems".
    if (problems.size() > shown_problems)
        context.out << file << ": ... and " << problems.size() - shown_problems << " more problems\n";
    return exit_problems;
}

}  // namespace quillory::cli
