#include "cli/cli.h"
#include "cli/command.h"
#include "data/section.h"
#include "exchange/import.h"
#include "exchange/window_settings.h"
#include "json/writer.h"
#include "platform/line_ends.h"

namespace quillory::cli {

int run_import(const std::vector<std::string>& args, const CommandContext& context) {
    // The file to import may be large; it is read by the import itself, not up front like other commands' input.
    const auto arguments = split_arguments(args, {.with_value = {"-o"}});
    if (!arguments) return report_failure(context.err, usage_message("import: " + arguments.error()));
    if (arguments->operands.size() != 1)
        return report_failure(context.err, usage_message("import takes exactly one FILE"));
    const std::string& file = arguments->operands.front();
    const std::string* output = arguments->value("-o");
    if (!output) return report_failure(context.err, usage_message("import needs -o DATA_FILE"));

    const auto bytes = context.disk.read_bytes(file);
    if (!bytes) return report_failure(context.err, bytes.error());
    auto imported = exchange::import_resume(*bytes);
    if (!imported) return report_failure(context.err, file + ": " + imported.error());

    // A data file already there keeps its window settings; one that cannot be
    // read is left alone, as its settings could not be kept.
    data::MasterResume resume = std::move(imported->resume);
    if (context.disk.exists(*output)) {
        const auto current_bytes = context.disk.read_file(*output);
        if (!current_bytes) return report_failure(context.err, current_bytes.error());
        const auto current = data::parse_master_resume(*current_bytes);
        if (!current)
            return report_failure(context.err, *output + ": " + current.error() +
                                                   "; it was left as it is, as its window settings could not be kept");
        resume = exchange::keep_window_settings(resume, *current);
    }
    if (auto written =
            context.disk.write_file_atomically(*output, platform::to_platform_line_ends(json::write_json(resume)));
        !written)
        return report_failure(context.err, "could not write " + *output + ": " + written.error());
    context.out << exchange::report_text(imported->report);
    context.out << "Master resume saved as " << *output << '\n';
    return exit_ok;
}

}  // namespace quillory::cli
