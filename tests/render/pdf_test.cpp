// The PDF as a reader of résumés meets it, through poppler's tools: page size
// and fonts, the text in reading order, the contact links, the margins and
// where pages break. The .docx of the same sections is the reference for
// what the text must say.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "generator/resume_document.h"
#include "poppler.h"
#include "render/page_format.h"
#include "render/pdf.h"
#include "resumes.h"
#include "support/docx_reader.h"

namespace quillory::render {
namespace {

namespace fs = std::filesystem;
using generator::SelectedSections;
using testing::DocxReader;

struct Fixture {
    const char* name;
    SelectedSections sections;
    std::size_t pages;
};

std::vector<Fixture> fixtures() {
    return {{"shipped sample", testing::shipped_sample(), 2},
            {"three pages", testing::three_page_resume(), 3},
            {"non-Latin", testing::non_latin_resume(), 1}};
}

DocxReader docx_of(const SelectedSections& sections) {
    const auto package = generator::compose_resume(sections);
    EXPECT_TRUE(package) << package.error();
    return DocxReader(package ? *package : std::string());
}

// The .docx's body as text: its paragraphs, empty ones left out, joined by single spaces.
std::string docx_text(const DocxReader& docx) {
    std::string text;
    for (const std::string& paragraph : docx.body_texts()) {
        if (paragraph.empty()) continue;
        text += (text.empty() ? "" : " ") + paragraph;
    }
    return text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// pdftotext's pages: the text between form feeds, the last (empty) one dropped.
std::vector<std::string> pages_of(const std::string& text) {
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
        pages.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    return pages;
}

// Where two texts part, with some of each around it; empty when they are equal.
std::string first_difference(const std::string& read, const std::string& expected) {
    if (read == expected) return {};
    const auto at = std::mismatch(read.begin(), read.end(), expected.begin(), expected.end()).first;
    const std::size_t offset = static_cast<std::size_t>(at - read.begin());
    const std::size_t from = offset > 40 ? offset - 40 : 0;
    return "at character " + std::to_string(offset) + ", read \"" + read.substr(from, 80) + "\" where the document has \"" +
           expected.substr(from, 80) + "\"";
}

class PdfChecks : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = testing::missing_poppler_tools();
        ASSERT_TRUE(missing.empty()) << missing;
    }

    fs::path save(const SelectedSections& sections, const std::string& name = "resume.pdf") {
        const auto pdf = render_pdf(sections);
        EXPECT_TRUE(pdf) << pdf.error();
        testing::write_text(dir / name, pdf ? *pdf : std::string());
        return dir / name;
    }
    std::string text(const fs::path& pdf) { return testing::pdf_text(pdf, dir.path()); }

    testing::TempDir dir;
};

TEST_F(PdfChecks, LetterPagesWithEveryFontEmbeddedAsASubset) {
    for (const Fixture& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const fs::path pdf = save(fixture.sections);
        const std::string info = testing::program_output(testing::poppler_tools().pdfinfo, {pdf.string()}, dir.path());
        EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size:\s+612 x 792 pts \(letter\))"))) << info;
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(fixture.pages) + "\n"))) << info;

        const auto fonts = testing::pdf_fonts(pdf, dir.path());
        EXPECT_FALSE(fonts.empty());
        for (const testing::PdfFont& font : fonts) {
            EXPECT_TRUE(font.embedded) << font.name;
            EXPECT_TRUE(font.subset) << font.name;
            EXPECT_TRUE(std::regex_match(font.name, std::regex("[A-Z]{6}\\+.+"))) << font.name;
        }
    }
}

