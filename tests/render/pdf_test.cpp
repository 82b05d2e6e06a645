// The PDF as a reader of résumés meets it, through poppler's tools, in every
// design on both papers: page size and fonts, the text in reading order, the
// contact links, the document's properties, the margins and where pages
// break. The .docx of the same sections in the same design is the reference
// for what the text must say.
#include "render/pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "docx/resume_document.h"
#include "resume/paragraphs.h"
#include "resumes.h"
#include "support/docx_reader.h"
#include "support/poppler.h"

namespace quillory::render {
namespace {

namespace fs = std::filesystem;
using resume::DocumentChoice;
using resume::SelectedSections;
using testing::DocxReader;

// A named set of sections; the name goes into SCOPED_TRACE messages.
struct Fixture {
    const char* name;
    SelectedSections sections;
};

std::vector<Fixture> fixtures() {
    // The three résumés the PDF checks run in every look; a fresh vector each call, so a test may
    // append cases of its own.
    return {{"shipped sample", testing::shipped_sample()},
            {"three pages", testing::three_page_resume()},
            {"non-Latin", testing::non_latin_resume()}};
}

// Every design on every paper.
std::vector<DocumentChoice> every_look() {
    std::vector<DocumentChoice> looks;
    for (const resume::Design design : resume::all_designs)
        for (const resume::Paper paper : resume::all_papers) looks.push_back({design, paper});
    return looks;
}

std::string describe(const DocumentChoice& look) {
    return std::string(resume::design_name(look.design)) + " on " + std::string(resume::paper_name(look.paper));
}

// Composes the .docx in the same look; a failure is recorded without stopping the test, which then
// reads an empty package so the checks that follow fail on their own.
DocxReader docx_of(const SelectedSections& sections, const DocumentChoice& look) {
    const auto package = docx::compose_resume(sections, look);
    EXPECT_TRUE(package) << package.error();
    return DocxReader(package ? *package : std::string());
}

// White space of any kind and length as one space, none at either end: a
// tab stop or a line end reads as the space it stands for.
std::string words_of(const std::string& text) {
    // Trace: " a\t\tb \n" gives "a b": the leading space is skipped while the result is empty, the
    // second tab because a space already ends it, and the final space is popped.
    std::string words;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (space && (words.empty() || words.back() == ' ')) continue;
        words += space ? ' ' : c;
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// The .docx's body as words, its paragraphs in order.
std::string docx_words(const DocxReader& docx) {
    std::string text;
    // Each paragraph gets a trailing line end, so neighbouring paragraphs read as separate words.
    for (pugi::xml_node paragraph : docx.body_paragraphs()) text += testing::visible_text(paragraph) + "\n";
    return words_of(text);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Empty lines are dropped, so blank lines in pdftotext's output do not count as lines of a
    // page.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// pdftotext's pages: the text between form feeds, the last (empty) one dropped.
std::vector<std::string> pages_of(const std::string& text) {
    // Trace: "A\fB\f" gives "A" and "B"; text after the last form feed is never collected.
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
    // mismatch over both full ranges stops at the first unequal character or at the shorter text's
    // end.
    const auto at = std::mismatch(read.begin(), read.end(), expected.begin(), expected.end()).first;
    const std::size_t offset = static_cast<std::size_t>(at - read.begin());
    // The window opens 40 characters before the difference when there are that many, e.g. offset
    // 100 shows characters 60 to 139 of each text; substr clamps the length at each text's end.
    const std::size_t from = offset > 40 ? offset - 40 : 0;
    return "at character " + std::to_string(offset) + ", read \"" + read.substr(from, 80) +
           "\" where the document has \"" + expected.substr(from, 80) + "\"";
}

class PdfChecks : public ::testing::Test {
protected:
    // A missing poppler tool fails the test in SetUp, so its body does not run.
    void SetUp() override {
        const std::string missing = testing::missing_poppler_tools();
        ASSERT_TRUE(missing.empty()) << missing;
    }

    fs::path save(const SelectedSections& sections, const DocumentChoice& look = {},
                  const std::string& name = "resume.pdf") {
        // Renders the sections to dir/name and returns the path; a render failure is recorded and
        // an empty file written, so the poppler checks that follow fail on it. Saving again under
        // the same name replaces the earlier file.
        const auto pdf = render_pdf(sections, look);
        EXPECT_TRUE(pdf) << pdf.error();
        testing::write_text(dir / name, pdf ? *pdf : std::string());
        return dir / name;
    }
    std::string text(const fs::path& pdf, const std::vector<std::string>& options = {}) {
        // Extracts the text with pdftotext through the support helper, run in the temporary
        // folder, with options such as -raw.
        return testing::pdf_text(pdf, dir.path(), options);
    }
    std::string info(const fs::path& pdf, const std::vector<std::string>& options = {}) {
        // pdfinfo's options come before the file name.
        std::vector<std::string> arguments = options;
        arguments.push_back(pdf.string());
        return testing::program_output(testing::poppler_tools().pdfinfo, arguments, dir.path());
    }

    // A fresh temporary folder for each test, holding every file it saves.
    testing::TempDir dir;
};

TEST_F(PdfChecks, PaperSizeAndEveryFontEmbeddedAsASubsetInEveryDesign) {
    for (const DocumentChoice& look : every_look()) {
        for (const Fixture& fixture : fixtures()) {
            SCOPED_TRACE(describe(look) + ", " + fixture.name);
            const Pages pages = lay_out_pages(fixture.sections, look);
            const std::string said = info(save(fixture.sections, look));
            // pdfinfo reports A4 with fractional points, so the pattern allows any decimals;
            // Letter is whole points.
            const std::string size =
                look.paper == resume::Paper::a4 ? R"(595\.\d+ x 841\.\d+ pts \(A4\))" : R"(612 x 792 pts \(letter\))";
            EXPECT_TRUE(std::regex_search(said, std::regex("Page size:\\s+" + size))) << said;
            // The PDF's page count must equal the layout's for the same sections and look.
            EXPECT_TRUE(std::regex_search(said, std::regex("Pages:\\s+" + std::to_string(pages.pages.size()) + "\n")))
                << said;

            // Reads the file save just wrote under its default name.
            const auto fonts = testing::pdf_fonts(dir / "resume.pdf", dir.path());
            EXPECT_FALSE(fonts.empty());
            for (const testing::PdfFont& font : fonts) {
                EXPECT_TRUE(font.embedded) << font.name;
                EXPECT_TRUE(font.subset) << font.name;
                // A subset font's name starts with six capitals and a plus sign, the tag PDF
                // writers put on subsets.
                EXPECT_TRUE(std::regex_match(font.name, std::regex("[A-Z]{6}\\+.+"))) << font.name;
            }
        }
    }
}

// In the order the pages hold their text, each page's header (where the
// design has one) reads as the .docx's, with the page's number for its PAGE
// field, and the body as the .docx's body, word for word. pdftotext's own
// layout analysis takes a date set at the right margin for a column of its
// own, so the designs that set dates there are read in content order (-raw).
TEST_F(PdfChecks, TextReadsBackWordForWordAsTheDocxOfTheSameDesign) {
    for (const DocumentChoice& look : every_look()) {
        for (const Fixture& fixture : fixtures()) {
            SCOPED_TRACE(describe(look) + ", " + fixture.name);
            const DocxReader docx = docx_of(fixture.sections, look);
            // The header's first paragraph, read with the page's 1-based number for its PAGE
            // field, is what each page's first line must say.
            const pugi::xml_node header = docx.root("word/header1.xml").child("w:p");
            const bool classic = look.design == resume::Design::classic;
            const fs::path pdf = save(fixture.sections, look);
            // -raw runs for every design; Classic is also read in pdftotext's default layout mode.
            std::vector<std::vector<std::string>> modes{{"-raw"}};
            if (classic) modes.push_back({});
            for (const std::vector<std::string>& mode : modes) {
                const std::vector<std::string> pages = pages_of(text(pdf, mode));
                ASSERT_FALSE(pages.empty());
                std::string body;
                for (std::size_t page = 0; page < pages.size(); ++page) {
                    std::vector<std::string> lines = lines_of(pages[page]);
                    ASSERT_FALSE(lines.empty()) << "page " << page + 1;
                    std::size_t first_body_line = 0;
                    // When the look prints a header on this page, its first line is compared with
                    // the .docx header and left out of the body.
                    if (resume::header_on_page(resume::look_of(look.design), page)) {
                        EXPECT_EQ(words_of(lines.front()),
                                  words_of(testing::visible_text(header, static_cast<int>(page) + 1)))
                            << "page " << page + 1 << " starts with the page header";
                        first_body_line = 1;
                    }
                    // Body lines of all pages are joined with line ends, which words_of turns into
                    // single spaces.
                    for (std::size_t i = first_body_line; i < lines.size(); ++i) body += lines[i] + "\n";
                }
                // Equal text also means: nothing hidden, nothing twice, spaces where the text has them.
                EXPECT_EQ(first_difference(words_of(body), docx_words(docx)), "");
                EXPECT_FALSE(std::regex_search(body, std::regex("\xEF\xAC[\x80-\x86]"))) << "a ligature character";
            }
        }
    }
}

// Title and author in the .docx's core properties are checked first, then the same values in
// pdfinfo's output for the PDF of the same sections.
TEST_F(PdfChecks, TitleAndAuthorAreTheDocxsInEveryDesign) {
    for (const resume::Design design : resume::all_designs) {
        const DocumentChoice look{design, resume::Paper::letter};
        SCOPED_TRACE(describe(look));
        const SelectedSections sections = testing::three_page_resume();
        const DocxReader docx = docx_of(sections, look);
        const pugi::xml_node properties = docx.root("docProps/core.xml");
        EXPECT_STREQ(properties.child_value("dc:title"), "Ada Lovelace - Resume");
        EXPECT_STREQ(properties.child_value("dc:creator"), "Ada Lovelace");
        const std::string said = info(save(sections, look));
        // The spaces after each label are pdfinfo's column padding, matched literally.
        EXPECT_TRUE(said.find("Title:           Ada Lovelace - Resume\n") != std::string::npos) << said;
        EXPECT_TRUE(said.find("Author:          Ada Lovelace\n") != std::string::npos) << said;
    }
}

// The targets of the .docx's hyperlinks, and their texts, in order.
std::vector<std::pair<std::string, std::string>> docx_links(const DocxReader& docx) {
    // Looks only at w:hyperlink elements directly under body paragraphs; a relationship id without
    // a target gives an empty target.
    std::vector<std::pair<std::string, std::string>> links;
    for (pugi::xml_node paragraph : docx.body_paragraphs())
        for (pugi::xml_node link : paragraph.children("w:hyperlink"))
            links.emplace_back(
                docx.relationship_target("word/document.xml", link.attribute("r:id").value()).value_or(""),
                testing::text_of(link));
    return links;
}

struct Annotation {
    std::string target;
    double left, top, right, bottom;  // from the page's top left
};

// The link annotations as cairo writes them: /Rect [x1 y1 x2 y2] (from the
// bottom left), then the action's /URI (...).
std::vector<Annotation> annotations(const std::string& pdf, double page_height) {
    // The lazy gap, which may not cross '>', ties each /Rect to the first /URI in the same
    // dictionary. PDF's y grows upward, so top is the page height less y2 and bottom the height
    // less y1: on a 792-point page, y1 700 and y2 712 give top 80 and bottom 92.
    std::vector<Annotation> found;
    const std::regex annotation(R"(/Rect \[ ([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+) \][^>]*?/URI \(([^)]*)\))");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), annotation); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        found.push_back(
            {m[5], std::stod(m[1]), page_height - std::stod(m[4]), std::stod(m[3]), page_height - std::stod(m[2])});
    }
    return found;
}

TEST_F(PdfChecks, ContactLinksAreAnnotationsOverTheirTokensWithTheTargetsOfTheDocx) {
    for (const DocumentChoice& look : every_look()) {
        for (const Fixture& fixture : fixtures()) {
            SCOPED_TRACE(describe(look) + ", " + fixture.name);
            const fs::path pdf = save(fixture.sections, look);
            const auto expected = docx_links(docx_of(fixture.sections, look));
            ASSERT_FALSE(expected.empty());

            // pdfinfo -url lists one row per link, starting with its page number; only rows on
            // page 1 are taken, in the order listed, and they must equal the .docx's targets in
            // order.
            const std::string listed = info(pdf, {"-url"});
            std::vector<std::string> targets;
            const std::regex row(R"(^\s*1\s+Annotation\s+(\S+)$)", std::regex::multiline);
            for (auto it = std::sregex_iterator(listed.begin(), listed.end(), row); it != std::sregex_iterator(); ++it)
                targets.push_back((*it)[1]);
            std::vector<std::string> expected_targets;
            for (const auto& [target, text] : expected) expected_targets.push_back(target);
            EXPECT_EQ(targets, expected_targets) << listed;

            // Each area covers its token's words and not the rest of the line
            // (cairo writes its corners in whole points).
            const auto words = testing::pdf_words(pdf, dir.path());
            // The layout's page height turns the annotations' bottom-up coordinates into top-down
            // ones.
            const double page_height = lay_out_pages(fixture.sections, look).geometry.height;
            const auto areas = annotations(testing::read_text(pdf), page_height);
            ASSERT_EQ(areas.size(), expected.size());
            for (std::size_t i = 0; i < areas.size(); ++i) {
                const std::string& token = expected[i].second;
                // The token's first word is the first word on page index 0 that begins the token;
                // following words that occur in the token extend the right edge until one does
                // not.
                const auto first = std::find_if(words.begin(), words.end(), [&](const testing::PdfWord& word) {
                    return token.starts_with(word.text) && word.page == 0;
                });
                ASSERT_NE(first, words.end()) << token;
                double left = first->x_min, right = first->x_max;
                for (auto word = first; word != words.end() && token.find(word->text) != std::string::npos; ++word)
                    right = std::max(right, word->x_max);
                // 1.5 points of slack covers cairo's whole-point corners; vertically the area must
                // enclose the first word's box to within a point.
                EXPECT_NEAR(areas[i].left, left, 1.5) << token;
                EXPECT_NEAR(areas[i].right, right, 1.5) << token;
                EXPECT_LE(areas[i].top, first->y_min + 1) << token;
                EXPECT_GE(areas[i].bottom, first->y_max - 1) << token;
            }
        }
    }
}

TEST_F(PdfChecks, EveryLineStaysInsideTheMarginsAndTheHeaderAboveTheBody) {
    std::vector<Fixture> cases = fixtures();
    cases.push_back({"words longer than a line", testing::overlong_words_resume()});
    for (const DocumentChoice& look : every_look()) {
        for (const Fixture& fixture : cases) {
            SCOPED_TRACE(describe(look) + ", " + fixture.name);
            const Pages pages = lay_out_pages(fixture.sections, look);
            const PageGeometry& page = pages.geometry;
            const DocxReader docx = docx_of(fixture.sections, look);
            const pugi::xml_node header = docx.root("word/header1.xml").child("w:p");
            const auto words = testing::pdf_words(save(fixture.sections, look), dir.path());
            ASSERT_FALSE(words.empty());
            // Half a point of slack for rounding in pdftotext's word boxes.
            constexpr double slack = 0.5;
            // A page with no header words keeps 0 as its header bottom, and one with no body words
            // keeps the page height as its body top, so the final comparison passes for them.
            std::vector<double> header_bottom(pages.pages.size(), 0), body_top(pages.pages.size(), page.height);
            for (const testing::PdfWord& word : words) {
                EXPECT_GE(word.x_min, page.left - slack) << word.text;
                EXPECT_LE(word.x_max, page.width - page.right + slack) << word.text;
                // The header starts in the top margin and pushes the body down when it is taller.
                const bool in_header = word.y_min < page.top - slack;
                if (in_header) {
                    EXPECT_GE(word.y_min, page.header_top - slack) << word.text;
                    EXPECT_NE(testing::visible_text(header, static_cast<int>(word.page) + 1).find(word.text),
                              std::string::npos)
                        << word.text << " is not the header's";
                    header_bottom[word.page] = std::max(header_bottom[word.page], word.y_max);
                } else {
                    // Body words must end above body_bottom.
                    EXPECT_LE(word.y_max, page.body_bottom() + slack) << word.text;
                    body_top[word.page] = std::min(body_top[word.page], word.y_min);
                }
            }
            for (std::size_t p = 0; p < pages.pages.size(); ++p)
                EXPECT_LE(header_bottom[p], body_top[p] + slack) << "page " << p + 1;
        }
    }
}

TEST_F(PdfChecks, AHeadingAtTheFootOfAPageReadsOnTheNextPageBeforeItsFirstLine) {
    for (const resume::Design design : resume::all_designs) {
        const DocumentChoice look{design, resume::Paper::letter};
        SCOPED_TRACE(describe(look));
        // The filler count at which the heading would fit as the first page's last line.
        int filler = 0;
        // Only layouts of exactly two pages whose second page opens its body with the heading
        // qualify; the loop stops at the first where page 1's last bottom plus the heading's
        // height fits within body_bottom, so the heading was moved though it would have fitted.
        for (; filler < 120; ++filler) {
            const Pages pages = lay_out_pages(testing::heading_after_lines(filler), look);
            if (pages.pages.size() != 2) continue;
            const auto& second = pages.pages[1].lines;
            const auto heading = std::find_if(second.begin(), second.end(),
                                              [](const PageLine& line) { return line.text == "Next Section"; });
            if (heading == second.end() ||
                heading != std::find_if(second.begin(), second.end(), [](const PageLine& l) { return !l.in_header; }))
                continue;
            const PageLine& last = pages.pages[0].lines.back();
            if (last.top + last.height + heading->height <= pages.geometry.body_bottom()) break;
        }
        // Reaching 120 means no count produced that case, which fails the test for this design.
        ASSERT_LT(filler, 120) << "no filler count moves the heading";
        const std::vector<std::string> pages =
            pages_of(text(save(testing::heading_after_lines(filler), look), {"-raw"}));
        ASSERT_EQ(pages.size(), 2u);
        const std::vector<std::string> first = lines_of(pages[0]);
        std::vector<std::string> second = lines_of(pages[1]);
        // Page 1 must end with the filler line numbered with the count found.
        EXPECT_EQ(first.back(), "Filler line " + std::to_string(filler));
        // On page index 1 the first line is the header when the design prints one there, so it is
        // removed before comparing.
        if (resume::header_on_page(resume::look_of(design), 1)) second.erase(second.begin());
        ASSERT_GE(second.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 2),
                  (std::vector<std::string>{"Next Section", "First line after the heading"}));
    }
}

