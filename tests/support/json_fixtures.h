#pragma once

#include <string_view>

#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::testing {

// A document parsed from JSON text; adds a test failure when the text does not parse.
json::Value parse_ok(std::string_view text);

// The failure text of parsing `text`; adds a test failure when it parses.
std::string parse_error(std::string_view text);

// The records of a JSON array text, as the main window holds them.
data::MasterResume master_resume_of(std::string_view text);

}  // namespace quillory::testing
