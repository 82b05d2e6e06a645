#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace quillory::testing {

// One quillory-cli command line run in process: its exit status and what it printed.
struct CliOutcome {
    int status;
    std::string out;
    std::string err;
};

inline CliOutcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run_cli(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace quillory::testing
