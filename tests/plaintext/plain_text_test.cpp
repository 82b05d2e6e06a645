/*
 * Checks that plain_text turns an outlined resume into text for pasting. It compares one exact
 * rendering of every section kind, then a table of edge cases such as empty selections, stray
 * white space, line breaks inside headings and unprintable characters. Layout rules are then
 * checked across several fixtures, and the text's words are matched against the composed .docx in
 * every design. Every check goes through text_of, which outlines the sections with
 * resume::outline_resume and then renders them. words reduces any text to its alphanumeric runs,
 * so separators and bullets never count in the comparison.
 */
#include "plaintext/plain_text.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include "docx/resume_document.h"
#include "json/utf8.h"
#include "resume/document_choice.h"
#include "support/docx_reader.h"
#include "support/json_fixtures.h"
#include "support/temp_dir.h"
#include "text_fixtures.h"

namespace quillory::plaintext {
namespace {

using testing::item;

std::string text_of(const resume::SelectedSections& sections) { return plain_text(resume::outline_resume(sections)); }

// The words of a text: its runs of letters and digits, in order. Separators,
// bullets, brackets and punctuation are how a format sets the words, not words.
std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> found;
    std::string word;
    // at is a byte offset: json::utf8::next decodes the code point that starts there and moves at
    // past it, so start..at spans exactly that code point's bytes.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t c = json::utf8::next(text, at);
        // u_isalnum classifies by Unicode, so letters of non-Latin scripts join words too; the
        // word keeps the original UTF-8 bytes. For "Analysis, Mathematics." the comma, the space
        // and the full stop each end a word, giving {"Analysis", "Mathematics"}.
        if (u_isalnum(static_cast<UChar32>(c))) {
            word.append(text.substr(start, at - start));
        } else if (!word.empty()) {
            // A moved-from string is valid but unspecified, so it is cleared before the next word
            // is appended to it.
            found.push_back(std::move(word));
            word.clear();
        }
    }
    // A text that ends in a letter or digit has no separator to close its last word.
    if (!word.empty()) found.push_back(std::move(word));
    return found;
}

resume::SelectedSections shipped_sample_with_everything() {
    // Ticks every section of the default data file, in file order, each under its title and with
    // its whole content array; each record must carry a string "title" and an array "content".
    const data::MasterResume sample = testing::master_resume_of(testing::read_text(QUILLORY_DEFAULT_DATA));
    resume::SelectedSections sections;
    for (const data::SectionPtr& record : sample)
        sections.push_back({std::string(*record->find("title")->as_string()), *record->find("content")->as_array()});
    return sections;
}

TEST(PlainText, EverySectionKindAsTextToPaste) {
    // The expected text shows the rules together. The name stands alone, the other contact fields
    // are trimmed and joined by " | ", and a blank line separates sections. Education details are
    // indented two spaces, bullets start with "- ", and a bullet's line break continues indented.
    // The tab becomes a space, the control character disappears, and the empty bullet is dropped.
    // An entry with no date or no title keeps only what it has, and competencies become one
    // sentence ending in a full stop.
    EXPECT_EQ(text_of(testing::every_section_kind()),
              "Ada Lovelace\n"
              "ada@example.com | (555) 123-4567 | www.example.com | London\n"
              "\n"
              "Objective\n"
              "Analyse engines\n"
              "and write about them\n"
              "\n"
              "Education\n"
              "Private tutoring, London (1830)\n"
              "  Mathematics with De Morgan\n"
              "  Logic and algebra\n"
              "\n"
              "Home schooling\n"
              "\n"
              "Professional Experience\n"
              "Translator, Scientific Memoirs (1842 - 1843)\n"
              "- Annotated the paper\n"
              "- Wrote Note G\n"
              "  with the table\n"
              "\n"
              "Correspondent\n"
              "\n"
              "1844\n"
              "- Letters\n"
              "\n"
              "Core Competencies\n"
              "Analysis, Mathematics.\n"
              "\n"
              "Technical Projects\n"
              "- Bernoulli numbers\n"
              "- Poetical science\n"
              "\n"
              "Correspondence\n"
              "Letters with Babbage\n"
              "Letters with Faraday\n"
              "\n"
              "Notes (1843)\n"
              "- Note G\n"
              "\n"
              "A line after an entry\n");
}

