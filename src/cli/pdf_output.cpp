/*
 * Loads the PDF module from beside the program and wraps its two C entries in a PdfOutput. The
 * first call of the returned function loads the module into a function-local static, and every
 * later call reuses that result, including a failure. Each call sends the outline as JSON text and
 * gives whatever the module allocated back to the module's free entry.
 */
#include "cli/pdf_output.h"

#include <dlfcn.h>

#include <cctype>
#include <filesystem>
#include <memory>

#include "cli/pdf_module.h"
#include "platform/installation.h"
#include "resume/outline_json.h"

namespace quillory::cli {

namespace fs = std::filesystem;

namespace {

struct Module {
    PdfRenderEntry render = nullptr;
    PdfFreeEntry release = nullptr;
};

// Finds the module the same way module_file does, from /proc/self/exe, and starts every failure
// with "PDF output is not available".
base::Result<Module> load_module() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return base::fail("PDF output is not available: cannot find the program's own folder: " + ec.message());
    const fs::path file = (program.parent_path() / platform::module_folder / pdf_module_file).lexically_normal();
    // Lazily bound: of the thousands of symbols the libraries behind it
    // offer, a run uses a few hundred.
    void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return base::fail(std::string("PDF output is not available: ") + ::dlerror());
    // It stays loaded for the rest of the process, as a linked library would.
    Module module;
    module.render = reinterpret_cast<PdfRenderEntry>(::dlsym(handle, pdf_module_render_entry));
    module.release = reinterpret_cast<PdfFreeEntry>(::dlsym(handle, pdf_module_free_entry));
    if (!module.render || !module.release)
        return base::fail(std::string("PDF output is not available: ") + ::dlerror());
    return module;
}

}  // namespace

PdfOutput pdf_output_from_module() {
    return [](const resume::ResumeOutline& outline, const resume::DocumentChoice& choice) -> base::Result<std::string> {
        // A static local is initialised once, so a module that failed to load is not retried on
        // later calls.
        static const base::Result<Module> loaded = load_module();
        if (!loaded) return loaded.failure();
        const std::string json = resume::outline_to_json(outline, choice);
        char* pdf = nullptr;
        std::size_t pdf_size = 0;
        char* error = nullptr;
        const int made = loaded->render(json.data(), json.size(), &pdf, &pdf_size, &error);
        // Both owners exist before `made` is checked, so the PDF and the message are freed by the
        // module on every return path, after the string below has copied the bytes.
        const std::unique_ptr<char, PdfFreeEntry> pdf_owner(pdf, loaded->release);
        const std::unique_ptr<char, PdfFreeEntry> error_owner(error, loaded->release);
        // A failure that set no message is given a fixed one.
        if (!made) return base::fail(error ? error : "the PDF module failed without saying why");
        return std::string(pdf, pdf_size);
    };
}

// Only the file name is lowered, so `suffix` must be lower case: "CV.Pdf" matches ".pdf", but
// nothing matches ".PDF".
bool has_suffix(std::string_view file_name, std::string_view suffix) {
    if (file_name.size() < suffix.size()) return false;
    const std::string_view end = file_name.substr(file_name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(end[i])) != suffix[i]) return false;
    return true;
}

}  // namespace quillory::cli
