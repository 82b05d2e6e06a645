#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/page_geometry.h"
#include "resume/look.h"
#include "resume/outline.h"
#include "resume/selected_section.h"

// Pango's types, named here so that code which includes this header (Qt code
// among it) does not pull in GLib.
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;

namespace quillory::render {

// A link's clickable area on its page, in points from the page's top left.
struct LinkArea {
    std::string target;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// One line of a laid-out paragraph, drawn with its baseline starting at (x,
// baseline) on the page. The line belongs to the layout, which it keeps alive.
struct TextPiece {
    std::shared_ptr<PangoLayout> layout;
    PangoLayoutLine* line = nullptr;
    double x = 0;
    double baseline = 0;
};

// A rule under a paragraph (under a heading, in some designs), from x to
// x_end at height y, `width` points thick.
struct RuleLine {
    double x = 0;
    double x_end = 0;
    double y = 0;
    double width = 0;
    resume::Colour colour;
};

// A filled circle: the bullet of a bulleted paragraph. Drawn as a shape, not a
// character, so that the text read out of a PDF is the paragraph's own, and
// no reader takes a column of bullets for a column of text.
struct Dot {
    double x = 0;
    double y = 0;
    double radius = 0;
};

// One line of text as placed on a page.
struct PageLine {
    bool in_header = false;
    resume::BlockKind kind = resume::BlockKind::plain;  // of the paragraph it belongs to
    bool first_of_paragraph = false;
    double top = 0;
    double height = 0;
    double left = 0;   // where the text starts and ends, its trailing spaces left out
    double right = 0;
    std::string text;  // without the bullet
    std::vector<TextPiece> pieces;
    std::optional<Dot> bullet;  // on the first line of a bulleted paragraph
    std::vector<LinkArea> links;
    std::optional<RuleLine> rule;  // under the last line of a paragraph that has one
};

struct Page {
    std::vector<PageLine> lines;  // the page header's lines first, then the body's in order
};

struct Pages {
    std::vector<Page> pages;  // at least one, blank for an empty résumé
    PageGeometry geometry;    // the paper and the margins
    std::string title;        // "{name} - Resume", or "Resume" without a name
    std::string author;       // the applicant's name
    // Characters that no installed font could show: drawn as boxes.
    int unknown_glyphs = 0;
};

// Lays the résumé out in `look` on `paper`, each distinct paragraph once
// (wrapping, indents, tabs and font fallback by Pango), and places the lines
// on pages: a paragraph's lines stay together, a heading or an entry's first
// line stays on the page of the line after it, and only a paragraph taller
// than a page is split, between its lines. A word longer than a line is
// broken, and the page header is cut short, so that every line is on a page.
Pages lay_out_pages(const resume::ResumeOutline& outline, const resume::Look& look, resume::Paper paper);
Pages lay_out_pages(const resume::SelectedSections& sections, const resume::DocumentChoice& choice = {});

}  // namespace quillory::render
