// The laid-out pages: where each kind of paragraph stands, the page header,
// page breaks, line breaks inside the text, fonts for every script, and the
// page images the preview shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "render/page_image.h"
#include "render/pages.h"
#include "resumes.h"

namespace quillory::render {
namespace {

using resume::BlockKind;
using resume::SelectedSections;

// Classic on Letter, the default: three-quarter-inch margins.
const PageGeometry letter = page_geometry(resume::look_of(resume::Design::classic), resume::Paper::letter);
const double page_width = letter.width;
const double margin = letter.left;
const double body_bottom = letter.body_bottom();

std::vector<const PageLine*> body_lines(const Pages& pages) {
    std::vector<const PageLine*> lines;
    for (const Page& page : pages.pages)
        for (const PageLine& line : page.lines)
            if (!line.in_header) lines.push_back(&line);
    return lines;
}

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
    EXPECT_LT(contact.links[0].x + contact.links[0].width, contact.right - 40) << "the link ends before the separator";

    EXPECT_EQ(line_with(pages, "Education").kind, BlockKind::heading);
    EXPECT_NEAR(line_with(pages, "Private tutoring, London").left, margin, 0.5);
    EXPECT_NEAR(line_with(pages, "Mathematics with Augustus De Morgan").left, margin + 36, 0.5) << "half an inch in";
    EXPECT_EQ(line_with(pages, "Translator, Scientific Memoirs (1842 - 1843)").kind, BlockKind::item_line);

    const PageLine& bullet = line_with(pages, "Annotated the engine's paper");
    EXPECT_NEAR(bullet.left, margin + 18, 0.5);
    ASSERT_TRUE(bullet.bullet.has_value());
    EXPECT_GT(bullet.bullet->x - bullet.bullet->radius, margin - 0.5) << "the bullet hangs in the indent";
    EXPECT_LT(bullet.bullet->x + bullet.bullet->radius, margin + 18);
    EXPECT_GT(bullet.bullet->y, bullet.top);
    EXPECT_LT(bullet.bullet->y, bullet.top + bullet.height);
    EXPECT_FALSE(line_with(pages, "Note G").links.size());

    // Every line in reading order, top to bottom, without overlap.
    const auto lines = body_lines(pages);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i]->top, lines[i - 1]->top + lines[i - 1]->height - 1e-6);
}

TEST(Pages, EveryPageStartsWithTheHeaderWhenThereIsAName) {
    const Pages three = lay_out_pages(testing::three_page_resume());
    ASSERT_EQ(three.pages.size(), 3u);
    for (const Page& page : three.pages) {
        ASSERT_FALSE(page.lines.empty());
        EXPECT_TRUE(page.lines.front().in_header);
        EXPECT_EQ(page.lines.front().text, "Ada Lovelace - Resume");
        EXPECT_EQ(std::count_if(page.lines.begin(), page.lines.end(), [](const PageLine& l) { return l.in_header; }), 1);
        EXPECT_GE(page.lines[1].top, margin) << "the body starts at the top margin";
    }
    EXPECT_EQ(three.title, "Ada Lovelace - Resume");

    const Pages nameless = lay_out_pages(SelectedSections{{"Core Competencies", {"Go"}}});
    ASSERT_EQ(nameless.pages.size(), 1u);
    EXPECT_TRUE(std::none_of(nameless.pages[0].lines.begin(), nameless.pages[0].lines.end(),
                             [](const PageLine& l) { return l.in_header; }));

    const Pages empty = lay_out_pages(SelectedSections{});
    ASSERT_EQ(empty.pages.size(), 1u) << "an empty résumé is one blank page";
    EXPECT_TRUE(empty.pages[0].lines.empty());
}

TEST(Pages, AHeadingThatWouldEndAPageMovesToTheNextWithItsFirstLine) {
    bool moved = false;
    for (int filler = 0; filler < 60; ++filler) {
        const Pages pages = lay_out_pages(testing::heading_after_lines(filler));
        for (std::size_t p = 0; p < pages.pages.size(); ++p) {
            const auto& lines = pages.pages[p].lines;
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
    const Pages breaks = lay_out_pages(SelectedSections{{"Other", {"a\tb", "c\nd\r\ne"}}});
    std::vector<std::string> texts;
    for (const PageLine* line : body_lines(breaks)) texts.push_back(line->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Other", "a\tb", "c", "d", "", "e"}))
        << "each carriage return and line feed breaks the line, as in the .docx";

    for (int shift = 0; shift < 40; ++shift) {
        const std::string paragraph = std::string(static_cast<std::size_t>(shift), 'x') +
                                      " well-tested data-driven state-of-the-art x-ray re-run follow-up sign-off "
                                      "check-in drop-down built-in long-term";
        const Pages pages = lay_out_pages(SelectedSections{{"Other", {paragraph, paragraph + " " + paragraph}}});
        std::string joined;
        for (const PageLine* line : body_lines(pages)) {
            if (line->kind == BlockKind::heading) continue;
            EXPECT_FALSE(line->text.ends_with("-")) << shift << ": " << line->text;
            joined += line->text;
        }
        EXPECT_EQ(joined, paragraph + paragraph + " " + paragraph) << "every character on exactly one line";
    }
}

TEST(Pages, FontFallbackFindsAGlyphForEveryCharacter) {
    EXPECT_EQ(lay_out_pages(testing::non_latin_resume()).unknown_glyphs, 0);
    // The count is real: a character no font has is counted.
    EXPECT_GT(lay_out_pages(SelectedSections{{"Other", {"\xF4\x8F\xBF\xBD"}}}).unknown_glyphs, 0);
}

TEST(Pages, PageImagesShowTheContentAndChangeWithIt) {
    const SelectedSections before = testing::every_kind_of_paragraph();
    SelectedSections after = before;
    after[4].content.push_back("A second project");
    const auto first = render_page_image(lay_out_pages(before), 0, 96.0 / 72);
    const auto again = render_page_image(lay_out_pages(before), 0, 96.0 / 72);
    const auto changed = render_page_image(lay_out_pages(after), 0, 96.0 / 72);
    ASSERT_TRUE(first && again && changed);
    EXPECT_EQ(first->width, 816);
    EXPECT_EQ(first->height, 1056);
    EXPECT_EQ(first->pixels, again->pixels) << "the same pages draw the same image";
    EXPECT_NE(first->pixels, changed->pixels);
    EXPECT_TRUE(std::any_of(first->pixels.begin(), first->pixels.end(), [](unsigned char c) { return c < 128; }))
        << "something dark was drawn";

    EXPECT_FALSE(render_page_image(lay_out_pages(before), 1, 1.0)) << "there is no second page";
    EXPECT_FALSE(render_page_image(lay_out_pages(before), 0, 0.0));
}

}  // namespace
}  // namespace quillory::render
