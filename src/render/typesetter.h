#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <pango/pangocairo.h>

#include "generator/resume_outline.h"
#include "render/pages.h"

// Sets one paragraph at a time with Pango, in points (the context runs at 72
// dots per inch, unhinted, so the same lines come out for the PDF and for any
// screen scale). Internal to the renderer: it includes GLib.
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
};

struct SetParagraph {
    generator::BlockKind kind = generator::BlockKind::plain;
    std::vector<SetLine> lines;
    double space_after = 0;
    bool keep_with_next = false;
};

class Typesetter {
public:
    Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    SetParagraph set(const generator::Block& block);
    // The page header: "{name} - Resume", centred.
    SetParagraph set_header(const std::string& name);

    int unknown_glyphs() const { return unknown_glyphs_; }

private:
    struct Look;
    struct Text;

    SetParagraph set_text(const Look& look, const Text& text);
    double line_height(const Look& look);
    Dot bullet();

    std::unique_ptr<PangoContext, void (*)(gpointer)> context_;
    std::map<std::tuple<bool, bool, int>, double> line_heights_;  // (heading font, bold, size)
    std::optional<Dot> bullet_;
    int unknown_glyphs_ = 0;
};

}  // namespace quillory::render
