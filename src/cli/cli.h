#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/pdf_output.h"
#include "json/value.h"
#include "platform/disk.h"

namespace quillory::cli {

// Exit statuses, as the usage text documents them.
inline constexpr int exit_ok = 0;
inline constexpr int exit_problems = 1;  // problems found, or the file would be reformatted
inline constexpr int exit_usage = 2;     // usage error, or a file that cannot be read, imported or written

// What commands leave behind for whoever runs them to drop. A parsed 10 MB
// file is a great many small pieces; a program about to end can let the
// system take them back with the rest of the process instead of freeing each.
struct Leftovers {
    std::vector<json::Value> documents;
};

// Runs one quillory-cli command line (the arguments after the program name)
// and returns its exit status. Files are read and written through `disk`,
// results go to `out`, failures to `err`, PDFs are made by `pdf` (none: PDF
// output is not available); no input, however large or malformed, makes it
// throw or end the process. With `leftovers`, what the command parsed is
// moved there instead of freed.
int run_cli(const std::vector<std::string>& args, platform::Disk& disk, std::ostream& out, std::ostream& err,
            const PdfOutput& pdf = {}, Leftovers* leftovers = nullptr);

// The text that --help prints.
std::string usage_text();

}  // namespace quillory::cli
