#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace quillory::cli {

// The options one command understands.
struct OptionSpec {
    std::vector<std::string_view> flags = {};       // stand alone, e.g. --check
    std::vector<std::string_view> with_value = {};  // take the next argument, e.g. -o OUT.docx
};

// One command's arguments once its options are told apart from its operands.
struct Arguments {
    std::vector<std::string> operands;
    std::set<std::string, std::less<>> flags;
    std::map<std::string, std::string, std::less<>> values;

    bool has(std::string_view flag) const { return flags.contains(flag); }
    // The value given to an option, or nullptr when it was not given.
    const std::string* value(std::string_view option) const;
};

// Splits a command's arguments by `options`; "--" ends the options and a lone "-"
// is an operand. Fails, in one line, on an unknown option, an option without
// its value or a valued option given twice.
base::Result<Arguments> split_arguments(const std::vector<std::string>& args, const OptionSpec& options);

}  // namespace quillory::cli
