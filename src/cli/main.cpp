#include <malloc.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "cli/cli.h"
#include "cli/command_loader.h"
#include "platform/posix_disk.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A write past the file size limit then fails with a message instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef __GLIBC__
    // A command runs once and ends: what it frees is kept for what it
    // allocates next rather than handed back to the system and faulted in
    // again (each deflated part of a .docx would otherwise start on fresh
    // pages). Blocks of several megabytes (a large data file) still get
    // mappings of their own, which go back whole.
    ::mallopt(M_MMAP_THRESHOLD, 4 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    quillory::platform::PosixDisk disk;
    quillory::cli::Leftovers leftovers;
    // Each command loads what it needs when it runs: a start for --help or
    // fmt maps the C++ library and little else. PDFs come from the PDF module,
    // which the commands module loads for them.
    const int status = quillory::cli::run_cli_with({argv + (argc > 0 ? 1 : 0), argv + argc}, disk, std::cout, std::cerr,
                                                   {}, &leftovers, quillory::cli::run_command_on_demand);
    // Unlike returning, std::exit leaves main's own objects in place (it still
    // flushes the streams): what the command parsed goes back to the system
    // with the process, instead of being freed piece by piece just before.
    std::exit(status);
}
