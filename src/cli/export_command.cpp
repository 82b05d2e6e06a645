/*
 * Implements export. It reads and parses a master résumé data file, converts it with
 * export_json_resume, and writes the resulting JSON atomically, with platform line ends, to the -o
 * path. It then prints the conversion report. An output path that names the input file itself is
 * refused before anything is parsed.
 */
#include <filesystem>

#include "cli/cli.h"
#include "cli/command.h"
#include "data/section.h"
#include "exchange/json_resume_export.h"
#include "json/writer.h"
#include "platform/line_ends.h"

namespace quillory::cli {

namespace {

// Compares absolute, lexically normalised paths against the current directory, so "./data.json"
// and "data.json" match. The file system is not asked whether two different spellings reach the
// same file.
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ignored;
    return std::filesystem::absolute(a, ignored).lexically_normal() ==
           std::filesystem::absolute(b, ignored).lexically_normal();
}

}  // namespace

int run_export(const std::vector<std::string>& args, const CommandContext& context) {
    const auto input = read_command_input(context.disk, "export", args, {.with_value = {"-o"}}, "DATA_FILE");
    if (!input) return report_failure(context.err, input.error());
    const std::string* output = input->arguments.value("-o");
    if (!output) return report_failure(context.err, usage_message("export needs -o OUT.json"));
    // Refused up front: writing here would replace the master data with its JSON Resume form.
    if (same_path(*output, input->file))
        return report_failure(context.err,
                              "export would write over " + input->file + " itself; choose another OUT.json");

    const auto resume = data::parse_master_resume(input->bytes);
    if (!resume) return report_failure(context.err, input->file + ": " + resume.error());
    const exchange::Exported exported = exchange::export_json_resume(*resume);
    if (auto written = context.disk.write_file_atomically(
            *output, platform::to_platform_line_ends(json::write_json(exported.document)));
        !written)
        return report_failure(context.err, "could not write " + *output + ": " + written.error());
    // The report is printed only once the write has succeeded.
    context.out << "Exported " << input->file << " as JSON Resume to " << *output << ":\n"
                << exchange::export_report_text(exported.report);
    return exit_ok;
}

}  // namespace quillory::cli
