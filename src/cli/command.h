#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::cli {

// What every command is: the arguments after its own name in, an exit status out.
using CommandFunction = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int run_fmt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Reads a whole input file; nullopt after telling `err` why it cannot be read.
std::optional<std::string> read_input(const std::string& file, std::ostream& err);

// Prints a one-line usage error with a pointer to --help; returns exit_usage.
int usage_error(std::ostream& err, std::string_view message);

}  // namespace quillory::cli
