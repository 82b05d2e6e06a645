/*
 * Keeps one part's relationships in a vector and serialises them as a .rels part. Ids come from
 * position, so the n-th one added is rIdn, and ids stay unique because none is ever removed.
 */
#include "docx/relationships.h"

#include <pugixml.hpp>

#include "docx/wordml.h"
#include "docx/xml_part.h"

namespace quillory::docx::ooxml {

std::string Relationships::add(std::string_view type, std::string_view target, bool external) {
    std::string id = "rId" + std::to_string(relationships_.size() + 1);
    relationships_.push_back(Relationship{id, std::string(type), std::string(target), external});
    return id;
}

const Relationship* Relationships::find(std::string_view id) const {
    // Linear search that returns null when no relationship has the id; the pointer is good only
    // until the next add, which may reallocate the vector.
    for (const Relationship& relationship : relationships_)
        if (relationship.id == id) return &relationship;
    return nullptr;
}

std::string Relationships::to_xml() const {
    pugi::xml_document xml;
    pugi::xml_node root = start_part(xml, "Relationships");
    root.append_attribute("xmlns").set_value("http://schemas.openxmlformats.org/package/2006/relationships");
    for (const Relationship& relationship : relationships_) {
        pugi::xml_node element = root.append_child("Relationship");
        element.append_attribute("Id").set_value(relationship.id.c_str());
        element.append_attribute("Type").set_value(relationship.type.c_str());
        set_text_attribute(element, "Target", relationship.target);
        // TargetMode is written only for external targets; internal ones need no attribute.
        if (relationship.external) element.append_attribute("TargetMode").set_value("External");
    }
    return part_text(xml);
}

}  // namespace quillory::docx::ooxml
