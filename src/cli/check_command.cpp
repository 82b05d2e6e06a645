#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "data/json_reader.h"
#include "data/shape_check.h"

namespace quillory::cli {

namespace {

// A badly broken file could have a million problems; the first ones are what a person fixes first.
constexpr std::size_t shown_problems = 100;

}  // namespace

int run_check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto arguments = split_arguments(args, {}, error);
    if (!arguments) return usage_error(err, "check: " + error);
    if (arguments->operands.size() != 1) return usage_error(err, "check takes exactly one FILE");
    const std::string& file = arguments->operands.front();

    const auto bytes = read_input(file, err);
    if (!bytes) return exit_usage;
    const auto document = data::parse_json_file_text(*bytes, error);
    if (!document) {
        out << file << ": " << error << '\n';
        return exit_problems;
    }
    const std::vector<std::string> problems = data::check_shape(*document);
    if (problems.empty()) {
        out << file << ": ok\n";
        return exit_ok;
    }
    for (std::size_t i = 0; i < problems.size() && i < shown_problems; ++i) out << file << ": " << problems[i] << '\n';
    if (problems.size() > shown_problems)
        out << file << ": ... and " << problems.size() - shown_problems << " more problems\n";
    return exit_problems;
}

}  // namespace quillory::cli
