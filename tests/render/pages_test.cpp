// The laid-out pages: where each kind of paragraph stands, the page header,
// page breaks, line breaks inside the text, fonts for every script, and the
// page images the preview shows.
#include "render/pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/installation.h"
#include "render/font_configuration.h"
#include "render/page_image.h"
#include "resume/paragraphs.h"
#include "resumes.h"

namespace quillory::render {
namespace {

using resume::BlockKind;
using resume::SelectedSections;

// Classic on Letter, the default: three-quarter-inch margins.
const PageGeometry letter = page_geometry(resume::look_of(resume::Design::classic), resume::Paper::letter);
// Letter's full width, its left margin and the lowest point the body may reach, in points; the
// Classic tests below compare positions against these with half-point tolerance.
const double page_width = letter.width;
const double margin = letter.left;
const double body_bottom = letter.body_bottom();

// Collects every line that is not part of a running header, page by page in order, so body checks
// see one sequence across page breaks. The pointers point into `pages` and stay valid only while
// it lives unchanged.
std::vector<const PageLine*> body_lines(const Pages& pages) {
    std::vector<const PageLine*> lines;
    for (const Page& page : pages.pages)
        for (const PageLine& line : page.lines)
            if (!line.in_header) lines.push_back(&line);
    return lines;
}

// Returns the first body line whose text matches exactly; when none does, the exception ends the
// test as a failure naming the missing text rather than leaving a reference to nothing.
const PageLine& line_with(const Pages& pages, const std::string& text) {
    for (const PageLine* line : body_lines(pages))
        if (line->text == text) return *line;
    throw std::runtime_error("no line reads \"" + text + "\"");
}

TEST(Pages, EachKindOfParagraphStandsWhereTheDocumentPutsIt) {
    const Pages pages = lay_out_pages(testing::every_kind_of_paragraph());
    ASSERT_EQ(pages.pages.size(), 1u);
    const PageLine& name = line_with(pages, "Ada Lovelace");
    EXPECT_EQ(name.kind, BlockKind::name);
    EXPECT_NEAR((name.left + name.right) / 2, page_width / 2, 0.5) << "centred";

    const PageLine& contact = line_with(pages, "ada@example.com \xE2\x8B\x84 London");
    EXPECT_NEAR(contact.left, margin, 0.5);
    ASSERT_EQ(contact.links.size(), 1u);
    EXPECT_EQ(contact.links[0].target, "mailto:ada@example.com");
    EXPECT_NEAR(contact.links[0].x, margin, 0.5);
    // The link area must end more than 40 points short of the line's right edge, so it covers the
    // address alone and not what follows the separator.
    EXPECT_LT(contact.links[0].x + contact.links[0].width, contact.right - 40) << "the link ends before the separator";

    EXPECT_EQ(line_with(pages, "Education").kind, BlockKind::heading);
    EXPECT_NEAR(line_with(pages, "Private tutoring, London").left, margin, 0.5);
    // 36 points is half an inch at 72 points to the inch; the bullet text below sits at 18, a
    // quarter inch.
    EXPECT_NEAR(line_with(pages, "Mathematics with Augustus De Morgan").left, margin + 36, 0.5) << "half an inch in";
    // In Classic the dates follow the title in parentheses on the same line; the Modern test
    // further down expects them after a tab instead.
    EXPECT_EQ(line_with(pages, "Translator, Scientific Memoirs (1842 - 1843)").kind, BlockKind::item_line);

    const PageLine& bullet = line_with(pages, "Annotated the engine's paper");
    EXPECT_NEAR(bullet.left, margin + 18, 0.5);
    ASSERT_TRUE(bullet.bullet.has_value());
    // The dot's whole circle, centre plus or minus radius, must fall between the margin (less half
    // a point) and the text's indent.
    EXPECT_GT(bullet.bullet->x - bullet.bullet->radius, margin - 0.5) << "the bullet hangs in the indent";
    EXPECT_LT(bullet.bullet->x + bullet.bullet->radius, margin + 18);
    EXPECT_GT(bullet.bullet->y, bullet.top);
    EXPECT_LT(bullet.bullet->y, bullet.top + bullet.height);
    // A paragraph without a link carries no links; `size()` read as a bool is false only when
    // empty.
    EXPECT_FALSE(line_with(pages, "Note G").links.size());

    // Every line in reading order, top to bottom, without overlap.
    const auto lines = body_lines(pages);
    // Each line must begin no higher than the previous line's bottom; 1e-6 absorbs floating-point
    // rounding where lines touch exactly.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_GE(lines[i]->top, lines[i - 1]->top + lines[i - 1]->height - 1e-6);
}

TEST(Pages, EveryPageStartsWithTheHeaderWhenThereIsAName) {
    const Pages three = lay_out_pages(testing::three_page_resume());
    ASSERT_EQ(three.pages.size(), 3u);
    for (const Page& page : three.pages) {
        ASSERT_FALSE(page.lines.empty());
        EXPECT_TRUE(page.lines.front().in_header);
        EXPECT_EQ(page.lines.front().text, "Ada Lovelace - Resume");
        EXPECT_EQ(std::count_if(page.lines.begin(), page.lines.end(), [](const PageLine& l) { return l.in_header; }),
                  1);
        // Index 0 is the header, so index 1 is the first body line; the left margin serves as the
        // top one here, Classic's margins all being three-quarter inch.
        EXPECT_GE(page.lines[1].top, margin) << "the body starts at the top margin";
    }
    // The document title is the same text the header prints.
    EXPECT_EQ(three.title, "Ada Lovelace - Resume");

    // Sections without a name produce no header lines at all.
    const Pages nameless = lay_out_pages(SelectedSections{{"Core Competencies", {"Go"}}});
    ASSERT_EQ(nameless.pages.size(), 1u);
    EXPECT_TRUE(std::none_of(nameless.pages[0].lines.begin(), nameless.pages[0].lines.end(),
                             [](const PageLine& l) { return l.in_header; }));

    const Pages empty = lay_out_pages(SelectedSections{});
    ASSERT_EQ(empty.pages.size(), 1u) << "an empty résumé is one blank page";
    EXPECT_TRUE(empty.pages[0].lines.empty());
}

// Sweeps 0 to 59 filler lines so the heading lands at every height on the page, including the
// foot. No page may end with a heading, and `moved` records whether some count actually exercised
// the rule, so the test cannot pass merely because no heading ever came near a page's end.
TEST(Pages, AHeadingThatWouldEndAPageMovesToTheNextWithItsFirstLine) {
    bool moved = false;
    for (int filler = 0; filler < 60; ++filler) {
        const Pages pages = lay_out_pages(testing::heading_after_lines(filler));
        for (std::size_t p = 0; p < pages.pages.size(); ++p) {
            const auto& lines = pages.pages[p].lines;
            // Index 0 holds the page header, so lines[1] below is the first body line; it counts
            // as moved when the previous page's last bottom plus the heading's height stays within
            // body_bottom, i.e. the heading alone would have fitted there.
            EXPECT_NE(lines.back().kind, BlockKind::heading) << filler << " lines of filler, page " << p + 1;
            // A heading opening a page that had room for it was moved there.
            if (p > 0 && lines[1].kind == BlockKind::heading &&
                pages.pages[p - 1].lines.back().top + pages.pages[p - 1].lines.back().height + lines[1].height <=
                    body_bottom)
                moved = true;
        }
    }
    EXPECT_TRUE(moved) << "no case put a heading at the foot of a page";
}

TEST(Pages, TextKeepsItsLineBreaksAndNoLineEndsInAHyphenThatSplitsAWord) {
    // Trace: "a\tb" stays one line because a tab does not break; "c\nd\r\ne" gives c, d, an empty
    // line and e, since the two characters of "\r\n" each end a line.
    const Pages breaks = lay_out_pages(SelectedSections{{"Other", {"a\tb", "c\nd\r\ne"}}});
    std::vector<std::string> texts;
    for (const PageLine* line : body_lines(breaks)) texts.push_back(line->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Other", "a\tb", "c", "d", "", "e"}))
        << "each carriage return and line feed breaks the line, as in the .docx";

    // Prefixes 0 to 39 x's so the wrap points fall at different characters of the hyphenated
    // compounds; the section holds the paragraph and then a second paragraph repeating it twice,
    // enough to wrap several times.
    for (int shift = 0; shift < 40; ++shift) {
        const std::string paragraph = std::string(static_cast<std::size_t>(shift), 'x') +
                                      " well-tested data-driven state-of-the-art x-ray re-run follow-up sign-off "
                                      "check-in drop-down built-in long-term";
        const Pages pages = lay_out_pages(SelectedSections{{"Other", {paragraph, paragraph + " " + paragraph}}});
        // Lines are concatenated with nothing between them, so the equality holds only if the
        // space at each wrap stays in some line's text, nothing is inserted at a break, and the
        // two paragraphs meet with no separator.
        std::string joined;
        for (const PageLine* line : body_lines(pages)) {
            if (line->kind == BlockKind::heading) continue;
            // A line ending in "-" would mean a break right after a hyphen inside a compound,
            // which is rejected at every shift.
            EXPECT_FALSE(line->text.ends_with("-")) << shift << ": " << line->text;
            joined += line->text;
        }
        EXPECT_EQ(joined, paragraph + paragraph + " " + paragraph) << "every character on exactly one line";
    }
}

TEST(Pages, FontFallbackFindsAGlyphForEveryCharacter) {
    // Counts glyphs no font supplied across the whole layout; the non-Latin résumé must need none.
    EXPECT_EQ(lay_out_pages(testing::non_latin_resume()).unknown_glyphs, 0);
    // The count is real: a character no font has is counted.
    EXPECT_GT(lay_out_pages(SelectedSections{{"Other", {"\xF4\x8F\xBF\xBD"}}}).unknown_glyphs, 0);
}

// Page `index` drawn as the preview draws it: the whole page at `scale`, four bytes a pixel.
base::Result<std::vector<unsigned char>> drawn_page(const Pages& pages, std::size_t index, double scale) {
    // Pixel size of the whole page at this scale; at 96/72, Letter's 612 by 792 points become 816
    // by 1056 pixels, as checked below.
    const int width = page_pixels(pages.geometry.width, scale);
    const int height = page_pixels(pages.geometry.height, scale);
    // The buffer is at least one pixel each way, four bytes a pixel, so data() points at storage
    // even when a size comes out as zero; the width and height passed on are the unclamped ones,
    // with a row stride of width × 4.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(std::max(width, 1)) * 4 * std::max(height, 1));
    // A failed draw is passed back as the Result's failure, so callers can test the result as a
    // bool.
    if (auto drawn = draw_page_image(pages, index, scale, pixels.data(), width, height, width * 4); !drawn)
        return drawn.failure();
    return pixels;
}

TEST(Pages, PageImagesShowTheContentAndChangeWithIt) {
    const SelectedSections before = testing::every_kind_of_paragraph();
    SelectedSections after = before;
    // Adds a paragraph to the fifth section, so the changed layout must draw a different first
    // page.
    after[4].content.push_back("A second project");
    const Pages laid_out = lay_out_pages(before);
    EXPECT_EQ(page_pixels(laid_out.geometry.width, 96.0 / 72), 816);
    EXPECT_EQ(page_pixels(laid_out.geometry.height, 96.0 / 72), 1056);
    const auto first = drawn_page(laid_out, 0, 96.0 / 72);
    // Drawn from a separate layout of the same sections, so equality compares two independent runs
    // byte for byte.
    const auto again = drawn_page(lay_out_pages(before), 0, 96.0 / 72);
    const auto changed = drawn_page(lay_out_pages(after), 0, 96.0 / 72);
    ASSERT_TRUE(first && again && changed);
    EXPECT_EQ(*first, *again) << "the same pages draw the same image";
    EXPECT_NE(*first, *changed);
    // A byte below 128 shows at least one channel was drawn darker than half intensity.
    EXPECT_TRUE(std::any_of(first->begin(), first->end(), [](unsigned char c) { return c < 128; }))
        << "something dark was drawn";

    EXPECT_FALSE(drawn_page(laid_out, 1, 1.0)) << "there is no second page";
    // A zero scale is refused.
    EXPECT_FALSE(drawn_page(laid_out, 0, 0.0));
    std::vector<unsigned char> row(8);
    // Two pixels of four bytes need 8 bytes a row, but the stride given is 4, so the draw must
    // fail.
    EXPECT_FALSE(draw_page_image(laid_out, 0, 1.0, row.data(), 2, 1, 4)) << "a stride too short for its row";
}

// Names a design and paper for SCOPED_TRACE, so a failure shows which combination it came from.
std::string describe(const resume::DocumentChoice& look) {
    return std::string(resume::design_name(look.design)) + " on " + std::string(resume::paper_name(look.paper));
}

// Pointers to the page's running-header lines, in order; valid while the page lives.
std::vector<const PageLine*> header_lines(const Page& page) {
    std::vector<const PageLine*> lines;
    for (const PageLine& line : page.lines)
        if (line.in_header) lines.push_back(&line);
    return lines;
}

// Modern and Compact on every paper: the first page has no header, and each later page has exactly
// one header line reading the name and its 1-based page number (index 1 reads "Page 2"), spanning
// from the left margin to the right margin's edge.
TEST(Pages, ModernAndCompactHaveNoHeaderOnTheFirstPageAndTheNameAndPageNumberAfter) {
    for (const resume::Design design : {resume::Design::modern, resume::Design::compact}) {
        for (const resume::Paper paper : resume::all_papers) {
            const resume::DocumentChoice look{design, paper};
            SCOPED_TRACE(describe(look));
            const Pages pages = lay_out_pages(testing::three_page_resume(), look);
            ASSERT_GE(pages.pages.size(), 2u);
            EXPECT_TRUE(header_lines(pages.pages[0]).empty());
            for (std::size_t p = 1; p < pages.pages.size(); ++p) {
                const auto header = header_lines(pages.pages[p]);
                ASSERT_EQ(header.size(), 1u);
                EXPECT_EQ(header[0]->text, "Ada Lovelace Page " + std::to_string(p + 1));
                EXPECT_NEAR(header[0]->left, pages.geometry.left, 0.5);
                EXPECT_NEAR(header[0]->right, pages.geometry.width - pages.geometry.right, 0.5)
                    << "the number at the right margin";
            }
            // A4 is 595.3 points wide and Letter 612, compared exactly as the geometry stores
            // them.
            EXPECT_EQ(pages.geometry.width, paper == resume::Paper::a4 ? 595.3 : 612.0);
        }
    }
}

// Modern on A4: a heading carries a rule from margin to margin, placed below the text's baseline
// yet inside the heading's own box, while a detail paragraph carries none.
TEST(Pages, ModernHeadingsHaveARuleAcrossTheTextAndDatesEndAtTheRightMargin) {
    const Pages pages = lay_out_pages(testing::every_kind_of_paragraph(), {resume::Design::modern, resume::Paper::a4});
    const PageGeometry& page = pages.geometry;
    const PageLine& heading = line_with(pages, "Education");
    ASSERT_TRUE(heading.rule.has_value());
    EXPECT_NEAR(heading.rule->x, page.left, 0.01);
    EXPECT_NEAR(heading.rule->x_end, page.width - page.right, 0.01);
    EXPECT_GT(heading.rule->y, heading.pieces.front().baseline) << "below the text";
    EXPECT_LT(heading.rule->y, heading.top + heading.height) << "within the heading's own height";
    // In Modern the title and dates are joined by a tab, and the line's right edge must reach the
    // right margin, so the dates end there.
    const PageLine& entry = line_with(pages, "Translator, Scientific Memoirs\t1842 - 1843");
    EXPECT_NEAR(entry.right, page.width - page.right, 0.5);
    EXPECT_FALSE(line_with(pages, "Analysis, Mathematics.").rule.has_value());
}

// A long résumé: forty positions of three details each, and more sections.
SelectedSections long_resume() {
    // Forty item entries, each with a title, a date range and three details, go in as a new
    // section at index 3, ahead of the three-page résumé's fourth section, so breaks fall inside a
    // long run of entries.
    json::Array experience;
    for (int job = 1; job <= 40; ++job)
        experience.push_back(testing::item(
            "Engineer " + std::to_string(job) + ", Firth Ltd", "2010 - 2012",
            {"Led a migration of the office systems with careful planning and tests.",
             "Cut build times by a fifth for the affiliate offices across the region.", "Mentored two engineers."}));
    SelectedSections sections = testing::three_page_resume();
    sections.insert(sections.begin() + 3, {"Earlier Positions", experience});
    return sections;
}

// For every design and paper, each page but the last must not end on a heading or on the first
// line of an item or record, and its last line must end within body_bottom, with 1e-6 for
// rounding.
TEST(Pages, NoPageEndsWithAHeadingOrAnEntrysFirstLineInAnyDesign) {
    for (const resume::Design design : resume::all_designs) {
        for (const resume::Paper paper : resume::all_papers) {
            const resume::DocumentChoice look{design, paper};
            SCOPED_TRACE(describe(look));
            const Pages pages = lay_out_pages(long_resume(), look);
            // At least four pages, so several breaks are checked in each look.
            ASSERT_GE(pages.pages.size(), 4u);
            for (std::size_t p = 0; p + 1 < pages.pages.size(); ++p) {
                const PageLine& last = pages.pages[p].lines.back();
                EXPECT_NE(last.kind, BlockKind::heading) << "page " << p + 1 << ": " << last.text;
                EXPECT_FALSE((last.kind == BlockKind::item_line || last.kind == BlockKind::record_line) &&
                             last.first_of_paragraph)
                    << "page " << p + 1 << ": " << last.text;
                EXPECT_LE(last.top + last.height, pages.geometry.body_bottom() + 1e-6);
            }
        }
    }
}

// Forty bullet paragraphs, each long enough to wrap onto about three lines. On each page after the
// first, the first line below any header must open a bullet, so no bullet's lines are split by a
// break.
TEST(Pages, ABulletsLinesStayOnOnePage) {
    json::Array projects;
    for (int i = 1; i <= 40; ++i)
        projects.push_back("Project " + std::to_string(i) +
                           ": a detail long enough to take three lines of the page, with words enough to wrap twice at "
                           "eleven points across the whole width of a letter page's text, and then a little more.");
    // A few lines before them move where each page breaks into the bullets.
    for (int shift = 0; shift < 4; ++shift) {
        json::Array before;
        for (int i = 0; i < shift; ++i) before.push_back("A line before");
        for (const resume::Design design : resume::all_designs) {
            SCOPED_TRACE(std::string(resume::design_name(design)) + ", shifted by " + std::to_string(shift));
            const Pages pages = lay_out_pages(SelectedSections{{"Before", before}, {"Technical Projects", projects}},
                                              {design, resume::Paper::letter});
            ASSERT_GE(pages.pages.size(), 2u);
            for (std::size_t p = 1; p < pages.pages.size(); ++p) {
                const auto first = std::find_if(pages.pages[p].lines.begin(), pages.pages[p].lines.end(),
                                                [](const PageLine& line) { return !line.in_header; });
                ASSERT_NE(first, pages.pages[p].lines.end());
                EXPECT_EQ(first->kind, BlockKind::bullet);
                EXPECT_TRUE(first->first_of_paragraph)
                    << "page " << p + 1 << " starts inside a bullet: " << first->text;
            }
        }
    }
}

TEST(Pages, ANameOfAnyLengthLeavesTheBodyItsPagesAndALongWordIsBrokenWithinTheMargins) {
    // A 3004-character name and a 20000-character word with no break opportunity: the header must
    // be cut to at most three lines and the word broken by characters within the margins.
    const std::string name = "Ada " + std::string(3000, 'L');
    const std::string word(20000, 'w');
    for (const resume::Design design : resume::all_designs) {
        SCOPED_TRACE(resume::design_name(design));
        const Pages pages =
            lay_out_pages(SelectedSections{{"Personal Information", {name}}, {"Technical Projects", {word}}},
                          {design, resume::Paper::letter});
        // Every bullet line's text is collected across pages; equality with the word shows the
        // forced breaks neither drop nor repeat a character.
        std::string body;
        for (const Page& page : pages.pages) {
            EXPECT_LE(header_lines(page).size(), 3u) << "the header is cut short";
            EXPECT_TRUE(std::any_of(page.lines.begin(), page.lines.end(), [](const PageLine& line) {
                return !line.in_header;
            })) << "every page holds some of the body";
            for (const PageLine& line : page.lines) {
                EXPECT_GE(line.left, pages.geometry.left - 0.5);
                EXPECT_LE(line.right, pages.geometry.width - pages.geometry.right + 0.5);
                // No line may run past the page's bottom edge, header lines included.
                EXPECT_LE(line.top + line.height, pages.geometry.height);
                if (!line.in_header && line.kind == BlockKind::bullet) body += line.text;
            }
        }
        EXPECT_EQ(body, word) << "every character once, in order";
    }
}

TEST(Pages, EachDistinctParagraphIsLaidOutOnce) {
    SelectedSections sections = testing::three_page_resume();
    // Two identical paragraphs in one section, after the three-page résumé's sections.
    sections.push_back({"Repeated", {"The same line", "The same line"}});
    const Pages pages = lay_out_pages(sections);
    std::vector<const PageLine*> same;
    for (const PageLine* line : body_lines(pages))
        if (line->text == "The same line") same.push_back(line);
    ASSERT_EQ(same.size(), 2u);
    // Both occurrences' first pieces must carry equal layouts, and so must the header lines of
    // pages 1 and 3, index 0 of a page's lines being its header.
    EXPECT_EQ(same[0]->pieces.front().layout, same[1]->pieces.front().layout);
    ASSERT_GE(pages.pages.size(), 3u);
    EXPECT_EQ(pages.pages[0].lines.front().pieces.front().layout, pages.pages[2].lines.front().pieces.front().layout)
        << "the running header, set once for every page";
}

// An empty program folder gives nullopt; a file in the installed resource folder, resolved from
// the program's directory, is found next; once a file also sits directly beside the program, that
// one is returned instead.
TEST(FontConfiguration, IsFoundBesideTheProgramOrInTheInstalledResourceFolder) {
    const testing::TempDir dir;
    const std::filesystem::path program = dir / "bin";
    std::filesystem::create_directories(program);
    EXPECT_EQ(find_font_configuration(program), std::nullopt);
    // The expected path is lexically normalised, so the finder's result must match the normalised
    // form of program, resource folder and file name joined.
    const std::filesystem::path installed =
        (program / platform::installed_resource_folder / font_configuration_file).lexically_normal();
    testing::write_text(installed, "<fontconfig/>");
    EXPECT_EQ(find_font_configuration(program), installed);
    testing::write_text(program / font_configuration_file, "<fontconfig/>");
    EXPECT_EQ(find_font_configuration(program), program / font_configuration_file) << "a build's own first";
}

}  // namespace
}  // namespace quillory::render
