#pragma once

#include "resume/look.h"

// Where things go on a page, in points (1/72 inch) from the page's top left
// corner: the paper's size and the design's margins, taken from the same
// numbers the .docx's section properties hold.
namespace quillory::render {

struct PageGeometry {
    double width = 612;
    double height = 792;
    double top = 54;     // the body's top margin
    double bottom = 54;  // from the page's bottom edge
    double left = 54;
    double right = 54;
    double header_top = 27;  // the header's distance from the top edge

    double text_width() const { return width - left - right; }
    double body_bottom() const { return height - bottom; }
};

PageGeometry page_geometry(const resume::Look& look, resume::Paper paper);

// Twentieths of a point, as the look table holds distances, in points.
constexpr double points_of_twips(int twips) { return twips / 20.0; }

}  // namespace quillory::render
