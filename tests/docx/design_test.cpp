// The .docx in each design and on each paper: page setup, the styles the
// look table gives, dates at a right tab, the running header from the second
// page, the document's properties, and the paragraphs that keep together.
#include <gtest/gtest.h>

#include "docx/resume_document.h"
#include "support/docx_reader.h"
#include "support/resume_fixtures.h"

namespace quillory::docx {
namespace {

using resume::Design;
using resume::Paper;
using testing::DocxReader;

// Like the plain composition helper, but with a chosen design and paper. A failure yields a reader
// over an empty package.
DocxReader compose(const resume::SelectedSections& sections, Design design, Paper paper) {
    const auto package = compose_resume(sections, {design, paper});
    EXPECT_TRUE(package) << package.error();
    return DocxReader(package ? *package : std::string());
}

pugi::xml_node style(const DocxReader& docx, const char* id) {
    return docx.root("word/styles.xml").find_child_by_attribute("w:style", "w:styleId", id);
}

pugi::xml_node section(const DocxReader& docx) {
    return docx.root("word/document.xml").child("w:body").child("w:sectPr");
}

// Every design on every paper. The page size comes from the paper alone and the margins from the
// design's look alone; left, top and header margins are compared.
TEST(Designs, PageSizeAndMarginsFollowThePaperAndTheDesign) {
    for (const Design design : resume::all_designs) {
        for (const Paper paper : resume::all_papers) {
            SCOPED_TRACE(std::string(resume::design_name(design)) + " on " + std::string(resume::paper_name(paper)));
            const DocxReader docx = compose(testing::every_kind_of_paragraph(), design, paper);
            const resume::PageSize size = resume::page_size(paper);
            const resume::Margins& margins = resume::look_of(design).margins;
            pugi::xml_node page = section(docx).child("w:pgSz");
            EXPECT_EQ(page.attribute("w:w").as_int(), size.width);
            EXPECT_EQ(page.attribute("w:h").as_int(), size.height);
            pugi::xml_node margin = section(docx).child("w:pgMar");
            EXPECT_EQ(margin.attribute("w:left").as_int(), margins.left);
            EXPECT_EQ(margin.attribute("w:top").as_int(), margins.top);
            EXPECT_EQ(margin.attribute("w:header").as_int(), margins.header);
        }
    }
}

TEST(Designs, ModernSetsHeadingsWithARuleAndDatesAtATabStopOnTheRightMargin) {
    const resume::SelectedSections sections = testing::every_kind_of_paragraph();
    for (const Paper paper : resume::all_papers) {
        const DocxReader docx = compose(sections, Design::modern, paper);
        pugi::xml_node heading = style(docx, "Heading1");
        // A Modern heading has a single bottom border, positive space before it and Arial text.
        EXPECT_STREQ(heading.child("w:pPr").child("w:pBdr").child("w:bottom").attribute("w:val").value(), "single");
        EXPECT_GT(heading.child("w:pPr").child("w:spacing").attribute("w:before").as_int(), 0);
        EXPECT_STREQ(heading.child("w:rPr").child("w:rFonts").attribute("w:ascii").value(), "Arial");

        // "Translator, Scientific Memoirs", a tab, "1842 - 1843" in a run of its own.
        pugi::xml_node entry = docx.body_paragraphs().at(8);
        EXPECT_EQ(testing::visible_text(entry), "Translator, Scientific Memoirs\t1842 - 1843");
        pugi::xml_node tab = entry.child("w:pPr").child("w:tabs").child("w:tab");
        EXPECT_STREQ(tab.attribute("w:val").value(), "right");
        // The right tab sits at the text width for the design and paper, so the date ends at the
        // right margin.
        EXPECT_EQ(tab.attribute("w:pos").as_int(), resume::text_width(resume::look_of(Design::modern), paper));
        const auto runs = testing::describe_paragraph(entry).runs;
        // Three runs: the bold title, the tab, and the date in the design's date colour, not bold.
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_TRUE(runs[0].bold);
        EXPECT_FALSE(runs[2].bold);
        EXPECT_EQ(runs[2].color, resume::hex(*resume::look_of(Design::modern).date.colour));
    }
}

TEST(Designs, TheRunningHeaderIsOnEveryPageInClassicAndFromTheSecondPageWithItsNumberInTheOthers) {
    const resume::SelectedSections sections = testing::every_kind_of_paragraph();
    // In Classic the single header is used on every page: there is no second header part and no
    // separate first page.
    const DocxReader classic = compose(sections, Design::classic, Paper::letter);
    EXPECT_EQ(testing::visible_text(classic.root("word/header1.xml")), "Ada Lovelace - Resume");
    EXPECT_FALSE(classic.has("word/header2.xml"));
    EXPECT_FALSE(section(classic).child("w:titlePg"));

    for (const Design design : {Design::modern, Design::compact}) {
        SCOPED_TRACE(resume::design_name(design));
        const DocxReader docx = compose(sections, design, Paper::a4);
        pugi::xml_node header = docx.root("word/header1.xml");
        // Page 7 is used as the value of the PAGE field when reading the header's visible text.
        EXPECT_EQ(testing::visible_text(header, 7), "Ada Lovelace\tPage 7");
        EXPECT_STREQ(header.child("w:p").child("w:fldSimple").attribute("w:instr").value(), " PAGE ");
        // With titlePg set, the first page uses this empty header, so the name and page number
        // appear from the second page on.
        EXPECT_EQ(testing::visible_text(docx.root("word/header2.xml")), "") << "the first page's header is empty";
        EXPECT_TRUE(section(docx).child("w:titlePg"));
        std::vector<std::pair<std::string, std::string>> references;
        // Pairs each header reference's type with the part its relationship points to.
        for (pugi::xml_node reference : section(docx).children("w:headerReference"))
            references.emplace_back(
                reference.attribute("w:type").value(),
                docx.relationship_target("word/document.xml", reference.attribute("r:id").value()).value_or(""));
        EXPECT_EQ(references, (std::vector<std::pair<std::string, std::string>>{{"default", "header1.xml"},
                                                                                {"first", "header2.xml"}}));
    }
}

TEST(Designs, TitleAndAuthorAreInTheDocumentsProperties) {
    for (const Design design : resume::all_designs) {
        const DocxReader docx = compose(testing::every_kind_of_paragraph(), design, Paper::letter);
        EXPECT_STREQ(docx.root("docProps/core.xml").child_value("dc:title"), "Ada Lovelace - Resume");
        EXPECT_STREQ(docx.root("docProps/core.xml").child_value("dc:creator"), "Ada Lovelace");
    }
    // Without personal information the title is just "Resume" and no creator element is written.
    const DocxReader nameless = compose({{"Awards", {"A prize"}}}, Design::modern, Paper::letter);
    EXPECT_STREQ(nameless.root("docProps/core.xml").child_value("dc:title"), "Resume");
    EXPECT_FALSE(nameless.root("docProps/core.xml").child("dc:creator"));
}

// "+" keep with next, "=" keep lines, after each paragraph's text.
std::vector<std::string> keeps(const DocxReader& docx) {
    std::vector<std::string> paragraphs;
    for (pugi::xml_node paragraph : docx.body_paragraphs()) {
        std::string text = testing::visible_text(paragraph);
        if (paragraph.child("w:pPr").child("w:keepNext")) text += "+";
        if (paragraph.child("w:pPr").child("w:keepLines")) text += "=";
        paragraphs.push_back(text);
    }
    return paragraphs;
}

TEST(Designs, HeadingsNamesAndEntryTitlesKeepWithTheirNextLineAndEveryParagraphKeepsItsLinesInClassicToo) {
    const resume::SelectedSections sections = {
        {"Personal Information", {"Ada Lovelace", "ada@example.com"}},
        {"Professional Experience",
         {testing::item("Translator", "1842", {"Annotated"}), testing::item("Aide", "", {})}},
        {"Education", {json::Array{"Tutoring", "Mathematics"}}},
    };
    // In Classic, the name, headings and entry titles keep with the next line. Every paragraph
    // keeps its lines except the closing "" after personal information. "Aide ()" has no details,
    // so it has nothing to keep with.
    EXPECT_EQ(keeps(compose(sections, Design::classic, Paper::letter)),
              (std::vector<std::string>{"Ada Lovelace+=", "ada@example.com=", "",
                                        "Professional Experience+=", "Translator (1842)+=", "Annotated=", "Aide ()=",
                                        "Education+=", "Tutoring+=", "Mathematics="}));
    // Compact writes no closing paragraph and puts dates after a tab; an entry with an empty date
    // shows no brackets, so it reads "Aide".
    EXPECT_EQ(keeps(compose(sections, Design::compact, Paper::letter)),
              (std::vector<std::string>{
                  "Ada Lovelace+=", "ada@example.com=", "Professional Experience+=", "Translator\t1842+=", "Annotated=",
                  "Aide=", "Education+=", "Tutoring+=", "Mathematics="}));
}

}  // namespace
}  // namespace quillory::docx
