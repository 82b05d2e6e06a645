#include "app/assembly.h"
#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/command.h"
#include "data/json_reader.h"
#include "generator/output.h"

namespace quillory::cli {

int run_build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto arguments = split_arguments(args, {.flags = {"--all"}, .with_value = {"-o"}}, error);
    if (!arguments) return usage_error(err, "build: " + error);
    if (arguments->operands.size() != 1) return usage_error(err, "build takes exactly one DATA_FILE");
    const std::string* output = arguments->value("-o");
    if (!output) return usage_error(err, "build needs -o OUT.docx");
    const std::string& file = arguments->operands.front();

    const auto bytes = read_input(file, err);
    if (!bytes) return exit_usage;
    auto document = data::parse_json_file_text(*bytes, error);
    if (!document) {
        err << "quillory-cli: " << file << ": " << error << '\n';
        return exit_usage;
    }
    data::Array* records = document->as_array();
    if (!records) {
        err << "quillory-cli: " << file << ": the top level is " << document->type_name()
            << ", not an array of sections\n";
        return exit_usage;
    }
    data::MasterResume resume;
    resume.reserve(records->size());
    for (data::Value& record : *records) resume.push_back(std::make_shared<data::Value>(std::move(record)));

    // The choices a freshly opened main window starts with, or every item.
    app::SelectionState selection = app::default_selection(resume);
    if (arguments->has("--all")) app::select_everything(selection);
    const auto sections = app::collect_selected_sections(resume, selection, "");

    const auto saved = generator::generate_resume(sections, *output, generator::OutputPlace{}, out);
    if (!saved) {
        err << "quillory-cli: could not write " << *output << ": " << saved.error() << '\n';
        return exit_usage;
    }
    return exit_ok;
}

}  // namespace quillory::cli
