#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "data/json_reader.h"
#include "data/json_writer.h"
#include "data/text_file.h"

namespace quillory::cli {

int run_fmt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto arguments = split_arguments(args, {.flags = {"--check"}}, error);
    if (!arguments) return usage_error(err, "fmt: " + error);
    if (arguments->operands.size() != 1) return usage_error(err, "fmt takes exactly one FILE");
    const std::string& file = arguments->operands.front();

    const auto bytes = read_input(file, err);
    if (!bytes) return exit_usage;
    const auto document = data::parse_json_file_text(*bytes, error);
    if (!document) {
        err << file << ": " << error << '\n';
        return exit_problems;
    }
    const std::string formatted = data::to_platform_line_ends(data::write_json(*document));
    if (formatted == *bytes) {
        out << file << ": already formatted\n";
        return exit_ok;
    }
    if (arguments->has("--check")) {
        out << file << ": would be reformatted\n";
        return exit_problems;
    }
    // Through a temporary file and a rename, so that a failure midway leaves the old file whole.
    if (!data::write_file_atomically(file, formatted, error)) {
        err << "quillory-cli: could not rewrite " << file << ": " << error << '\n';
        return exit_usage;
    }
    out << file << ": reformatted\n";
    return exit_ok;
}

}  // namespace quillory::cli
