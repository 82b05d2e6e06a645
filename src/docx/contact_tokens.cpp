/*
 * Writes a contact token as a clickable link: a w:hyperlink element in the paragraph whose r:id
 * names an external relationship of the paragraph's own part. A link placed in a header is
 * therefore registered in the header's relationships, not the body's.
 */
#include "docx/contact_tokens.h"

#include "docx/wordml.h"

namespace quillory::docx {

pugi::xml_node add_hyperlink(ooxml::Paragraph& paragraph, std::string_view target, std::string_view text) {
    ooxml::RunProperties link_look;
    link_look.color = "0000FF";
    link_look.underline = ooxml::Underline::single;
    return add_hyperlink(paragraph, target, text, link_look);
}

pugi::xml_node add_hyperlink(ooxml::Paragraph& paragraph, std::string_view target, std::string_view text,
                             const ooxml::RunProperties& look) {
    const std::string id =
        paragraph.part().relationships().add(ooxml::relationship_type::hyperlink, target, /*external=*/true);
    pugi::xml_node hyperlink = paragraph.element().append_child("w:hyperlink");
    hyperlink.append_attribute("r:id").set_value(id.c_str());

    pugi::xml_node run = hyperlink.append_child("w:r");
    if (!look.empty()) ooxml::write_run_properties(run.append_child("w:rPr"), look);
    // The visible text exactly as given: no space preservation, no tab or break conversion.
    ooxml::set_text_content(run.append_child("w:t"), text);

    // Neither this empty run nor the link's own run is recorded in the paragraph's runs() list.
    paragraph.element().append_child("w:r");
    return hyperlink;
}

}  // namespace quillory::docx
