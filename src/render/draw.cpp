#include "render/draw.h"

#include <charconv>
#include <numbers>
#include <pango/pangocairo.h>
#include <string>

namespace quillory::render {

namespace {

// Numbers in the C locale's form whatever the program's locale is: cairo
// reads the attribute text back.
std::string number(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
    return std::string(buffer, end);
}

// A link tag's attributes; the target is quoted for cairo's attribute parser.
std::string link_attributes(const LinkArea& link) {
    std::string quoted;
    for (const char c : link.target) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return "rect=[" + number(link.x) + " " + number(link.y) + " " + number(link.width) + " " + number(link.height) +
           "] uri='" + quoted + "'";
}

}  // namespace

void draw_page(cairo_t* cairo, const Page& page, bool links) {
    for (const PageLine& line : page.lines) {
        if (line.bullet) {
            cairo_set_source_rgb(cairo, 0, 0, 0);
            cairo_new_path(cairo);
            cairo_arc(cairo, line.bullet->x, line.bullet->y, line.bullet->radius, 0, 2 * std::numbers::pi);
            cairo_fill(cairo);
        }
        for (const TextPiece& piece : line.pieces) {
            // Text without a colour of its own is black.
            cairo_set_source_rgb(cairo, 0, 0, 0);
            cairo_move_to(cairo, piece.x, piece.baseline);
            pango_cairo_show_layout_line(cairo, piece.line);
        }
        if (line.rule) {
            const RuleLine& rule = *line.rule;
            cairo_set_source_rgb(cairo, rule.colour.red / 255.0, rule.colour.green / 255.0, rule.colour.blue / 255.0);
            cairo_set_line_width(cairo, rule.width);
            cairo_new_path(cairo);
            cairo_move_to(cairo, rule.x, rule.y);
            cairo_line_to(cairo, rule.x_end, rule.y);
            cairo_stroke(cairo);
        }
        if (!links) continue;
        for (const LinkArea& link : line.links) {
            const std::string attributes = link_attributes(link);
            cairo_tag_begin(cairo, CAIRO_TAG_LINK, attributes.c_str());
            cairo_tag_end(cairo, CAIRO_TAG_LINK);
        }
    }
}

}  // namespace quillory::render
