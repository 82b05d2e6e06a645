// The designs: their names, where the choice is kept, and the typographic
// rules the look tables of Modern and Compact follow.
#include "resume/look.h"

#include <gtest/gtest.h>

#include "data/section.h"
#include "json/reader.h"
#include "json/writer.h"
#include "resume/document_choice.h"
#include "resume/paragraphs.h"

namespace quillory::resume {
namespace {

// Lookups ignore case but nothing else: the loop below shows that a leading space, a longer word
// or another paper's name each give nullopt. Page sizes are in twentieths of a point, so Letter's
// 12240 by 15840 is 12240 / 1440 = 8.5 by 15840 / 1440 = 11 inches.
TEST(Look, DesignsAndPapersAreNamedAndFoundByNameInAnyCase) {
    EXPECT_EQ(design_name(Design::classic), "Classic");
    EXPECT_EQ(design_name(Design::modern), "Modern");
    EXPECT_EQ(design_name(Design::compact), "Compact");
    EXPECT_EQ(paper_name(Paper::letter), "Letter");
    EXPECT_EQ(paper_name(Paper::a4), "A4");
    EXPECT_EQ(design_from_name("modern"), Design::modern);
    EXPECT_EQ(design_from_name("COMPACT"), Design::compact);
    EXPECT_EQ(paper_from_name("a4"), Paper::a4);
    EXPECT_EQ(paper_from_name("letter"), Paper::letter);
    for (const char* unknown : {"", "Modernist", " Modern", "A5", "legal"}) {
        EXPECT_EQ(design_from_name(unknown), std::nullopt) << unknown;
        EXPECT_EQ(paper_from_name(unknown), std::nullopt) << unknown;
    }
    EXPECT_EQ(page_size(Paper::letter), (PageSize{12240, 15840}));
    EXPECT_EQ(page_size(Paper::a4), (PageSize{11906, 16838}));
}

// Parses the JSON text as a résumé document. A parse failure is recorded with the parser's message
// but does not stop the test, which then goes on with an empty document.
data::MasterResume document(const char* json) {
    auto resume = data::parse_master_resume(json);
    EXPECT_TRUE(resume) << resume.error();
    return resume ? *resume : data::MasterResume{};
}

// An empty DocumentChoice is expected wherever nothing usable is given. A known design with no
// paper, as in the compact case, still gets Letter, so each field falls back on its own. A wrong
// type, an unknown name or a choice made only in the second record counts as nothing.
TEST(DocumentChoice, IsReadFromTheFirstRecordOnlyWithClassicAndLetterWhereItSaysNothingUsable) {
    struct Case {
        const char* document;
        DocumentChoice expected;
    };
    const Case cases[] = {
        {R"([])", {}},
        {R"([{"title": "A", "content": []}])", {}},
        {R"([{"title": "A", "content": [], "document_design": "Modern", "paper_size": "A4"}])",
         {Design::modern, Paper::a4}},
        {R"([{"title": "A", "content": [], "document_design": "compact"}])", {Design::compact, Paper::letter}},
        {R"([{"title": "A", "content": [], "document_design": "Fancy", "paper_size": "Legal"}])", {}},
        {R"([{"title": "A", "content": [], "document_design": 2, "paper_size": null}])", {}},
        {R"([{"title": "A", "content": []}, {"title": "B", "content": [], "document_design": "Modern"}])", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(document_choice(document(c.document)), c.expected) << c.document;
}

TEST(DocumentChoice, IsStoredByNameInPlaceOrAfterTheFirstRecordsKeys) {
    data::MasterResume resume = document(
        R"([{"title": "A", "content": [], "paper_size": "A4", "window_title": "Mine"}, {"title": "B", "content": []}])");
    // The first record already holds paper_size, so the new paper replaces it where it stands,
    // before window_title, while the design, absent before, is added after the last key.
    ASSERT_TRUE(set_document_choice(resume, {Design::compact, Paper::letter}));
    // Both sides go through write_json, so the check covers the order of the keys as well as their
    // values.
    EXPECT_EQ(json::write_json(*resume.front()), json::write_json(json::parse_json(R"({"title": "A", "content": [],
        "paper_size": "Letter", "window_title": "Mine", "document_design": "Compact"})")
                                                                      .value()));
    // Only the first record is written; the second gets no key.
    EXPECT_EQ(resume[1]->find("document_design"), nullptr);
    EXPECT_EQ(document_choice(resume), (DocumentChoice{Design::compact, Paper::letter}));

    // With no first record, or with one that is not an object, nothing is written and false comes
    // back.
    data::MasterResume empty;
    EXPECT_FALSE(set_document_choice(empty, {Design::modern, Paper::a4}));
    data::MasterResume not_an_object = document(R"(["a string"])");
    EXPECT_FALSE(set_document_choice(not_an_object, {Design::modern, Paper::a4}));
    EXPECT_TRUE(not_an_object.front()->is_string()) << "left as it was";
}

// The paragraph of `kind` in `look`, with one piece of text, as it comes out.
EffectiveRun run_of(const Look& look, BlockKind kind) {
    // Builds a paragraph of the kind with the style and paragraph format the look gives it, plus
    // one piece carrying the look's run, so effective_run combines those layers as it would for a
    // real paragraph.
    Paragraph paragraph;
    paragraph.kind = kind;
    paragraph.style = look.paragraph(kind).style;
    paragraph.format = look.paragraph(kind).paragraph;
    Piece piece;
    piece.run = look.paragraph(kind).run;
    return effective_run(look, paragraph, piece);
}

// The same paragraph as in run_of, without a piece, resolved to its paragraph format.
EffectiveParagraph format_of(const Look& look, BlockKind kind) {
    Paragraph paragraph;
    paragraph.kind = kind;
    paragraph.style = look.paragraph(kind).style;
    paragraph.format = look.paragraph(kind).paragraph;
    return effective_paragraph(look, paragraph);
}

TEST(Look, ModernAndCompactSetTheNameLargestTheContactLineCentredAndHeadingsWithSpaceAndARule) {
    for (const Design design : {Design::modern, Design::compact}) {
        SCOPED_TRACE(design_name(design));
        const Look& look = look_of(design);
        const int name = run_of(look, BlockKind::name).size;
        // Sizes are in half-points: 40 is 20 pt and 48 is 24 pt.
        EXPECT_GE(name, 40) << "20 pt at least";
        EXPECT_LE(name, 48) << "24 pt at most";
        for (const BlockKind kind :
             {BlockKind::contact_line, BlockKind::heading, BlockKind::plain, BlockKind::education_title,
              BlockKind::education_detail, BlockKind::item_line, BlockKind::record_line, BlockKind::bullet})
            EXPECT_LT(run_of(look, kind).size, name) << static_cast<int>(kind);
        EXPECT_EQ(format_of(look, BlockKind::name).alignment, Alignment::center);
        EXPECT_EQ(format_of(look, BlockKind::contact_line).alignment, Alignment::center);

        const EffectiveParagraph heading = format_of(look, BlockKind::heading);
        EXPECT_GT(heading.space_before, 0);
        ASSERT_TRUE(heading.rule_below.has_value());
        // The rule width is in eighths of a point, so 6 is 0.75 pt.
        EXPECT_LE(heading.rule_below->width, 6) << "a thin rule: three quarters of a point at most";
        EXPECT_TRUE(heading.keep_next);

        // Entries: dates at a right tab, the same space above each, one bullet and indent for every detail.
        EXPECT_EQ(look.dates, DatePlacement::right_tab);
        EXPECT_TRUE(format_of(look, BlockKind::item_line).right_tab);
        // Item lines, record lines and education titles share one space above, so entries are
        // spaced evenly whichever kind they are.
        EXPECT_EQ(format_of(look, BlockKind::item_line).space_before,
                  format_of(look, BlockKind::record_line).space_before);
        EXPECT_EQ(format_of(look, BlockKind::item_line).space_before,
                  format_of(look, BlockKind::education_title).space_before);
        EXPECT_GT(format_of(look, BlockKind::item_line).space_before, 0);
        EXPECT_EQ(format_of(look, BlockKind::bullet).left_indent,
                  format_of(look, BlockKind::education_detail).left_indent);

        EXPECT_EQ(look.header.placement, HeaderPlacement::after_first_page);
        EXPECT_TRUE(look.header.page_number);
        // A header run without a size of its own is taken as 99 here, so the check fails unless
        // the plain text is larger than that.
        EXPECT_LT(look.header.run.size.value_or(99), run_of(look, BlockKind::plain).size) << "a small running header";
    }
    // Compact is the same design, set tighter.
    const Look& modern = look_of(Design::modern);
    const Look& compact = look_of(Design::compact);
    // Compact is smaller than Modern in body size, in the left and top margins and in the space
    // above headings.
    EXPECT_LT(run_of(compact, BlockKind::plain).size, run_of(modern, BlockKind::plain).size);
    EXPECT_LT(compact.margins.left, modern.margins.left);
    EXPECT_LT(compact.margins.top, modern.margins.top);
    EXPECT_LT(format_of(compact, BlockKind::heading).space_before, format_of(modern, BlockKind::heading).space_before);
}

}  // namespace
}  // namespace quillory::resume
