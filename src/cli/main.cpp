#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
    return quillory::cli::run_cli({argv + (argc > 0 ? 1 : 0), argv + argc}, std::cout, std::cerr);
}
