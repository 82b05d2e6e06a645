#pragma once

#include <string>
#include <vector>

namespace quillory::testing {

// Runs a program with an argument list (no shell), its output sent to
// `log_file`, and waits for it. Returns its exit status, or -1 with `error`
// set when it could not be started or did not exit normally.
int run_program(const std::string& program, const std::vector<std::string>& arguments, const std::string& log_file,
                std::string& error);

}  // namespace quillory::testing
