#pragma once

#include <optional>
#include <string>
#include <vector>

#include "resume/look.h"
#include "resume/outline.h"

// The résumé's paragraphs as a design sets them: which style each takes, what
// it sets directly, and its runs with their text. The .docx writer writes
// exactly this; the page renderer lays out what it comes to in the end
// (effective_paragraph, effective_run), so the two read one table and agree
// on every word, link and value.
namespace quillory::resume {

enum class PieceKind {
    text,
    tab,          // to the right tab stop
    page_number,  // the number of the page it stands on
};

// One run of a paragraph.
struct Piece {
    PieceKind kind = PieceKind::text;
    std::string text;  // as stored; each format leaves out what printable_text leaves out
    std::optional<std::string> link;
    RunFormat run;  // set on the run directly
    friend bool operator==(const Piece&, const Piece&) = default;
};

struct Paragraph {
    BlockKind kind = BlockKind::plain;
    StyleName style = StyleName::normal;
    ParagraphFormat format;  // set on the paragraph directly
    std::vector<Piece> pieces;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

// The paragraphs of the résumé in `look`, in order; a block the design shows
// no paragraph for (the closing paragraph of some designs) is left out.
// Every paragraph but an empty closing one keeps its lines together; blocks
// that keep with the next one keep with it; an entry right below its heading
// takes no space before it, the heading's space after being the gap.
std::vector<Paragraph> design_paragraphs(const Look& look, const ResumeOutline& outline);

// The page header's paragraph, with a page_number piece where the design
// numbers pages; nullopt when there is no name to put in it.
std::optional<Paragraph> header_paragraph(const Look& look, const ResumeOutline& outline);

// Whether page `index` (0 for the first) carries the page header.
bool header_on_page(const Look& look, std::size_t index);

// What a paragraph and its runs come to once the document defaults, the
// "Normal" style, the paragraph's own style (and the bullet's numbering for
// "List Bullet") and its direct formatting are taken in that order.
struct EffectiveParagraph {
    int space_before = 0;
    int space_after = 0;
    int line = 240;
    int left_indent = 0;
    bool bulleted = false;
    int bullet_position = 0;  // where the bullet starts, from the margin
    Alignment alignment = Alignment::left;
    bool keep_next = false;
    bool keep_lines = false;
    bool right_tab = false;
    std::optional<Rule> rule_below;
    friend bool operator==(const EffectiveParagraph&, const EffectiveParagraph&) = default;
};

struct EffectiveRun {
    std::string font;
    int size = 22;
    bool bold = false;
    bool underline = false;
    Colour colour;  // black when nothing sets one
    friend bool operator==(const EffectiveRun&, const EffectiveRun&) = default;
};

EffectiveParagraph effective_paragraph(const Look& look, const Paragraph& paragraph);
EffectiveRun effective_run(const Look& look, const Paragraph& paragraph, const Piece& piece);

// The run format of a paragraph in `style` before anything is set on the run:
// what a bullet glyph or an empty paragraph is set in.
EffectiveRun effective_style_run(const Look& look, StyleName style);

// `top` over `base`: what `top` sets, and the rest from `base`.
RunFormat over(RunFormat base, const RunFormat& top);
ParagraphFormat over(ParagraphFormat base, const ParagraphFormat& top);

// The style a name refers to in `look`.
const Style& style_of(const Look& look, StyleName name);

}  // namespace quillory::resume