// Both writers read the one look table: a value changed there changes the
// .docx's style and the PDF's pages alike.
TEST_F(PdfChecks, AChangeToTheLookTableShowsInTheDocxAndInThePdf) {
    // The outline is computed once and given to both writers with an explicit Look and Letter, so
    // only the look varies between runs.
    const resume::ResumeOutline outline = resume::outline_resume(testing::every_kind_of_paragraph());
    const auto docx_heading_size = [&](const resume::Look& look) {
        const auto package = docx::compose_resume(outline, look, resume::Paper::letter);
        EXPECT_TRUE(package) << package.error();
        const DocxReader docx(package ? *package : std::string());
        // Reads the Heading1 style's w:sz value from styles.xml; with pugixml a missing node along
        // the chain reads as 0.
        return docx.root("word/styles.xml")
            .find_child_by_attribute("w:style", "w:styleId", "Heading1")
            .child("w:rPr")
            .child("w:sz")
            .attribute("w:val")
            .as_int();
    };
    const auto pdf_heading_height = [&](const resume::Look& look) {
        const auto pdf = render_pdf(lay_out_pages(outline, look, resume::Paper::letter));
        EXPECT_TRUE(pdf) << pdf.error();
        testing::write_text(dir / "look.pdf", pdf ? *pdf : std::string());
        // The heading's height is the bounding-box height pdftotext reports for the word
        // Education.
        for (const testing::PdfWord& word : testing::pdf_words(dir / "look.pdf", dir.path()))
            if (word.text == "Education") return word.y_max - word.y_min;
        ADD_FAILURE() << "no heading read";
        return 0.0;
    };
    resume::Look look = resume::look_of(resume::Design::modern);
    // value() requires the Modern look to set a heading size.
    const int size = look.heading.run.size.value();
    EXPECT_EQ(docx_heading_size(look), size);
    const double height = pdf_heading_height(look);

    // Doubling the size must double the .docx value exactly and the measured PDF height to within
    // 5 percent.
    look.heading.run.size = 2 * size;
    EXPECT_EQ(docx_heading_size(look), 2 * size);
    EXPECT_NEAR(pdf_heading_height(look) / height, 2.0, 0.05);
}

