#include "render/pages.h"

#include <algorithm>

#include "render/page_format.h"
#include "render/pagination.h"
#include "render/typesetter.h"

namespace quillory::render {

namespace {

// A set line moved to its place on a page.
PageLine place(const SetLine& line, generator::BlockKind kind, bool first, bool in_header, double top) {
    PageLine placed;
    placed.in_header = in_header;
    placed.kind = kind;
    placed.first_of_paragraph = first;
    placed.top = top;
    placed.height = line.height;
    placed.left = line.left;
    placed.right = line.right;
    placed.text = line.text;
    placed.pieces = line.pieces;
    for (TextPiece& piece : placed.pieces) piece.baseline += top;
    placed.bullet = line.bullet;
    if (placed.bullet) placed.bullet->y += top;
    placed.links = line.links;
    for (LinkArea& link : placed.links) link.y += top;
    return placed;
}

}  // namespace

Pages lay_out_pages(const generator::ResumeOutline& outline) {
    Typesetter typesetter;
    Pages pages;
    pages.author = outline.applicant_name;
    pages.title = outline.applicant_name.empty() ? "Resume" : outline.applicant_name + " - Resume";

    // The header is the same on every page; the body starts below it when it
    // reaches past the top margin, as a word processor pushes the body down.
    std::vector<PageLine> header;
    double body_top = margin;
    if (!outline.applicant_name.empty()) {
        const SetParagraph set = typesetter.set_header(outline.applicant_name);
        double y = header_top;
        for (std::size_t i = 0; i < set.lines.size(); ++i) {
            header.push_back(place(set.lines[i], generator::BlockKind::plain, i == 0, true, y));
            y += set.lines[i].height;
        }
        body_top = std::max(body_top, y + set.space_after);
    }

    std::vector<SetParagraph> paragraphs;
    paragraphs.reserve(outline.blocks.size());
    std::vector<LineBox> boxes;
    for (const generator::Block& block : outline.blocks) {
        paragraphs.push_back(typesetter.set(block));
        const SetParagraph& set = paragraphs.back();
        for (std::size_t i = 0; i < set.lines.size(); ++i) {
            const bool last = i + 1 == set.lines.size();
            boxes.push_back({set.lines[i].height, last ? set.space_after : 0, set.keep_with_next});
        }
    }
    const std::vector<Placement> placements = paginate(boxes, body_top, body_bottom);

    const std::size_t page_count = placements.empty() ? 1 : placements.back().page + 1;
    pages.pages.resize(page_count);
    for (Page& page : pages.pages) page.lines = header;
    std::size_t at = 0;
    for (const SetParagraph& set : paragraphs) {
        for (std::size_t i = 0; i < set.lines.size(); ++i, ++at) {
            const Placement& placement = placements[at];
            pages.pages[placement.page].lines.push_back(place(set.lines[i], set.kind, i == 0, false, placement.top));
        }
    }
    pages.unknown_glyphs = typesetter.unknown_glyphs();
    return pages;
}

Pages lay_out_pages(const generator::SelectedSections& sections) {
    return lay_out_pages(generator::outline_resume(sections));
}

}  // namespace quillory::render
