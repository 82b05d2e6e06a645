// Each kind of paragraph of a résumé, read back from the package with the
// formatting it carries: style, runs, bold, size, underline, colour, indent,
// spacing and alignment.
#include <gtest/gtest.h>

#include <memory>

#include "docx/resume_document.h"
#include "support/docx_reader.h"
#include "support/resume_fixtures.h"

namespace quillory::docx {
namespace {

using testing::DocxReader;
using testing::ParagraphLook;
using testing::RunLook;

// One expected paragraph: paragraph names the test case, in_header and index pick the paragraph,
// and the other fields are compared with what describe_paragraph reads back. An empty style,
// alignment or spacing and a left_indent of -1 stand for nothing set, and the test also uses them
// to decide whether the paragraph should carry properties at all.
struct FormatRow {
    const char* paragraph;
    bool in_header;
    std::size_t index;
    std::string text;  // of the direct runs
    std::string style;
    RunLook run;  // the look of every run that holds text (its text is not compared)
    std::string alignment;
    // -1 means no left indent is expected; any value of 0 or more counts as formatting in the test
    // below.
    int left_indent;
    std::string_view spacing;
};

// Lets the rows name the support library's single-spacing value briefly; its value is defined
// there.
constexpr std::string_view single = testing::single_spacing;
// A RunLook with every field at its default, for rows whose text runs carry no formatting of their
// own.
const RunLook plain{};
// Shared by the three Heading1 rows; its text stays empty because run text is cleared before the
// comparison.
const RunLook heading_run{"", true, 32, "single", ""};

// clang-format off
const FormatRow format_rows[] = {
    {"PageHeader", true, 0, "Ada Lovelace - Resume", "", {"", true, 28, "single", "0000FF"}, "center", -1, ""},
    {"ApplicantName", false, 0, "Ada Lovelace", "", {"", true, 28, "", ""}, "center", -1, single},
    // Direct runs only: the link is checked with the contact tokens.
    {"ContactLine", false, 1, " \xE2\x8B\x84 London", "", plain, "", -1, single},
    {"CloseOfPersonalInformation", false, 2, "", "", plain, "", -1, ""},
    {"SectionHeading", false, 3, "Core Competencies", "Heading1", heading_run, "", -1, single},
    {"Competencies", false, 4, "Analysis, Mathematics.", "", plain, "", -1, single},
    {"EducationHeading", false, 5, "Education", "Heading1", heading_run, "", -1, single},
    {"EducationEntryTitle", false, 6, "Private tutoring, London", "", plain, "", -1, single},
    {"EducationDetail", false, 7, "Mathematics with Augustus De Morgan", "", plain, "", 720, single},
    {"ExperienceItemLine", false, 9, "Translator, Scientific Memoirs (1842 - 1843)", "", {"", true, 22, "", ""}, "", -1, single},
    {"ExperienceDetail", false, 10, "Annotated the engine's paper", "ListBullet", plain, "", 360, single},
    {"Project", false, 12, "Bernoulli numbers on the Analytical Engine", "ListBullet", plain, "", 360, single},
    {"OtherSectionHeading", false, 13, "Correspondence", "Heading1", heading_run, "", -1, single},
    {"OtherSectionStringItem", false, 14, "Letters with Charles Babbage", "", plain, "", -1, single},
    {"OtherSectionObjectItemLine", false, 15, "Notes (1843)", "", {"", true, 24, "", ""}, "", -1, single},
    {"OtherSectionObjectDetail", false, 16, "Note G", "ListBullet", plain, "", 360, single},
};
// clang-format on

void PrintTo(const FormatRow& row, std::ostream* out) { *out << row.paragraph; }

// Composes one résumé package for the whole suite: SetUpTestSuite runs once before the first row
// and TearDownTestSuite after the last, so every parameter reads the same static reader_.
class FormatTable : public ::testing::TestWithParam<FormatRow> {
protected:
    static void SetUpTestSuite() {
        const base::Result<std::string> package = compose_resume(testing::every_kind_of_paragraph());
        ASSERT_TRUE(package) << package.error();
        // The reader must outlive every row of the suite, so it is kept in a static unique_ptr and
        // freed only in TearDownTestSuite.
        reader_ = std::make_unique<DocxReader>(*package);
        // An empty error string means the reader opened the package; anything else is its message.
        ASSERT_EQ(reader_->error(), "");
    }
    static void TearDownTestSuite() { reader_.reset(); }
    static std::unique_ptr<DocxReader> reader_;
};
std::unique_ptr<DocxReader> FormatTable::reader_;

TEST_P(FormatTable, ParagraphCarriesItsFormat) {
    const FormatRow& row = GetParam();
    // Header and body paragraphs are numbered separately, so index 0 means the first paragraph of
    // whichever list in_header picks.
    const auto paragraphs = row.in_header ? reader_->header_paragraphs() : reader_->body_paragraphs();
    // A body with fewer paragraphs than expected fails here instead of being read past its end.
    ASSERT_LT(row.index, paragraphs.size());
    const ParagraphLook look = testing::describe_paragraph(paragraphs[row.index]);

    EXPECT_EQ(look.text(), row.text);
    EXPECT_EQ(look.style, row.style);
    EXPECT_EQ(look.alignment, row.alignment);
    EXPECT_EQ(look.left_indent, row.left_indent);
    EXPECT_EQ(look.spacing, row.spacing);
    // A paragraph with nothing of its own set keeps the blank document's look.
    const bool formatted = !row.style.empty() || !row.alignment.empty() || row.left_indent >= 0 || !row.spacing.empty();
    EXPECT_EQ(look.has_properties, formatted);
    // Each run is copied, so clearing its text leaves look untouched; runs without text are
    // skipped, and text is cleared so that only the formatting fields are compared with row.run,
    // whose text is empty.
    for (RunLook run : look.runs) {
        if (run.text.empty()) continue;
        run.text.clear();
        EXPECT_EQ(run, row.run) << "run look of \"" << look.text() << "\"";
    }
}

// One test per row, named by its paragraph field; PrintTo prints the same name when a row fails.
INSTANTIATE_TEST_SUITE_P(EveryKindOfParagraph, FormatTable, ::testing::ValuesIn(format_rows),
                         [](const ::testing::TestParamInfo<FormatRow>& info) {
                             return std::string(info.param.paragraph);
                         });

// Checks the whole body in order, including the two headings the table skips (indices 8 and 11)
// and the full contact line with its link text, which the ContactLine row leaves out.
TEST(FormatTableShape, BodyHoldsExactlyTheExpectedParagraphs) {
    const base::Result<std::string> package = compose_resume(testing::every_kind_of_paragraph());
    ASSERT_TRUE(package);
    const DocxReader reader(*package);
    std::vector<std::string> texts;
    // text_of reads the complete paragraph text, so unlike a row's text it includes hyperlink
    // runs.
    for (pugi::xml_node paragraph : reader.body_paragraphs()) texts.push_back(testing::text_of(paragraph));
    const std::vector<std::string> expected = {"Ada Lovelace",
                                               "ada@example.com \xE2\x8B\x84 London",
                                               "",
                                               "Core Competencies",
                                               "Analysis, Mathematics.",
                                               "Education",
                                               "Private tutoring, London",
                                               "Mathematics with Augustus De Morgan",
                                               "Professional Experience",
                                               "Translator, Scientific Memoirs (1842 - 1843)",
                                               "Annotated the engine's paper",
                                               "Technical Projects",
                                               "Bernoulli numbers on the Analytical Engine",
                                               "Correspondence",
                                               "Letters with Charles Babbage",
                                               "Notes (1843)",
                                               "Note G"};
    // Seventeen paragraphs; the save test for generate_resume expects the same count for the same
    // fixture.
    EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace quillory::docx
