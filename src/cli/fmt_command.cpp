#include "cli/cli.h"
#include "cli/command.h"
#include "data/json_reader.h"
#include "data/json_writer.h"
#include "data/line_ends.h"

namespace quillory::cli {

int run_fmt(const std::vector<std::string>& args, const CommandContext& context) {
    const auto input = read_command_input(context.disk, "fmt", args, {.flags = {"--check"}}, "FILE");
    if (!input) return report_failure(context.err, input.error());
    const std::string& file = input->file;

    const auto document = data::parse_json_file_text(input->bytes);
    if (!document) {
        context.err << file << ": " << document.error() << '\n';
        return exit_problems;
    }
    const std::string formatted = data::to_platform_line_ends(data::write_json(*document));
    if (formatted == input->bytes.view()) {
        context.out << file << ": already formatted\n";
        return exit_ok;
    }
    if (input->arguments.has("--check")) {
        context.out << file << ": would be reformatted\n";
        return exit_problems;
    }
    // Through a temporary file and a rename, so that a failure midway leaves the old file whole.
    if (auto written = context.disk.write_file_atomically(file, formatted); !written)
        return report_failure(context.err, "could not rewrite " + file + ": " + written.error());
    context.out << file << ": reformatted\n";
    return exit_ok;
}

}  // namespace quillory::cli
