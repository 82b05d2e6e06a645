/*
 * Tests paginate, which gives each line box a Placement, a page index and a top, from the top of
 * the first page, the top of later pages and the body's bottom. Table-driven cases on pages
 * running from 0 to 100 check filling, lines kept with their next line, space before and after at
 * page edges, and lines too tall for a page; a second test shows the first and later pages may
 * start at different tops.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/pagination.h"

namespace quillory::render {

// Found by GoogleTest next to the type, for readable failures.
void PrintTo(const Placement& placement, std::ostream* out) { *out << "page " << placement.page << " at " << placement.top; }

namespace {

// Pages 0..100 tall from 0; lines of 30 unless a case says otherwise.
struct Case {
    // The name is printed with a failing case so it can be told apart.
    const char* name;
    std::vector<LineBox> lines;
    std::vector<Placement> expected;
};

// The helpers fill a LineBox in field order: height, space before, space after, and the flag that
// keeps a line with the next, which the heading cases set through kept().
LineBox line(double height = 30, double space_after = 0) { return {height, 0, space_after, false}; }
LineBox kept(double height = 30) { return {height, 0, 0, true}; }
LineBox spaced(double space_before, double height = 30) { return {height, space_before, 0, false}; }

TEST(Pagination, PlacesLinesAndKeepsHeadingsWithTheirNextLine) {
    // Trace of the third case: lines at 0 and 30 end at 60; the kept line would end at 90, but its
    // next line would end at 120, past 100, so both open page 1 at 0 and 30.
    const Case cases[] = {
        {"lines fill a page, then the next", {line(), line(), line(), line()}, {{0, 0}, {0, 30}, {0, 60}, {1, 0}}},
        {"a line that just fits stays", {line(50), line(50)}, {{0, 0}, {0, 50}}},
        {"a heading that fits but whose next line does not moves with it",
         {line(), line(), kept(), line()},
         {{0, 0}, {0, 30}, {1, 0}, {1, 30}}},
        {"two headings in a row move together with the first line after them",
         {line(40), kept(20), kept(20), line()},
         {{0, 0}, {1, 0}, {1, 20}, {1, 40}}},
        {"a heading with room for its next line stays",
         {line(), kept(), line(), line()},
         {{0, 0}, {0, 30}, {0, 60}, {1, 0}}},
        {"a heading at the very top of a page stays even when the group cannot fit",
         {kept(60), line(60)},
         {{0, 0}, {1, 0}}},
        {"a heading that ends the résumé is placed like any line", {line(), line(), line(), kept()},
         {{0, 0}, {0, 30}, {0, 60}, {1, 0}}},
        {"space after a line counts, and is dropped at the end of a page",
         {line(30, 20), line(30, 20), line(30, 20)},
         {{0, 0}, {0, 50}, {1, 0}}},
        {"a line taller than a page gets a page of its own", {line(), line(150), line()}, {{0, 0}, {1, 0}, {2, 0}}},
        {"space before a line counts, and is dropped at the top of a page",
         {line(), spaced(20), spaced(20), spaced(20)},
         {{0, 0}, {0, 50}, {1, 0}, {1, 50}}},
        {"space before a heading counts when it is tried on the page with its next line",
         {line(40), LineBox{30, 20, 0, true}, line()},
         {{0, 0}, {1, 0}, {1, 30}}},
        {"a kept run taller than a page starts a page of its own, so no heading ends the page before",
         {line(), kept(), kept(50), kept(50), line()},
         {{0, 0}, {1, 0}, {1, 30}, {2, 0}, {2, 50}}},
    };
    // Trace of the space-before case: the first spaced line starts at 30 + 20 = 50 and ends at 80;
    // the next would start at 100 and end at 130, so it opens page 1 at 0 with its space dropped,
    // and the last starts at 30 + 20 = 50.
    for (const Case& c : cases) EXPECT_EQ(paginate(c.lines, 0, 0, 100), c.expected) << c.name;
}

TEST(Pagination, StartsThePagesAtTheTopsGiven) {
    // First page from 30, later pages from 54, bottom 115: lines at 30 and 60 end at 90; a third
    // would end at 120, so it opens page 1 at 54, and the fourth at 84 ends at 114, within 115.
    const std::vector<Placement> placed = paginate({line(), line(), line(), line()}, 30, 54, 115);
    EXPECT_EQ(placed, (std::vector<Placement>{{0, 30}, {0, 60}, {1, 54}, {1, 84}}));
}

}  // namespace
}  // namespace quillory::render