TEST(PlainText, WhereTheResumeStartsAndWhatItLeavesOut) {
    struct Case {
        const char* name;
        resume::SelectedSections sections;
        std::string text;
    };
    // Each case is traced by name, so a failure names the layout it broke. In the second case Core
    // Competencies comes to nothing and is left out entirely, while Objective's only line is white
    // space, leaving just its heading. Line breaks inside a heading or an entry field become
    // spaces. In the last case the trailing space and tab are cut, and the control byte and both
    // multi-byte sequences are removed, leaving "Maths".
    const Case cases[] = {
        {"nothing ticked", {}, ""},
        {"a section that comes to nothing, and one of white space, headed as in the document",
         {{"Core Competencies", {}}, {"Objective", {"  "}}},
         "Objective\n"},
        {"a contact line without a name",
         {{"Personal Information", {"", "ada@example.com"}}, {"Skills", {"Analysis"}}},
         "ada@example.com\n\nSkills\nAnalysis\n"},
        {"the personal information after another section",
         {{"Skills", {"Analysis"}}, {"Personal Information", {"Ada Lovelace", "London"}}},
         "Skills\nAnalysis\n\nAda Lovelace\nLondon\n"},
        {"a name alone", {{"Personal Information", {"Ada Lovelace"}}}, "Ada Lovelace\n"},
        {"empty tokens and lines of white space",
         {{"Personal Information", {"Ada", " ", "London", "\t"}}, {"Skills", {" \n ", "Analysis"}}},
         "Ada\nLondon\n\nSkills\nAnalysis\n"},
        {"a heading and an entry title on one line",
         {{"Work\nHistory", {item("Engineer,\nAcme", "2001 -\n2003", {"Welding"})}}},
         "Work History\nEngineer, Acme (2001 - 2003)\n- Welding\n"},
        {"white space a line ends in, and what cannot be printed",
         {{"Skills", {"Analysis \t", "Ma\x01th\xC2\x85s\xEF\xBF\xBF"}}},
         "Skills\nAnalysis\nMaths\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text_of(c.sections), c.text);
    }
}

// Checks rules rather than exact text, over four fixtures. The text starts with content and ends
// in exactly one newline. Blank lines never come two in a row, and no line ends in a space. Tabs
// and carriage returns are banned outright, which also covers a line that ends in a tab.
TEST(PlainText, NoLineEndsInWhiteSpaceAndBlankLinesComeOneAtATime) {
    for (const auto& [name, sections] : std::vector<std::pair<const char*, resume::SelectedSections>>{
             {"every section kind", testing::every_section_kind()},
             {"three pages", testing::three_page_resume()},
             {"non-Latin", testing::non_latin_resume()},
             {"the shipped sample", shipped_sample_with_everything()}}) {
        SCOPED_TRACE(name);
        const std::string text = text_of(sections);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_NE(text.front(), '\n');
        EXPECT_EQ(text.find("\n\n\n"), std::string::npos);
        EXPECT_FALSE(text.ends_with("\n\n"));
        for (const std::string_view bad : {" \n", "\t", "\r"}) EXPECT_EQ(text.find(bad), std::string::npos) << bad;
    }
}

// What a reader of the text meets is what a reader of the document meets:
// the same words in the same order, in every design.
TEST(PlainText, TheWordsAreTheWordsOfTheDocument) {
    for (const auto& [name, sections] : std::vector<std::pair<const char*, resume::SelectedSections>>{
             {"every section kind", testing::every_section_kind()},
             {"every kind of paragraph", testing::every_kind_of_paragraph()},
             {"three pages", testing::three_page_resume()},
             {"non-Latin", testing::non_latin_resume()},
             {"the shipped sample", shipped_sample_with_everything()}}) {
        // Words rather than characters are compared because the text and the document lay out the
        // same words differently.
        const std::vector<std::string> text_words = words(text_of(sections));
        // More than five words keeps an empty rendering on both sides from passing as equal.
        ASSERT_GT(text_words.size(), 5u) << name;
        for (const resume::Design design : resume::all_designs) {
            SCOPED_TRACE(std::string(name) + ", " + std::string(resume::design_name(design)));
            // The document is composed on letter paper in each design, and its body paragraphs are
            // joined with newlines so the last word of one paragraph never runs into the first
            // word of the next.
            const auto package = docx::compose_resume(sections, {design, resume::Paper::letter});
            ASSERT_TRUE(package) << package.error();
            const testing::DocxReader document(*package);
            std::string body;
            for (const pugi::xml_node paragraph : document.body_paragraphs())
                body += testing::visible_text(paragraph) + "\n";
            EXPECT_EQ(text_words, words(body));
        }
    }
}

}  // namespace
}  // namespace quillory::plaintext
