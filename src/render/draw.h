#pragma once

#include <cairo.h>

#include "render/pages.h"

namespace quillory::render {

// Draws a page in points, from the page's top left, onto `cairo`'s current
// transformation: every line once, in reading order. With `links`, each link
// area becomes a link tag (a link annotation on a PDF surface).
void draw_page(cairo_t* cairo, const Page& page, bool links);

}  // namespace quillory::render
