/*
 * Draws one laid-out page into a pixel buffer the caller owns. The index and the buffer's shape
 * are checked first; the buffer is then wrapped in a cairo image surface, painted white, scaled
 * from points to pixels and drawn on without link tags. The context is released and the surface
 * flushed before the status is read, so the pixels are complete when it returns.
 */
#include "render/page_image.h"

#include <cairo.h>
#include <cmath>
#include <memory>
#include <string>

#include "render/draw.h"

namespace quillory::render {

base::Result<void> draw_page_image(const Pages& pages, std::size_t index, double scale, unsigned char* pixels,
                                   int width, int height, int stride) {
    if (index >= pages.pages.size())
        return base::fail("There is no page " + std::to_string(index + 1) + " of " +
                          std::to_string(pages.pages.size()));
    // Writing `!(scale > 0)` also turns away a NaN scale.
    if (!pixels || width <= 0 || height <= 0 || stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) ||
        !(scale > 0))
        return base::fail("A page image needs a positive size and scale and a stride that holds a row");
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride), cairo_surface_destroy);
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cairo(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cairo.get(), 1, 1, 1);
    cairo_paint(cairo.get());
    cairo_scale(cairo.get(), scale, scale);
    draw_page(cairo.get(), pages.pages[index], false);
    cairo.reset();
    cairo_surface_flush(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS)
        return base::fail(std::string("Could not draw the page: ") + cairo_status_to_string(status));
    return {};
}

}  // namespace quillory::render