TEST_F(PdfChecks, TextReadsBackWordForWordWithTheHeaderFirstOnEveryPage) {
    for (const Fixture& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const DocxReader docx = docx_of(fixture.sections);
        const std::string header = testing::text_of(docx.root("word/header1.xml"));
        const std::string read = text(save(fixture.sections));

        const std::vector<std::string> pages = pages_of(read);
        ASSERT_EQ(pages.size(), fixture.pages);
        std::string body;
        for (std::size_t page = 0; page < pages.size(); ++page) {
            std::vector<std::string> lines = lines_of(pages[page]);
            ASSERT_FALSE(lines.empty()) << "page " << page + 1;
            EXPECT_EQ(lines.front(), header) << "page " << page + 1 << " starts with the page header";
            for (std::size_t i = 1; i < lines.size(); ++i) body += (body.empty() ? "" : " ") + lines[i];
        }
        // Equal text also means: nothing hidden, nothing twice, spaces where the text has them.
        EXPECT_EQ(first_difference(body, docx_text(docx)), "");
        EXPECT_EQ(read.find('\t'), std::string::npos) << "a tab where the text has a space";
        EXPECT_FALSE(std::regex_search(read, std::regex("\xEF\xAC[\x80-\x86]"))) << "a ligature character";
    }
}

// The targets of the .docx's hyperlinks, and their texts, in order.
std::vector<std::pair<std::string, std::string>> docx_links(const DocxReader& docx) {
    std::vector<std::pair<std::string, std::string>> links;
    for (pugi::xml_node paragraph : docx.body_paragraphs())
        for (pugi::xml_node link : paragraph.children("w:hyperlink"))
            links.emplace_back(docx.relationship_target("word/document.xml", link.attribute("r:id").value()).value_or(""),
                               testing::text_of(link));
    return links;
}

struct Annotation {
    std::string target;
    double left, top, right, bottom;  // from the page's top left
};

// The link annotations as cairo writes them: /Rect [x1 y1 x2 y2] (from the
// bottom left), then the action's /URI (...).
std::vector<Annotation> annotations(const std::string& pdf) {
    std::vector<Annotation> found;
    const std::regex annotation(R"(/Rect \[ ([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+) \][^>]*?/URI \(([^)]*)\))");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), annotation); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        found.push_back({m[5], std::stod(m[1]), page_height - std::stod(m[4]), std::stod(m[3]),
                         page_height - std::stod(m[2])});
    }
    return found;
}

TEST_F(PdfChecks, ContactLinksAreAnnotationsOverTheirTokensWithTheTargetsOfTheDocx) {
    for (const Fixture& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const fs::path pdf = save(fixture.sections);
        const auto expected = docx_links(docx_of(fixture.sections));
        ASSERT_FALSE(expected.empty());

        const std::string listed =
            testing::program_output(testing::poppler_tools().pdfinfo, {"-url", pdf.string()}, dir.path());
        std::vector<std::string> targets;
        const std::regex row(R"(^\s*1\s+Annotation\s+(\S+)$)", std::regex::multiline);
        for (auto it = std::sregex_iterator(listed.begin(), listed.end(), row); it != std::sregex_iterator(); ++it)
            targets.push_back((*it)[1]);
        std::vector<std::string> expected_targets;
        for (const auto& [target, text] : expected) expected_targets.push_back(target);
        EXPECT_EQ(targets, expected_targets) << listed;

        // Each area covers its token's words and not the rest of the line.
        const auto words = testing::pdf_words(pdf, dir.path());
        const auto areas = annotations(testing::read_text(pdf));
        ASSERT_EQ(areas.size(), expected.size());
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const std::string& token = expected[i].second;
            const auto first = std::find_if(words.begin(), words.end(), [&](const testing::PdfWord& word) {
                return token.starts_with(word.text) && word.page == 0;
            });
            ASSERT_NE(first, words.end()) << token;
            double left = first->x_min, right = first->x_max;
            for (auto word = first; word != words.end() && token.find(word->text) != std::string::npos; ++word)
                right = std::max(right, word->x_max);
            EXPECT_NEAR(areas[i].left, left, 1.0) << token;
            EXPECT_NEAR(areas[i].right, right, 1.0) << token;
            EXPECT_LE(areas[i].top, first->y_min + 1) << token;
            EXPECT_GE(areas[i].bottom, first->y_max - 1) << token;
        }
    }
}

