// The earlier versions of a data file that Quillory keeps beside it: listing them and putting one back.
#include <optional>

#include "cli/cli.h"
#include "cli/command.h"
#include "data/section.h"
#include "document/history.h"
#include "document/version_changes.h"

namespace quillory::cli {

namespace {

// The records of one version, or why there are none.
base::Result<data::MasterResume> records_of(platform::Disk& disk, const std::filesystem::path& file) {
    // A failed read is returned as this version's failure, so an unreadable kept file is shown
    // with a note instead of stopping the listing.
    const auto bytes = disk.read_bytes(file);
    if (!bytes) return bytes.failure();
    return data::parse_master_resume(bytes->view());
}

// `before` is checked first, so when both sides fail only the note about this version is shown.
std::string changes_between(const base::Result<data::MasterResume>& before,
                            const base::Result<data::MasterResume>& after) {
    if (!before) return "(this version is not a list of sections)";
    if (!after) return "(the version after it is not a list of sections)";
    return document::describe_changes(document::section_changes(*before, *after));
}

}  // namespace

// Takes no flags and exactly one operand; a history that cannot be listed is the command's
// failure.
int run_history(const std::vector<std::string>& args, const CommandContext& context) {
    const auto arguments = split_arguments(args, {});
    if (!arguments) return report_failure(context.err, usage_message("history: " + arguments.error()));
    if (arguments->operands.size() != 1)
        return report_failure(context.err, usage_message("history takes exactly one DATA_FILE"));
    const std::filesystem::path file = arguments->operands.front();
    const document::History history(context.disk, file);
    const auto entries = history.entries();
    if (!entries) return report_failure(context.err, entries.error());

    // Newest first, one a line: the version, its size, and what the write that replaced it changed.
    std::optional<base::Result<data::MasterResume>> after;
    // The current file's records are what replaced the newest kept version; with no entries
    // `after` stays empty and the loop never reads it.
    if (!entries->empty()) after = records_of(context.disk, file);
    for (const document::HistoryEntry& entry : *entries) {
        auto before = records_of(context.disk, entry.path);
        // A size that cannot be read is printed as 0 bytes rather than failing the listing.
        const auto stamp = context.disk.stamp(entry.path);
        context.out << entry.version() << '\t' << (stamp ? stamp->size : 0) << " bytes\t"
                    << changes_between(before, *after) << '\n';
        // This version's records become the `after` of the next, older entry.
        after = std::move(before);
    }
    return exit_ok;
}

// Takes exactly two operands: the data file and a version as `History::find` accepts it.
int run_restore(const std::vector<std::string>& args, const CommandContext& context) {
    const auto arguments = split_arguments(args, {});
    if (!arguments) return report_failure(context.err, usage_message("restore: " + arguments.error()));
    if (arguments->operands.size() != 2)
        return report_failure(context.err, usage_message("restore takes a DATA_FILE and a VERSION"));
    const std::filesystem::path file = arguments->operands[0];
    document::History history(context.disk, file);
    const auto entry = history.find(arguments->operands[1]);
    if (!entry) return report_failure(context.err, entry.error());
    // Put back exactly as it was kept.
    const auto bytes = context.disk.read_file(entry->path);
    if (!bytes) return report_failure(context.err, bytes.error());
    // Written through the history, so the current file is kept in turn before being replaced.
    if (auto written = document::write_keeping_history(context.disk, history, *bytes); !written)
        return report_failure(context.err, file.string() + ": " + written.error());
    context.out << file.string() << ": restored the version of " << entry->display_time()
                << "; the version it replaced is kept in " << history.folder().string() << '\n';
    return exit_ok;
}

}  // namespace quillory::cli
