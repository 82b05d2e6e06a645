#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/posix_disk.h"
#include "render/pdf.h"

namespace quillory::testing {

// One quillory-cli command line run in process: its exit status and what it printed.
struct CliOutcome {
    int status;
    std::string out;
    std::string err;
};

// The page renderer handed in directly; the program loads it from its module.
inline CliOutcome run(const std::vector<std::string>& args, platform::Disk& disk) {
    std::ostringstream out;
    std::ostringstream err;
    const cli::PdfOutput in_process = [](const resume::ResumeOutline& outline, const resume::DocumentChoice& choice) {
        return render::render_pdf(outline, choice);
    };
    const int status = cli::run_cli(args, disk, out, err, in_process);
    return {status, out.str(), err.str()};
}

// On the real disk.
inline CliOutcome run(const std::vector<std::string>& args) {
    platform::PosixDisk disk;
    return run(args, disk);
}

}  // namespace quillory::testing
