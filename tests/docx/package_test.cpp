// What Word checks before it opens a package without a repair prompt, as far
// as it can be checked without Word: the ZIP container, content types,
// relationships and the schema order of property children.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "docx/resume_document.h"
#include "support/docx_reader.h"
#include "support/resume_fixtures.h"

namespace quillory::docx {
namespace {

using testing::DocxReader;

// A résumé with a header, links, bullets, indents and every run format.
std::string full_package(resume::Design design = resume::Design::classic) {
    // The fixture's first section gets two more contact tokens, a web address with an ampersand
    // and a phone number with spaces, and the package is composed on A4. EXPECT is used because
    // the function returns a value; an empty string follows a recorded failure.
    resume::SelectedSections sections = testing::every_kind_of_paragraph();
    sections.front().content.push_back("www.example.com/a&b");
    sections.front().content.push_back("555 123 4567");
    const base::Result<std::string> package = compose_resume(sections, {design, resume::Paper::a4});
    EXPECT_TRUE(package) << package.error();
    return package ? *package : std::string();
}

// Reads size bytes starting at at, least significant first: the bytes 50 4B 03 04 give 0x04034b50.
std::uint32_t little_endian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Walks the local file headers: Deflate or Stored, version needed 2.0, no
// data descriptor, ASCII names with forward slashes, no folder entries.
TEST(Package, ZipContainerIsWhatWordAccepts) {
    const std::string package = full_package();
    std::vector<std::string> names;
    std::size_t at = 0;
    // Each round reads one local file header of 30 fixed bytes; the walk stops at the first
    // position without the local header signature or with fewer than 30 bytes left.
    while (at + 30 <= package.size() && little_endian(package, at, 4) == 0x04034b50) {
        // ZIP local header offsets: version needed at 4, flags at 6, method at 8, compressed size
        // at 18, name and extra lengths at 26 and 28, the name itself at 30.
        const std::uint32_t version = little_endian(package, at + 4, 2);
        const std::uint32_t flags = little_endian(package, at + 6, 2);
        const std::uint32_t method = little_endian(package, at + 8, 2);
        const std::uint32_t compressed = little_endian(package, at + 18, 4);
        const std::uint32_t name_length = little_endian(package, at + 26, 2);
        const std::uint32_t extra_length = little_endian(package, at + 28, 2);
        const std::string name = package.substr(at + 30, name_length);
        SCOPED_TRACE(name);
        EXPECT_LE(version, 20u);
        // With bit 3 clear the compressed size in this header is real, and the step to the next
        // entry depends on it.
        EXPECT_EQ(flags & 0x0008, 0u) << "data descriptor flag";
        EXPECT_TRUE(method == 8 || method == 0) << method;
        EXPECT_NE(name.back(), '/') << "folder entry";
        EXPECT_NE(name.front(), '/');
        // Only printable ASCII without space or backslash is allowed in a name.
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F && c != '\\'; }));
        names.push_back(name);
        // Skips the header, name, extra field and compressed data to land on the next entry's
        // signature.
        at += 30 + name_length + extra_length + compressed;
    }
    // After the last entry the central directory must follow with nothing in between.
    EXPECT_EQ(little_endian(package, at, 4), 0x02014b50u) << "central directory right after the entries";
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "[Content_Types].xml");
    // The reader must list as many entries as the walk found.
    EXPECT_EQ(DocxReader(package).entries().size(), names.size());
}

