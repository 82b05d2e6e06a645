#include "render/pagination.h"

namespace quillory::render {

std::vector<Placement> paginate(const std::vector<LineBox>& lines, double first_top, double top, double bottom) {
    std::vector<Placement> placed;
    placed.reserve(lines.size());
    std::size_t page = 0;
    double y = first_top;
    bool page_has_lines = false;
    const auto new_page = [&] {
        ++page;
        y = top;
        page_has_lines = false;
    };

    std::size_t first = 0;
    while (first < lines.size()) {
        // The group: the lines kept with their next, and that next line.
        std::size_t last = first;
        while (last + 1 < lines.size() && lines[last].keep_with_next) ++last;
        double height = 0;
        for (std::size_t i = first; i <= last; ++i) {
            if (i > first) height += lines[i - 1].space_after + lines[i].space_before;
            height += lines[i].height;
        }
        if (page_has_lines) {
            const bool fits = y + lines[first].space_before + height <= bottom;
            // A group too tall for any page still starts on a fresh one, so
            // that what it holds (a heading, say) never ends the page before.
            if (!fits) new_page();
        }

        for (std::size_t i = first; i <= last; ++i) {
            if (page_has_lines) y += lines[i].space_before;
            if (page_has_lines && y + lines[i].height > bottom) new_page();
            placed.push_back({page, y});
            y += lines[i].height;
            page_has_lines = true;
            // Space that does not fit is lost with the page: the next starts at `top`.
            y += lines[i].space_after;
        }
        first = last + 1;
    }
    return placed;
}

}  // namespace quillory::render
