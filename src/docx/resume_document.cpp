/*
 * Turns a résumé outline into a Document. ResumeWriter sets the title and author, fills the page
 * header when the look yields one, then adds one body paragraph per designed paragraph. Each
 * paragraph's pieces become plain runs, hyperlinks, tab runs or a PAGE field, and the paragraph
 * formatting is then written over the style chosen when the paragraph was added. compose_resume
 * builds a fresh Document in the same look and paper and packages it.
 */
#include "docx/resume_document.h"

#include "docx/contact_tokens.h"
#include "resume/paragraphs.h"

namespace quillory::docx {

namespace {

using ooxml::Paragraph;

class ResumeWriter {
public:
    ResumeWriter(ooxml::Document& document, const resume::Look& look, resume::Paper paper)
        : document_(document), look_(look), text_width_(resume::text_width(look, paper)) {}

    void write(const resume::ResumeOutline& outline) {
        document_.set_properties(resume::document_title(outline), outline.applicant_name);
        if (const auto header = resume::header_paragraph(look_, outline)) write_header(*header);
        ooxml::StoryPart& body = document_.body();
        for (const resume::Paragraph& paragraph : resume::design_paragraphs(look_, outline)) {
            Paragraph written = body.add_paragraph({}, style_id(paragraph.style));
            write_paragraph(written, paragraph);
        }
    }

private:
    // Maps résumé style names to style ids; normal gives an empty id, which add_paragraph takes as
    // the default paragraph style.
    static std::string_view style_id(resume::StyleName style) {
        switch (style) {
            case resume::StyleName::heading:
                return ooxml::heading1_style_id;
            case resume::StyleName::list_bullet:
                return ooxml::list_bullet_style_id;
            case resume::StyleName::normal:
                break;
        }
        return {};
    }

    void write_header(const resume::Paragraph& header) {
        // For after_first_page, the first-page header is created first and left with its single
        // empty paragraph, so page one shows no header and the content written below appears from
        // page two on.
        if (look_.header.placement == resume::HeaderPlacement::after_first_page) document_.first_page_header();
        Paragraph paragraph = document_.default_header().paragraph(0);
        // Keeps only the paragraph's w:pPr, so the paragraph starts empty whichever call created
        // the header.
        paragraph.clear_content();
        write_paragraph(paragraph, header);
    }

    // Runs first, then the paragraph's properties over its style.
    void write_paragraph(Paragraph& paragraph, const resume::Paragraph& look) {
        for (const resume::Piece& piece : look.pieces) write_piece(paragraph, piece);
        ooxml::ParagraphProperties properties = ooxml::paragraph_properties(look.format, text_width_);
        // Whatever style id paragraph_properties returns is replaced by the one set by
        // add_paragraph. The w:pPr is rewritten only when something differs, so a paragraph whose
        // format adds nothing keeps its properties element untouched.
        properties.style_id = paragraph.properties().style_id;
        if (!(properties == paragraph.properties())) paragraph.set_properties(properties);
    }

    void write_piece(Paragraph& paragraph, const resume::Piece& piece) {
        const ooxml::RunProperties run = ooxml::run_properties(piece.run);
        switch (piece.kind) {
            case resume::PieceKind::text:
                if (piece.link)
                    add_hyperlink(paragraph, *piece.link, piece.text, run);
                else
                    paragraph.add_run(piece.text).set_properties(run);
                break;
            case resume::PieceKind::tab:
                paragraph.add_run("\t").set_properties(run);
                break;
            case resume::PieceKind::page_number:
                // Shown from the second page on, where a reader has not yet counted.
                paragraph.add_field(" PAGE ", "2", run);
                break;
        }
    }

    ooxml::Document& document_;
    const resume::Look& look_;
    int text_width_;
};

}  // namespace

void write_resume(ooxml::Document& document, const resume::ResumeOutline& outline, const resume::Look& look,
                  resume::Paper paper) {
    ResumeWriter(document, look, paper).write(outline);
}

base::Result<std::string> compose_resume(const resume::ResumeOutline& outline, const resume::Look& look,
                                         resume::Paper paper) {
    ooxml::Document document(look, paper);
    write_resume(document, outline, look, paper);
    // No moment is passed, so the document properties are dated at the time of packaging.
    return document.package();
}

base::Result<std::string> compose_resume(const resume::SelectedSections& sections,
                                         const resume::DocumentChoice& choice) {
    return compose_resume(resume::outline_resume(sections), resume::look_of(choice.design), choice.paper);
}

}  // namespace quillory::docx
