#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>

#include "base/result.h"
#include "platform/disk.h"
#include "render/pages.h"
#include "resume/look.h"
#include "resume/selected_section.h"

namespace quillory::app {

// What the window asks of the page renderer: the preview's pages and the
// PDF. The renderer brings Pango, Cairo and their fonts, many libraries that
// a start would otherwise load before the window shows; the program loads
// it from a module of its own when the preview or a PDF is first wanted.
struct PageRenderer {
    render::Pages (*lay_out_pages)(const resume::SelectedSections& sections, const resume::DocumentChoice& choice);
    base::Result<void> (*draw_page_image)(const render::Pages& pages, std::size_t index, double scale,
                                          unsigned char* pixels, int width, int height, int stride);
    base::Result<void> (*export_pdf)(const resume::SelectedSections& sections, const resume::DocumentChoice& choice,
                                     const std::filesystem::path& path, platform::Disk& disk, std::ostream& out);
};

// The module's file name, in the module folder beside the program's own.
inline constexpr const char* renderer_module_file = "quillory-renderer.so";
inline constexpr const char* renderer_module_entry = "quillory_page_renderer";

// The renderer as linked into this process (the module, tests and benchmarks).
const PageRenderer& linked_page_renderer();

// The renderer from the module at `file`, loaded at the first call for it and
// kept for the rest of the process; why it cannot be loaded, otherwise.
base::Result<const PageRenderer*> page_renderer_from(const std::filesystem::path& file);

// The renderer the windows use. Each program that links them chooses: the
// desktop program loads the module (installed_renderer.cpp), tests and
// benchmarks link the renderer in (linked_renderer.cpp).
const base::Result<const PageRenderer*>& page_renderer();

}  // namespace quillory::app