TEST_F(PdfChecks, GreekCyrillicAndEmojiAreKeptWithAFontEmbeddedForThem) {
    // pdftotext's default output must hold each phrase whole, so its characters come out in order
    // without gaps.
    const std::string read = text(save(testing::non_latin_resume()));
    for (const char* words : {"Ελένη Παπαδοπούλου", "Αθήνα", "Проект «Север»: система учёта для склада",
                              "Δοκιμές και τεκμηρίωση", "Launch day \xF0\x9F\x9A\x80 with the team \xF0\x9F\x98\x80"})
        EXPECT_NE(read.find(words), std::string::npos) << words;

    // The emoji need a font the Latin, Greek and Cyrillic text does not: one
    // more embedded font than the same résumé without them.
    const auto with_emoji = testing::pdf_fonts(dir / "resume.pdf", dir.path());
    // with_emoji read resume.pdf, the file the first save wrote; this save uses plain.pdf so that
    // file stays as it was.
    const auto without = testing::pdf_fonts(save(testing::non_latin_resume(false), {}, "plain.pdf"), dir.path());
    EXPECT_EQ(with_emoji.size(), without.size() + 1);
    for (const testing::PdfFont& font : with_emoji) EXPECT_TRUE(font.embedded && font.subset) << font.name;
}

}  // namespace
}  // namespace quillory::render
