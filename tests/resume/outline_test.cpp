// The outline: which paragraphs a résumé has, in what order, which sections
// it leaves out, and which paragraphs belong with the one after them.
#include "resume/outline.h"

#include <gtest/gtest.h>

#include "support/resume_fixtures.h"

namespace quillory::resume {
namespace {

using testing::item;

// "kind:text" of each block, with "+" for one kept with the next.
std::vector<std::string> described(const ResumeOutline& outline) {
    // The table is indexed by the integer value of BlockKind, so the names must follow the enum's
    // order; a kind past the tenth would read beyond the table.
    static const char* const names[] = {"name",      "contact",  "closing", "heading", "plain",
                                        "edu-title", "edu-line", "item",    "record",  "bullet"};
    std::vector<std::string> blocks;
    for (const Block& block : outline.blocks) {
        std::string text = std::string(names[static_cast<int>(block.kind)]) + ":" + block_text(block);
        // The date shows after "|" only when the block has one.
        if (!block.date.empty()) text += "|" + block.date;
        if (block.keep_with_next) text += "+";
        blocks.push_back(text);
    }
    return blocks;
}

TEST(Outline, HeadingsNamesAndEntryTitlesWithLinesUnderThemKeepWithTheNextParagraph) {
    const ResumeOutline outline = outline_resume({
        {"Personal Information", {"Ada Lovelace", "ada@example.com"}},
        {"Education", {json::Array{"Tutoring", "Mathematics"}, json::Array{"Title only"}}},
        {"Professional Experience",
         {item("Translator", "1842", {"Annotated"}), item("Analyst", "1843", {}), json::Value("a plain line")}},
        {"Correspondence", {item("Notes", "", {"Note G"}), "Letters"}},
    });
    // The first Personal Information line is the name and the rest are contact lines, followed by
    // an empty closing block. An education array's first element is its title, kept with the next
    // block only when lines follow it. An item with a date is an item line and one with an empty
    // date is a record line; either is kept with the next only when it has details. A bare string
    // becomes a plain paragraph.
    EXPECT_EQ(described(outline),
              (std::vector<std::string>{
                  "name:Ada Lovelace+", "contact:ada@example.com", "closing:", "heading:Education+",
                  "edu-title:Tutoring+", "edu-line:Mathematics", "edu-title:Title only",
                  "heading:Professional Experience+", "item:Translator|1842+", "bullet:Annotated", "item:Analyst|1843",
                  "plain:a plain line", "heading:Correspondence+", "record:Notes+", "bullet:Note G", "plain:Letters"}));
    EXPECT_EQ(outline.applicant_name, "Ada Lovelace");
    // The title appends " - Resume" to the applicant's name and falls back to "Resume" when no
    // name was found.
    EXPECT_EQ(document_title(outline), "Ada Lovelace - Resume");
    EXPECT_EQ(document_title(outline_resume({{"Core Competencies", {"Go"}}})), "Resume");
}

TEST(Outline, ASectionWithNothingTickedIsLeftOutButThePersonalInformationStays) {
    struct Case {
        const char* name;
        SelectedSections sections;
        std::vector<std::string> blocks;
    };
    // An empty section yields no heading at all, and neither do sections whose only items, an
    // empty object or an empty array, make no paragraph. Personal Information alone still gives
    // its closing block. Competencies are joined with ", " and ended with ".", and an empty string
    // still counts as a bullet.
    const Case cases[] = {
        {"competencies unticked", {{"Core Competencies", {}}}, {}},
        {"projects unticked", {{"Technical Projects", {}}}, {}},
        {"a plain list unticked", {{"Awards", {}}}, {}},
        {"a custom objective left blank", {{"Objective", {}}}, {}},
        {"only items no paragraph is made of",
         {{"Education", {json::Object{}}}, {"Technical Projects", {json::Array{}}}},
         {}},
        {"the personal information without content", {{"Personal Information", {}}}, {"closing:"}},
        {"ticked items still show",
         {{"Core Competencies", {"Go", "C++"}}},
         {"heading:Core Competencies+", "plain:Go, C++."}},
        {"an empty item is still an item", {{"Technical Projects", {""}}}, {"heading:Technical Projects+", "bullet:"}},
    };
    for (const Case& c : cases) EXPECT_EQ(described(outline_resume(c.sections)), c.blocks) << c.name;
}

}  // namespace
}  // namespace quillory::resume