TEST(Package, EveryPartIsDeclaredInContentTypes) {
    for (const resume::Design design : resume::all_designs) {
        SCOPED_TRACE(resume::design_name(design));
        const DocxReader reader(full_package(design));
        ASSERT_EQ(reader.error(), "");
        // [Content_Types].xml covers .rels parts with a Default by extension and every other part
        // with an Override.
        pugi::xml_node types = reader.root("[Content_Types].xml");
        EXPECT_STREQ(types.find_child_by_attribute("Default", "Extension", "rels").attribute("ContentType").value(),
                     "application/vnd.openxmlformats-package.relationships+xml");

        // Part name to declared type; comparing the whole map makes both a missing part and an
        // unexpected one fail.
        std::map<std::string, std::string> overrides;
        for (pugi::xml_node entry : types.children("Override"))
            overrides[entry.attribute("PartName").value()] = entry.attribute("ContentType").value();
        const std::string wordprocessing = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
        std::map<std::string, std::string> expected = {
            {"/word/document.xml", wordprocessing + "document.main+xml"},
            {"/word/styles.xml", wordprocessing + "styles+xml"},
            {"/word/numbering.xml", wordprocessing + "numbering+xml"},
            {"/word/settings.xml", wordprocessing + "settings+xml"},
            {"/word/header1.xml", wordprocessing + "header+xml"},
            {"/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"},
            {"/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml"},
        };
        // The designs without a header on the first page give it an empty one of its own.
        if (design != resume::Design::classic) expected["/word/header2.xml"] = wordprocessing + "header+xml";
        EXPECT_EQ(overrides, expected);

        // And nothing in the package that the list does not account for.
        for (const DocxReader::Entry& entry : reader.entries()) {
            const bool is_relationships = entry.name.ends_with(".rels");
            // Override part names start with a slash while entry names do not, hence the added
            // "/".
            EXPECT_TRUE(entry.name == "[Content_Types].xml" || is_relationships || overrides.count("/" + entry.name))
                << entry.name;
            reader.xml(entry.name);  // every part is well-formed
        }
    }
}

// Every relationship leads somewhere, and every r:id used in a part is one of
// that part's relationships.
TEST(Package, RelationshipsAreComplete) {
    for (const resume::Design design : resume::all_designs) {
        SCOPED_TRACE(resume::design_name(design));
        const DocxReader reader(full_package(design));
        std::set<std::string> names;
        for (const DocxReader::Entry& entry : reader.entries()) names.insert(entry.name);

        // Keyed by relationship type, so each expected package-level relationship is looked up by
        // its type.
        std::map<std::string, std::string> package_targets;
        for (pugi::xml_node relationship : reader.root("_rels/.rels").children("Relationship"))
            package_targets[relationship.attribute("Type").value()] = relationship.attribute("Target").value();
        const std::string office = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        EXPECT_EQ(package_targets[office + "officeDocument"], "word/document.xml");
        EXPECT_EQ(
            package_targets["http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"],
            "docProps/core.xml");
        EXPECT_EQ(package_targets[office + "extended-properties"], "docProps/app.xml");

        // header2.xml exists only in the designs other than classic, so absent parts are skipped.
        for (const std::string part : {"word/document.xml", "word/header1.xml", "word/header2.xml"}) {
            SCOPED_TRACE(part);
            if (!reader.has(part)) continue;
            // For "word/document.xml" this gives "word/_rels/document.xml.rels".
            const std::string rels = "word/_rels/" + part.substr(std::string("word/").size()) + ".rels";
            std::set<std::string> ids;
            if (reader.has(rels)) {
                for (pugi::xml_node relationship : reader.root(rels).children("Relationship")) {
                    const std::string id = relationship.attribute("Id").value();
                    // Ids must be unique within one part's relationships.
                    EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
                    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(id.front())));
                    // A relationship is external exactly when it is a hyperlink; every other
                    // target must name a package entry relative to the word folder.
                    const bool external = std::string_view(relationship.attribute("TargetMode").value()) == "External";
                    EXPECT_EQ(external,
                              std::string_view(relationship.attribute("Type").value()) == office + "hyperlink");
                    if (!external) {
                        EXPECT_TRUE(names.count("word/" + std::string(relationship.attribute("Target").value())));
                    }
                }
            }
            // Every r:id attribute anywhere in the part must be declared in that part's
            // relationships.
            const pugi::xpath_node_set used = reader.xml(part).select_nodes("//@r:id");
            for (const pugi::xpath_node& id : used)
                EXPECT_TRUE(ids.count(id.attribute().value())) << "dangling " << id.attribute().value();
            if (part == "word/document.xml") {
                // Classic has one header reference and the other designs two, the second for their
                // empty first-page header; with the three links that makes 4 and 5.
                EXPECT_EQ(used.size(), design == resume::Design::classic ? 4u : 5u)
                    << "the header references and three links";
            }
        }
    }
}

