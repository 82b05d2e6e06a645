#pragma once

#include <pugixml.hpp>
#include <string>

namespace quillory::generator::ooxml {

// Puts the declaration Word expects (UTF-8, standalone) into an empty document
// and appends the root element.
pugi::xml_node start_part(pugi::xml_document& xml, const char* root_name);

// The part's bytes in UTF-8, without indentation: it would only add bytes, and
// a reader that keeps whitespace nodes would meet text the document lacks.
std::string part_text(const pugi::xml_document& xml);

}  // namespace quillory::generator::ooxml
