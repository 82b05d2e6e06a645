#include "render/typesetter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "generator/xml_text.h"
#include "render/page_format.h"

namespace quillory::render {

namespace {

using generator::BlockKind;

constexpr const char* body_family = "Arial";     // Liberation Sans where Arial is not installed
constexpr const char* heading_family = "Georgia";  // the heading style's font, or the system's serif
constexpr guint16 channel(unsigned value) { return static_cast<guint16>(value * 257); }

struct Colour {
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
};
constexpr Colour heading_colour{0x1F, 0x3A, 0x5F};
constexpr Colour link_colour{0x00, 0x00, 0xFF};

constexpr double bullet_indent = 18;
constexpr double education_detail_indent = 36;
constexpr double tab_stop = 36;  // the .docx's default tab stops, half an inch apart
// Paragraphs without single spacing keep the document default: 1.08 lines, 6 pt after.
constexpr double default_line_multiple = 259.0 / 240.0;
constexpr double default_space_after = 6;

int pango_units(double points) { return static_cast<int>(points * PANGO_SCALE + 0.5); }
double points(int units) { return static_cast<double>(units) / PANGO_SCALE; }

void add_attribute(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

void add_colour(PangoAttrList* list, Colour colour, std::size_t start, std::size_t end) {
    add_attribute(list, pango_attr_foreground_new(channel(colour.red), channel(colour.green), channel(colour.blue)),
                  start, end);
}

constexpr std::string_view word_joiner = "\xE2\x81\xA0";  // U+2060: no line break here, shows nothing

// What the document shows of a stored text: characters the .docx leaves out
// are left out here too, and each carriage return or line feed breaks the
// line, as each becomes a w:br there. A hyphen inside a word keeps the next
// character on its line: text extraction takes a hyphen that ends a line for
// a word split in two, and would join "data-" and "driven" into "datadriven".
std::string shown_text(std::string_view text) {
    const std::string safe = generator::xml_safe_text(text);
    std::string shown;
    shown.reserve(safe.size());
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const char c = safe[i];
        shown += c == '\r' ? '\n' : c;
        const bool joins = i + 1 < safe.size() && safe[i + 1] != ' ' && safe[i + 1] != '\t' && safe[i + 1] != '\n' &&
                           safe[i + 1] != '\r';
        if (c == '-' && joins) shown += word_joiner;
    }
    return shown;
}

// A line's text as stored: the joiners added above taken out again.
std::string stored_text(std::string_view shown) {
    std::string text;
    text.reserve(shown.size());
    for (std::size_t at = 0; at < shown.size();) {
        const std::size_t joiner = shown.find(word_joiner, at);
        text.append(shown.substr(at, joiner == std::string_view::npos ? std::string_view::npos : joiner - at));
        if (joiner == std::string_view::npos) break;
        at = joiner + word_joiner.size();
    }
    return text;
}

std::shared_ptr<PangoLayout> share(PangoLayout* layout) {
    return std::shared_ptr<PangoLayout>(layout, [](PangoLayout* owned) { g_object_unref(owned); });
}

// Left and right edge, from the layout's left, of the bytes [start, end) of a line.
std::pair<double, double> x_extent(PangoLayoutLine* line, int start, int end) {
    int* ranges = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(line, start, end, &ranges, &count);
    std::pair<double, double> extent{0, 0};
    for (int i = 0; i < count; ++i) {
        const double from = points(ranges[2 * i]);
        const double to = points(ranges[2 * i + 1]);
        extent = i == 0 ? std::pair(from, to) : std::pair(std::min(extent.first, from), std::max(extent.second, to));
    }
    g_free(ranges);
    return extent;
}

PangoContext* new_context() {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Unhinted outlines and metrics: line breaks may not depend on the scale a page is drawn at.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 72);
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

}  // namespace

struct Typesetter::Look {
    bool heading_font = false;
    bool bold = false;
    int size = 11;
    bool centred = false;
    bool underlined = false;
    std::optional<Colour> colour;
    double indent = 0;
    bool bulleted = false;
    double line_multiple = 1;
    double space_after = 0;
};

struct Typesetter::Text {
    struct Link {
        std::size_t start = 0;
        std::size_t end = 0;
        std::string target;
    };
    std::string text;
    std::vector<Link> links;
};

Typesetter::Typesetter() : context_(new_context(), g_object_unref) {}

SetParagraph Typesetter::set(const generator::Block& block) {
    Look look;
    look.size = block.size;
    switch (block.kind) {
        case BlockKind::name:
            look.bold = true;
            look.centred = true;
            break;
        case BlockKind::closing:
            look.line_multiple = default_line_multiple;
            look.space_after = default_space_after;
            break;
        case BlockKind::heading:
            look.heading_font = true;
            look.bold = true;
            look.underlined = true;
            look.colour = heading_colour;
            break;
        case BlockKind::item_line:
            look.bold = true;
            break;
        case BlockKind::bullet:
            look.indent = bullet_indent;
            look.bulleted = true;
            break;
        case BlockKind::education_detail:
            look.indent = education_detail_indent;
            break;
        case BlockKind::contact_line:
        case BlockKind::plain:
            break;
    }

    Text text;
    for (const generator::Span& span : block.spans) {
        const std::size_t start = text.text.size();
        text.text += shown_text(span.text);
        if (span.link) text.links.push_back({start, text.text.size(), *span.link});
    }
    SetParagraph set = set_text(look, text);
    set.kind = block.kind;
    set.keep_with_next = block.kind == BlockKind::heading;
    return set;
}

SetParagraph Typesetter::set_header(const std::string& name) {
    Look look;
    look.bold = true;
    look.size = 14;
    look.centred = true;
    look.underlined = true;
    look.colour = link_colour;
    look.line_multiple = default_line_multiple;
    look.space_after = default_space_after;
    return set_text(look, Text{shown_text(name + " - Resume"), {}});
}

SetParagraph Typesetter::set_text(const Look& look, const Text& text) {
    PangoLayout* layout = pango_layout_new(context_.get());
    std::shared_ptr<PangoLayout> shared = share(layout);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family_static(font, look.heading_font ? heading_family : body_family);
    pango_font_description_set_weight(font, look.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_size(font, look.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    pango_layout_set_width(layout, pango_units(text_width - look.indent));
    // A word longer than the line is broken rather than run into the margin.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (look.centred) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    PangoTabArray* tabs = pango_tab_array_new_with_positions(1, FALSE, PANGO_TAB_LEFT, pango_units(tab_stop));
    pango_layout_set_tabs(layout, tabs);
    pango_tab_array_free(tabs);

    PangoAttrList* attributes = pango_attr_list_new();
    const std::size_t all = text.text.size();
    // Text is read back out of the PDF: one character per glyph, no hyphens added at breaks.
    add_attribute(attributes, pango_attr_font_features_new("liga 0, clig 0, dlig 0, hlig 0"), 0, all);
    add_attribute(attributes, pango_attr_insert_hyphens_new(FALSE), 0, all);
    if (look.colour) add_colour(attributes, *look.colour, 0, all);
    if (look.underlined) add_attribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, all);
    for (const Text::Link& link : text.links) {
        add_colour(attributes, link_colour, link.start, link.end);
        add_attribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), link.start, link.end);
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_text(layout, text.text.data(), static_cast<int>(all));
    unknown_glyphs_ += pango_layout_get_unknown_glyphs_count(layout);

    SetParagraph set;
    set.space_after = look.space_after;
    const double nominal = line_height(look);
    const double left = text_left + look.indent;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    int index = 0;
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double ascent = points(pango_layout_iter_get_baseline(iter) - logical.y);
        const double natural = points(logical.height);

        SetLine made;
        made.height = std::max(natural, nominal) * look.line_multiple;
        // Extra leading is shared above and below the text, as a browser shares it.
        const double baseline = (made.height - natural) / 2 + ascent;
        const std::string_view shown = std::string_view(text.text).substr(static_cast<std::size_t>(line->start_index),
                                                                           static_cast<std::size_t>(line->length));
        made.text = stored_text(shown);
        made.left = left + points(logical.x);
        made.right = made.left;
        const std::size_t shown_length = shown.find_last_not_of(" \t\n") + 1;  // 0 when all blank
        if (shown_length > 0) {
            const auto [from, to] = x_extent(line, line->start_index, line->start_index + static_cast<int>(shown_length));
            made.left = left + from;
            made.right = left + to;
        }
        if (look.bulleted && index == 0) {
            made.bullet = bullet();
            made.bullet->y += baseline;
        }
        made.pieces.push_back(TextPiece{shared, index, left + points(logical.x), baseline});

        for (const Text::Link& link : text.links) {
            const std::size_t line_start = static_cast<std::size_t>(line->start_index);
            const std::size_t line_end = line_start + static_cast<std::size_t>(line->length);
            const std::size_t start = std::max(link.start, line_start);
            const std::size_t end = std::min(link.end, line_end);
            if (start >= end) continue;
            const auto [from, to] = x_extent(line, static_cast<int>(start), static_cast<int>(end));
            made.links.push_back(LinkArea{link.target, left + from, 0, to - from, made.height});
        }
        set.lines.push_back(std::move(made));
        ++index;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return set;
}

// The font's own line height (ascent, descent and line gap): what single
// spacing means in the .docx, and a little more than Pango's tight lines.
double Typesetter::line_height(const Look& look) {
    const auto key = std::make_tuple(look.heading_font, look.bold, look.size);
    if (const auto found = line_heights_.find(key); found != line_heights_.end()) return found->second;
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family_static(font, look.heading_font ? heading_family : body_family);
    pango_font_description_set_weight(font, look.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_size(font, look.size * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context_.get(), font, nullptr);
    const double height = points(pango_font_metrics_get_height(metrics));
    pango_font_metrics_unref(metrics);
    pango_font_description_free(font);
    line_heights_.emplace(key, height);
    return height;
}

// The bullet of "List Bullet", where U+2022 of the body font would stand, 18 pt
// left of the text; y from the baseline.
Dot Typesetter::bullet() {
    if (bullet_) return *bullet_;
    PangoLayout* layout = pango_layout_new(context_.get());
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family_static(font, body_family);
    pango_font_description_set_size(font, 11 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, "\xE2\x80\xA2", -1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double baseline = points(pango_layout_get_baseline(layout));
    g_object_unref(layout);
    bullet_ = Dot{text_left + points(ink.x + ink.width / 2), points(ink.y + ink.height / 2) - baseline,
                  points(std::min(ink.width, ink.height)) / 2};
    return *bullet_;
}

}  // namespace quillory::render
