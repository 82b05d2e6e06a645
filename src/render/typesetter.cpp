#include "render/typesetter.h"

#include <algorithm>
#include <utility>

#include "resume/printable_text.h"

namespace quillory::render {

namespace {

using resume::PieceKind;

constexpr double default_tab_stop = 36;  // the .docx's default tab stops, half an inch apart
constexpr guint16 channel(unsigned value) { return static_cast<guint16>(value * 257); }

int pango_units(double points) { return static_cast<int>(points * PANGO_SCALE + 0.5); }
double points(int units) { return static_cast<double>(units) / PANGO_SCALE; }

void add_attribute(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

void add_colour(PangoAttrList* list, resume::Colour colour, std::size_t start, std::size_t end) {
    add_attribute(list, pango_attr_foreground_new(channel(colour.red), channel(colour.green), channel(colour.blue)),
                  start, end);
}

// What the document shows of a stored text: what printable_text keeps, with
// each carriage return breaking the line like a line feed, as each becomes a
// w:br in the .docx.
std::string shown_text(std::string_view stored) {
    std::string shown = resume::is_printable(stored) ? std::string(stored) : resume::printable_text(stored);
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    return shown;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Lines break at spaces only: text read back out of a PDF takes a line end
// for a space, and a hyphen ending a line for a word split in two, so
// "C++" broken after its first "+" would read "C+ +", and "data-driven"
// broken after the hyphen "datadriven". Each word that Unicode's rules would
// break elsewhere is kept whole, as long as it surely fits on a line (no
// more than `longest_whole_word` characters); longer ones are broken where
// they must be, rather than run past the margin.
void keep_words_whole(PangoAttrList* list, std::string_view text, std::size_t longest_whole_word) {
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && is_space(text[start])) ++start;
        std::size_t end = start;
        std::size_t characters = 0;
        bool breakable = false;
        for (; end < text.size() && !is_space(text[end]); ++end) {
            const auto byte = static_cast<unsigned char>(text[end]);
            if ((byte & 0xC0) != 0x80) ++characters;
            // Letters, digits and the punctuation that never opens a break inside a word.
            const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                               (byte >= '0' && byte <= '9') || byte == '.' || byte == ',' || byte == ':' ||
                               byte == ';' || byte == '\'' || byte == '"';
            breakable = breakable || !plain;
        }
        if (breakable && characters > 1 && characters <= longest_whole_word)
            add_attribute(list, pango_attr_allow_breaks_new(FALSE), start, end);
        start = end;
    }
}

// Pango shapes each run of text with the same attributes as one item, and
// breaking an item that is one long word into lines costs time that grows
// with the square of its length; HarfBuzz gives up on items of some hundreds
// of thousands of characters altogether. Text longer than this is cut into
// items of about this size, at a space where there is one, by attribute
// boundaries that change nothing else.
constexpr std::size_t longest_item = 512;

void bound_items(PangoAttrList* list, std::string_view text) {
    if (text.size() <= 2 * longest_item) return;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.size(), start + longest_item);
        if (end < text.size()) {
            const std::size_t space = text.find(' ', end);
            if (space != std::string_view::npos && space - end < longest_item / 4) {
                end = space + 1;
            } else {
                // In a long word: at a character boundary, before anything but a combining mark.
                while (end < text.size()) {
                    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
                        const gunichar next = g_utf8_get_char_validated(text.data() + end,
                                                                        static_cast<gssize>(text.size() - end));
                        if (next == static_cast<gunichar>(-1) || next == static_cast<gunichar>(-2) ||
                            !g_unichar_ismark(next))
                            break;
                    }
                    ++end;
                }
            }
        }
        add_attribute(list, pango_attr_letter_spacing_new(0), start, end);
        start = end;
    }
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

PangoContext* new_context(PangoFontMap* fonts) {
    PangoContext* context = pango_font_map_create_context(fonts);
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

PangoFontDescription* font_description(const resume::EffectiveRun& run) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, run.font.c_str());
    pango_font_description_set_weight(font, run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_size(font, run.size * PANGO_SCALE / 2);
    return font;
}

