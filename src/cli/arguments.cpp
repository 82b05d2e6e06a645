/*
 * Splits a command's arguments in one left-to-right pass. Each argument is matched against the
 * OptionSpec's flag names and valued-option names, and anything else that looks like an option
 * fails the whole split.
 */
#include "cli/arguments.h"

#include <algorithm>

namespace quillory::cli {

namespace {

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::string* Arguments::value(std::string_view option) const {
    const auto found = values.find(option);
    return found == values.end() ? nullptr : &found->second;
}

base::Result<Arguments> split_arguments(const std::vector<std::string>& args, const OptionSpec& options) {
    Arguments split;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", an empty argument and anything not starting with '-' are operands. Once "--"
        // has been seen, every later argument is an operand too, a second "--" included.
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            split.operands.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (contains(options.flags, arg)) {
            // A flag given twice is kept once in the set, without complaint.
            split.flags.insert(arg);
        } else if (contains(options.with_value, arg)) {
            // A valued option as the last argument has no value to take. Otherwise ++i consumes
            // the next argument as its value, even one that starts with '-'.
            if (i + 1 == args.size()) return base::fail("option '" + arg + "' needs a value");
            // Two values for one option would leave the other one silently unused.
            if (!split.values.emplace(arg, args[++i]).second) return base::fail("option '" + arg + "' is given twice");
        } else {
            return base::fail("unknown option '" + arg + "'");
        }
    }
    return split;
}

}  // namespace quillory::cli
