#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "docx/document.h"
#include "resume/contact_links.h"

// How a contact token is written into a paragraph. Which tokens are links,
// and to what, is the résumé library's rule (resume/contact_links.h).
namespace quillory::docx {

// Appends w:hyperlink (one run: colour 0000FF, single underline, the text as
// given) to the paragraph, with an external relationship from the paragraph's
// part to the target, and then an empty run so that later runs stand outside
// the link. Returns the w:hyperlink element.
pugi::xml_node add_hyperlink(ooxml::Paragraph& paragraph, std::string_view target, std::string_view text);
// The same with the link's run in `look` (a design's link colour, its size).
pugi::xml_node add_hyperlink(ooxml::Paragraph& paragraph, std::string_view target, std::string_view text,
                             const ooxml::RunProperties& look);

}  // namespace quillory::docx