// The key under which a paragraph's lines are kept: everything that decides them.
std::string layout_key(const resume::Paragraph& paragraph) {
    std::string key;
    key += static_cast<char>('A' + static_cast<int>(paragraph.kind));
    key += static_cast<char>('A' + static_cast<int>(paragraph.style));
    key += paragraph.format.right_tab ? 'T' : 't';
    key += paragraph.format.rule_below ? 'R' : 'r';
    key += std::to_string(paragraph.format.left_indent.value_or(-1));
    key += paragraph.format.alignment ? static_cast<char>('0' + static_cast<int>(*paragraph.format.alignment)) : '-';
    for (const resume::Piece& piece : paragraph.pieces) {
        key += '\x1F';
        key += static_cast<char>('0' + static_cast<int>(piece.kind));
        key += piece.run.font;
        key += '\x1E';
        key += std::to_string(piece.run.size.value_or(-1));
        key += piece.run.bold ? (*piece.run.bold ? 'B' : 'b') : '-';
        key += piece.run.underline ? (*piece.run.underline ? 'U' : 'u') : '-';
        if (piece.run.colour) key += resume::hex(*piece.run.colour);
        key += '\x1E';
        key += piece.text;
        if (piece.link) {
            key += '\x1D';
            key += *piece.link;
        }
    }
    return key;
}

}  // namespace

struct Typesetter::Text {
    struct Link {
        std::size_t start = 0;
        std::size_t end = 0;
        std::string target;
    };
    std::string text;
    std::vector<Link> links;
    resume::EffectiveRun base;  // the first run's format, the layout's own
    int largest_size = 0;       // half-points
    std::unique_ptr<PangoAttrList, void (*)(PangoAttrList*)> attributes{pango_attr_list_new(), pango_attr_list_unref};
};

Typesetter::Typesetter(const resume::Look& look, const PageGeometry& geometry, PangoFontMap* fonts)
    : look_(look), geometry_(geometry), context_(new_context(fonts), g_object_unref) {}

std::shared_ptr<const SetParagraph> Typesetter::set(const resume::Paragraph& paragraph) {
    std::string key = layout_key(paragraph);
    if (const auto found = set_before_.find(key); found != set_before_.end()) return found->second;
    std::shared_ptr<const SetParagraph> set = set_paragraph(paragraph);
    set_before_.emplace(std::move(key), set);
    return set;
}

std::shared_ptr<const SetParagraph> Typesetter::set_paragraph(const resume::Paragraph& paragraph) {
    const resume::EffectiveParagraph format = resume::effective_paragraph(look_, paragraph);
    const double indent = points_of_twips(format.left_indent);
    auto set = std::make_shared<SetParagraph>(set_text(paragraph, compose(paragraph, 0, paragraph.pieces.size(), 0),
                                                       geometry_.text_width() - indent, 0, indent));
    if (format.bulleted && !set->lines.empty()) {
        SetLine& first = set->lines.front();
        Dot dot = bullet(resume::effective_style_run(look_, paragraph.style));
        dot.x += geometry_.left + points_of_twips(format.bullet_position);
        if (!first.pieces.empty()) dot.y += first.pieces.front().baseline;
        first.bullet = dot;
    }
    if (format.rule_below && !set->lines.empty()) {
        SetLine& last = set->lines.back();
        const double width = format.rule_below->width / 8.0;
        const double space = format.rule_below->space;
        last.rule = RuleLine{geometry_.left + indent, geometry_.left + geometry_.text_width(),
                             last.height + space + width / 2, width, format.rule_below->colour};
        last.height += space + width;
    }
    return set;
}