TEST(Package, SettingsKeepWordOutOfCompatibilityMode) {
    const DocxReader reader(full_package());
    pugi::xml_node setting = reader.root("word/settings.xml")
                                 .child("w:compat")
                                 .find_child_by_attribute("w:compatSetting", "w:name", "compatibilityMode");
    EXPECT_STREQ(setting.attribute("w:uri").value(), "http://schemas.microsoft.com/office/word");
    EXPECT_STREQ(setting.attribute("w:val").value(), "15");
    pugi::xml_node margins = reader.root("word/document.xml").child("w:body").child("w:sectPr").child("w:pgMar");
    // Every page margin attribute, header, footer and gutter included, must be present.
    for (const char* side : {"w:top", "w:right", "w:bottom", "w:left", "w:header", "w:footer", "w:gutter"})
        EXPECT_TRUE(margins.attribute(side)) << side;
    for (const char* date : {"dcterms:created", "dcterms:modified"}) {
        pugi::xml_node element = reader.root("docProps/core.xml").child(date);
        EXPECT_STREQ(element.attribute("xsi:type").value(), "dcterms:W3CDTF") << date;
        // A W3CDTF value to the second with a trailing Z has 20 characters.
        EXPECT_EQ(std::string(element.text().get()).size(), 20u) << date;  // 2024-05-01T09:30:00Z
    }
}

// The schema's child order for the elements that hold formatting; Word drops
// or refuses children out of this order.
// clang-format off
const std::map<std::string, std::vector<std::string>> schema_order = {
    {"w:pPr", {"w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
               "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
               "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
               "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap",
               "w:jc", "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId",
               "w:cnfStyle", "w:rPr", "w:sectPr", "w:pPrChange"}},
    {"w:rPr", {"w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike", "w:dstrike",
               "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof", "w:snapToGrid", "w:vanish", "w:webHidden",
               "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u",
               "w:effect", "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang",
               "w:eastAsianLayout", "w:specVanish", "w:oMath", "w:rPrChange"}},
    {"w:sectPr", {"w:headerReference", "w:footerReference", "w:footnotePr", "w:endnotePr", "w:type", "w:pgSz",
                  "w:pgMar", "w:paperSrc", "w:pgBorders", "w:lnNumType", "w:pgNumType", "w:cols", "w:formProt",
                  "w:vAlign", "w:noEndnote", "w:titlePg", "w:textDirection", "w:bidi", "w:rtlGutter", "w:docGrid"}},
    {"w:numPr", {"w:ilvl", "w:numId"}},
    {"w:styles", {"w:docDefaults", "w:latentStyles", "w:style"}},
    {"w:docDefaults", {"w:rPrDefault", "w:pPrDefault"}},
    {"w:style", {"w:name", "w:aliases", "w:basedOn", "w:next", "w:link", "w:autoRedefine", "w:hidden", "w:uiPriority",
                 "w:semiHidden", "w:unhideWhenUsed", "w:qFormat", "w:locked", "w:personal", "w:personalCompose",
                 "w:personalReply", "w:rsid", "w:pPr", "w:rPr", "w:tblPr", "w:trPr", "w:tcPr", "w:tblStylePr"}},
    {"w:numbering", {"w:abstractNum", "w:num"}},
    {"w:abstractNum", {"w:nsid", "w:multiLevelType", "w:tmpl", "w:name", "w:styleLink", "w:numStyleLink", "w:lvl"}},
    {"w:lvl", {"w:start", "w:numFmt", "w:lvlRestart", "w:pStyle", "w:isLgl", "w:suff", "w:lvlText", "w:lvlPicBulletId",
               "w:legacy", "w:lvlJc", "w:pPr", "w:rPr"}},
    {"w:num", {"w:abstractNumId", "w:lvlOverride"}},
};
// clang-format on

