// The module quillory-cli loads for every command but fmt: the commands and
// the libraries behind them (ICU, libzip and what it brings, pugixml, the
// stemmer, libcsv), which a start for --help or fmt would otherwise load too.
#include "cli/commands_module.h"

#include "cli/pdf_output.h"

extern "C" __attribute__((visibility("default"))) int quillory_run_command(
    std::string_view name, const std::vector<std::string>& args, const quillory::cli::CommandContext& context) {
    using quillory::cli::CommandContext;
    static const quillory::cli::PdfOutput pdf = quillory::cli::pdf_output_from_module();
    const CommandContext with_pdf{context.disk, context.out, context.err, context.pdf ? context.pdf : pdf,
                                  context.leftovers};
    return quillory::cli::run_command(name, args, with_pdf);
}
