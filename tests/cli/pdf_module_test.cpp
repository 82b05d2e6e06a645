// The PDF module quillory-cli loads, called through its C interface as the
// program calls it: the same PDF as the renderer makes in process, and its
// failures as text.
#include "cli/pdf_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "render/pdf.h"
#include "resume/outline_json.h"
#include "support/poppler.h"
#include "support/resume_fixtures.h"
#include "support/temp_dir.h"

namespace quillory::cli {
namespace {

// The fixture loads the module named by QUILLORY_PDF_MODULE. RTLD_NOW resolves all of its symbols
// at load time, and RTLD_LOCAL keeps them out of the global symbol table. The render and free
// entries are then looked up by the names the program uses.
class PdfModule : public ::testing::Test {
protected:
    void SetUp() override {
        handle_ = ::dlopen(QUILLORY_PDF_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(handle_) << ::dlerror();
        render_ = reinterpret_cast<PdfRenderEntry>(::dlsym(handle_, pdf_module_render_entry));
        release_ = reinterpret_cast<PdfFreeEntry>(::dlsym(handle_, pdf_module_free_entry));
        // A fatal failure in SetUp stops the test before its body runs, so call() never uses a
        // null entry.
        ASSERT_TRUE(render_ && release_) << "the module lacks its entries";
    }

    // The PDF's bytes, or the error text prefixed with "error: ".
    std::string call(const std::string& json) {
        char* pdf = nullptr;
        std::size_t size = 0;
        char* error = nullptr;
        const int made = render_(json.data(), json.size(), &pdf, &size, &error);
        // The PDF and error buffers come from the module, so they are freed through the module's
        // own free entry on every return path, including the error path.
        const std::unique_ptr<char, PdfFreeEntry> pdf_owner(pdf, release_);
        const std::unique_ptr<char, PdfFreeEntry> error_owner(error, release_);
        // A zero result means failure, and the error text is returned instead of the bytes.
        if (!made) return std::string("error: ") + (error ? error : "(none)");
        // On success the module must not also hand back an error.
        EXPECT_EQ(error, nullptr);
        return std::string(pdf, size);
    }

    void* handle_ = nullptr;  // stays loaded, as in the program
    PdfRenderEntry render_ = nullptr;
    PdfFreeEntry release_ = nullptr;
    testing::TempDir dir;
};

TEST_F(PdfModule, MakesThePdfTheRendererMakesInProcessInEveryDesign) {
    // pdf_text below needs the poppler tools, so their absence fails the test at once.
    const std::string missing = testing::missing_poppler_tools();
    ASSERT_TRUE(missing.empty()) << missing;
    const resume::ResumeOutline outline = resume::outline_resume(testing::three_page_resume());
    for (const resume::Design design : resume::all_designs) {
        // Each design is rendered on A4 paper.
        const resume::DocumentChoice look{design, resume::Paper::a4};
        SCOPED_TRACE(resume::design_name(design));
        const std::string from_module = call(resume::outline_to_json(outline, look));
        ASSERT_TRUE(from_module.starts_with("%PDF-")) << from_module.substr(0, 200);
        const auto in_process = render::render_pdf(outline, look);
        ASSERT_TRUE(in_process) << in_process.error();
        testing::write_text(dir / "module.pdf", from_module);
        testing::write_text(dir / "process.pdf", *in_process);
        const std::string module_text = testing::pdf_text(dir / "module.pdf", dir.path(), {"-raw"});
        EXPECT_FALSE(module_text.empty());
        // The two PDFs are compared by their extracted text, not byte for byte.
        EXPECT_EQ(module_text, testing::pdf_text(dir / "process.pdf", dir.path(), {"-raw"}));
        // A4 is 595.3 by 841.9 points, so this box shows that the paper choice reached the module.
        EXPECT_NE(from_module.find("/MediaBox [ 0 0 595.3 841.9 ]"), std::string::npos) << "A4";
    }
}

TEST_F(PdfModule, AnOutlineItCannotUseComesBackAsAnErrorText) {
    // The JSON is cut short, and the module's error repeats the parser's message with its
    // position.
    EXPECT_EQ(call("{\"design\": \"Modern\""),
              "error: the outline is unusable: Expecting ',' delimiter: line 1 column 20 (char 19)");
    // The JSON is well formed, but "Gothic" is not a known design.
    EXPECT_EQ(call(R"({"design": "Gothic", "paper": "A4", "blocks": []})"),
              "error: the outline is unusable: the outline names no known design");
}

}  // namespace
}  // namespace quillory::cli
