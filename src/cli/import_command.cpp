#include "cli/cli.h"
#include "cli/command.h"
#include "data/section.h"
#include "document/history.h"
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
    // The file it replaces goes into the history, as every write of the app
    // keeps it: `restore`, or Undo in the app, brings it back.
    document::History history(context.disk, *output);
    const bool replaces = context.disk.exists(*output);
    if (auto written = document::write_keeping_history(context.disk, history,
                                                       platform::to_platform_line_ends(json::write_json(resume)));
        !written)
        return report_failure(context.err, "could not write " + *output + ": " + written.error());
    context.out << exchange::report_text(imported->report);
    context.out << "Master resume saved as " << *output;
    if (replaces) context.out << "; the version it replaced is kept in " << history.folder().string();
    context.out << '\n';
    return exit_ok;
}

}  // namespace quillory::cli
