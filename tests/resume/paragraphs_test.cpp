// How each design sets the outline's blocks: the runs and their text, what
// is set directly, the page header, and what the formats come to once the
// styles are taken in.
#include "resume/paragraphs.h"

#include <gtest/gtest.h>

#include "support/resume_fixtures.h"

namespace quillory::resume {
namespace {

using testing::item;

// The pieces of a paragraph as text: "\t" for a tab, "#" for the page number,
// "<link>" after a linked piece.
std::string pieces_of(const Paragraph& paragraph) {
    // Pieces are joined with "|", so an empty piece still leaves its separators. A page-number
    // piece shows as "#" whatever text it holds.
    std::string text;
    for (const Piece& piece : paragraph.pieces) {
        if (!text.empty()) text += "|";
        text += piece.kind == PieceKind::page_number ? "#" : piece.text;
        if (piece.link) text += "<" + *piece.link + ">";
    }
    return text;
}

// Throws instead of returning, so a missing kind ends the test with an exception rather than
// reading a bad reference.
const Paragraph& first_of(const std::vector<Paragraph>& paragraphs, BlockKind kind) {
    for (const Paragraph& paragraph : paragraphs)
        if (paragraph.kind == kind) return paragraph;
    throw std::runtime_error("no paragraph of that kind");
}

// The three items cover a title with a date, a title without one and a date without a title. They
// sit next to an email that should become a link.
const SelectedSections entries = {
    {"Personal Information", {"Ada Lovelace", "ada@example.com", "London"}},
    {"Professional Experience",
     {item("Translator", "1842 - 1843", {"Annotated"}), item("Analyst", "", {}), item("", "1850", {})}},
};

TEST(DesignParagraphs, EachDesignSetsTheSameWordsItsOwnWay) {
    struct Case {
        Design design;
        std::vector<std::string> pieces;
    };
    // Classic puts each date in parentheses after the title, leaving "()" when the date is empty,
    // and keeps the empty closing paragraph. Modern sets title, tab and date as three pieces and
    // drops the tab and date when there is no date. It leaves no closing paragraph and uses its
    // own separator between contact tokens.
    const Case cases[] = {
        {Design::classic,
         {"Ada Lovelace", "ada@example.com<mailto:ada@example.com>| \xE2\x8B\x84 |London", "",
          "Professional Experience", "Translator (1842 - 1843)", "Annotated", "Analyst ()", " (1850)"}},
        {Design::modern,
         {"Ada Lovelace", "ada@example.com<mailto:ada@example.com>|  \xC2\xB7  |London", "Professional Experience",
          "Translator|\t|1842 - 1843", "Annotated", "Analyst", "\t|1850"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(design_name(c.design));
        std::vector<std::string> pieces;
        for (const Paragraph& paragraph : design_paragraphs(look_of(c.design), outline_resume(entries)))
            pieces.push_back(pieces_of(paragraph));
        EXPECT_EQ(pieces, c.pieces);
    }
    // The link's run is the contact line's, in the link's colour.
    const Look& modern = look_of(Design::modern);
    const std::vector<Paragraph> paragraphs = design_paragraphs(modern, outline_resume(entries));
    const Paragraph& contact = first_of(paragraphs, BlockKind::contact_line);
    EXPECT_EQ(contact.pieces[0].run, over(modern.paragraph(BlockKind::contact_line).run, modern.link));
    // The separator after the link keeps the plain contact-line run.
    EXPECT_EQ(contact.pieces[1].run, modern.paragraph(BlockKind::contact_line).run);
    // The date in its own quieter run.
    const Paragraph& entry = first_of(paragraphs, BlockKind::item_line);
    // Piece 0 is the title and piece 2 the date, with the tab between them. The date loses bold
    // and takes the colour of the look's date run.
    EXPECT_EQ(effective_run(modern, entry, entry.pieces[0]).bold, true);
    EXPECT_EQ(effective_run(modern, entry, entry.pieces[2]).bold, false);
    EXPECT_EQ(effective_run(modern, entry, entry.pieces[2]).colour, *modern.date.colour);
}

TEST(DesignParagraphs, LinesStayTogetherAndEntriesRightBelowTheirHeadingTakeNoSpaceAbove) {
    for (const Design design : all_designs) {
        SCOPED_TRACE(design_name(design));
        const Look& look = look_of(design);
        const std::vector<Paragraph> paragraphs = design_paragraphs(look, outline_resume(entries));
        for (const Paragraph& paragraph : paragraphs)
            EXPECT_EQ(paragraph.format.keep_lines, paragraph.kind != BlockKind::closing) << pieces_of(paragraph);
        std::vector<const Paragraph*> lines;
        for (const Paragraph& paragraph : paragraphs)
            if (paragraph.kind == BlockKind::item_line) lines.push_back(&paragraph);
        // There is one item line for each of the three entries, in order.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_TRUE(lines[0]->format.keep_next) << "its details follow";
        EXPECT_FALSE(lines[1]->format.keep_next) << "nothing of its own follows";
        EXPECT_EQ(effective_paragraph(look, *lines[0]).space_before, 0) << "the heading's space after is the gap";
        // Only the first entry under a heading drops its space. The second keeps the look's value,
        // or 0 if the look sets none.
        EXPECT_EQ(effective_paragraph(look, *lines[1]).space_before,
                  look.paragraph(BlockKind::item_line).paragraph.space_before.value_or(0));
    }
}

TEST(DesignParagraphs, EffectiveFormatsTakeTheDefaultsTheStyleTheBulletAndTheParagraphInTurn) {
    const std::vector<Paragraph> classic = design_paragraphs(look_of(Design::classic), outline_resume(entries));
    const Paragraph& heading = first_of(classic, BlockKind::heading);
    const EffectiveRun heading_run = effective_run(look_of(Design::classic), heading, heading.pieces.front());
    // Size 32 is in half-points, so the heading is 16 pt.
    EXPECT_EQ(heading_run, (EffectiveRun{"Georgia", 32, true, true, Colour{0x1F, 0x3A, 0x5F}}))
        << "the style's font and colour, the run's size and underline";
    const EffectiveParagraph heading_format = effective_paragraph(look_of(Design::classic), heading);
    EXPECT_EQ(heading_format.space_before, 0) << "single spacing set on the paragraph wins over the style's";
    EXPECT_EQ(heading_format.line, 240);
    const EffectiveParagraph closing =
        effective_paragraph(look_of(Design::classic), first_of(classic, BlockKind::closing));
    // Against 240 on the heading, 259 shows that the closing paragraph sets no line spacing of its
    // own and falls through every layer.
    EXPECT_EQ(closing.line, 259) << "the document's defaults";
    EXPECT_EQ(closing.space_after, 120);

    const Look& modern = look_of(Design::modern);
    const EffectiveParagraph bullet =
        effective_paragraph(modern, first_of(design_paragraphs(modern, outline_resume(entries)), BlockKind::bullet));
    EXPECT_TRUE(bullet.bulleted);
    EXPECT_EQ(bullet.left_indent, modern.bullet.indent) << "from the bullet's numbering level";
    // The bullet hangs to the left of the text: it stands at the indent less the hanging amount.
    EXPECT_EQ(bullet.bullet_position, modern.bullet.indent - modern.bullet.hanging);
}

TEST(DesignParagraphs, TheHeaderIsOnEveryPageInClassicAndFromTheSecondWithItsNumberElsewhere) {
    const ResumeOutline outline = outline_resume(entries);
    // Classic's header is the document title in one piece. Modern's is the name, a tab, the word
    // "Page " and a page-number piece.
    EXPECT_EQ(pieces_of(*header_paragraph(look_of(Design::classic), outline)), "Ada Lovelace - Resume");
    EXPECT_EQ(pieces_of(*header_paragraph(look_of(Design::modern), outline)), "Ada Lovelace|\t|Page |#");
    EXPECT_FALSE(header_paragraph(look_of(Design::modern), outline_resume({{"Awards", {"Prize"}}})))
        << "no name, no header";
    // Pages count from 0, so page > 0 means every page after the first.
    for (const std::size_t page : {0u, 1u, 5u}) {
        EXPECT_TRUE(header_on_page(look_of(Design::classic), page));
        EXPECT_EQ(header_on_page(look_of(Design::modern), page), page > 0);
        EXPECT_EQ(header_on_page(look_of(Design::compact), page), page > 0);
    }
}

}  // namespace
}  // namespace quillory::resume
