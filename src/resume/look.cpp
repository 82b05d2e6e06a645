/*
 * Builds the three design tables and serves them by reference, along with the design and paper
 * names and the page geometry. Classic is filled in field by field, while Modern and Compact both
 * come from sans_serif fed with a Proportions set, so they differ only in those numbers. Names are
 * parsed by comparing them, ignoring case, against design_name and paper_name, so each printed
 * name reads back as the enumerator it came from.
 */
#include "resume/look.h"

#include <cctype>

namespace quillory::resume {

namespace {

// Splits 0xRRGGBB into bytes, and each cast keeps only the low eight bits: 0x1F3A5F gives red
// 0x1F, green 0x3A (from 0x1F3A) and blue 0x5F.
constexpr Colour rgb(unsigned value) {
    return Colour{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value)};
}

// Compares byte by byte with tolower, which folds only single-byte letters; the cast to unsigned
// char keeps bytes of 0x80 and up out of tolower's negative range.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Line spacing of exactly one line, nothing before or after.
ParagraphFormat single_spacing() {
    ParagraphFormat format;
    format.space_before = 0;
    format.space_after = 0;
    format.line = 240;
    return format;
}

// Bold is set only when true, so false leaves it unset and inherited rather than forcing plain
// text; a nullopt size or colour also stays unset, and the font stays empty.
RunFormat run(std::optional<int> size, bool bold, std::optional<Colour> colour = std::nullopt) {
    RunFormat format;
    format.size = size;
    if (bold) format.bold = true;
    format.colour = colour;
    return format;
}

ParagraphLook& set(Look& look, BlockKind kind) { return look.paragraph(kind); }

// The document as it has always been: Arial 11 pt, a page header with the name
// on every page, serif headings underlined in dark blue, dates in brackets.
Look classic() {
    // Sizes are in half-points and spacing in twips: 22 is 11 pt, the 32 heading is 16 pt, and 120
    // after each paragraph is 6 pt; a line of 259 is about 1.08 lines.
    Look look;
    look.design = Design::classic;
    look.defaults.run.font = "Arial";
    look.defaults.run.size = 22;
    look.defaults.paragraph.space_after = 120;
    look.defaults.paragraph.line = 259;
    look.normal.run.font = "Arial";
    look.normal.run.size = 22;

    look.heading.paragraph.keep_next = true;
    look.heading.paragraph.keep_lines = true;
    look.heading.paragraph.space_before = 240;
    look.heading.paragraph.space_after = 80;
    look.heading.run.font = "Georgia";
    look.heading.run.bold = true;
    look.heading.run.colour = rgb(0x1F3A5F);
    look.heading.run.size = 32;
    // The default bullet puts the text 360 twips (a quarter inch) in, with the bullet hanging 360
    // before it.
    look.bullet = BulletLook{};

    // Every kind starts single-spaced and the settings below override single kinds; running this
    // loop after them would wipe the name's centring, the indents and the closing paragraph's
    // plain format.
    for (ParagraphLook& paragraph : look.paragraphs) paragraph.paragraph = single_spacing();
    set(look, BlockKind::name).paragraph.alignment = Alignment::center;
    set(look, BlockKind::name).run = run(28, true);
    set(look, BlockKind::closing).paragraph = ParagraphFormat{};
    // The heading kind sets bold, underline and 32 half-points directly but no colour, so its
    // colour comes from the heading style's dark blue.
    ParagraphLook& heading = set(look, BlockKind::heading);
    heading.style = StyleName::heading;
    heading.run = run(32, true);
    heading.run.underline = true;
    set(look, BlockKind::education_detail).paragraph.left_indent = 720;
    set(look, BlockKind::item_line).run = run(22, true);
    set(look, BlockKind::record_line).run = run(24, true);
    set(look, BlockKind::bullet).style = StyleName::list_bullet;
    set(look, BlockKind::bullet).paragraph.left_indent = 360;

    look.link.colour = rgb(0x0000FF);
    look.link.underline = true;
    look.dates = DatePlacement::in_brackets;
    look.contact_separator = " \xE2\x8B\x84 ";  // U+22C4 between spaces
    look.closing_paragraph = true;

    look.header.placement = HeaderPlacement::every_page;
    look.header.name_suffix = " - Resume";
    look.header.paragraph.alignment = Alignment::center;
    look.header.run = run(28, true, rgb(0x0000FF));
    look.header.run.underline = true;
    // The order is top, right, bottom, left, header, footer: 1080 twips is 0.75 in on each side,
    // and the header and footer sit 540 (0.375 in) from the edge.
    look.margins = Margins{1080, 1080, 1080, 1080, 540, 540};
    return look;
}

// What Modern and Compact share: one sans-serif family, the name the largest
// text, a centred contact line, headings in the accent colour with space above
// and a thin rule below, entry titles in bold with their dates at the right
// margin, one bullet and one indent for every detail, a quiet running header
// from the second page on.
struct Proportions {
    int body;          // half-points
    int name;
    int heading;
    int contact;
    int header;
    int line;          // 240ths
    int heading_before;
    int heading_after;
    int entry_before;  // above each entry but the first of a section
    // Twips after the contact line; the name's space after is a third of it.
    int contact_after;
    int bullet_indent;
    int bullet_hanging;
    Colour accent;
    Colour text;
    Colour quiet;      // contact line, dates
    Colour rule;
    Margins margins;
};

Look sans_serif(Design design, const Proportions& p) {
    Look look;
    look.design = design;
    look.defaults.run.font = "Arial";
    look.defaults.run.size = p.body;
    look.defaults.run.colour = p.text;
    look.defaults.paragraph.space_after = 0;
    look.defaults.paragraph.line = p.line;
    look.normal.run.font = "Arial";
    look.normal.run.size = p.body;

    look.heading.paragraph.keep_next = true;
    look.heading.paragraph.keep_lines = true;
    look.heading.paragraph.space_before = p.heading_before;
    look.heading.paragraph.space_after = p.heading_after;
    // A width of 4 eighths is a half-point line, drawn 1 pt below the text in the rule colour.
    look.heading.paragraph.rule_below = Rule{4, 1, p.rule};
    look.heading.run.font = "Arial";
    look.heading.run.bold = true;
    look.heading.run.colour = p.accent;
    look.heading.run.size = p.heading;
    look.bullet = BulletLook{"\xE2\x80\xA2", p.bullet_indent, p.bullet_hanging};

    ParagraphLook& name = set(look, BlockKind::name);
    name.paragraph.alignment = Alignment::center;
    // Integer division: 120 / 3 = 40 twips for Modern, 60 / 3 = 20 for Compact.
    name.paragraph.space_after = p.contact_after / 3;
    // Single spacing here, not p.line, so the large name does not take the body's extra line
    // height.
    name.paragraph.line = 240;
    name.run = run(p.name, true, p.accent);
    ParagraphLook& contact = set(look, BlockKind::contact_line);
    contact.paragraph.alignment = Alignment::center;
    contact.paragraph.space_after = p.contact_after;
    contact.run = run(p.contact, false, p.quiet);
    set(look, BlockKind::heading).style = StyleName::heading;
    // All three entry kinds get the same space above, a right tab stop for the date, and bold
    // text.
    for (const BlockKind entry : {BlockKind::item_line, BlockKind::record_line, BlockKind::education_title}) {
        ParagraphLook& line = set(look, entry);
        line.paragraph.space_before = p.entry_before;
        line.paragraph.right_tab = true;
        line.run.bold = true;
    }
    set(look, BlockKind::education_detail).paragraph.left_indent = p.bullet_indent;
    set(look, BlockKind::bullet).style = StyleName::list_bullet;

    look.link.colour = p.accent;
    look.dates = DatePlacement::right_tab;
    // Explicitly not bold, which overrides the bold of the entry line the date sits on.
    look.date.bold = false;
    look.date.colour = p.quiet;
    look.contact_separator = "  \xC2\xB7  ";  // U+00B7 between two spaces each side
    look.closing_paragraph = false;

    // From page two on, the header shows the name in small quiet text, then a right tab and the
    // page number.
    look.header.placement = HeaderPlacement::after_first_page;
    look.header.page_number = true;
    look.header.paragraph.space_after = 0;
    look.header.paragraph.line = 240;
    look.header.paragraph.right_tab = true;
    look.header.run = run(p.header, false, p.quiet);
    look.margins = p.margins;
    return look;
}

// Modern uses a 10.5 pt body, a 22 pt name, 11.5 pt headings and 1.1-line spacing (264); its
// margins are 0.7 in at top and bottom and 0.75 in at the sides.
Look modern() {
    return sans_serif(Design::modern, Proportions{.body = 21,
                                                  .name = 44,
                                                  .heading = 23,
                                                  .contact = 19,
                                                  .header = 16,
                                                  .line = 264,
                                                  .heading_before = 300,
                                                  .heading_after = 100,
                                                  .entry_before = 140,
                                                  .contact_after = 120,
                                                  .bullet_indent = 300,
                                                  .bullet_hanging = 200,
                                                  .accent = rgb(0x1F4E79),
                                                  .text = rgb(0x1A1A1A),
                                                  .quiet = rgb(0x595959),
                                                  .rule = rgb(0x8EA9C1),
                                                  .margins = Margins{1008, 1080, 1008, 1080, 576, 576}});
}

Look compact() {
    return sans_serif(Design::compact, Proportions{.body = 19,
                                                   .name = 40,
                                                   .heading = 20,
                                                   .contact = 18,
                                                   .header = 15,
                                                   .line = 240,
                                                   .heading_before = 200,
                                                   .heading_after = 60,
                                                   .entry_before = 80,
                                                   .contact_after = 60,
                                                   .bullet_indent = 260,
                                                   .bullet_hanging = 180,
                                                   .accent = rgb(0x262626),
                                                   .text = rgb(0x000000),
                                                   .quiet = rgb(0x595959),
                                                   .rule = rgb(0x808080),
                                                   .margins = Margins{720, 792, 720, 792, 360, 360}});
}

}  // namespace

