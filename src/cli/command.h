#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::cli {

// One command's arguments once its options are told apart from its files.
struct Arguments {
    std::vector<std::string> operands;
    std::set<std::string, std::less<>> flags;

    bool has(std::string_view flag) const { return flags.contains(flag); }
};

// Splits a command's arguments into the flags it knows and its operands; "--"
// ends the options. On an unknown option returns nullopt and sets `error`.
std::optional<Arguments> split_arguments(const std::vector<std::string>& args,
                                         const std::vector<std::string_view>& known_flags, std::string& error);

// Reads a whole input file; nullopt after telling `err` why it cannot be read.
std::optional<std::string> read_input(const std::string& file, std::ostream& err);

// Prints a usage error naming the command, with a pointer to --help; returns exit_usage.
int usage_error(std::ostream& err, std::string_view message);

// The commands. Each gets the arguments after its own name.
int run_fmt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillory::cli
