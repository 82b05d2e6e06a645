#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/resume_outline.h"
#include "generator/selected_section.h"

// Pango's type, named here so that code which includes this header (Qt code
// among it) does not pull in GLib.
typedef struct _PangoLayout PangoLayout;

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
// baseline) on the page.
struct TextPiece {
    std::shared_ptr<PangoLayout> layout;
    int line = 0;
    double x = 0;
    double baseline = 0;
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
    generator::BlockKind kind = generator::BlockKind::plain;  // of the paragraph it belongs to
    bool first_of_paragraph = false;
    double top = 0;
    double height = 0;
    double left = 0;   // where the text starts and ends, its trailing spaces left out
    double right = 0;
    std::string text;  // without the bullet
    std::vector<TextPiece> pieces;
    std::optional<Dot> bullet;  // on the first line of a bulleted paragraph
    std::vector<LinkArea> links;
};

struct Page {
    std::vector<PageLine> lines;  // the page header's lines first, then the body's in order
};

struct Pages {
    std::vector<Page> pages;  // at least one, blank for an empty résumé
    std::string title;        // "{name} - Resume", or "Resume" without a name
    std::string author;       // the applicant's name
    // Characters that no installed font could show: drawn as boxes.
    int unknown_glyphs = 0;
};

// Lays the résumé out once, paragraph by paragraph (wrapping, indents, tabs
// and font fallback by Pango), and places the lines on pages: a heading stays
// on the page of the line after it, and no line is split across pages.
Pages lay_out_pages(const generator::ResumeOutline& outline);
Pages lay_out_pages(const generator::SelectedSections& sections);

}  // namespace quillory::render
