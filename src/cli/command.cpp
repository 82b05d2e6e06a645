#include "cli/command.h"

#include "cli/cli.h"
#include "data/text_file.h"

namespace quillory::cli {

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
