#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <pango/pangocairo.h>

#include "render/page_geometry.h"
#include "render/pages.h"
#include "resume/paragraphs.h"

// Sets one paragraph at a time with Pango, in points (the context runs at 72
// dots per inch, unhinted, so the same lines come out for the PDF and for any
// screen scale), in the formats resume::effective_paragraph and
// resume::effective_run give. Internal to the renderer: it includes GLib.
namespace quillory::render {

// A paragraph's line, measured from its own top.
struct SetLine {
    double height = 0;
    double left = 0;
    double right = 0;
    std::string text;
    std::vector<TextPiece> pieces;  // baselines from the line's top
    std::optional<Dot> bullet;      // y from the line's top
    std::vector<LinkArea> links;    // y from the line's top
    std::optional<RuleLine> rule;   // y from the line's top
    int unknown_glyphs = 0;         // drawn as boxes: no font has them
};

struct SetParagraph {
    std::vector<SetLine> lines;
};

class Typesetter {
public:
    // Sets text in `fonts` (see font_map_for) on pages of `geometry`.
    Typesetter(const resume::Look& look, const PageGeometry& geometry, PangoFontMap* fonts);
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    // Laid out once per distinct paragraph: a paragraph met again (the same
    // kind, formats and text) is the one set before.
    std::shared_ptr<const SetParagraph> set(const resume::Paragraph& paragraph);

    // The page header, its left part at most three lines (one when a right
    // part follows a tab) and cut short with an ellipsis beyond, so that a
    // name of any length leaves the body its page. The right part (the page
    // number) is set once per distinct text.
    SetParagraph set_header(const resume::Paragraph& header, int page_number);

    // Unknown glyphs in the lines set so far, each distinct paragraph once.
    int unknown_glyphs() const { return unknown_glyphs_; }

private:
    struct Text;

    std::shared_ptr<const SetParagraph> set_paragraph(const resume::Paragraph& paragraph);
    SetParagraph set_text(const resume::Paragraph& paragraph, const Text& text, double width, int max_lines,
                          double x_offset);
    void set_part(const resume::EffectiveParagraph& format, const Text& text, std::size_t start, std::size_t end,
                  double width, int max_lines, double x_offset, std::vector<SetLine>& lines,
                  std::vector<std::size_t>& line_starts);
    Text compose(const resume::Paragraph& paragraph, std::size_t first, std::size_t end, int page_number) const;
    double line_height(const resume::EffectiveRun& run);
    Dot bullet(const resume::EffectiveRun& run);

    const resume::Look& look_;
    PageGeometry geometry_;
    std::unique_ptr<PangoContext, void (*)(gpointer)> context_;
    std::map<std::tuple<std::string, bool, int>, double> line_heights_;  // (font, bold, size)
    std::map<std::string, std::shared_ptr<const SetParagraph>> set_before_;
    std::map<std::string, SetParagraph> header_right_parts_;
    std::optional<SetParagraph> header_left_part_;
    std::optional<Dot> bullet_;
    int unknown_glyphs_ = 0;
};

}  // namespace quillory::render
