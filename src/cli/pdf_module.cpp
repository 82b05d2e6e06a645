// The module quillory-cli loads for PDF output: the page renderer, with the
// libraries it needs, behind one entry point.
#include "cli/pdf_module.h"

#include "data/json_reader.h"
#include "generator/selected_section.h"
#include "render/pdf.h"

extern "C" __attribute__((visibility("default"))) bool quillory_export_pdf(const char* json, std::size_t json_size,
                                                                           const char* path,
                                                                           quillory::data::Disk* disk,
                                                                           std::ostream* out, std::string* error) {
    const auto parsed = quillory::data::parse_json(std::string_view(json, json_size));
    if (!parsed) {
        *error = parsed.error();
        return false;
    }
    const auto saved =
        quillory::render::export_pdf(quillory::generator::sections_from_value(*parsed), std::filesystem::path(path), *disk, *out);
    if (!saved) *error = saved.error();
    return saved.ok();
}
