/*
 * Writes laid-out pages as a PDF into a string, using cairo's stream surface and the append
 * callback, which adds each chunk to `bytes`. The surface takes the paper size from the geometry,
 * the metadata is set before anything is drawn, and each page is drawn with its link tags and then
 * shown. The context is released and the surface finished before the status is read, since
 * finishing writes the last bytes.
 */
#include "render/pdf.h"

#include <cairo-pdf.h>
#include <cctype>
#include <memory>

#include "render/draw.h"

namespace quillory::render {

namespace {

// Always reports success, so a write through this callback never fails.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

base::Result<std::string> render_pdf(const Pages& pages) {
    std::string bytes;
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_pdf_surface_create_for_stream(append, &bytes, pages.geometry.width, pages.geometry.height), cairo_surface_destroy);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, pages.title.c_str());
    // The author entry is left out when there is no name.
    if (!pages.author.empty()) cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR, pages.author.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Quillory");
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cairo(cairo_create(surface.get()), cairo_destroy);
    for (const Page& page : pages.pages) {
        draw_page(cairo.get(), page, true);
        cairo_show_page(cairo.get());
    }
    cairo.reset();
    cairo_surface_finish(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS)
        return base::fail(std::string("Could not make the PDF: ") + cairo_status_to_string(status));
    return bytes;
}

// Lays the outline out in the chosen design and paper, then renders those pages.
base::Result<std::string> render_pdf(const resume::ResumeOutline& outline, const resume::DocumentChoice& choice) {
    return render_pdf(lay_out_pages(outline, resume::look_of(choice.design), choice.paper));
}

}  // namespace quillory::render
