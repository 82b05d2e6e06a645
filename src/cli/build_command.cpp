#include "cli/cli.h"
#include "cli/command.h"
#include "data/section.h"
#include "generator/output.h"
#include "render/pdf.h"
#include "selection/assembly.h"

namespace quillory::cli {

int run_build(const std::vector<std::string>& args, const CommandContext& context) {
    const auto input =
        read_command_input(context.disk, "build", args, {.flags = {"--all"}, .with_value = {"-o"}}, "DATA_FILE");
    if (!input) return report_failure(context.err, input.error());
    const std::string* output = input->arguments.value("-o");
    if (!output) return report_failure(context.err, usage_message("build needs -o OUT.docx"));

    auto resume = data::parse_master_resume(input->bytes);
    if (!resume) return report_failure(context.err, input->file + ": " + resume.error());

    // The choices a freshly opened main window starts with, or every item.
    selection::SelectionState state = selection::default_selection(*resume);
    if (input->arguments.has("--all")) selection::select_everything(state);
    const auto sections = selection::collect_selected_sections(*resume, state, "");

    if (render::names_pdf(*output)) {
        const auto saved = render::export_pdf(sections, *output, context.disk, context.out);
        if (!saved) return report_failure(context.err, "could not write " + *output + ": " + saved.error());
        return exit_ok;
    }
    const auto saved = generator::generate_resume(sections, *output, generator::OutputPlace{}, context.disk, context.out);
    if (!saved) return report_failure(context.err, "could not write " + *output + ": " + saved.error());
    return exit_ok;
}

}  // namespace quillory::cli
