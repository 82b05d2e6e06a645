#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/value.h"

namespace quillory::editors {

// The two sections whose items have a title and detail lines of their own.
enum class StructuredKind { experience, education };

// The line that stands for `item` in the editor's list: "{subtitle} ({date})"
// for an experience item, the title line for an education entry, "No Title"
// for an item of any other shape.
std::string summary_line(StructuredKind kind, const json::Value& item);

// What an item editor starts from when it edits `item`. Texts are taken as
// stored, white space and all; an item of another shape gives empty fields.
struct ItemFields {
    std::string title;
    std::string dates;
    json::Array details;
    // An experience item's subtitle and date when they are there but not
    // text: the fields show them as JSON, and an unedited field keeps them.
    std::optional<json::Value> title_value;
    std::optional<json::Value> dates_value;
};
ItemFields fields_of(StructuredKind kind, const json::Value& item);

// The item an item editor stores: for experience a record of exactly
// subtitle, date and details, in that order; for education [title, details...].
json::Value build_item(StructuredKind kind, std::string_view title, std::string_view dates, const json::Array& details);

}  // namespace quillory::editors
