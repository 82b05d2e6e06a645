#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/pdf_output.h"
#include "data/disk.h"

namespace quillory::cli {

// Exit statuses, as the usage text documents them.
inline constexpr int exit_ok = 0;
inline constexpr int exit_problems = 1;  // problems found, or the file would be reformatted
inline constexpr int exit_usage = 2;     // usage error, or a file that cannot be read or written

// Runs one quillory-cli command line (the arguments after the program name)
// and returns its exit status. Files are read and written through `disk`,
// results go to `out`, failures to `err`, PDFs are made by `pdf` (none: PDF
// output is not available); no input, however large or malformed, makes it
// throw or end the process.
int run_cli(const std::vector<std::string>& args, data::Disk& disk, std::ostream& out, std::ostream& err,
            const PdfOutput& pdf = {});

// The text that --help prints.
std::string usage_text();

}  // namespace quillory::cli
