/*
 * Lays out a résumé outline as the paragraphs a Look gives it, and works out the formatting those
 * paragraphs finally come to. design_paragraphs walks the blocks in order. For each block it takes
 * the kind's ParagraphLook, adds the keep and spacing rules, and builds the runs with pieces_of.
 * header_paragraph builds the page header in the same Piece form. effective_paragraph and
 * effective_run fold the layers with over, in order: document defaults, then Normal, then the
 * paragraph's style, then direct formatting. Later layers win, so the result the writer sets and
 * the result the renderer lays out match.
 */
#include "resume/paragraphs.h"

namespace quillory::resume {

namespace {

Piece text_piece(std::string text, const RunFormat& run, std::optional<std::string> link = std::nullopt) {
    return Piece{PieceKind::text, std::move(text), std::move(link), run};
}

// A tab piece carries "\t" and the run format, so the text after it moves to the paragraph's right
// tab stop.
Piece tab_piece(const RunFormat& run) { return Piece{PieceKind::tab, "\t", std::nullopt, run}; }

bool is_entry_line(BlockKind kind) {
    return kind == BlockKind::item_line || kind == BlockKind::record_line || kind == BlockKind::education_title;
}

// Every piece starts from the run format of the block kind's ParagraphLook; only links and dates
// layer another format over it.
std::vector<Piece> pieces_of(const Look& look, const Block& block) {
    const RunFormat& run = look.paragraph(block.kind).run;
    std::vector<Piece> pieces;
    switch (block.kind) {
        case BlockKind::contact_line:
            // The separator goes between spans only, never before the first. Each linked span gets
            // the look's link format layered over the kind's run.
            for (std::size_t i = 0; i < block.spans.size(); ++i) {
                if (i > 0) pieces.push_back(text_piece(look.contact_separator, run));
                const Span& token = block.spans[i];
                pieces.push_back(text_piece(token.text, token.link ? over(run, look.link) : run, token.link));
            }
            break;
        case BlockKind::item_line:
        case BlockKind::record_line: {
            const std::string subtitle = block_text(block);
            // With bracketed dates, subtitle and date share one piece: "Engineer" and "2020" give
            // "Engineer (2020)".
            if (look.dates == DatePlacement::in_brackets) {
                pieces.push_back(text_piece(subtitle + " (" + block.date + ")", run));
                break;
            }
            if (!subtitle.empty()) pieces.push_back(text_piece(subtitle, run));
            // Otherwise the date follows a tab in the date format. A date with an empty subtitle
            // still gets its tab, so it lands at the right tab stop.
            if (!block.date.empty()) {
                pieces.push_back(tab_piece(run));
                pieces.push_back(text_piece(block.date, over(run, look.date)));
            }
            break;
        }
        // A closing block never gets runs; whether it becomes a paragraph at all is decided in
        // design_paragraphs.
        case BlockKind::closing:
            break;
        // A name always gets a piece, even an empty one, unlike the default case below.
        case BlockKind::name:
            pieces.push_back(text_piece(block_text(block), run));
            break;
        default:
            // An empty line is a paragraph without runs.
            if (std::string text = block_text(block); !text.empty()) pieces.push_back(text_piece(std::move(text), run));
            break;
    }
    return pieces;
}

}  // namespace

// The font counts as unset when empty, and the other fields when they have no value. Example: a
// base of 22 and not bold under a top of bold only gives 22 and bold.
RunFormat over(RunFormat base, const RunFormat& top) {
    if (!top.font.empty()) base.font = top.font;
    if (top.size) base.size = top.size;
    if (top.bold) base.bold = top.bold;
    if (top.underline) base.underline = top.underline;
    if (top.colour) base.colour = top.colour;
    return base;
}

ParagraphFormat over(ParagraphFormat base, const ParagraphFormat& top) {
    // The keep and tab flags are combined with OR, so a higher layer can turn them on but never
    // off.
    base.keep_next = base.keep_next || top.keep_next;
    base.keep_lines = base.keep_lines || top.keep_lines;
    base.right_tab = base.right_tab || top.right_tab;
    if (top.rule_below) base.rule_below = top.rule_below;
    if (top.space_before) base.space_before = top.space_before;
    if (top.space_after) base.space_after = top.space_after;
    if (top.line) base.line = top.line;
    if (top.left_indent) base.left_indent = top.left_indent;
    if (top.alignment) base.alignment = top.alignment;
    return base;
}

// Normal and any value without its own case fall through to look.normal.
const Style& style_of(const Look& look, StyleName name) {
    switch (name) {
        case StyleName::heading:
            return look.heading;
        case StyleName::list_bullet:
            return look.list_bullet;
        case StyleName::normal:
            break;
    }
    return look.normal;
}

std::vector<Paragraph> design_paragraphs(const Look& look, const ResumeOutline& outline) {
    std::vector<Paragraph> paragraphs;
    paragraphs.reserve(outline.blocks.size());
    // previous is updated before a closing block can be skipped, so "above" is the block just
    // before in the outline, even when that block produced no paragraph.
    const Block* previous = nullptr;
    for (const Block& block : outline.blocks) {
        const Block* above = previous;
        previous = &block;
        if (block.kind == BlockKind::closing && !look.closing_paragraph) continue;
        const ParagraphLook& kind_look = look.paragraph(block.kind);
        Paragraph paragraph;
        paragraph.kind = block.kind;
        paragraph.style = kind_look.style;
        paragraph.format = kind_look.paragraph;
        // Closing paragraphs are the one kind left without keep_lines.
        if (block.kind != BlockKind::closing) paragraph.format.keep_lines = true;
        if (block.keep_with_next) paragraph.format.keep_next = true;
        // Set to an explicit 0 rather than cleared: a cleared value would let the style's
        // space_before come back when effective_paragraph layers the formats.
        if (is_entry_line(block.kind) && above && above->kind == BlockKind::heading &&
            paragraph.format.space_before.value_or(0) > 0)
            paragraph.format.space_before = 0;
        paragraph.pieces = pieces_of(look, block);
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

std::optional<Paragraph> header_paragraph(const Look& look, const ResumeOutline& outline) {
    // With no applicant name there is no header paragraph at all, even where the design numbers
    // pages.
    if (outline.applicant_name.empty()) return std::nullopt;
    Paragraph paragraph;
    paragraph.format = look.header.paragraph;
    paragraph.pieces.push_back(text_piece(outline.applicant_name + look.header.name_suffix, look.header.run));
    // With page numbers on, the header reads name and suffix, a tab, then "Page " and a
    // page_number piece with empty text that the output fills in.
    if (look.header.page_number) {
        paragraph.pieces.push_back(tab_piece(look.header.run));
        paragraph.pieces.push_back(text_piece("Page ", look.header.run));
        paragraph.pieces.push_back(Piece{PieceKind::page_number, {}, std::nullopt, look.header.run});
    }
    return paragraph;
}

bool header_on_page(const Look& look, std::size_t index) {
    // Every page after the first carries the header; the first page does only when the placement
    // is every_page.
    return look.header.placement == HeaderPlacement::every_page || index > 0;
}

EffectiveParagraph effective_paragraph(const Look& look, const Paragraph& paragraph) {
    ParagraphFormat format = over(look.defaults.paragraph, look.normal.paragraph);
    if (paragraph.style != StyleName::normal) format = over(format, style_of(look, paragraph.style).paragraph);
    EffectiveParagraph effective;
    // The bullet indent replaces the style's indent but comes before direct formatting, so a
    // left_indent set on the paragraph still wins.
    if (paragraph.style == StyleName::list_bullet) {
        // The bullet's numbering level indents before the paragraph's own indent.
        format.left_indent = look.bullet.indent;
        effective.bulleted = true;
    }
    format = over(format, paragraph.format);
    effective.space_before = format.space_before.value_or(0);
    effective.space_after = format.space_after.value_or(0);
    effective.line = format.line.value_or(240);
    effective.left_indent = format.left_indent.value_or(0);
    // Computed for every paragraph, bulleted or not. With an indent of 720 and a hanging of 360,
    // the bullet starts at 360.
    effective.bullet_position = effective.left_indent - look.bullet.hanging;
    effective.alignment = format.alignment.value_or(Alignment::left);
    effective.keep_next = format.keep_next;
    effective.keep_lines = format.keep_lines;
    effective.right_tab = format.right_tab;
    effective.rule_below = format.rule_below;
    return effective;
}

EffectiveRun effective_style_run(const Look& look, StyleName style) {
    RunFormat format = over(look.defaults.run, look.normal.run);
    if (style != StyleName::normal) format = over(format, style_of(look, style).run);
    EffectiveRun effective;
    effective.font = format.font;
    // Size 22, not bold, not underlined and Colour{} are used when no layer sets them.
    effective.size = format.size.value_or(22);
    effective.bold = format.bold.value_or(false);
    effective.underline = format.underline.value_or(false);
    effective.colour = format.colour.value_or(Colour{});
    return effective;
}

EffectiveRun effective_run(const Look& look, const Paragraph& paragraph, const Piece& piece) {
    // The piece's own run is applied last, over the resolved style, field by field as over does.
    EffectiveRun effective = effective_style_run(look, paragraph.style);
    if (!piece.run.font.empty()) effective.font = piece.run.font;
    if (piece.run.size) effective.size = *piece.run.size;
    if (piece.run.bold) effective.bold = *piece.run.bold;
    if (piece.run.underline) effective.underline = *piece.run.underline;
    if (piece.run.colour) effective.colour = *piece.run.colour;
    return effective;
}

}  // namespace quillory::resume
