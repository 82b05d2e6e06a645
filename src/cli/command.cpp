#include "cli/command.h"

#include <algorithm>

#include "cli/cli.h"
#include "data/text_file.h"

namespace quillory::cli {

std::optional<Arguments> split_arguments(const std::vector<std::string>& args,
                                         const std::vector<std::string_view>& known_flags, std::string& error) {
    Arguments split;
    bool options_ended = false;
    for (const std::string& arg : args) {
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            split.operands.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (std::find(known_flags.begin(), known_flags.end(), arg) != known_flags.end()) {
            split.flags.insert(arg);
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return split;
}

std::optional<std::string> read_input(const std::string& file, std::ostream& err) {
    std::string error;
    auto bytes = data::read_file(file, error);
    // The reader's text already names the file: "No such file or directory: 'x.json'".
    if (!bytes) err << "quillory-cli: " << error << '\n';
    return bytes;
}

int usage_error(std::ostream& err, std::string_view message) {
    err << "quillory-cli: " << message << " (see 'quillory-cli --help')\n";
    return exit_usage;
}

}  // namespace quillory::cli
