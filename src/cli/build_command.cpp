/*
 * Turns a master résumé data file into one written résumé. It checks the options, parses the data,
 * and builds the selection from the defaults, from --all or from remembered choices. It then picks
 * the writer by the output name's ending: .txt, .md or .markdown, .pdf, or the DOCX writer for
 * anything else. The design and paper start as the data file's own, are replaced by the remembered
 * ones, and are replaced again by --design and --paper. Every failure goes through report_failure,
 * so it lands on err and returns exit_usage.
 */
#include "cli/cli.h"
#include "cli/command.h"
#include "cli/remembered.h"
#include "data/section.h"
#include "docx/output.h"
#include "plaintext/markdown.h"
#include "plaintext/plain_text.h"
#include "platform/line_ends.h"
#include "resume/document_choice.h"
#include "selection/assembly.h"

namespace quillory::cli {

namespace {

// --design and --paper, where given; a name neither knows is a usage error.
struct ChosenLook {
    std::optional<resume::Design> design;
    std::optional<resume::Paper> paper;
};

// Design is checked before paper, so a command line with both names wrong reports only the unknown
// design.
base::Result<ChosenLook> chosen_look(const Arguments& arguments) {
    ChosenLook chosen;
    if (const std::string* design = arguments.value("--design")) {
        chosen.design = resume::design_from_name(*design);
        if (!chosen.design)
            return base::fail(usage_message("build: unknown design '" + *design + "' (Classic, Modern or Compact)"));
    }
    if (const std::string* paper = arguments.value("--paper")) {
        chosen.paper = resume::paper_from_name(*paper);
        if (!chosen.paper) return base::fail(usage_message("build: unknown paper '" + *paper + "' (letter or a4)"));
    }
    return chosen;
}

}  // namespace

int run_build(const std::vector<std::string>& args, const CommandContext& context) {
    const auto input = read_command_input(
        context.disk, "build", args,
        {.flags = {"--all"}, .with_value = {"-o", "--choices", "--applications", "--design", "--paper"}}, "DATA_FILE");
    if (!input) return report_failure(context.err, input.error());
    const Arguments& arguments = input->arguments;
    const std::string* output = arguments.value("-o");
    if (!output) return report_failure(context.err, usage_message("build needs -o OUT.docx"));
    const std::string* remembered_name = arguments.value("--choices");
    // The two options are exclusive, so at most one of the branches below changes the default
    // selection.
    if (remembered_name && arguments.has("--all"))
        return report_failure(context.err, usage_message("build takes --all or --choices, not both"));
    const auto chosen = chosen_look(arguments);
    if (!chosen) return report_failure(context.err, chosen.error());

    auto resume = data::parse_master_resume(input->bytes);
    if (!resume) return report_failure(context.err, input->file + ": " + resume.error());

    // The choices a freshly opened main window starts with, every item, or
    // the ones remembered for an earlier résumé; the design and paper the
    // data file names, or the remembered ones, unless the command line says.
    selection::SelectionState state = selection::default_selection(*resume);
    std::string custom_objective;
    resume::DocumentChoice look = resume::document_choice(*resume);
    if (arguments.has("--all")) selection::select_everything(state);
    if (remembered_name) {
        auto applications = load_remembered(context.disk, input->file, arguments.value("--applications"));
        if (!applications) return report_failure(context.err, applications.error());
        const selection::RememberedChoices* choices = applications->find(*remembered_name);
        // An unknown name is a failure, not a fallback to the default selection.
        if (!choices)
            return report_failure(context.err, "no choices are remembered under '" + *remembered_name + "' in " +
                                                   applications->path().string());
        // apply_choices changes state in place. What it could not find is returned in
        // applied.missing rather than failing the build.
        const selection::AppliedChoices applied = selection::apply_choices(*choices, *resume, state);
        // The remembered objective replaces the default one only when apply_choices returns one;
        // otherwise the default stays.
        if (applied.objective) state.selected_objective = *applied.objective;
        // Told, not refused: the résumé is made from the choices that still apply.
        if (const std::string note = selection::missing_choices_note(applied.missing); !note.empty())
            context.err << "quillory-cli: " << note << '\n';
        custom_objective = choices->custom_objective;
        // Remembered design and paper replace the data file's. --design and --paper, applied just
        // below, still win over both.
        if (choices->document) look = *choices->document;
    }
    if (chosen->design) look.design = *chosen->design;
    if (chosen->paper) look.paper = *chosen->paper;
    const auto sections = selection::collect_selected_sections(*resume, state, custom_objective);

    // Text to paste: the same outline, written without a design.
    const bool text = has_suffix(*output, ".txt");
    // Text and Markdown outputs never use look, so --design and --paper have no effect on them.
    if (text || has_suffix(*output, ".md") || has_suffix(*output, ".markdown")) {
        const resume::ResumeOutline outline = resume::outline_resume(sections);
        const std::string written_text = text ? plaintext::plain_text(outline) : plaintext::markdown(outline);
        if (auto written = context.disk.write_file_atomically(*output, platform::to_platform_line_ends(written_text));
            !written)
            return report_failure(context.err, "could not write " + *output + ": " + written.error());
        context.out << (text ? "Text saved as " : "Markdown saved as ") << *output << '\n';
        return exit_ok;
    }
    // Anything that is neither text, Markdown nor named as a PDF falls through to the DOCX writer
    // below.
    if (names_pdf(*output)) {
        // With no PDF output in the context, this reads "could not write OUT.pdf: PDF output is
        // not available".
        const auto pdf = context.pdf ? context.pdf(resume::outline_resume(sections), look)
                                     : base::Result<std::string>(base::fail("PDF output is not available"));
        if (!pdf) return report_failure(context.err, "could not write " + *output + ": " + pdf.error());
        if (auto written = context.disk.write_file_atomically(*output, *pdf); !written)
            return report_failure(context.err, "could not write " + *output + ": " + written.error());
        context.out << "PDF saved as " << *output << '\n';
        return exit_ok;
    }
    // No "saved as" line is printed in this branch. context.out is passed to generate_resume
    // instead.
    const auto saved = docx::generate_resume(sections, *output, context.disk, context.out, look);
    if (!saved) return report_failure(context.err, "could not write " + *output + ": " + saved.error());
    return exit_ok;
}

}  // namespace quillory::cli
