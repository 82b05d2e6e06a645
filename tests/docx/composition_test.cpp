// What the résumé holds for unusual but valid selections, odd-shaped content
// and text that XML cannot carry as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/resume_document.h"
#include "support/docx_reader.h"
#include "support/resume_fixtures.h"

namespace quillory::docx {
namespace {

using testing::DocxReader;
using testing::item;

// Composes the package and opens it for reading. A composition error is recorded as a failure, and
// the reader is built on an empty string so that later expectations fail rather than being
// skipped.
DocxReader read(const resume::SelectedSections& sections) {
    const base::Result<std::string> package = compose_resume(sections);
    EXPECT_TRUE(package) << package.error();
    return DocxReader(package ? *package : std::string());
}

std::vector<std::string> body_texts(const DocxReader& reader) {
    std::vector<std::string> texts;
    for (pugi::xml_node paragraph : reader.body_paragraphs()) texts.push_back(testing::text_of(paragraph));
    return texts;
}

// One style id per body paragraph; a paragraph without a style contributes an empty string, as the
// expectations below rely on.
std::vector<std::string> styles_of(const DocxReader& reader) {
    std::vector<std::string> styles;
    for (pugi::xml_node paragraph : reader.body_paragraphs())
        styles.push_back(testing::describe_paragraph(paragraph).style);
    return styles;
}

// The placeholder tells a missing header part apart from a header whose text is empty.
std::string header_text(const DocxReader& reader) {
    if (!reader.has("word/header1.xml")) return "<no header>";
    return testing::text_of(reader.root("word/header1.xml"));
}

TEST(Composition, EmptySelectionIsTheBlankDocumentWithArialNormal) {
    const DocxReader reader = read({});
    pugi::xml_node body = reader.root("word/document.xml").child("w:body");
    // An empty selection gives a body with no paragraphs and a section without a header reference.
    EXPECT_FALSE(body.child("w:p"));
    EXPECT_FALSE(body.child("w:sectPr").child("w:headerReference"));
    EXPECT_FALSE(reader.has("word/header1.xml"));

    pugi::xml_node normal = reader.root("word/styles.xml").find_child_by_attribute("w:style", "w:styleId", "Normal");
    EXPECT_STREQ(normal.attribute("w:default").value(), "1");
    pugi::xml_node fonts = normal.child("w:rPr").child("w:rFonts");
    EXPECT_STREQ(fonts.attribute("w:ascii").value(), "Arial");
    EXPECT_STREQ(fonts.attribute("w:hAnsi").value(), "Arial");
    EXPECT_FALSE(fonts.attribute("w:eastAsia")) << "other script ranges are left alone";
    // w:sz is in half-points, so 22 is 11-point text.
    EXPECT_STREQ(normal.child("w:rPr").child("w:sz").attribute("w:val").value(), "22");
}

TEST(Composition, BlankDocumentProvidesHeadingAndRealBullets) {
    const DocxReader reader = read({});
    pugi::xml_node styles = reader.root("word/styles.xml");
    pugi::xml_node heading = styles.find_child_by_attribute("w:style", "w:styleId", "Heading1");
    EXPECT_STREQ(heading.child("w:name").attribute("w:val").value(), "heading 1");
    EXPECT_STREQ(heading.child("w:basedOn").attribute("w:val").value(), "Normal");
    EXPECT_STREQ(heading.child("w:pPr").child("w:outlineLvl").attribute("w:val").value(), "0");

    pugi::xml_node bullet = styles.find_child_by_attribute("w:style", "w:styleId", "ListBullet");
    EXPECT_STREQ(bullet.child("w:name").attribute("w:val").value(), "List Bullet");
    // Follows the chain from the style's numbering id to w:num, then to its abstract numbering,
    // then to level 0. That level must be a bullet with non-empty bullet text, and it must point
    // back at the ListBullet style.
    const std::string numbering_id = bullet.child("w:pPr").child("w:numPr").child("w:numId").attribute("w:val").value();
    pugi::xml_node numbering = reader.root("word/numbering.xml");
    pugi::xml_node num = numbering.find_child_by_attribute("w:num", "w:numId", numbering_id.c_str());
    ASSERT_TRUE(num) << "List Bullet points at numbering " << numbering_id;
    pugi::xml_node level = numbering
                               .find_child_by_attribute("w:abstractNum", "w:abstractNumId",
                                                        num.child("w:abstractNumId").attribute("w:val").value())
                               .find_child_by_attribute("w:lvl", "w:ilvl", "0");
    EXPECT_STREQ(level.child("w:numFmt").attribute("w:val").value(), "bullet");
    EXPECT_STRNE(level.child("w:lvlText").attribute("w:val").value(), "");
    EXPECT_STREQ(level.child("w:pStyle").attribute("w:val").value(), "ListBullet");
}

TEST(Composition, PersonalInformationIsWrittenWhereItStandsAndNamesTheHeader) {
    // Personal Information is selected second and written second. Core competencies are joined
    // into one paragraph ending with a period. The trailing "" is the closing paragraph that
    // follows personal information.
    const DocxReader reader = read({{"Core Competencies", {"Analysis"}}, {"Personal Information", {"Ada Lovelace"}}});
    EXPECT_EQ(body_texts(reader), (std::vector<std::string>{"Core Competencies", "Analysis.", "Ada Lovelace", ""}));
    EXPECT_EQ(header_text(reader), "Ada Lovelace - Resume");
    // The header reference must be the first child of the body's closing w:sectPr and resolve to
    // header1.xml through the document's relationships.
    pugi::xml_node section = reader.root("word/document.xml").child("w:body").last_child();
    ASSERT_STREQ(section.name(), "w:sectPr");
    EXPECT_STREQ(section.first_child().name(), "w:headerReference");
    EXPECT_EQ(reader.relationship_target("word/document.xml", section.first_child().attribute("r:id").value()),
              "header1.xml");
}

// Only the first personal information section with content names the header,
// even with an empty name; every one is written from its own content.
TEST(Composition, FirstQualifyingPersonalSectionDecidesTheHeader) {
    // The first section has no content and does not qualify. The second one does, and its first
    // item, an empty name, decides that no header is written. The third name therefore never
    // reaches the header.
    const DocxReader reader = read({{"Personal Information", {}},
                                    {"Personal Information", {"", "London"}},
                                    {"Personal Information", {"Ada Lovelace"}}});
    EXPECT_EQ(header_text(reader), "<no header>");
    // Trace: the empty section gives only its closing "". The second gives its empty name,
    // "London" and a closing "". The third gives "Ada Lovelace" and a closing "".
    EXPECT_EQ(body_texts(reader), (std::vector<std::string>{"", "", "London", "", "Ada Lovelace", ""}));
    const auto paragraphs = reader.body_paragraphs();
    EXPECT_EQ(testing::describe_paragraph(paragraphs[1]).alignment, "center") << "the empty name paragraph";
    EXPECT_FALSE(testing::describe_paragraph(paragraphs[0]).has_properties) << "the closing paragraph";
}

TEST(Composition, SectionsWithNothingTickedAreLeftOutHeadingAndAll) {
    // Nothing at all, or only items no paragraph can be made of; the
    // personal information keeps its closing paragraph even when empty.
    const DocxReader reader = read({{"Personal Information", {}},
                                    {"Education", {}},
                                    {"Professional Experience", {json::Array{"not an item"}}},
                                    {"Core Competencies", {}},
                                    {"Technical Projects", {json::Object{}}},
                                    {"Objective", {}},
                                    {"Awards", {}},
                                    {"Languages", {"French"}}});
    // Left are the empty personal section's closing paragraph and the one section with usable
    // content. The array experience item and the empty project object make no paragraph, so their
    // headings go too.
    EXPECT_EQ(body_texts(reader), (std::vector<std::string>{"", "Languages", "French"}));
}

TEST(Composition, EmptyEducationEntriesAreSkipped) {
    // The empty array entry makes nothing. Each string of the other entries becomes its own
    // paragraph.
    const DocxReader reader =
        read({{"Education", {json::Array{}, json::Array{"Title only"}, json::Array{"BSc", "London", "1835"}}}});
    EXPECT_EQ(body_texts(reader), (std::vector<std::string>{"Education", "Title only", "BSc", "London", "1835"}));
}

TEST(Composition, ExperienceItemsWithoutKeysShowEmptyBrackets) {
    const DocxReader reader =
        read({{"Professional Experience",
               {json::Object{}, json::Object{{"subtitle", "Engineer"}}, item("Analyst", "", {""})}}});
    // Missing subtitle and date read as empty text, giving "subtitle (date)" with an empty
    // subtitle: " ()". The "Analyst" item's one empty detail still adds a paragraph.
    EXPECT_EQ(body_texts(reader),
              (std::vector<std::string>{"Professional Experience", " ()", "Engineer ()", "Analyst ()", ""}));
    EXPECT_EQ(styles_of(reader), (std::vector<std::string>{"Heading1", "", "", "", "ListBullet"}))
        << "an empty detail is still a bulleted paragraph";
    // The leading space survives.
    pugi::xml_node text = reader.body_paragraphs()[1].child("w:r").child("w:t");
    EXPECT_STREQ(text.attribute("xml:space").value(), "preserve");
}

TEST(Composition, PlainSectionWritesEachElementByItsOwnRule) {
    const DocxReader reader =
        read({{"Languages", {"English", item("French", "fluent", {"Translated memoirs"}), "Italian"}}});
    EXPECT_EQ(body_texts(reader),
              (std::vector<std::string>{"Languages", "English", "French (fluent)", "Translated memoirs", "Italian"}));
    // Strings become plain unstyled paragraphs. The item is written as "title (date)", with its
    // details as bulleted paragraphs.
    EXPECT_EQ(styles_of(reader), (std::vector<std::string>{"Heading1", "", "", "ListBullet", ""}));
    // The item's title run is 24 half-points, 12 points, larger than Normal's 22.
    EXPECT_EQ(testing::describe_paragraph(reader.body_paragraphs()[2]).runs.at(0).size, 24);
}

// Where text is expected but something else stands, the résumé is still
// written: scalars in their JSON form, null as empty text, containers left out.
TEST(Composition, OddShapedContentIsWrittenSensibly) {
    // Trace: the personal name is an array, so the name paragraph is empty and no header is
    // written. The number and "London" form the contact line, and the object is left out.
    // Competency scalars are joined in JSON form. In Education, the object entry is dropped, and
    // within the array entry the nested object is dropped. In Experience, subtitle 7 gives "7 ()",
    // the empty-array date is empty text, the details string is one detail, and a null subtitle
    // gives " ()". The project object is left out; 42 stays.
    const DocxReader reader = read({
        {"Personal Information", {json::Array{"not a name"}, 5551234567LL, json::Object{}, "London"}},
        {"Core Competencies", {"C++", 20, json::Array{"nested"}, true}},
        {"Education",
         {"A string entry", json::Object{{"x", 1}}, json::Array{json::Object{}, "Title after a container", 1.5}}},
        {"Professional Experience",
         {"a plain line", json::Array{"left out"},
          json::Object{{"subtitle", 7}, {"date", json::Array{}}, {"details", "one detail"}},
          json::Object{{"subtitle", nullptr}, {"details", json::Object{}}}}},
        {"Technical Projects", {json::Object{{"subtitle", "left out"}}, 42}},
    });
    EXPECT_EQ(header_text(reader), "<no header>") << "an array is no name";
    EXPECT_EQ(body_texts(reader),
              (std::vector<std::string>{"", "5551234567 \xE2\x8B\x84 London", "",                                //
                                        "Core Competencies", "C++, 20, true.",                                   //
                                        "Education", "A string entry", "Title after a container", "1.5",         //
                                        "Professional Experience", "a plain line", "7 ()", "one detail", " ()",  //
                                        "Technical Projects", "42"}));
}

TEST(Composition, XmlSpecialCharactersSurviveInTextAndTargets) {
    // Every XML special character appears at least once, including a bare ampersand.
    const std::string special = "R&D <Lab> \"Quotes\" 'apostrophes' & more";
    const std::string link = "https://example.com/?a=1&b=<2>&c=\"3\"";
    const DocxReader reader = read({{"Personal Information", {special, link}}, {"Notes", {special}}});
    // The text reads back unchanged everywhere: the name, the contact line holding the link, the
    // section heading and the body.
    EXPECT_EQ(body_texts(reader), (std::vector<std::string>{special, link, "", "Notes", special}));
    EXPECT_EQ(header_text(reader), special + " - Resume");
    // The contact line's link must resolve through the relationships to the exact unescaped URL.
    const std::string id = reader.body_paragraphs()[1].child("w:hyperlink").attribute("r:id").value();
    EXPECT_EQ(reader.relationship_target("word/document.xml", id), link);
}

TEST(Composition, ControlCharactersAndWhatXmlCannotHoldAreLeftOutAndALoneSurrogateShowsAsAReplacement) {
    // Control characters (C0, DEL, C1), U+FFFE, U+FFFF and bytes that are
    // not UTF-8 go; a lone surrogate as our strings hold it becomes U+FFFD;
    // U+FFFD and other characters stay.
    const std::string dirty = std::string(
                                  "a\x01"
                                  "b\x0B"
                                  "c\x1F"
                                  "d\x7F"
                                  "\xC2\x85") +
                              "\xED\xA0\x80"
                              "e\xEF\xBF\xBE"
                              "f\xEF\xBF\xBF"
                              "g\xFF"
                              "h\xE2\x82"
                              "i\xEF\xBF\xBD";
    // Every removed character simply disappears. The lone surrogate leaves a replacement character
    // after "d", and the replacement character already at the end stays.
    const std::string clean =
        "abcd\xEF\xBF\xBD"
        "efghi\xEF\xBF\xBD";
    const std::string dirty_link =
        "www.ex\x02"
        "ample.com";
    // The dirty text is also part of a section title, so headings are cleaned like body text.
    const DocxReader reader = read({{"Personal Information", {dirty, dirty_link}}, {"Projects " + dirty, {dirty}}});
    EXPECT_EQ(body_texts(reader), (std::vector<std::string>{clean, "www.example.com", "", "Projects " + clean, clean}));
    EXPECT_EQ(header_text(reader), clean + " - Resume");
    const std::string id = reader.body_paragraphs()[1].child("w:hyperlink").attribute("r:id").value();
    EXPECT_EQ(reader.relationship_target("word/document.xml", id), "http://www.example.com");
}

TEST(Composition, TabsAndLineEndsBecomeTabsAndBreaksAndSpacesArePreserved) {
    // Leading and trailing double spaces, a tab, a line feed and a carriage return in one item.
    const DocxReader reader = read({{"Notes", {"  two\tcolumns\nnext line\rafter CR  "}}});
    pugi::xml_node run = reader.body_paragraphs().at(1).child("w:r");
    std::vector<std::string> children;
    for (pugi::xml_node child : run.children()) {
        std::string description = child.name();
        if (description == "w:t") {
            description += std::string("[") + child.text().get() + "]";
            if (child.attribute("xml:space")) description += " preserve";
        }
        children.push_back(description);
    }
    // The tab becomes w:tab, and both "\n" and "\r" become w:br. Only the text pieces with leading
    // or trailing spaces carry xml:space="preserve".
    EXPECT_EQ(children, (std::vector<std::string>{"w:t[  two] preserve", "w:tab", "w:t[columns]", "w:br",
                                                  "w:t[next line]", "w:br", "w:t[after CR  ] preserve"}));
}

TEST(Composition, ComposingTwiceGivesTheSameDocument) {
    const DocxReader first = read(testing::every_kind_of_paragraph());
    const DocxReader second = read(testing::every_kind_of_paragraph());
    // The entries must match in number and order, since they are compared by index.
    ASSERT_EQ(first.entries().size(), second.entries().size());
    for (std::size_t i = 0; i < first.entries().size(); ++i) {
        // The core properties hold a date, so they may differ between two compositions.
        if (first.entries()[i].name == "docProps/core.xml") continue;  // dated
        EXPECT_EQ(first.entries()[i].bytes, second.entries()[i].bytes) << first.entries()[i].name;
    }
}

}  // namespace
}  // namespace quillory::docx
