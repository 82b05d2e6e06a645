#include "cli/cli.h"
#include "cli/command.h"
#include "cli/remembered.h"
#include "data/applications_file.h"

namespace quillory::cli {

data::Result<selection::RememberedApplications> load_remembered(data::Disk& disk, const std::string& data_file,
                                                               const std::string* applications_file) {
    const std::filesystem::path path = applications_file
                                           ? std::filesystem::path(*applications_file)
                                           : std::filesystem::path(data_file).parent_path() /
                                                 data::applications_file_name;
    selection::RememberedApplications applications(disk, path);
    if (auto loaded = applications.load(); !loaded) return data::fail(path.string() + ": " + loaded.error());
    return applications;
}

int run_applications(const std::vector<std::string>& args, const CommandContext& context) {
    const auto arguments = split_arguments(args, {.with_value = {"--applications"}});
    if (!arguments) return report_failure(context.err, usage_message("applications: " + arguments.error()));
    if (arguments->operands.size() != 1)
        return report_failure(context.err, usage_message("applications takes exactly one DATA_FILE"));
    const auto applications =
        load_remembered(context.disk, arguments->operands.front(), arguments->value("--applications"));
    if (!applications) return report_failure(context.err, applications.error());
    // Newest first, one a line: the name, a tab, and when it was generated.
    for (const selection::RememberedChoices& entry : applications->entries())
        context.out << entry.name << '\t' << entry.generated << '\n';
    return exit_ok;
}

}  // namespace quillory::cli
