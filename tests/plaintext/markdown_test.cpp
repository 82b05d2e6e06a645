/*
 * Tests the Markdown writer. markdown renders an outlined resume with the name as top heading, the
 * contact details as links on one line, a second-level heading per section and a third-level one
 * per entry. escape_inline and link_destination keep the user's text and link targets from being
 * read as markup. Escaping depends on the Place the text lands in: paragraph by default, or
 * heading.
 */
#include "plaintext/markdown.h"

#include <gtest/gtest.h>

#include "text_fixtures.h"

namespace quillory::plaintext {
namespace {

// A line break inside one text becomes a backslash at line end; inside a list item the next line
// is indented two spaces to stay in the item. Competencies are joined with commas and closed by a
// full stop.
TEST(Markdown, EverySectionKindWithHeadingsListsAndLinks) {
    EXPECT_EQ(markdown(resume::outline_resume(testing::every_section_kind())),
              "# Ada Lovelace\n"
              "\n"
              "[ada@example.com](mailto:ada@example.com) \xC2\xB7 [(555) 123-4567](tel:5551234567) \xC2\xB7 "
              "[www.example.com](http://www.example.com) \xC2\xB7 London\n"
              "\n"
              "## Objective\n"
              "\n"
              "Analyse engines\\\n"
              "and write about them\n"
              "\n"
              "## Education\n"
              "\n"
              "### Private tutoring, London (1830)\n"
              "\n"
              "Mathematics with De Morgan\\\n"
              "Logic and algebra\n"
              "\n"
              "### Home schooling\n"
              "\n"
              "## Professional Experience\n"
              "\n"
              "### Translator, Scientific Memoirs (1842 - 1843)\n"
              "\n"
              "- Annotated the paper\n"
              "- Wrote Note G\\\n"
              "  with the table\n"
              "\n"
              "### Correspondent\n"
              "\n"
              "### 1844\n"
              "\n"
              "- Letters\n"
              "\n"
              "## Core Competencies\n"
              "\n"
              "Analysis, Mathematics.\n"
              "\n"
              "## Technical Projects\n"
              "\n"
              "- Bernoulli numbers\n"
              "- Poetical science\n"
              "\n"
              "## Correspondence\n"
              "\n"
              "Letters with Babbage\n"
              "\n"
              "Letters with Faraday\n"
              "\n"
              "### Notes (1843)\n"
              "\n"
              "- Note G\n"
              "\n"
              "A line after an entry\n");
    // An empty outline writes nothing, not even a blank line.
    EXPECT_EQ(markdown(resume::outline_resume({})), "");
}

// Characters that start markup anywhere are escaped in both places. Those that only start a block
// are escaped only at the start of the line, so "> quote > more" escapes just its first sign.
// Headings also escape # and braces anywhere. An ampersand is escaped only where it begins an
// entity such as &amp; or &#169;, so R&D and &x stay as typed.
TEST(Markdown, TheUsersTextNeverBecomesMarkup) {
    struct Case {
        const char* text;
        const char* paragraph;
        const char* heading;
    };
    // A list marker is escaped only where it could be one: 2020., 1), a., iv. and IV. get a
    // backslash, while Inc., e.g. and a ten-digit number stay as typed.
    const Case cases[] = {
        {"Plain words, commas; dots.", "Plain words, commas; dots.", "Plain words, commas; dots."},
        {R"(*bold* _it_ `code` back\slash)", R"(\*bold\* \_it\_ \`code\` back\\slash)",
         R"(\*bold\* \_it\_ \`code\` back\\slash)"},
        {"[link](x) ![image](y) <b>tag</b>", R"(\[link\](x) !\[image\](y) \<b>tag\</b>)",
         R"(\[link\](x) !\[image\](y) \<b>tag\</b>)"},
        {"a | b ~~gone~~ H~2~O x^2^ $5k", R"(a \| b \~\~gone\~\~ H\~2\~O x\^2\^ \$5k)",
         R"(a \| b \~\~gone\~\~ H\~2\~O x\^2\^ \$5k)"},
        {"R&D &amp; &#169; &x", R"(R&D \&amp; \&#169; &x)", R"(R&D \&amp; \&\#169; &x)"},
        {"snake_case _emph_ trailing_ x__y", R"(snake_case \_emph\_ trailing\_ x\_\_y)",
         R"(snake_case \_emph\_ trailing\_ x\_\_y)"},
        {"@handle, ada@example.com (@ref)", R"(\@handle, ada@example.com (\@ref))",
         R"(\@handle, ada@example.com (\@ref))"},
        // What starts a block only where it starts the line.
        {"# one", R"(\# one)", R"(\# one)"},
        {"C# and F#", "C# and F#", R"(C\# and F\#)"},
        {"> quote > more", R"(\> quote > more)", R"(\> quote > more)"},
        {"+ plus - minus", R"(\+ plus - minus)", R"(\+ plus - minus)"},
        {"- dash", R"(\- dash)", R"(\- dash)"},
        {"=== rule", R"(\=== rule)", R"(\=== rule)"},
        {": definition", R"(\: definition)", R"(\: definition)"},
        {"% title", R"(\% title)", R"(\% title)"},
        {"(1) paren", R"(\(1) paren)", R"(\(1) paren)"},
        {"2020. A year", R"(2020\. A year)", R"(2020\. A year)"},
        {"1) first", R"(1\) first)", R"(1\) first)"},
        {"a. letter", R"(a\. letter)", R"(a\. letter)"},
        {"iv. roman", R"(iv\. roman)", R"(iv\. roman)"},
        {"IV.", R"(IV\.)", R"(IV\.)"},
        {"Inc. is not a list", "Inc. is not a list", "Inc. is not a list"},
        {"e.g. this", "e.g. this", "e.g. this"},
        {"1234567890. too long", "1234567890. too long", "1234567890. too long"},
        {"Skills {core}", "Skills {core}", R"(Skills \{core})"},
        {"caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve _\xC3\xA9_", "caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve \\_\xC3\xA9\\_",
         "caf\xC3\xA9 \xE2\x80\x93 na\xC3\xAFve \\_\xC3\xA9\\_"},
    };
    // Each input is checked both as paragraph text and as heading text, and SCOPED_TRACE names the
    // input in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(escape_inline(c.text), c.paragraph);
        EXPECT_EQ(escape_inline(c.text, Place::heading), c.heading);
    }
}

// Parentheses and backslashes in a target get a backslash, while spaces, angle brackets and line
// breaks are percent-encoded. Query signs and non-ASCII bytes pass through unchanged.
TEST(Markdown, LinkTargetsAreWrittenAsDestinations) {
    struct Case {
        const char* target;
        const char* destination;
    };
    const Case cases[] = {
        {"mailto:ada@example.com", "mailto:ada@example.com"},
        {"http://www.example.com/cv?a=1&b=2", "http://www.example.com/cv?a=1&b=2"},
        {"http://example.com/a_(b)", R"(http://example.com/a_\(b\))"},
        {R"(http://example.com/back\slash)", R"(http://example.com/back\\slash)"},
        {"http://www.my site.com/<x>", "http://www.my%20site.com/%3Cx%3E"},
        {"http://example.com/a\nb", "http://example.com/a%0Ab"},
        {"http://b\xC3\xBC"
         "cher.example",
         "http://b\xC3\xBC"
         "cher.example"},
    };
    for (const Case& c : cases) EXPECT_EQ(link_destination(c.target), c.destination) << c.target;
}

}  // namespace
}  // namespace quillory::plaintext
