// The page renderer as the desktop program loads it: from its module, with the
// window's own types crossing over.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/page_renderer.h"
#include "platform/posix_disk.h"
#include "render/page_image.h"
#include "support/temp_dir.h"

using namespace quillory;

namespace {

// Checks the page renderer loaded from a separate module against the one linked into this process.
// The loaded module must lay out the same lines, draw a page into a caller's buffer of four bytes
// per pixel, and write a PDF, and loading it a second time must return the same instance. A module
// that is missing, a file that is no library, or a library without the renderer must each come
// back as an error starting with a fixed prefix. The two sections below are small enough to lay
// out on one page.
const resume::SelectedSections sections{{"Personal Information", {"Ann Example", "ann@example.com"}},
                                        {"Core Competencies", {"Go", "Rust", "SQL"}}};

// Flattens every page's lines in order, so two layouts can be compared by their text alone,
// ignoring positions.
std::vector<std::string> line_texts(const render::Pages& pages) {
    std::vector<std::string> texts;
    for (const render::Page& page : pages.pages)
        for (const render::PageLine& line : page.lines) texts.push_back(line.text);
    return texts;
}

}  // namespace

TEST(RendererModule, LaysOutDrawsAndWritesThePdfAsTheLinkedRendererDoes) {
    const auto loaded = app::page_renderer_from(QUILLORY_RENDERER_MODULE);
    ASSERT_TRUE(loaded) << loaded.error();
    const app::PageRenderer& module = **loaded;
    // The module's own renderer, not this process's linked one.
    EXPECT_NE(&module, &app::linked_page_renderer());
    EXPECT_EQ(*app::page_renderer_from(QUILLORY_RENDERER_MODULE), &module);  // loaded once

    const render::Pages pages = module.lay_out_pages(sections, {});
    const render::Pages linked = app::linked_page_renderer().lay_out_pages(sections, {});
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(line_texts(pages), line_texts(linked));
    EXPECT_EQ(pages.title, "Ann Example - Resume");

    const double scale = 0.5;
    // page_pixels turns the page size at half scale into whole pixels, and the stride passed below
    // is width * 4 because each pixel takes four bytes.
    const int width = render::page_pixels(pages.geometry.width, scale);
    const int height = render::page_pixels(pages.geometry.height, scale);
    // The buffer starts all zero, so every 0xff byte was written by the draw.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    ASSERT_TRUE(module.draw_page_image(pages, 0, scale, pixels.data(), width, height, width * 4));
    // White paper with ink on it.
    const auto white = std::count(pixels.begin(), pixels.end(), 0xff);
    EXPECT_GT(white, static_cast<long>(pixels.size() / 2));
    EXPECT_LT(white, static_cast<long>(pixels.size()));
    // The layout has one page, so index 1 is out of range and drawing must report failure.
    EXPECT_FALSE(module.draw_page_image(pages, 1, scale, pixels.data(), width, height, width * 4));

    quillory::testing::TempDir dir;
    platform::PosixDisk disk;
    std::ostringstream out;
    const auto pdf = dir / "cv.pdf";
    // The module writes the PDF through the given disk and reports on the given stream, naming the
    // full path.
    const auto saved = module.export_pdf(sections, {}, pdf, disk, out);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(quillory::testing::read_text(pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(out.str(), "PDF saved as " + pdf.string() + "\n");
}

TEST(RendererModule, OneThatCannotBeLoadedIsAFailureThatSaysWhy) {
    quillory::testing::TempDir dir;
    const auto missing = app::page_renderer_from(dir / "quillory-renderer.so");
    ASSERT_FALSE(missing);
    // rfind at position 0 checks that the message starts with the prefix, and the next line checks
    // that the path appears in it.
    EXPECT_EQ(missing.error().rfind("the page renderer cannot be loaded: ", 0), 0u) << missing.error();
    EXPECT_NE(missing.error().find((dir / "quillory-renderer.so").string()), std::string::npos) << missing.error();

    // A file that is no library, and a library that is not the renderer.
    quillory::testing::write_text(dir / "other.so", "not a library");
    // libc.so.6 is given without a directory, so the system loader resolves it to a real library.
    for (const std::filesystem::path& file : {dir / "other.so", std::filesystem::path("libc.so.6")}) {
        const auto other = app::page_renderer_from(file);
        ASSERT_FALSE(other) << file;
        EXPECT_EQ(other.error().rfind("the page renderer cannot be loaded: ", 0), 0u) << other.error();
    }
}
