// How contact tokens are written into the contact line: links or plain runs.
#include "docx/contact_tokens.h"

#include <gtest/gtest.h>

#include <string>

#include "data/unicode_text.h"
#include "docx/resume_document.h"
#include "support/contact_token_rows.h"
#include "support/docx_reader.h"

namespace quillory::docx {
namespace {

using testing::TokenRow;
using testing::token_rows;

// Every token of the table on one contact line, read back from the package:
// each is a link with its target in the relationships, or one plain run.
TEST(ContactLine, EveryTokenIsWrittenAsLinkOrPlainRunInOrder) {
    // The name comes first, so every token of the table lands on the one contact line that follows
    // it.
    json::Array content{"Ada Lovelace"};
    for (const TokenRow& row : token_rows) content.push_back(row.token);
    const base::Result<std::string> package = compose_resume({{"Personal Information", content}});
    ASSERT_TRUE(package) << package.error();
    const testing::DocxReader reader(*package);
    const auto paragraphs = reader.body_paragraphs();
    // The name paragraph, the contact line and the closing paragraph.
    ASSERT_EQ(paragraphs.size(), 3u);

    pugi::xml_node child = paragraphs[1].first_child();
    ASSERT_STREQ(child.name(), "w:pPr");
    child = child.next_sibling();
    for (std::size_t i = 0; i < std::size(token_rows); ++i) {
        const TokenRow& row = token_rows[i];
        SCOPED_TRACE(row.scenario);
        // A separator run stands between tokens but not before the first one; it must keep its
        // spaces, hence preserve.
        if (i > 0) {
            ASSERT_STREQ(child.name(), "w:r");
            EXPECT_EQ(testing::describe_run(child), testing::plain_run(" \xE2\x8B\x84 ")) << "separator";
            EXPECT_STREQ(child.child("w:t").attribute("xml:space").value(), "preserve");
            child = child.next_sibling();
        }
        // The written text is the token with surrounding whitespace trimmed, for links and plain
        // runs alike.
        const std::string visible(quillory::data::trim(row.token));
        // A row with no target must come out as one plain run, never a link.
        if (!row.target) {
            ASSERT_STREQ(child.name(), "w:r");
            EXPECT_EQ(testing::describe_run(child), testing::plain_run(visible));
            child = child.next_sibling();
            continue;
        }
        ASSERT_STREQ(child.name(), "w:hyperlink");
        const pugi::xml_attribute id = child.first_attribute();
        EXPECT_STREQ(id.name(), "r:id");
        EXPECT_FALSE(id.next_attribute()) << "r:id is the link's only attribute";
        // The link's id must resolve to an external relationship of the hyperlink type whose
        // target is the row's expected target.
        pugi::xml_node relationship =
            reader.root("word/_rels/document.xml.rels").find_child_by_attribute("Relationship", "Id", id.value());
        EXPECT_EQ(std::string(relationship.attribute("Target").value()), *row.target);
        EXPECT_STREQ(relationship.attribute("TargetMode").value(), "External");
        EXPECT_STREQ(relationship.attribute("Type").value(),
                     "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink");

        // Exactly one run: rPr (color, then u), then a w:t with the text as it is.
        pugi::xml_node run = child.first_child();
        EXPECT_STREQ(run.name(), "w:r");
        EXPECT_FALSE(run.next_sibling());
        pugi::xml_node properties = run.first_child();
        ASSERT_STREQ(properties.name(), "w:rPr");
        EXPECT_STREQ(properties.first_child().name(), "w:color");
        EXPECT_STREQ(properties.first_child().attribute("w:val").value(), "0000FF");
        EXPECT_STREQ(properties.last_child().name(), "w:u");
        EXPECT_STREQ(properties.last_child().attribute("w:val").value(), "single");
        // Colour and underline are the only two run properties.
        EXPECT_EQ(std::distance(properties.begin(), properties.end()), 2);
        pugi::xml_node text = properties.next_sibling();
        EXPECT_STREQ(text.name(), "w:t");
        // Link text is expected without xml:space, unlike the separators.
        EXPECT_FALSE(text.attribute("xml:space"));
        EXPECT_EQ(std::string(text.text().get()), visible);
        EXPECT_FALSE(text.next_sibling());

        // Then an empty run, so the next separator stands outside the link.
        child = child.next_sibling();
        // The run after a link has no children; it only closes off the link before the next
        // separator.
        ASSERT_STREQ(child.name(), "w:r");
        EXPECT_TRUE(child.first_child().empty());
        child = child.next_sibling();
    }
    // The last token is followed by nothing, neither a separator nor a run.
    EXPECT_FALSE(child) << "nothing after the last token";
}

TEST(ContactLine, EmptyTokensKeepTheirPlaceBetweenSeparators) {
    // "Ada" is the name paragraph, so the contact line holds "London", " " and "Paris".
    const base::Result<std::string> package =
        compose_resume({{"Personal Information", {"Ada", "London", " ", "Paris"}}});
    ASSERT_TRUE(package);
    const testing::DocxReader reader(*package);
    const testing::ParagraphLook line = testing::describe_paragraph(reader.body_paragraphs().at(1));
    std::vector<std::string> texts;
    for (const testing::RunLook& run : line.runs) texts.push_back(run.text);
    const std::string separator = " \xE2\x8B\x84 ";
    // The blank token trims to an empty run yet keeps its place, so two separators still surround
    // it.
    EXPECT_EQ(texts, (std::vector<std::string>{"London", separator, "", separator, "Paris"}));
}

}  // namespace
}  // namespace quillory::docx
