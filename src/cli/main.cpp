#include <csignal>
#include <cstdlib>
#include <iostream>

#include "cli/cli.h"
#include "platform/posix_disk.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A write past the file size limit then fails with a message instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    quillory::platform::PosixDisk disk;
    quillory::cli::Leftovers leftovers;
    const int status = quillory::cli::run_cli({argv + (argc > 0 ? 1 : 0), argv + argc}, disk, std::cout, std::cerr,
                                              quillory::cli::pdf_output_from_module(), &leftovers);
    // Unlike returning, std::exit leaves main's own objects in place (it still
    // flushes the streams): what the command parsed goes back to the system
    // with the process, instead of being freed piece by piece just before.
    std::exit(status);
}
