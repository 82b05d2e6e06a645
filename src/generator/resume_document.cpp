/*
 * Turns the résumé outline into a Word document. compose_resume builds a fresh ooxml::Document,
 * write_resume fills it through ResumeWriter, and the package bytes are returned. ResumeWriter
 * first changes the Normal style, then writes the page header when there is an applicant name,
 * then maps each outline Block to body paragraphs by its kind, giving most of them single spacing.
 */
#include "generator/resume_document.h"

#include "generator/contact_tokens.h"
#include "generator/resume_outline.h"

namespace quillory::generator {

namespace {

using ooxml::Paragraph;

// Block sizes are in points, and this turns them into the half-point count the run needs:
// points(11) gives 22, points(14) gives 28.
constexpr int points(int value) { return value * 2; }  // w:sz counts half-points
constexpr int education_detail_indent = 720;           // 36 pt
constexpr int bullet_indent = 360;                     // 18 pt

// `size` is already in half-points. Only bold and size are set; every other run property keeps its
// default.
ooxml::RunProperties bold_run(int size) {
    ooxml::RunProperties look;
    look.bold = true;
    look.size = size;
    return look;
}

class ResumeWriter {
public:
    // body_ is bound once to the document's body, so the writer must not outlive the document it
    // was given.
    explicit ResumeWriter(ooxml::Document& document) : document_(document), body_(document.body()) {}

    void write(const ResumeOutline& outline) {
        set_base_style();
        if (!outline.applicant_name.empty()) write_page_header(outline.applicant_name);
        for (const Block& block : outline.blocks) write_block(block);
    }

private:
    // Our blank document always holds "Normal"; the test only keeps a changed
    // blank document from failing here.
    void set_base_style() {
        if (ooxml::Style* normal = document_.style_by_name("Normal")) {
            normal->run.font = "Arial";
            normal->run.size = points(11);
        }
    }

    // Reuses the header's first paragraph and clears its content before writing. A name N becomes
    // "N - Resume", bold at 14 pt (28 half-points), blue, underlined and centred.
    void write_page_header(const std::string& name) {
        ooxml::StoryPart& header = document_.default_header();
        Paragraph paragraph = header.paragraph(0);
        paragraph.clear_content();
        ooxml::RunProperties look = bold_run(points(14));
        look.color = "0000FF";
        look.underline = ooxml::Underline::single;
        paragraph.add_run(name + " - Resume").set_properties(look);
        paragraph.set_alignment(ooxml::Alignment::center);
    }

    void write_block(const Block& block) {
        switch (block.kind) {
            case BlockKind::name: {
                Paragraph name = body_.add_paragraph();
                // The name's size comes from the block, so an outline value of 16 is written as 32
                // half-points.
                name.add_run(block_text(block)).set_properties(bold_run(points(block.size)));
                name.set_alignment(ooxml::Alignment::center);
                set_single_spacing(name);
                break;
            }
            case BlockKind::contact_line:
                write_contact_line(block);
                break;
            case BlockKind::closing:
                body_.add_paragraph();  // closes the block; keeps the blank document's spacing
                break;
            case BlockKind::heading:
                write_heading(block);
                break;
            case BlockKind::plain:
                // An empty style id and an indent of 0 leave the paragraph in the default style
                // with no added indent.
                write_paragraph(block_text(block), {}, 0);
                break;
            case BlockKind::item_line: {
                Paragraph line = body_.add_paragraph();
                line.add_run(block_text(block)).set_properties(bold_run(points(block.size)));
                set_single_spacing(line);
                break;
            }
            case BlockKind::bullet:
                // The List Bullet style supplies the bullet through its numbering definition. The
                // 360 indent is added on top of that.
                write_paragraph(block_text(block), ooxml::list_bullet_style_id, bullet_indent);
                break;
            case BlockKind::education_detail:
                write_paragraph(block_text(block), {}, education_detail_indent);
                break;
        }
    }

    void write_contact_line(const Block& block) {
        Paragraph line = body_.add_paragraph();
        // Spans are written in order, so separators stay between tokens. A span with a link target
        // becomes a hyperlink; the rest become plain runs.
        for (const Span& span : block.spans) {
            if (span.link)
                add_hyperlink(line, *span.link, span.text);
            else
                line.add_run(span.text);
        }
        set_single_spacing(line);
    }

    void write_heading(const Block& block) {
        Paragraph heading = body_.add_paragraph(block_text(block), ooxml::heading1_style_id);
        // Each run's current properties are read first, so the fields the style or run already set
        // are kept. Only size, bold and single underline are overwritten, using the block's size.
        for (ooxml::Run run : heading.runs()) {
            ooxml::RunProperties values = run.properties();
            values.size = points(block.size);
            values.bold = true;
            values.underline = ooxml::Underline::single;
            run.set_properties(values);
        }
        set_single_spacing(heading);
    }

    // left_indent in twentieths of a point; 0 for none.
    void write_paragraph(const std::string& text, std::string_view style_id, int left_indent) {
        Paragraph paragraph = body_.add_paragraph(text, style_id);
        // Only a positive indent is set. An indent of 0 leaves whatever indent the style gives.
        if (left_indent > 0) paragraph.set_left_indent(left_indent);
        set_single_spacing(paragraph);
    }

    ooxml::Document& document_;
    ooxml::StoryPart& body_;
};

}  // namespace

// With the automatic line rule, `line` counts 240ths of a line, so 240 is exactly one line.
// Zeroing `before` and `after` overrides any spacing the style would add.
void set_single_spacing(Paragraph& paragraph) {
    ooxml::Spacing single;
    single.before = 0;
    single.after = 0;
    single.line = 240;
    single.line_rule = ooxml::LineRule::automatic;
    paragraph.set_spacing(single);
}

void write_resume(ooxml::Document& document, const SelectedSections& sections) {
    ResumeWriter(document).write(outline_resume(sections));
}

// The document starts as the blank document. If the package cannot be assembled, the failure
// reaches the caller as the Result.
data::Result<std::string> compose_resume(const SelectedSections& sections) {
    ooxml::Document document;
    write_resume(document, sections);
    return document.package();
}

}  // namespace quillory::generator
