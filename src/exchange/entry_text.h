#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"

// Reading the texts of an entry of another format, and making the items of a
// master résumé from them.
namespace quillory::exchange {

// The member `key` of `entry` as trimmed text: a string as itself, a number as
// its JSON text, "" when it is missing, null or of another type.
std::string text_field(const json::Value& entry, std::string_view key);

// The member `key` of `entry` as a list of trimmed texts (strings and numbers),
// leaving out empty ones; empty when it is missing or not an array.
std::vector<std::string> texts_field(const json::Value& entry, std::string_view key);

// Whether a member holds anything worth reporting when it is not imported:
// not null, not white space alone, not an empty array or object.
bool has_content(const json::Value& value);

// The non-empty parts joined by `separator`: join_present({"Dev", "", "Acme"}, ", ") is "Dev, Acme".
std::string join_present(const std::vector<std::string>& parts, std::string_view separator);

// `text` split at the last ", ": {"Engineer, Data", "Acme"} for "Engineer, Data, Acme";
// {text, ""} when there is no ", ".
std::pair<std::string, std::string> split_last_comma(std::string_view text);

// A value shown in a report: a string in double quotes, anything else as
// compact JSON; cut to about 60 characters with "..." at the end.
std::string shown_value(const json::Value& value);

// An item as the experience and plain sections hold it, with exactly the keys
// subtitle, date and details, in that order.
json::Value experience_item(std::string subtitle, std::string date, const std::vector<std::string>& details);

// A plain section's item: the subtitle as a plain text when there is no date
// and no detail, else an experience item.
json::Value plain_item(std::string subtitle, std::string date, const std::vector<std::string>& details);

// A list of texts as a JSON array.
json::Value text_array(const std::vector<std::string>& texts);

// An item's fields read back: the texts of an experience item (subtitle,
// date, details), or of anything else as a subtitle alone: a string as
// itself, another value as its display text. `is_record` tells which it was.
struct ItemParts {
    bool is_record = false;
    std::string subtitle;
    std::string date;
    std::vector<std::string> details;
};
ItemParts item_parts(const json::Value& item);

// Whether two JSON values hold the same: as operator==, except that object
// members may stand in any order.
bool same_json(const json::Value& a, const json::Value& b);

}  // namespace quillory::exchange
