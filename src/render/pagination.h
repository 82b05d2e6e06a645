#pragma once

#include <cstddef>
#include <vector>

// Where lines go on pages, from their heights alone.
namespace quillory::render {

struct LineBox {
    double height = 0;
    double space_before = 0;      // above the line, unless it starts a page
    double space_after = 0;       // below the line, when another follows on the same page
    bool keep_with_next = false;  // on the same page as the line after it
};

struct Placement {
    std::size_t page = 0;
    double top = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Places the lines in order from the top down to `bottom` on each page: from
// `first_top` on the first page, from `top` on the others. A run of lines
// kept with the next goes to a new page as a whole, together with the line
// that follows it, when it does not fit in what is left of the page; a run
// taller than a page starts a page of its own and goes on line by line. Space
// after a line that ends a page, and space before one that starts a page,
// are dropped.
std::vector<Placement> paginate(const std::vector<LineBox>& lines, double first_top, double top, double bottom);

}  // namespace quillory::render
