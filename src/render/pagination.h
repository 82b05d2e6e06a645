#pragma once

#include <cstddef>
#include <vector>

// Where lines go on pages, from their heights alone.
namespace quillory::render {

struct LineBox {
    double height = 0;
    double space_after = 0;       // after the line, when another follows on the same page
    bool keep_with_next = false;  // on the same page as the line after it
};

struct Placement {
    std::size_t page = 0;
    double top = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Places the lines in order from `top` down to `bottom` on each page. A run of
// lines kept with the next goes to a new page as a whole, together with the
// line that follows it, when it does not fit in what is left of the page; a
// run taller than a page is placed line by line. Space after a line that ends
// a page is dropped, and a page never starts with space.
std::vector<Placement> paginate(const std::vector<LineBox>& lines, double top, double bottom);

}  // namespace quillory::render
