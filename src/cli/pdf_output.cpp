#include "cli/pdf_output.h"

#include <dlfcn.h>

#include <cctype>
#include <string>

#include "cli/pdf_module.h"
#include "data/installation.h"
#include "data/json_writer.h"

namespace quillory::cli {

namespace fs = std::filesystem;

namespace {

data::Result<ExportPdfEntry> load_module() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return data::fail("PDF output is not available: cannot find the program's own folder: " + ec.message());
    const fs::path module = (program.parent_path() / data::module_folder / pdf_module_file).lexically_normal();
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return data::fail(std::string("PDF output is not available: ") + ::dlerror());
    // It stays loaded for the rest of the process, as a linked library would.
    auto* entry = reinterpret_cast<ExportPdfEntry>(::dlsym(handle, pdf_module_entry));
    if (!entry) return data::fail(std::string("PDF output is not available: ") + ::dlerror());
    return entry;
}

}  // namespace

PdfOutput pdf_output_from_module() {
    return [](const generator::SelectedSections& sections, const fs::path& path, data::Disk& disk,
              std::ostream& out) -> data::Result<void> {
        static const data::Result<ExportPdfEntry> loaded = load_module();
        if (!loaded) return loaded.failure();
        std::string error;
        const std::string document = data::write_json(generator::sections_to_value(sections));
        if ((*loaded)(document.data(), document.size(), path.c_str(), &disk, &out, &error)) return {};
        return data::fail(error);
    };
}

bool names_pdf(std::string_view file_name) {
    constexpr std::string_view suffix = ".pdf";
    if (file_name.size() < suffix.size()) return false;
    const std::string_view end = file_name.substr(file_name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(end[i])) != suffix[i]) return false;
    return true;
}

}  // namespace quillory::cli
