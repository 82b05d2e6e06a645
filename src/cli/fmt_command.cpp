#include "cli/cli.h"
#include "cli/command.h"
#include "json/reader.h"
#include "json/writer.h"
#include "platform/line_ends.h"

namespace quillory::cli {

namespace {

// What fmt writes has the platform's line ends: LF, or CR LF on Windows.
std::string platform_line_end() { return platform::to_platform_line_ends("\n"); }

// The document's written form in the platform's line ends, handed to `sink` piece by piece.
void write_platform_form(const json::Value& document, const platform::ByteSink& sink) {
    if (platform_line_end() == "\n") {
        json::write_json_pieces(document, sink);
        return;
    }
    json::write_json_pieces(document, [&sink](std::string_view piece) {
        return sink(platform::to_platform_line_ends(std::string(piece)));
    });
}

int format_document(const std::string& file, std::string_view bytes, const json::Value& document, bool check_only,
                    const CommandContext& context) {
    // Compared as it is written, a piece at a time: the written form of a
    // formatted file is never held in memory, and most others differ early.
    if (json::is_written_form(document, bytes, platform_line_end())) {
        context.out << file << ": already formatted\n";
        return exit_ok;
    }
    if (check_only) {
        context.out << file << ": would be reformatted\n";
        return exit_problems;
    }
    // Through a temporary file and a rename, so that a failure midway leaves
    // the old file whole; written as it is made, so never held whole either.
    const auto content = [&document](const platform::ByteSink& sink) -> base::Result<void> {
        write_platform_form(document, sink);
        return {};
    };
    if (auto written = context.disk.write_file_atomically(file, content); !written)
        return report_failure(context.err, "could not rewrite " + file + ": " + written.error());
    context.out << file << ": reformatted\n";
    return exit_ok;
}

}  // namespace

int run_fmt(const std::vector<std::string>& args, const CommandContext& context) {
    const auto input = read_command_input(context.disk, "fmt", args, {.flags = {"--check"}}, "FILE");
    if (!input) return report_failure(context.err, input.error());
    const std::string& file = input->file;

    auto document = json::parse_json_file_text(input->bytes);
    if (!document) {
        context.err << file << ": " << document.error() << '\n';
        return exit_problems;
    }
    const int status = format_document(file, input->bytes, *document, input->arguments.has("--check"), context);
    context.leftovers.documents.push_back(std::move(document).value());
    return status;
}

}  // namespace quillory::cli
