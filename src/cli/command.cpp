#include "cli/command.h"

#include "cli/cli.h"

namespace quillory::cli {

std::string usage_message(std::string_view message) {
    std::string line(message);
    line += " (see 'quillory-cli --help')";
    return line;
}

int report_failure(std::ostream& err, std::string_view message) {
    err << "quillory-cli: " << message << '\n';
    return exit_usage;
}

base::Result<CommandInput> read_command_input(platform::Disk& disk, std::string_view command,
                                              const std::vector<std::string>& args, const OptionSpec& options,
                                              std::string_view operand_name) {
    auto arguments = split_arguments(args, options);
    if (!arguments) return base::fail(usage_message(std::string(command) + ": " + arguments.error()));
    if (arguments->operands.size() != 1)
        return base::fail(usage_message(std::string(command) + " takes exactly one " + std::string(operand_name)));
    std::string file = arguments->operands.front();
    // The reader's text already names the file: "No such file or directory: 'x.json'".
    // Lent rather than copied where the disk can: a large file is read in place.
    auto bytes = disk.read_bytes(file);
    if (!bytes) return bytes.failure();
    return CommandInput{std::move(arguments).value(), std::move(file), std::move(bytes).value()};
}

}  // namespace quillory::cli