TEST_F(PdfChecks, EveryLineStaysInsideTheMarginsAndTheHeaderAboveTheBody) {
    std::vector<Fixture> cases = fixtures();
    cases.push_back({"words longer than a line", testing::overlong_words_resume(), 1});
    for (const Fixture& fixture : cases) {
        SCOPED_TRACE(fixture.name);
        const std::string header = testing::text_of(docx_of(fixture.sections).root("word/header1.xml"));
        const auto words = testing::pdf_words(save(fixture.sections), dir.path());
        ASSERT_FALSE(words.empty());
        constexpr double slack = 0.5;
        std::vector<double> header_bottom(fixture.pages, 0), body_top(fixture.pages, page_height);
        for (const testing::PdfWord& word : words) {
            EXPECT_GE(word.x_min, margin - slack) << word.text;
            EXPECT_LE(word.x_max, page_width - margin + slack) << word.text;
            // The header starts in the top margin and pushes the body down when it is taller.
            const bool in_header = word.y_min < margin - slack;
            if (in_header) {
                EXPECT_GE(word.y_min, header_top - slack) << word.text;
                EXPECT_NE(header.find(word.text), std::string::npos) << word.text << " is not the header's";
                header_bottom[word.page] = std::max(header_bottom[word.page], word.y_max);
            } else {
                EXPECT_LE(word.y_max, page_height - margin + slack) << word.text;
                body_top[word.page] = std::min(body_top[word.page], word.y_min);
            }
        }
        for (std::size_t page = 0; page < fixture.pages; ++page)
            EXPECT_LE(header_bottom[page], body_top[page] + slack) << "page " << page + 1;
    }
}

TEST_F(PdfChecks, AHeadingAtTheFootOfAPageReadsOnTheNextPageBeforeItsFirstLine) {
    // The filler count at which the heading would fit as the first page's last line.
    int filler = 0;
    for (; filler < 80; ++filler) {
        const Pages pages = lay_out_pages(testing::heading_after_lines(filler));
        if (pages.pages.size() != 2 || pages.pages[1].lines[1].text != "Next Section") continue;
        const PageLine& last = pages.pages[0].lines.back();
        if (last.top + last.height + pages.pages[1].lines[1].height <= body_bottom) break;
    }
    ASSERT_LT(filler, 80) << "no filler count moves the heading";
    const std::vector<std::string> pages = pages_of(text(save(testing::heading_after_lines(filler))));
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> first = lines_of(pages[0]);
    const std::vector<std::string> second = lines_of(pages[1]);
    EXPECT_EQ(first.back(), "Filler line " + std::to_string(filler));
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 3),
              (std::vector<std::string>{"Ada Lovelace - Resume", "Next Section", "First line after the heading"}));
}

TEST_F(PdfChecks, GreekCyrillicAndEmojiAreKeptWithAFontEmbeddedForThem) {
    const std::string read = text(save(testing::non_latin_resume()));
    for (const char* words : {"Ελένη Παπαδοπούλου", "Αθήνα", "Проект «Север»: система учёта для склада",
                              "Δοκιμές και τεκμηρίωση", "Launch day \xF0\x9F\x9A\x80 with the team \xF0\x9F\x98\x80"})
        EXPECT_NE(read.find(words), std::string::npos) << words;

    // The emoji need a font the Latin, Greek and Cyrillic text does not: one
    // more embedded font than the same résumé without them.
    const auto with_emoji = testing::pdf_fonts(dir / "resume.pdf", dir.path());
    const auto without = testing::pdf_fonts(save(testing::non_latin_resume(false), "plain.pdf"), dir.path());
    EXPECT_EQ(with_emoji.size(), without.size() + 1);
    for (const testing::PdfFont& font : with_emoji) EXPECT_TRUE(font.embedded && font.subset) << font.name;
}

}  // namespace
}  // namespace quillory::render
