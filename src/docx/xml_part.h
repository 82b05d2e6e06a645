#pragma once

#include <pugixml.hpp>
#include <string>

namespace quillory::docx::ooxml {

// Puts the declaration Word expects (UTF-8, standalone) into an empty document
// and appends the root element.
pugi::xml_node start_part(pugi::xml_document& xml, const char* root_name);

// The part's bytes in UTF-8, without indentation: it would only add bytes, and
// a reader that keeps whitespace nodes would meet text the document lacks.
std::string part_text(const pugi::xml_document& xml);

// Sets an attribute, and appends a child carrying its value in w:val, the
// shape of most WordprocessingML properties (<w:sz w:val="22"/>).
void set_value(pugi::xml_node element, const char* name, const char* value);
void set_value(pugi::xml_node element, const char* name, int value);
pugi::xml_node append_valued(pugi::xml_node parent, const char* name, const char* value);
pugi::xml_node append_valued(pugi::xml_node parent, const char* name, int value);

}  // namespace quillory::docx::ooxml
