// Which contact tokens become links, to what, and how a link is written.
#include "data/unicode_text.h"
#include "generator/contact_tokens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "generator/resume_document.h"
#include "support/docx_reader.h"

namespace quillory::generator {
namespace {

struct TokenRow {
    const char* scenario;
    std::string token;                  // as stored: untrimmed
    std::optional<std::string> target;  // nullopt: a plain run
};

// clang-format off
const TokenRow token_rows[] = {
    {"EmailBeatsWebTest", "ada@example.com", "mailto:ada@example.com"},
    {"TenDigitsWithDotsArePhone", "555.123.4567", "tel:5551234567"},
    {"LabelBeforeNumberStillPhone", "Mobile: 555 123-4567", "tel:5551234567"},
    {"ElevenDigitsWithSpaceArePlain", "+1 555 123 4567", std::nullopt},
    {"ElevenDigitsWithDotsAreWeb", "1.555.123.4567", "http://1.555.123.4567"},
    {"AbbreviationIsWeb", "U.S.", "http://U.S."},
    {"PlusInLocalPartIsWebNotMail", "ada+cv@example.com", "http://ada+cv@example.com"},
    {"DotlessDomainWithDotElsewhereIsWeb", "ada.l@localhost", "http://ada.l@localhost"},
    {"DotlessAddressIsPlain", "ada@localhost", std::nullopt},
    {"WwwInMixedCaseWithSpacesIsWeb", "WwW.Example.com/my cv", "http://WwW.Example.com/my cv"},
    {"CapitalHttpsIsItsOwnTarget", "HTTPS://Example.com/CV", "HTTPS://Example.com/CV"},
    {"CityIsPlain", "London", std::nullopt},
    {"DotAndSpaceWithoutPrefixArePlain", "St. Louis, MO", std::nullopt},
    {"ArabicIndicDigitsKeptInTarget", "\xD9\xA5\xD9\xA5\xD9\xA5 \xD9\xA1\xD9\xA2\xD9\xA3 \xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7",
     "tel:\xD9\xA5\xD9\xA5\xD9\xA5\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7"},
    {"SuperscriptDigitCounts", "555-123-456\xE2\x81\xB7", "tel:555123456\xE2\x81\xB7"},
    {"CircledDigitsCount", "\xE2\x91\xA0\xE2\x91\xA1\xE2\x91\xA2 123 4567", "tel:\xE2\x91\xA0\xE2\x91\xA1\xE2\x91\xA2" "1234567"},
    {"FractionIsNoDigit", "555-123-456\xC2\xBD", std::nullopt},
    {"HttpLettersAloneKeepTheToken", "httpbin.org", "httpbin.org"},
    {"SurroundingWhiteSpaceIsTrimmed", "  ada@example.com \t", "mailto:ada@example.com"},
    {"TabIsNoSpaceForWebTest", "Site:\texample.org", "http://Site:\texample.org"},
    {"GreekMailIsMail", "\xCE\xB1\xCE\xB4\xCE\xB1@\xCF\x80\xCE\xB1\xCF\x81\xCE\xAC\xCE\xB4\xCE\xB5\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1.gr",
     "mailto:\xCE\xB1\xCE\xB4\xCE\xB1@\xCF\x80\xCE\xB1\xCF\x81\xCE\xAC\xCE\xB4\xCE\xB5\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1.gr"},
    {"CombiningMarkIsNoWordCharacter", "jose\xCC\x81@example.com", "http://jose\xCC\x81@example.com"},
    {"RomanNumeralIsWordCharacter", "\xE2\x85\xAB@example.com", "mailto:\xE2\x85\xAB@example.com"},
    {"HyphenAfterLastDotIsNoMail", "ada@example.co-uk", "http://ada@example.co-uk"},
    {"DomainStartingWithItsLastDotIsNoMail", "ada@.com", "http://ada@.com"},
    {"XmlSpecialCharactersInTarget", "a&b.example/?q=\"x\"&n=<1>", "http://a&b.example/?q=\"x\"&n=<1>"},
    {"EmptyTokenIsPlain", "   ", std::nullopt},
};
// clang-format on

void PrintTo(const TokenRow& row, std::ostream* out) { *out << row.scenario; }

// Runs TargetFollowsTheTokenRule once for each row of token_rows.
class TokenTable : public ::testing::TestWithParam<TokenRow> {};

TEST_P(TokenTable, TargetFollowsTheTokenRule) {
    const TokenRow& row = GetParam();
    // link_target is given trimmed text, so the whitespace-only and surrounding-whitespace rows
    // test trim and link_target together.
    EXPECT_EQ(link_target(quillory::data::trim(row.token)), row.target);
}

// Each case is named by its scenario, so the scenario strings must stay unique and made of letters
// and digits for gtest to accept them.
INSTANTIATE_TEST_SUITE_P(ContactTokens, TokenTable, ::testing::ValuesIn(token_rows),
                         [](const ::testing::TestParamInfo<TokenRow>& info) {
                             return std::string(info.param.scenario);
                         });

// Every token of the table on one contact line, read back from the package:
// each is a link with its target in the relationships, or one plain run.
TEST(ContactLine, EveryTokenIsWrittenAsLinkOrPlainRunInOrder) {
    // The name comes first as its own paragraph, so every token lands in the second paragraph,
    // joined by separators.
    json::Array content{"Ada Lovelace"};
    for (const TokenRow& row : token_rows) content.push_back(row.token);
    const base::Result<std::string> package = compose_resume({{"Personal Information", content}});
    ASSERT_TRUE(package) << package.error();
    const testing::DocxReader reader(*package);
    const auto paragraphs = reader.body_paragraphs();
    ASSERT_EQ(paragraphs.size(), 3u);

    // The contact paragraph opens with its properties element, and the token runs start right
    // after it.
    pugi::xml_node child = paragraphs[1].first_child();
    ASSERT_STREQ(child.name(), "w:pPr");
    child = child.next_sibling();
    for (std::size_t i = 0; i < std::size(token_rows); ++i) {
        const TokenRow& row = token_rows[i];
        SCOPED_TRACE(row.scenario);
        // Every token after the first is preceded by exactly one separator run, whose spaces at
        // the edges need xml:space="preserve" to be kept by Word.
        if (i > 0) {
            ASSERT_STREQ(child.name(), "w:r");
            EXPECT_EQ(testing::describe_run(child), testing::plain_run(" \xE2\x8B\x84 ")) << "separator";
            EXPECT_STREQ(child.child("w:t").attribute("xml:space").value(), "preserve");
            child = child.next_sibling();
        }
        const std::string visible(quillory::data::trim(row.token));
        // A plain token is a single run holding the trimmed text, even when trimming leaves it
        // empty.
        if (!row.target) {
            ASSERT_STREQ(child.name(), "w:r");
            EXPECT_EQ(testing::describe_run(child), testing::plain_run(visible));
            child = child.next_sibling();
            continue;
        }
        // The hyperlink carries only a relationship id, and its target lives in document.xml.rels
        // as an external hyperlink relationship. Comparing that target exactly also checks that
        // the XML special characters row survives escaping and reading back.
        ASSERT_STREQ(child.name(), "w:hyperlink");
        const pugi::xml_attribute id = child.first_attribute();
        EXPECT_STREQ(id.name(), "r:id");
        EXPECT_FALSE(id.next_attribute()) << "r:id is the link's only attribute";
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
        EXPECT_EQ(std::distance(properties.begin(), properties.end()), 2);
        pugi::xml_node text = properties.next_sibling();
        EXPECT_STREQ(text.name(), "w:t");
        // The link text has no xml:space attribute, unlike the separator runs.
        EXPECT_FALSE(text.attribute("xml:space"));
        EXPECT_EQ(std::string(text.text().get()), visible);
        EXPECT_FALSE(text.next_sibling());

        // Then an empty run, so the next separator stands outside the link.
        child = child.next_sibling();
        ASSERT_STREQ(child.name(), "w:r");
        EXPECT_TRUE(child.first_child().empty());
        child = child.next_sibling();
    }
    EXPECT_FALSE(child) << "nothing after the last token";
}

// The third entry is only a space and trims to empty, yet it keeps an empty run between two
// separators. The name Ada takes the first paragraph, so only three tokens appear on the line.
TEST(ContactLine, EmptyTokensKeepTheirPlaceBetweenSeparators) {
    const base::Result<std::string> package =
        compose_resume({{"Personal Information", {"Ada", "London", " ", "Paris"}}});
    ASSERT_TRUE(package);
    const testing::DocxReader reader(*package);
    const testing::ParagraphLook line = testing::describe_paragraph(reader.body_paragraphs().at(1));
    std::vector<std::string> texts;
    for (const testing::RunLook& run : line.runs) texts.push_back(run.text);
    const std::string separator = " \xE2\x8B\x84 ";
    EXPECT_EQ(texts, (std::vector<std::string>{"London", separator, "", separator, "Paris"}));
}

// is_phone counts decimal digits anywhere in the text and wants exactly ten, so nine or eleven
// fail. Letters, spaces and hyphens around the digits do not matter.
TEST(ContactTokenTests, PhoneCountsDecimalAndDigitTypesOnly) {
    EXPECT_TRUE(is_phone("0123456789"));
    EXPECT_FALSE(is_phone("012345678"));
    EXPECT_FALSE(is_phone("01234567890"));
    EXPECT_TRUE(is_phone("call 01-23-45-67-89 today"));
    // Full-width digits are decimal digits of another block.
    EXPECT_TRUE(
        is_phone("\xEF\xBC\x90\xEF\xBC\x91\xEF\xBC\x92"
                 "3456789"));
    // Roman numerals have a numeric value but are not digits.
    EXPECT_FALSE(
        is_phone("\xE2\x85\xA0"
                 "123456789"));
}

// is_email refuses an invalid byte, an encoded surrogate and a sequence cut short, while is_url
// still accepts the token with the invalid byte. None of these calls throws.
TEST(ContactTokenTests, InvalidTextNeverMatchesAndNeverFails) {
    const std::string broken = "ada\xFF@example.com";
    EXPECT_FALSE(is_email(broken));
    EXPECT_TRUE(is_url(broken));
    EXPECT_FALSE(is_email(std::string("ada\xED\xA0\x80@example.com")));
    EXPECT_FALSE(is_email(std::string("ada@example.\xE2\x82")));              // cut short
    EXPECT_EQ(quillory::data::trim("\xC2\xA0\xE2\x80\x83 x \xE3\x80\x80"), "x");  // no-break, em and ideographic spaces
}

}  // namespace
}  // namespace quillory::generator