// Rank of each child in its parent's order; a child the table does not know is an error.
void check_order(pugi::xml_node element, std::vector<std::string>& faults) {
    // Checks an element's children against its row of schema_order, then recurses into its element
    // children. last holds the rank of the previous known child: a lower rank is out of order, and
    // an equal rank is a fault when the previous sibling has the same name and that name may not
    // repeat.
    const auto order = schema_order.find(element.name());
    if (order != schema_order.end()) {
        std::size_t last = 0;
        for (pugi::xml_node child : element.children()) {
            const auto found = std::find(order->second.begin(), order->second.end(), child.name());
            // An unlisted child is reported and leaves last unchanged, so the next known child is
            // still compared with the one before it.
            if (found == order->second.end()) {
                faults.push_back(std::string(child.name()) + " does not belong in " + element.name());
                continue;
            }
            // Example from the test below: in w:rPr, w:sz has rank 23 and the w:b after it rank 2,
            // so w:b is reported out of order.
            const std::size_t rank = static_cast<std::size_t>(found - order->second.begin());
            // Repeats allowed only where the schema repeats (styles, levels, numbers, header references).
            if (rank < last ||
                (rank == last && child.previous_sibling() &&
                 std::string_view(child.previous_sibling().name()) == child.name() &&
                 !std::set<std::string>{"w:style", "w:lvl", "w:abstractNum", "w:num", "w:headerReference"}.count(
                     child.name())))
                faults.push_back(std::string(child.name()) + " out of order in " + element.name());
            last = rank;
        }
    }
    // w:p and w:r: properties first.
    const std::string_view name = element.name();
    // w:p and w:r have no row in the table; for them only the rule that the properties element
    // comes first is checked.
    if ((name == "w:p" || name == "w:r") && element.child(name == "w:p" ? "w:pPr" : "w:rPr") &&
        element.first_child() != element.child(name == "w:p" ? "w:pPr" : "w:rPr"))
        faults.push_back(std::string("properties not first in ") + element.name());
    // Only element children are walked; text and other node types are skipped.
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) check_order(child, faults);
}

// The four parts that hold formatting, in each design; the fault list is compared whole so every
// misplaced child is reported at once.
TEST(Package, PropertyChildrenAreInSchemaOrderInEveryDesign) {
    for (const resume::Design design : resume::all_designs) {
        const DocxReader reader(full_package(design));
        std::vector<std::string> faults;
        for (const std::string part :
             {"word/document.xml", "word/header1.xml", "word/styles.xml", "word/numbering.xml"})
            check_order(reader.root(part), faults);
        EXPECT_EQ(faults, std::vector<std::string>{}) << resume::design_name(design);
    }
}

// The order check itself must catch a misplaced child, or the test above proves nothing.
TEST(Package, OrderCheckCatchesMisplacedChildren) {
    pugi::xml_document xml;
    // The paragraph puts its properties after a run, the run's properties put w:b after w:sz, and
    // the paragraph properties put w:spacing after w:jc.
    xml.load_string("<w:p><w:r><w:rPr><w:sz w:val='2'/><w:b/></w:rPr></w:r><w:pPr><w:jc/><w:spacing/></w:pPr></w:p>");
    std::vector<std::string> faults;
    check_order(xml.document_element(), faults);
    // Faults come in walking order: the paragraph's own check runs before its children, and the
    // run comes before the paragraph properties; in w:pPr, w:jc has rank 26 and w:spacing rank 21.
    EXPECT_EQ(faults, (std::vector<std::string>{"properties not first in w:p", "w:b out of order in w:rPr",
                                                "w:spacing out of order in w:pPr"}));
}

}  // namespace
}  // namespace quillory::docx
