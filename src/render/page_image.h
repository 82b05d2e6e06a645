#pragma once

#include <cmath>
#include <cstddef>

#include "base/result.h"
#include "render/pages.h"

namespace quillory::render {

// The pixel size of a page drawn at `scale` pixels per point, rounded up.
// Inline: the preview sizes its pages without loading the renderer.
inline int page_pixels(double points, double scale) { return static_cast<int>(std::ceil(points * scale - 1e-9)); }

// Draws page `index` of `pages` at `scale` pixels per point on white, into
// `pixels`: `height` rows of `stride` bytes, 32-bit premultiplied ARGB in the
// machine's byte order (cairo's ARGB32, Qt's Format_ARGB32_Premultiplied).
// Fails on a page index or a buffer shape that does not fit.
base::Result<void> draw_page_image(const Pages& pages, std::size_t index, double scale, unsigned char* pixels,
                                   int width, int height, int stride);


}  // namespace quillory::render
