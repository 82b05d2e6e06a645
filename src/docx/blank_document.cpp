/*
 * Builds the XML text of the fixed parts of a new WordprocessingML package from a design's look:
 * styles, numbering, settings, and core and app properties. paragraph_properties and
 * run_properties turn the look's formats into property structs, which both blank_styles and the
 * document defaults use. styles_part_text writes the document defaults first and each style after.
 * The List Bullet style and the numbering part meet through bullet_numbering_id, so the style's
 * numbering reference and the num element must keep the same id. Each part is built in a pugixml
 * document and turned into text by part_text.
 */
#include "docx/blank_document.h"

#include <ctime>
#include <pugixml.hpp>

#include "docx/xml_part.h"

namespace quillory::docx::ooxml {

namespace {

// Declares the w prefix on the root, so every w: element and attribute added below resolves to the
// WordprocessingML namespace.
pugi::xml_node start_wordprocessing_part(pugi::xml_document& xml, const char* root_name) {
    pugi::xml_node root = start_part(xml, root_name);
    set_value(root, "xmlns:w", wordprocessing_namespace);
    return root;
}

// w:docDefaults: rPrDefault, then pPrDefault. Every script range gets a font,
// or each reader falls back to a font of its own.
void append_document_defaults(pugi::xml_node styles, const resume::Style& look) {
    pugi::xml_node defaults = styles.append_child("w:docDefaults");
    pugi::xml_node run = defaults.append_child("w:rPrDefault").append_child("w:rPr");
    pugi::xml_node fonts = run.append_child("w:rFonts");
    for (const char* range : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
        set_value(fonts, range, look.run.font.c_str());
    if (look.run.colour) append_valued(run, "w:color", resume::hex(*look.run.colour).c_str());
    // w:sz counts half-points, so the fallback of 22 is 11 points; the same value goes to w:szCs
    // for complex-script text.
    const int size = look.run.size.value_or(22);
    append_valued(run, "w:sz", size);
    append_valued(run, "w:szCs", size);
    // The three attributes give the language for Latin, East Asian and complex-script text, in
    // that order.
    pugi::xml_node language = run.append_child("w:lang");
    set_value(language, "w:val", "en-US");
    set_value(language, "w:eastAsia", "en-US");
    set_value(language, "w:bidi", "ar-SA");

    // The paragraph defaults go through the same conversion as the styles, with a text width of 0.
    write_paragraph_properties(defaults.append_child("w:pPrDefault").append_child("w:pPr"),
                               paragraph_properties(look.paragraph, 0));
}

// w:style: name, basedOn, next, uiPriority, qFormat, pPr, rPr.
void append_style(pugi::xml_node styles, const Style& style) {
    pugi::xml_node element = styles.append_child("w:style");
    // Only two style types exist here; anything that is not a paragraph style is written as a
    // character style.
    set_value(element, "w:type", style.type == StyleType::paragraph ? "paragraph" : "character");
    if (style.is_default) set_value(element, "w:default", "1");
    set_value(element, "w:styleId", style.id.c_str());
    append_valued(element, "w:name", style.name.c_str());
    // An empty based_on or next string means that element is left out.
    if (!style.based_on.empty()) append_valued(element, "w:basedOn", style.based_on.c_str());
    if (!style.next.empty()) append_valued(element, "w:next", style.next.c_str());
    if (style.ui_priority > 0) append_valued(element, "w:uiPriority", style.ui_priority);
    if (style.quick_format) element.append_child("w:qFormat");
    // Empty property sets are skipped, so no bare w:pPr or w:rPr is written.
    if (!style.paragraph.empty()) write_paragraph_properties(element.append_child("w:pPr"), style.paragraph);
    if (!style.run.empty()) write_run_properties(element.append_child("w:rPr"), style.run);
}

// w:lvl: start, numFmt, pStyle, lvlText, lvlJc, pPr, rPr.
void append_bullet_level(pugi::xml_node abstract_numbering, const resume::BulletLook& bullet) {
    pugi::xml_node level = abstract_numbering.append_child("w:lvl");
    // A single level, number 0, to match the singleLevel type and the level 0 reference in the
    // List Bullet style.
    set_value(level, "w:ilvl", "0");
    append_valued(level, "w:start", 1);
    append_valued(level, "w:numFmt", "bullet");
    // The link back to the style: some readers find list levels only through it.
    append_valued(level, "w:pStyle", list_bullet_style_id.data());
    // In the paragraph's own font: no Symbol-font glyph mapping to get wrong.
    append_valued(level, "w:lvlText", bullet.glyph.c_str());
    append_valued(level, "w:lvlJc", "left");
    ParagraphProperties paragraph;
    // Only indentation goes into the level's pPr, taken from the bullet look.
    paragraph.indent = Indent{bullet.indent, bullet.hanging};
    write_paragraph_properties(level.append_child("w:pPr"), paragraph);
}

}  // namespace

ParagraphProperties paragraph_properties(const resume::ParagraphFormat& format, int text_width) {
    ParagraphProperties properties;
    properties.keep_next = format.keep_next;
    properties.keep_lines = format.keep_lines;
    if (format.rule_below)
        properties.bottom_border =
            BottomBorder{format.rule_below->width, format.rule_below->space, resume::hex(format.rule_below->colour)};
    if (format.right_tab) properties.right_tab = text_width;
    // A w:spacing is created when any of the three is set, and each value is copied as the look
    // has it.
    if (format.space_before || format.space_after || format.line) {
        properties.spacing = Spacing{};
        properties.spacing->before = format.space_before;
        properties.spacing->after = format.space_after;
        properties.spacing->line = format.line;
    }
    if (format.left_indent) properties.indent = Indent{format.left_indent, std::nullopt};
    // Only center is kept; every other alignment in the look becomes left.
    if (format.alignment)
        properties.alignment = *format.alignment == resume::Alignment::center ? Alignment::center : Alignment::left;
    return properties;
}

RunProperties run_properties(const resume::RunFormat& format) {
    RunProperties properties;
    properties.font = format.font;
    // An unset bold or underline becomes off.
    properties.bold = format.bold.value_or(false);
    if (format.colour) properties.color = resume::hex(*format.colour);
    properties.size = format.size;
    properties.underline = format.underline.value_or(false) ? Underline::single : Underline::none;
    return properties;
}

std::vector<Style> blank_styles(const resume::Look& look) {
    Style normal;
    normal.id = normal_style_id;
    normal.name = "Normal";
    normal.is_default = true;
    normal.quick_format = true;
    normal.paragraph = paragraph_properties(look.normal.paragraph, 0);
    normal.run = run_properties(look.normal.run);

    Style heading;
    heading.id = heading1_style_id;
    heading.name = "heading 1";
    // Because they are based on Normal, the heading and bullet styles inherit whatever they leave
    // unset, and the heading's next style returns the following paragraph to Normal.
    heading.based_on = normal_style_id;
    heading.next = normal_style_id;
    heading.ui_priority = 9;
    heading.quick_format = true;
    heading.paragraph = paragraph_properties(look.heading.paragraph, 0);
    // Outline level 0 is the top outline level.
    heading.paragraph.outline_level = 0;
    heading.run = run_properties(look.heading.run);

    Style bullet;
    bullet.id = list_bullet_style_id;
    bullet.name = "List Bullet";
    bullet.based_on = normal_style_id;
    bullet.ui_priority = 99;
    bullet.paragraph = paragraph_properties(look.list_bullet.paragraph, 0);
    // Level 0 of the num with bullet_numbering_id, which numbering_part_text defines, gives this
    // style its bullets.
    bullet.paragraph.numbering = NumberingReference{0, bullet_numbering_id};
    bullet.run = run_properties(look.list_bullet.run);

    return {normal, heading, bullet};
}

SectionProperties blank_section(const resume::Look& look, resume::Paper paper) {
    SectionProperties section;
    const resume::PageSize size = resume::page_size(paper);
    // Width and height come from the paper's page size, independent of the look.
    section.page_size = PageSize{size.width, size.height};
    const resume::Margins& margins = look.margins;
    section.margins =
        PageMargins{margins.top, margins.right, margins.bottom, margins.left, margins.header, margins.footer, 0};
    return section;
}

std::string styles_part_text(const std::vector<Style>& styles, const resume::Style& defaults) {
    pugi::xml_document xml;
    pugi::xml_node root = start_wordprocessing_part(xml, "w:styles");
    // In the styles part, docDefaults must come before the w:style elements, so it is appended
    // first.
    append_document_defaults(root, defaults);
    for (const Style& style : styles) append_style(root, style);
    return part_text(xml);
}

std::string numbering_part_text(const resume::BulletLook& bullet) {
    pugi::xml_document xml;
    pugi::xml_node root = start_wordprocessing_part(xml, "w:numbering");
    // Every abstractNum comes before every num.
    pugi::xml_node abstract_numbering = root.append_child("w:abstractNum");
    set_value(abstract_numbering, "w:abstractNumId", "0");
    append_valued(abstract_numbering, "w:nsid", "5155494C");
    append_valued(abstract_numbering, "w:multiLevelType", "singleLevel");
    append_bullet_level(abstract_numbering, bullet);

    pugi::xml_node numbering = root.append_child("w:num");
    // numId bullet_numbering_id points to abstractNum 0, the definition built above.
    numbering.append_attribute("w:numId").set_value(bullet_numbering_id);
    append_valued(numbering, "w:abstractNumId", 0);
    return part_text(xml);
}

std::string settings_part_text() {
    pugi::xml_document xml;
    pugi::xml_node root = start_wordprocessing_part(xml, "w:settings");
    root.append_child("w:zoom").append_attribute("w:percent").set_value(100);
    // Default tab stops every 720 twips.
    append_valued(root, "w:defaultTabStop", 720);
    append_valued(root, "w:characterSpacingControl", "doNotCompress");
    // Without it Word opens the file in Compatibility Mode.
    pugi::xml_node setting = root.append_child("w:compat").append_child("w:compatSetting");
    set_value(setting, "w:name", "compatibilityMode");
    set_value(setting, "w:uri", "http://schemas.microsoft.com/office/word");
    set_value(setting, "w:val", "15");
    return part_text(xml);
}

std::string core_properties_part_text(std::string_view moment, std::string_view title, std::string_view creator) {
    pugi::xml_document xml;
    pugi::xml_node root = start_part(xml, "cp:coreProperties");
    set_value(root, "xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    set_value(root, "xmlns:dc", "http://purl.org/dc/elements/1.1/");
    set_value(root, "xmlns:dcterms", "http://purl.org/dc/terms/");
    set_value(root, "xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    // Title and creator are written as text content; created and modified both get the same
    // moment.
    if (!title.empty()) set_text_content(root.append_child("dc:title"), title);
    if (!creator.empty()) set_text_content(root.append_child("dc:creator"), creator);
    for (const char* name : {"dcterms:created", "dcterms:modified"}) {
        pugi::xml_node date = root.append_child(name);
        // The xsi:type attribute declares the date as W3CDTF, a form that moment must already be
        // in.
        set_value(date, "xsi:type", "dcterms:W3CDTF");
        date.append_child(pugi::node_pcdata).set_value(moment.data(), moment.size());
    }
    return part_text(xml);
}

std::string app_properties_part_text() {
    pugi::xml_document xml;
    pugi::xml_node root = start_part(xml, "Properties");
    set_value(root, "xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
    root.append_child("Application").append_child(pugi::node_pcdata).set_value("Quillory");
    return part_text(xml);
}

std::string current_moment() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char buffer[32];
    // The trailing Z is literal and correct because the fields are UTC; the result is 20
    // characters, within the buffer.
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

}  // namespace quillory::docx::ooxml