SetParagraph Typesetter::set_header(const resume::Paragraph& full_header, int page_number) {
    // No more of a long name than three lines could show.
    resume::Paragraph header = full_header;
    std::size_t room = 2048;
    for (resume::Piece& piece : header.pieces) {
        if (piece.text.size() > room) {
            std::size_t cut = room;
            while (cut > 0 && (static_cast<unsigned char>(piece.text[cut]) & 0xC0) == 0x80) --cut;
            piece.text.resize(cut);
        }
        room -= std::min(room, piece.text.size());
    }
    const auto tab = std::find_if(header.pieces.begin(), header.pieces.end(),
                                  [](const resume::Piece& piece) { return piece.kind == PieceKind::tab; });
    const std::size_t split = static_cast<std::size_t>(tab - header.pieces.begin());
    if (split == header.pieces.size()) {
        if (!header_left_part_) header_left_part_ = set_text(header, compose(header, 0, split, 0), geometry_.text_width(), 3, 0);
        return *header_left_part_;
    }
    // The right part, right-aligned at the margin, on the first line of the left one.
    const Text right_text = compose(header, split + 1, header.pieces.size(), page_number);
    auto found = header_right_parts_.find(right_text.text);
    if (found == header_right_parts_.end()) {
        SetParagraph right = set_text(header, right_text, geometry_.text_width(), 1, 0);
        found = header_right_parts_.emplace(right_text.text, std::move(right)).first;
    }
    const SetParagraph& right = found->second;
    if (!header_left_part_) {
        const double right_width = right.lines.empty() ? 0 : right.lines.front().right - right.lines.front().left;
        // Room for page numbers of a few more digits than this one.
        const double room = std::max(geometry_.text_width() / 4, geometry_.text_width() - right_width - 36);
        header_left_part_ = set_text(header, compose(header, 0, split, 0), room, 1, 0);
    }
    SetParagraph both = *header_left_part_;
    if (both.lines.empty() || right.lines.empty()) return both;
    SetLine& line = both.lines.front();
    const SetLine& number = right.lines.front();
    const double shift = geometry_.left + geometry_.text_width() - number.right;
    for (TextPiece piece : number.pieces) {
        piece.x += shift;
        line.pieces.push_back(piece);
    }
    line.text += ' ';
    line.text += number.text;
    line.right = number.right + shift;
    line.height = std::max(line.height, number.height);
    return both;
}

Typesetter::Text Typesetter::compose(const resume::Paragraph& paragraph, std::size_t first, std::size_t end,
                                     int page_number) const {
    Text text;
    text.base = first < end ? resume::effective_run(look_, paragraph, paragraph.pieces[first])
                            : resume::effective_style_run(look_, paragraph.style);
    PangoAttrList* list = text.attributes.get();
    for (std::size_t i = first; i < end; ++i) {
        const resume::Piece& piece = paragraph.pieces[i];
        const std::size_t start = text.text.size();
        switch (piece.kind) {
            case PieceKind::text:
                text.text += shown_text(piece.text);
                break;
            case PieceKind::tab:
                text.text += '\t';
                break;
            case PieceKind::page_number:
                text.text += std::to_string(page_number);
                break;
        }
        const std::size_t stop = text.text.size();
        if (piece.link) text.links.push_back({start, stop, resume::printable_text(*piece.link)});
        const resume::EffectiveRun run = resume::effective_run(look_, paragraph, piece);
        text.largest_size = std::max(text.largest_size, run.size);
        if (run.font != text.base.font) add_attribute(list, pango_attr_family_new(run.font.c_str()), start, stop);
        if (run.size != text.base.size) add_attribute(list, pango_attr_size_new(run.size * PANGO_SCALE / 2), start, stop);
        if (run.bold != text.base.bold)
            add_attribute(list, pango_attr_weight_new(run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), start, stop);
        if (run.underline != text.base.underline)
            add_attribute(list, pango_attr_underline_new(run.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE),
                          start, stop);
        if (run.colour != text.base.colour) add_colour(list, run.colour, start, stop);
    }
    const std::size_t all = text.text.size();
    // Text is read back out of the PDF: one character per glyph, no hyphens added at breaks.
    add_attribute(list, pango_attr_font_features_new("liga 0, clig 0, dlig 0, hlig 0"), 0, all);
    add_attribute(list, pango_attr_insert_hyphens_new(FALSE), 0, all);
    add_colour(list, text.base.colour, 0, all);
    if (text.base.underline) add_attribute(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, all);
    bound_items(list, text.text);
    return text;
}

