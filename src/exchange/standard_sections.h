#pragma once

#include <span>
#include <string_view>

#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::exchange {

// Every section an import can make, in the order it puts them. The standard
// sections (the six kinds that are not plain) are made even when empty; the
// plain ones only when there is something to put in them.
std::span<const std::string_view> section_order();
bool is_standard_section(std::string_view title);

// A record with exactly a title and content.
json::Value section_record(std::string_view title, json::Array content);

// The standard sections with nothing in them: a master résumé to start from.
data::MasterResume empty_master_resume();

}  // namespace quillory::exchange
