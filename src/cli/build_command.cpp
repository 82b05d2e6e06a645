#include "cli/cli.h"
#include "cli/command.h"
#include "cli/remembered.h"
#include "data/section.h"
#include "generator/output.h"
#include "selection/assembly.h"

namespace quillory::cli {

int run_build(const std::vector<std::string>& args, const CommandContext& context) {
    const auto input = read_command_input(context.disk, "build", args,
                                          {.flags = {"--all"}, .with_value = {"-o", "--choices", "--applications"}},
                                          "DATA_FILE");
    if (!input) return report_failure(context.err, input.error());
    const Arguments& arguments = input->arguments;
    const std::string* output = arguments.value("-o");
    if (!output) return report_failure(context.err, usage_message("build needs -o OUT.docx"));
    const std::string* remembered_name = arguments.value("--choices");
    if (remembered_name && arguments.has("--all"))
        return report_failure(context.err, usage_message("build takes --all or --choices, not both"));

    auto resume = data::parse_master_resume(input->bytes);
    if (!resume) return report_failure(context.err, input->file + ": " + resume.error());

    // The choices a freshly opened main window starts with, every item, or
    // the ones remembered for an earlier résumé.
    selection::SelectionState state = selection::default_selection(*resume);
    std::string custom_objective;
    if (arguments.has("--all")) selection::select_everything(state);
    if (remembered_name) {
        auto applications = load_remembered(context.disk, input->file, arguments.value("--applications"));
        if (!applications) return report_failure(context.err, applications.error());
        const selection::RememberedChoices* choices = applications->find(*remembered_name);
        if (!choices)
            return report_failure(context.err, "no choices are remembered under '" + *remembered_name + "' in " +
                                                   applications->path().string());
        const selection::AppliedChoices applied = selection::apply_choices(*choices, *resume, state);
        if (applied.objective) state.selected_objective = *applied.objective;
        // Told, not refused: the résumé is made from the choices that still apply.
        if (const std::string note = missing_choices_note(applied.missing); !note.empty())
            context.err << "quillory-cli: " << note << '\n';
        custom_objective = choices->custom_objective;
    }
    const auto sections = selection::collect_selected_sections(*resume, state, custom_objective);

    if (names_pdf(*output)) {
        const auto saved = context.pdf ? context.pdf(sections, *output, context.disk, context.out)
                                       : data::Result<void>(data::fail("PDF output is not available"));
        if (!saved) return report_failure(context.err, "could not write " + *output + ": " + saved.error());
        return exit_ok;
    }
    const auto saved = generator::generate_resume(sections, *output, generator::OutputPlace{}, context.disk, context.out);
    if (!saved) return report_failure(context.err, "could not write " + *output + ": " + saved.error());
    return exit_ok;
}

}  // namespace quillory::cli
