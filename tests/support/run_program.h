#pragma once

#include <string>
#include <vector>

#include "base/result.h"

namespace quillory::testing {

// Runs a program with an argument list (no shell), its output sent to
// `log_file`, and waits for it. Its exit status, or why it could not be
// started or did not exit normally.
base::Result<int> run_program(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& log_file);

}  // namespace quillory::testing