// The switch covers every enumerator; the return after it serves a value outside the enum, such as
// one cast from an integer.
std::string_view design_name(Design design) {
    switch (design) {
        case Design::classic:
            return "Classic";
        case Design::modern:
            return "Modern";
        case Design::compact:
            return "Compact";
    }
    return "Classic";
}

std::string_view paper_name(Paper paper) { return paper == Paper::a4 ? "A4" : "Letter"; }

// Returns the first design whose name matches, so "modern" and "MODERN" both give Modern; an empty
// or unknown name gives nullopt.
std::optional<Design> design_from_name(std::string_view name) {
    for (const Design design : all_designs)
        if (same_ignoring_case(name, design_name(design))) return design;
    return std::nullopt;
}

std::optional<Paper> paper_from_name(std::string_view name) {
    for (const Paper paper : all_papers)
        if (same_ignoring_case(name, paper_name(paper))) return paper;
    return std::nullopt;
}

// Writes two uppercase digits per channel, high nibble first: Colour{0x1F, 0x3A, 0x5F} gives
// "1F3A5F".
std::string hex(Colour colour) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
        text += digits[channel >> 4];
        text += digits[channel & 0xF];
    }
    return text;
}

// These are function-local statics, so all three tables are built together on the first call, once
// even if first calls race, and the references stay valid for the rest of the program. An
// out-of-range design gets Classic.
const Look& look_of(Design design) {
    static const Look classic_look = classic();
    static const Look modern_look = modern();
    static const Look compact_look = compact();
    switch (design) {
        case Design::classic:
            return classic_look;
        case Design::modern:
            return modern_look;
        case Design::compact:
            return compact_look;
    }
    return classic_look;
}

// In twips at 1440 per inch, Letter is 12240 x 15840, which is 8.5 x 11 in; A4 is 11906 x 16838.
PageSize page_size(Paper paper) { return paper == Paper::a4 ? PageSize{11906, 16838} : PageSize{12240, 15840}; }

// For example, Modern on Letter gives 12240 - 1080 - 1080 = 10080, and Compact on A4 gives 11906 -
// 792 - 792 = 10322.
int text_width(const Look& look, Paper paper) {
    return page_size(paper).width - look.margins.left - look.margins.right;
}

}  // namespace quillory::resume
