/*
 * Builds the XML of a package part with pugixml. start_part puts the declaration and then the root
 * into an empty document, callers fill the root with set_value and append_valued, and part_text
 * serializes the finished document without indentation into a string. set_value appends a new
 * attribute on every call, so each name is set once per element.
 */
#include "docx/xml_part.h"

namespace quillory::docx::ooxml {

namespace {

// pugixml calls write with successive chunks while saving, so appending each one rebuilds the
// whole text in order; the referenced string must outlive the writer.
class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

}  // namespace

pugi::xml_node start_part(pugi::xml_document& xml, const char* root_name) {
    pugi::xml_node declaration = xml.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    declaration.append_attribute("standalone").set_value("yes");
    return xml.append_child(root_name);
}

std::string part_text(const pugi::xml_document& xml) {
    std::string out;
    StringWriter writer(out);
    xml.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
}

void set_value(pugi::xml_node element, const char* name, const char* value) {
    element.append_attribute(name).set_value(value);
}

void set_value(pugi::xml_node element, const char* name, int value) { element.append_attribute(name).set_value(value); }

pugi::xml_node append_valued(pugi::xml_node parent, const char* name, const char* value) {
    pugi::xml_node element = parent.append_child(name);
    set_value(element, "w:val", value);
    return element;
}

pugi::xml_node append_valued(pugi::xml_node parent, const char* name, int value) {
    pugi::xml_node element = parent.append_child(name);
    set_value(element, "w:val", value);
    return element;
}

}  // namespace quillory::docx::ooxml
