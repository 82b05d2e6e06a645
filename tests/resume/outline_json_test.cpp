// The outline as JSON text, as quillory-cli hands it to its PDF module.
#include "resume/outline_json.h"

#include <gtest/gtest.h>

#include "support/resume_fixtures.h"

namespace quillory::resume {
namespace {

// Round-trips the outline through JSON for every design and paper pairing. The added phone token,
// the Greek title with an emoji and a detail holding a newline must all come back equal, and the
// choice must come back as given.
TEST(OutlineJson, EveryKindOfBlockComesBackAsItWentWithTheDesignAndPaper) {
    SelectedSections sections = testing::every_kind_of_paragraph();
    sections.front().content.push_back("(555) 123-4567");
    sections.push_back({"Καλλιτεχνικά \xF0\x9F\x8E\xA8", {testing::item("Ζωγραφική", "2020", {"Line one\nline two"})}});
    const ResumeOutline outline = outline_resume(sections);
    for (const Design design : all_designs) {
        for (const Paper paper : all_papers) {
            const auto back = outline_from_json(outline_to_json(outline, {design, paper}));
            ASSERT_TRUE(back) << back.error();
            EXPECT_EQ(back->outline, outline);
            EXPECT_EQ(back->choice, (DocumentChoice{design, paper}));
        }
    }
}

TEST(OutlineJson, TextGoesAsPrintableText) {
    const ResumeOutline outline = outline_resume({{"Personal Information", {"Ada\x01 \xED\xA0\x80", "www.a\x02.com"}}});
    const auto back = outline_from_json(outline_to_json(outline, {}));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->outline.applicant_name, "Ada \xEF\xBF\xBD");
    EXPECT_EQ(block_text(back->outline.blocks[0]), "Ada \xEF\xBF\xBD");
    EXPECT_EQ(back->outline.blocks[1].spans[0].link, "http://www.a.com");
}

// Each case fails with one exact message. Malformed JSON reports the parser's position: here
// column 2 and offset 1, where "[" ends with no value after it.
TEST(OutlineJson, TextThatIsNoOutlineIsRefusedSayingWhy) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"[", "Expecting value: line 1 column 2 (char 1)"},
        {"[]", "the outline is not an object"},
        {R"({"design": "Baroque", "paper": "A4", "blocks": []})", "the outline names no known design"},
        {R"({"design": "Modern", "paper": "A3", "blocks": []})", "the outline names no known paper size"},
        {R"({"design": "Modern", "paper": "A4"})", "the outline has no list of blocks"},
        {R"({"design": "Modern", "paper": "A4", "blocks": [{"kind": "sonnet"}]})", "unknown block kind 'sonnet'"},
        {R"({"design": "Modern", "paper": "A4", "blocks": [{"spans": []}]})", "a block has no kind"},
        {R"({"design": "Modern", "paper": "A4", "blocks": [{"kind": "plain", "spans": [{"link": "x"}]}]})",
         "a span has no text"},
    };
    // ASSERT ends the whole test at the first case that parses, so the cases after it are not
    // checked.
    for (const Case& c : cases) {
        const auto request = outline_from_json(c.json);
        ASSERT_FALSE(request) << c.json;
        EXPECT_EQ(request.error(), c.error) << c.json;
    }
}

}  // namespace
}  // namespace quillory::resume
