#include <csignal>
#include <iostream>

#include "cli/cli.h"
#include "data/posix_disk.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A write past the file size limit then fails with a message instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    quillory::data::PosixDisk disk;
    return quillory::cli::run_cli({argv + (argc > 0 ? 1 : 0), argv + argc}, disk, std::cout, std::cerr,
                                  quillory::cli::pdf_output_from_module());
}
