/*
 * Prints what went wrong with a misused Result to standard error, then stops the program.
 */
#include "base/result.h"

#include <cstdio>
#include <cstdlib>

namespace quillory::base::detail {

void result_misused(const char* what, const std::string& message) {
    // The separator appears only when a message follows.
    std::fprintf(stderr, "quillory: internal error: %s%s%s\n", what, message.empty() ? "" : ": ", message.c_str());
    std::abort();
}

}  // namespace quillory::base::detail