// `max_lines` 0: as many as the text needs; otherwise the last one ends in an
// ellipsis when the text goes on. `x_offset`: the indent from the margin.
SetParagraph Typesetter::set_text(const resume::Paragraph& paragraph, const Text& text, double width, int max_lines,
                                  double x_offset) {
    const resume::EffectiveParagraph format = resume::effective_paragraph(look_, paragraph);
    PangoLayout* layout = pango_layout_new(context_.get());
    std::shared_ptr<PangoLayout> shared = share(layout);

    PangoFontDescription* font = font_description(text.base);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    pango_layout_set_width(layout, pango_units(std::max(width, 1.0)));
    // A word longer than the line is broken rather than run into the margin.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (max_lines > 0) {
        pango_layout_set_height(layout, -max_lines);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    if (format.alignment == resume::Alignment::center) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    PangoTabArray* tabs =
        format.right_tab
            ? pango_tab_array_new_with_positions(1, FALSE, PANGO_TAB_RIGHT, pango_units(std::max(width, 1.0)))
            : pango_tab_array_new_with_positions(1, FALSE, PANGO_TAB_LEFT, pango_units(default_tab_stop));
    pango_layout_set_tabs(layout, tabs);
    pango_tab_array_free(tabs);
    // No glyph of these fonts is wider than 1.1 em.
    const double em = std::max(text.largest_size, text.base.size) / 2.0;
    keep_words_whole(text.attributes.get(), text.text, static_cast<std::size_t>(std::max(width, 1.0) / (1.1 * em)));
    pango_layout_set_attributes(layout, text.attributes.get());
    pango_layout_set_text(layout, text.text.data(), static_cast<int>(text.text.size()));
    unknown_glyphs_ += pango_layout_get_unknown_glyphs_count(layout);

    SetParagraph set;
    const double nominal = line_height(text.base);
    const double multiple = format.line / 240.0;
    const double left = geometry_.left + x_offset;
    std::size_t next_link = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double ascent = points(pango_layout_iter_get_baseline(iter) - logical.y);
        const double natural = points(logical.height);

        SetLine made;
        made.height = std::max(natural, nominal) * multiple;
        // Extra leading is shared above and below the text, as a browser shares it.
        const double baseline = (made.height - natural) / 2 + ascent;
        const auto line_start = static_cast<std::size_t>(line->start_index);
        const auto line_end = line_start + static_cast<std::size_t>(line->length);
        const std::string_view shown = std::string_view(text.text).substr(line_start, line_end - line_start);
        made.text = std::string(shown);
        made.left = left + points(logical.x);
        made.right = made.left;
        const std::size_t shown_length = shown.find_last_not_of(" \t\n") + 1;  // 0 when all blank
        if (shown_length > 0) {
            const auto [from, to] = x_extent(line, line->start_index, line->start_index + static_cast<int>(shown_length));
            made.left = left + from;
            made.right = left + to;
        }
        made.pieces.push_back(TextPiece{shared, line, left + points(logical.x), baseline});

        // Links come in text order, as lines do: each is looked at on the lines it reaches.
        while (next_link < text.links.size() && text.links[next_link].end <= line_start) ++next_link;
        for (std::size_t i = next_link; i < text.links.size() && text.links[i].start < line_end; ++i) {
            const Text::Link& link = text.links[i];
            const std::size_t start = std::max(link.start, line_start);
            const std::size_t end = std::min(link.end, line_end);
            if (start >= end) continue;
            const auto [from, to] = x_extent(line, static_cast<int>(start), static_cast<int>(end));
            made.links.push_back(LinkArea{link.target, left + from, 0, to - from, made.height});
        }
        set.lines.push_back(std::move(made));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return set;
}

// The font's own line height (ascent, descent and line gap): what single
// spacing means in the .docx, and a little more than Pango's tight lines.
double Typesetter::line_height(const resume::EffectiveRun& run) {
    const auto key = std::make_tuple(run.font, run.bold, run.size);
    if (const auto found = line_heights_.find(key); found != line_heights_.end()) return found->second;
    PangoFontDescription* font = font_description(run);
    PangoFontMetrics* metrics = pango_context_get_metrics(context_.get(), font, nullptr);
    const double height = points(pango_font_metrics_get_height(metrics));
    pango_font_metrics_unref(metrics);
    pango_font_description_free(font);
    line_heights_.emplace(key, height);
    return height;
}

// The bullet of "List Bullet", where its glyph would stand in the paragraph's
// font; x from where the glyph starts, y from the baseline.
Dot Typesetter::bullet(const resume::EffectiveRun& run) {
    if (bullet_) return *bullet_;
    PangoLayout* layout = pango_layout_new(context_.get());
    PangoFontDescription* font = font_description(run);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, look_.bullet.glyph.c_str(), -1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double baseline = points(pango_layout_get_baseline(layout));
    g_object_unref(layout);
    bullet_ = Dot{points(ink.x + ink.width / 2), points(ink.y + ink.height / 2) - baseline,
                  points(std::min(ink.width, ink.height)) / 2};
    return *bullet_;
}

}  // namespace quillory::render
