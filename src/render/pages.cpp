/*
 * Turns a résumé outline into lines placed on pages. lay_out_pages picks one font map for the
 * whole résumé, sets each paragraph through a single Typesetter and turns every set line into a
 * LineBox. It then lets paginate place those boxes and copies each line onto its page with place.
 * Header lines are set through the same typesetter for each page and come first in that page's
 * list.
 */
#include "render/pages.h"

#include <algorithm>

#include "render/font_maps.h"
#include "render/pagination.h"
#include "render/typesetter.h"

namespace quillory::render {

namespace {

// A set line moved to its place on a page.
PageLine place(const SetLine& line, resume::BlockKind kind, bool first, bool in_header, double top) {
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
    // Set lines hold their vertical positions from the line's own top and their x already from the
    // page's left, so only the y values (baselines, bullet, links, rule) are shifted by `top`.
    for (TextPiece& piece : placed.pieces) piece.baseline += top;
    placed.bullet = line.bullet;
    if (placed.bullet) placed.bullet->y += top;
    placed.links = line.links;
    for (LinkArea& link : placed.links) link.y += top;
    placed.rule = line.rule;
    if (placed.rule) placed.rule->y += top;
    return placed;
}

// Whether every text of the résumé has its glyphs in the renderer's own fonts.
bool own_fonts_cover(const resume::ResumeOutline& outline) {
    // Stops at the first text the own fonts do not cover: the name, any block's date or any span.
    if (!render::own_fonts_cover(outline.applicant_name)) return false;
    for (const resume::Block& block : outline.blocks) {
        if (!render::own_fonts_cover(block.date)) return false;
        for (const resume::Span& span : block.spans)
            if (!render::own_fonts_cover(span.text)) return false;
    }
    return true;
}

}  // namespace

// Twips become points by dividing by 20: a margin of 1080 twips is 54 points.
PageGeometry page_geometry(const resume::Look& look, resume::Paper paper) {
    const resume::PageSize size = resume::page_size(paper);
    PageGeometry geometry;
    geometry.width = points_of_twips(size.width);
    geometry.height = points_of_twips(size.height);
    geometry.top = points_of_twips(look.margins.top);
    geometry.bottom = points_of_twips(look.margins.bottom);
    geometry.left = points_of_twips(look.margins.left);
    geometry.right = points_of_twips(look.margins.right);
    geometry.header_top = points_of_twips(look.margins.header);
    return geometry;
}

Pages lay_out_pages(const resume::ResumeOutline& outline, const resume::Look& look, resume::Paper paper) {
    Pages pages;
    pages.geometry = page_geometry(look, paper);
    const PageGeometry& geometry = pages.geometry;
    pages.author = outline.applicant_name;
    pages.title = resume::document_title(outline);
    // The own map only when every text is covered, so that no text of the résumé ends up in fonts
    // from two maps.
    PangoFontMap* fonts = own_fonts_cover(outline) ? own_font_map() : system_font_map();
    Typesetter typesetter(look, geometry, fonts ? fonts : system_font_map());

    // The header is set once and placed on every page that has one; the body
    // starts below it where it reaches past the top margin, as a word
    // processor pushes the body down.
    const std::optional<resume::Paragraph> header = resume::header_paragraph(look, outline);
    // Returns no lines when there is no header or the look leaves `page` (counted from 0) without
    // one; `bottom` receives the y below the last line plus the header's space after. The page
    // number set is `page` + 1.
    const auto header_lines = [&](std::size_t page, double* bottom) {
        std::vector<PageLine> lines;
        if (!header || !resume::header_on_page(look, page)) return lines;
        const SetParagraph set = typesetter.set_header(*header, static_cast<int>(page) + 1);
        const resume::EffectiveParagraph format = resume::effective_paragraph(look, *header);
        double y = geometry.header_top;
        for (std::size_t i = 0; i < set.lines.size(); ++i) {
            lines.push_back(place(set.lines[i], resume::BlockKind::plain, i == 0, true, y));
            y += set.lines[i].height;
        }
        if (bottom) *bottom = y + points_of_twips(format.space_after);
        return lines;
    };
    double header_bottom = geometry.top;
    double first_header_bottom = geometry.top;
    header_lines(0, &first_header_bottom);
    header_lines(1, &header_bottom);
    // The body starts at the top margin, or lower when the header reaches past it: with a top
    // margin of 54, a header from 27 with two 14-point lines and 6 points after ends at 61, and
    // the body starts at 61. Pages after the second use the second's value.
    const double first_top = std::max(geometry.top, first_header_bottom);
    const double top = std::max(geometry.top, header_bottom);

    const std::vector<resume::Paragraph> paragraphs = resume::design_paragraphs(look, outline);
    // Shared pointers, because the typesetter hands back its cached result for a repeated
    // paragraph.
    std::vector<std::shared_ptr<const SetParagraph>> set_paragraphs;
    set_paragraphs.reserve(paragraphs.size());
    std::vector<LineBox> boxes;
    for (const resume::Paragraph& paragraph : paragraphs) {
        set_paragraphs.push_back(typesetter.set(paragraph));
        const SetParagraph& set = *set_paragraphs.back();
        const resume::EffectiveParagraph format = resume::effective_paragraph(look, paragraph);
        for (std::size_t i = 0; i < set.lines.size(); ++i) {
            const bool first = i == 0;
            const bool last = i + 1 == set.lines.size();
            LineBox box;
            box.height = set.lines[i].height;
            // Space before counts only on a paragraph's first line and space after only on its
            // last.
            box.space_before = first ? points_of_twips(format.space_before) : 0;
            box.space_after = last ? points_of_twips(format.space_after) : 0;
            // Inside a paragraph the lines are kept together by keep_lines; the last line is kept
            // with the next paragraph by keep_next.
            box.keep_with_next = last ? format.keep_next : format.keep_lines;
            boxes.push_back(box);
        }
    }
    const std::vector<Placement> placements = paginate(boxes, first_top, top, geometry.body_bottom());

    // An empty résumé gets one blank page, so Pages always holds at least one.
    const std::size_t page_count = placements.empty() ? 1 : placements.back().page + 1;
    pages.pages.resize(page_count);
    for (std::size_t page = 0; page < page_count; ++page) pages.pages[page].lines = header_lines(page, nullptr);
    std::size_t at = 0;
    // `at` walks the placements in the order the boxes were pushed above, paragraph by paragraph
    // and line by line, so each line meets its own placement.
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const SetParagraph& set = *set_paragraphs[p];
        for (std::size_t i = 0; i < set.lines.size(); ++i, ++at) {
            const Placement& placement = placements[at];
            pages.pages[placement.page].lines.push_back(
                place(set.lines[i], paragraphs[p].kind, i == 0, false, placement.top));
        }
    }
    pages.unknown_glyphs = typesetter.unknown_glyphs();
    return pages;
}

}  // namespace quillory::render
