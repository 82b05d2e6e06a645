#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "resume/outline.h"

// The designs a résumé can be set in, and the one table per design that the
// .docx writer and the page renderer both read: fonts, sizes, colours,
// spacing, indents, rules, the contact separator, the page header and the
// margins. Values are in the units a word processor stores, so that both
// formats take the very same numbers: sizes in half-points, distances in
// twentieths of a point ("twips"), line spacing in 240ths of a line.
namespace quillory::resume {

enum class Design { classic, modern, compact };
enum class Paper { letter, a4 };

inline constexpr std::array<Design, 3> all_designs{Design::classic, Design::modern, Design::compact};
inline constexpr std::array<Paper, 2> all_papers{Paper::letter, Paper::a4};

// "Classic", "Modern", "Compact"; "Letter", "A4".
std::string_view design_name(Design design);
std::string_view paper_name(Paper paper);
// By name, in any letter case; nullopt for a name that is none of them.
std::optional<Design> design_from_name(std::string_view name);
std::optional<Paper> paper_from_name(std::string_view name);

// What a résumé is set in; absent settings mean Classic on Letter.
struct DocumentChoice {
    Design design = Design::classic;
    Paper paper = Paper::letter;
    friend bool operator==(const DocumentChoice&, const DocumentChoice&) = default;
};

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};
// "RRGGBB", as WordprocessingML writes a colour.
std::string hex(Colour colour);

enum class Alignment { left, center };

// Character formatting; what is not set is taken from the level below.
struct RunFormat {
    std::string font;  // family; empty: not set
    std::optional<int> size;
    std::optional<bool> bold;
    std::optional<bool> underline;
    std::optional<Colour> colour;
    friend bool operator==(const RunFormat&, const RunFormat&) = default;
};

// A line under a paragraph's last line: `width` in eighths of a point,
// `space` in points between the text and the line.
struct Rule {
    int width = 4;
    int space = 1;
    Colour colour;
    friend bool operator==(const Rule&, const Rule&) = default;
};

// Paragraph formatting; what is not set is taken from the level below.
struct ParagraphFormat {
    bool keep_next = false;
    bool keep_lines = false;
    std::optional<Rule> rule_below;
    // A right-aligned tab stop at the right margin (dates go there).
    bool right_tab = false;
    std::optional<int> space_before;
    std::optional<int> space_after;
    std::optional<int> line;  // 240ths of a line, "auto" spacing
    std::optional<int> left_indent;
    std::optional<Alignment> alignment;
    friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

struct Style {
    ParagraphFormat paragraph;
    RunFormat run;
    friend bool operator==(const Style&, const Style&) = default;
};

// The named styles of a document: every paragraph has one of them.
enum class StyleName { normal, heading, list_bullet };

// How a design sets one kind of paragraph: its named style, and what it sets
// on the paragraph and on every run of it directly.
struct ParagraphLook {
    StyleName style = StyleName::normal;
    ParagraphFormat paragraph;
    RunFormat run;
    friend bool operator==(const ParagraphLook&, const ParagraphLook&) = default;
};

// The bullet of "List Bullet": the text starts `indent` in, the bullet
// `hanging` before it.
struct BulletLook {
    std::string glyph = "\xE2\x80\xA2";  // U+2022
    int indent = 360;
    int hanging = 360;
    friend bool operator==(const BulletLook&, const BulletLook&) = default;
};

enum class DatePlacement {
    in_brackets,  // "{subtitle} ({date})" in one run
    right_tab,    // the subtitle, then the date at a right tab stop, in the date's own run
};

enum class HeaderPlacement {
    every_page,         // the same header on every page
    after_first_page,   // none on the first page; the name and the page number after it
};

struct HeaderLook {
    HeaderPlacement placement = HeaderPlacement::every_page;
    std::string name_suffix;  // after the name: " - Resume"
    // "Page N" at the right margin, after a tab.
    bool page_number = false;
    ParagraphFormat paragraph;
    RunFormat run;
    friend bool operator==(const HeaderLook&, const HeaderLook&) = default;
};

// Twips.
struct Margins {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    int header = 0;  // from the page's top edge to the header
    int footer = 0;
    friend bool operator==(const Margins&, const Margins&) = default;
};

inline constexpr std::size_t block_kind_count = 10;

struct Look {
    Design design = Design::classic;
    // The document's defaults, and the named styles over them ("heading 1"
    // and "List Bullet" are based on "Normal").
    Style defaults;
    Style normal;
    Style heading;
    Style list_bullet;
    BulletLook bullet;
    // By BlockKind.
    std::array<ParagraphLook, block_kind_count> paragraphs;
    // On top of a contact line's own run format, for the tokens that are links.
    RunFormat link;
    DatePlacement dates = DatePlacement::in_brackets;
    // On top of the entry line's run format, for the date at the tab stop.
    RunFormat date;
    std::string contact_separator;
    // The empty paragraph after the personal information; without it the
    // contact line's own space after does the same.
    bool closing_paragraph = true;
    HeaderLook header;
    Margins margins;

    const ParagraphLook& paragraph(BlockKind kind) const { return paragraphs[static_cast<std::size_t>(kind)]; }
    ParagraphLook& paragraph(BlockKind kind) { return paragraphs[static_cast<std::size_t>(kind)]; }
    friend bool operator==(const Look&, const Look&) = default;
};

// The table of a design.
const Look& look_of(Design design);

// Twips.
struct PageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PageSize&, const PageSize&) = default;
};
// US Letter 8.5 x 11 in; A4 210 x 297 mm.
PageSize page_size(Paper paper);

// Width of the text between the margins, in twips.
int text_width(const Look& look, Paper paper);

}  // namespace quillory::resume
