#include "cli/cli.h"
#include "cli/command.h"
#include "cli/remembered.h"

#include <string>
#include <string_view>

namespace quillory::cli {

namespace {

// A field of a listed line as text a script can split on tabs and line ends:
// a tab, a line end or a NUL in it (a hand-edited file may hold any) is
// written as its C escape, and a backslash is doubled so that the escape reads
// back unambiguously.
std::string escaped_field(std::string_view text) {
    std::string field;
    field.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\': field += "\\\\"; break;
            case '\t': field += "\\t"; break;
            case '\n': field += "\\n"; break;
            case '\r': field += "\\r"; break;
            case '\0': field += "\\0"; break;
            default: field += c;
        }
    }
    return field;
}

}  // namespace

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
        context.out << escaped_field(entry.name) << '\t' << escaped_field(entry.generated) << '\n';
    return exit_ok;
}

}  // namespace quillory::cli
