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

constexpr std::string_view word_joiner = "\xE2\x81\xA0";  // U+2060: no line break here, shows nothing

// Characters after which Unicode's line breaking rules allow a break inside
// a word: hyphens and dashes, slashes, closing brackets, "+", "%", "!", "?", "|".
bool opens_break_inside_word(std::string_view character) {
    if (character.size() == 1) return std::string_view("-/+?!)]}%|\\").find(character.front()) != std::string_view::npos;
    // U+2010 to U+2014: hyphen, non-breaking hyphen, figure dash, en dash, em dash.
    return character.size() == 3 && character[0] == '\xE2' && character[1] == '\x80' &&
           static_cast<unsigned char>(character[2]) >= 0x90 && static_cast<unsigned char>(character[2]) <= 0x94;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What the document shows of a stored text: what printable_text keeps, with
// each carriage return breaking the line like a line feed, as each becomes a
// w:br in the .docx. Lines break at spaces only, where a word fits on a line:
// text read back out of a PDF takes a line end for a space, and a hyphen
// ending a line for a word split in two, so "C++" broken after its first "+"
// would read "C+ +", and "data-driven" broken after the hyphen "datadriven".
// A word joiner after each character that would allow a break keeps the
// word together; a word longer than a line is still broken where it must be.
std::string shown_text(std::string_view stored) {
    std::string safe;
    if (!resume::is_printable(stored)) {
        safe = resume::printable_text(stored);
        stored = safe;
    }
    std::string shown;
    shown.reserve(stored.size());
    std::size_t at = 0;
    while (at < stored.size()) {
        std::size_t length = 1;
        while (at + length < stored.size() && (static_cast<unsigned char>(stored[at + length]) & 0xC0) == 0x80) ++length;
        const std::string_view character = stored.substr(at, length);
        at += length;
        if (character == "\r") {
            shown += '\n';
            continue;
        }
        shown += character;
        if (at < stored.size() && !is_space(stored[at]) && opens_break_inside_word(character)) shown += word_joiner;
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
            const std::size_t space = text.substr(end, longest_item / 4).find(' ');
            if (space != std::string_view::npos) {
                end += space + 1;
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

// Where byte `index` of the text (a boundary within or at the end of the
// line) is, from the line's own start, summed run by run: Pango's own
// lookup counts characters from the start of the whole text each time,
// which a paragraph of thousands of links cannot afford.
double x_at(PangoLayoutLine* line, const char* text, int index) {
    int x = 0;
    for (GSList* runs = line->runs; runs; runs = runs->next) {
        auto* run = static_cast<PangoGlyphItem*>(runs->data);
        const PangoItem* item = run->item;
        if (index >= item->offset && index < item->offset + item->length) {
            int within = 0;
            pango_glyph_string_index_to_x(run->glyphs, const_cast<char*>(text + item->offset), item->length,
                                          const_cast<PangoAnalysis*>(&item->analysis), index - item->offset, FALSE,
                                          &within);
            return points(x + within);
        }
        x += pango_glyph_string_get_width(run->glyphs);
    }
    return points(x);
}

// Left and right edge, from the line's start, of the bytes [start, end) of a line.
std::pair<double, double> x_extent(PangoLayoutLine* line, const char* text, int start, int end) {
    const double from = x_at(line, text, start);
    const double to = x_at(line, text, end);
    return {std::min(from, to), std::max(from, to)};
}

// Glyphs no font had for their characters, drawn as boxes.
int unknown_glyphs_in(PangoLayoutLine* line) {
    int unknown = 0;
    for (GSList* runs = line->runs; runs; runs = runs->next) {
        const PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(runs->data)->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; ++i)
            if (glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) ++unknown;
    }
    return unknown;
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
    // A stretch set in another format than the base one.
    struct Styled {
        std::size_t start = 0;
        std::size_t end = 0;
        resume::EffectiveRun run;
    };
    std::string text;
    std::vector<Link> links;
    std::vector<Styled> styled;
    resume::EffectiveRun base;  // the first run's format, the layout's own

    // Pango's attributes for the bytes [start, end), as offsets from `start`.
    PangoAttrList* attributes(std::size_t start, std::size_t end) const;
};

PangoAttrList* Typesetter::Text::attributes(std::size_t start, std::size_t end) const {
    PangoAttrList* list = pango_attr_list_new();
    const auto styled_from = std::lower_bound(styled.begin(), styled.end(), start,
                                              [](const Styled& stretch, std::size_t at) { return stretch.end <= at; });
    for (auto stretch = styled_from; stretch != styled.end() && stretch->start < end; ++stretch) {
        const std::size_t from = std::max(stretch->start, start) - start;
        const std::size_t to = std::min(stretch->end, end) - start;
        const resume::EffectiveRun& run = stretch->run;
        if (run.font != base.font) add_attribute(list, pango_attr_family_new(run.font.c_str()), from, to);
        if (run.size != base.size) add_attribute(list, pango_attr_size_new(run.size * PANGO_SCALE / 2), from, to);
        if (run.bold != base.bold)
            add_attribute(list, pango_attr_weight_new(run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), from, to);
        if (run.underline != base.underline)
            add_attribute(list, pango_attr_underline_new(run.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE),
                          from, to);
        if (run.colour != base.colour) add_colour(list, run.colour, from, to);
    }
    const std::size_t all = end - start;
    // Text is read back out of the PDF: one character per glyph, no hyphens added at breaks.
    add_attribute(list, pango_attr_font_features_new("liga 0, clig 0, dlig 0, hlig 0"), 0, all);
    add_attribute(list, pango_attr_insert_hyphens_new(FALSE), 0, all);
    add_colour(list, base.colour, 0, all);
    if (base.underline) add_attribute(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, all);
    bound_items(list, std::string_view(text).substr(start, all));
    return list;
}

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
    for (const SetLine& line : set->lines) unknown_glyphs_ += line.unknown_glyphs;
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
        if (!header_left_part_) {
            header_left_part_ = set_text(header, compose(header, 0, split, 0), geometry_.text_width(), 3, 0);
            for (const SetLine& line : header_left_part_->lines) unknown_glyphs_ += line.unknown_glyphs;
        }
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
        for (const SetLine& line : header_left_part_->lines) unknown_glyphs_ += line.unknown_glyphs;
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
        if (run != text.base && stop > start) text.styled.push_back({start, stop, run});
    }
    return text;
}

// Breaking a paragraph into lines costs Pango time that grows with the number
// of its attributes times the number of its lines, so a paragraph with more
// text or more differently set stretches than these is set a part at a time:
// each part's lines are kept but its last two, and the next part starts where
// those began. Lines only depend on where they start, so they come out as if
// set in one go.
constexpr std::size_t part_bytes = 16384;
constexpr std::size_t part_stretches = 256;

// `max_lines` 0: as many as the text needs; otherwise the last one ends in an
// ellipsis when the text goes on (the text is then set in one go).
// `x_offset`: the indent from the margin.
SetParagraph Typesetter::set_text(const resume::Paragraph& paragraph, const Text& text, double width, int max_lines,
                                  double x_offset) {
    const resume::EffectiveParagraph format = resume::effective_paragraph(look_, paragraph);
    SetParagraph set;
    std::size_t start = 0;
    do {
        std::size_t end = text.text.size();
        if (max_lines == 0) {
            end = std::min(end, start + part_bytes);
            const auto first_styled = std::lower_bound(
                text.styled.begin(), text.styled.end(), start,
                [](const Text::Styled& stretch, std::size_t at) { return stretch.end <= at; });
            if (static_cast<std::size_t>(text.styled.end() - first_styled) > part_stretches)
                end = std::min(end, std::max(start + 1, first_styled[part_stretches].start));
            while (end < text.text.size() && (static_cast<unsigned char>(text.text[end]) & 0xC0) == 0x80) ++end;
        }
        std::vector<SetLine> lines;
        std::vector<std::size_t> line_starts;
        set_part(format, text, start, end, width, max_lines, x_offset, lines, line_starts);
        std::size_t keep = lines.size();
        if (end < text.text.size()) {
            // Not the end of the text: the last two lines may yet change.
            if (keep > 2 && line_starts[keep - 2] > start) {
                keep -= 2;
                end = line_starts[keep];
            } else if (keep > 1 && line_starts[keep - 1] > start) {
                keep -= 1;
                end = line_starts[keep];
            }
        }
        for (std::size_t i = 0; i < keep; ++i) set.lines.push_back(std::move(lines[i]));
        start = end;
    } while (start < text.text.size());
    return set;
}

void Typesetter::set_part(const resume::EffectiveParagraph& format, const Text& text, std::size_t start,
                          std::size_t end, double width, int max_lines, double x_offset, std::vector<SetLine>& lines,
                          std::vector<std::size_t>& line_starts) {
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
    PangoAttrList* attributes = text.attributes(start, end);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    const std::string_view part = std::string_view(text.text).substr(start, end - start);
    pango_layout_set_text(layout, part.data(), static_cast<int>(part.size()));

    const double nominal = line_height(text.base);
    const double multiple = format.line / 240.0;
    const double left = geometry_.left + x_offset;
    auto next_link = std::lower_bound(text.links.begin(), text.links.end(), start,
                                      [](const Text::Link& link, std::size_t at) { return link.end <= at; });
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
        const std::string_view shown = part.substr(line_start, line_end - line_start);
        made.text = stored_text(shown);
        const double line_left = left + points(logical.x);
        made.left = line_left;
        made.right = made.left;
        const std::size_t shown_length = shown.find_last_not_of(" \t\n") + 1;  // 0 when all blank
        if (shown_length > 0) {
            const auto [from, to] =
                x_extent(line, part.data(), line->start_index, line->start_index + static_cast<int>(shown_length));
            made.left = line_left + from;
            made.right = line_left + to;
        }
        made.pieces.push_back(TextPiece{shared, line, line_left, baseline});
        made.unknown_glyphs = unknown_glyphs_in(line);

        // Links come in text order, as lines do: each is looked at on the lines it reaches.
        const std::size_t text_start = start + line_start;
        const std::size_t text_end = start + line_end;
        while (next_link != text.links.end() && next_link->end <= text_start) ++next_link;
        for (auto link = next_link; link != text.links.end() && link->start < text_end; ++link) {
            const std::size_t from_byte = std::max(link->start, text_start) - start;
            const std::size_t to_byte = std::min(link->end, text_end) - start;
            if (from_byte >= to_byte) continue;
            const auto [from, to] =
                x_extent(line, part.data(), static_cast<int>(from_byte), static_cast<int>(to_byte));
            made.links.push_back(LinkArea{link->target, line_left + from, 0, to - from, made.height});
        }
        lines.push_back(std::move(made));
        line_starts.push_back(text_start);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

// The font's own line height (ascent, descent and line gap): what single
// spacing means in the .docx, and a little more than Pango's tight lines.
double Typesetter::line_height(const resume::EffectiveRun& run) {
    const auto key = std::make_tuple(run.font, run.bold, run.size);
    if (const auto found = line_heights_.find(key); found != line_heights_.end()) return found->second;
    PangoFontDescription* font = font_description(run);
    // From the font's own extents: Pango's metrics would lay out a sample text as well.
    PangoFont* loaded = pango_context_load_font(context_.get(), font);
    double height = 0;
    if (loaded) {
        hb_font_extents_t extents{};
        hb_font_get_h_extents(pango_font_get_hb_font(loaded), &extents);
        height = points(extents.ascender - extents.descender + extents.line_gap);
        g_object_unref(loaded);
    }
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
