/*
 * Converts between stored section items and the flat fields that the item editor shows. An
 * experience item is an object with subtitle, date and details members. An education entry is an
 * array of strings whose first string is the title and whose other strings are details.
 * summary_line makes the list text, fields_of takes an item apart for editing, and build_item puts
 * edited fields back together in the stored shape.
 */
#include "editors/structured_items.h"

#include <algorithm>

#include "data/item_text.h"
#include "data/section.h"

namespace quillory::editors {

namespace {

constexpr std::string_view no_title = "No Title";

// An education entry the editor can take apart: a title line and detail
// lines, every one of them text.
bool is_education_entry(const json::Value& entry) {
    // Every line must be a string. An array with one number among its strings therefore gives
    // empty fields and a "No Title" summary.
    const json::Array* lines = entry.as_array();
    return lines && !lines->empty() &&
           std::all_of(lines->begin(), lines->end(), [](const json::Value& line) { return line.is_string(); });
}

// A missing member gives an empty string; a member that is present goes through display_text,
// whatever its type.
std::string text_of_member(const json::Value& record, std::string_view key) {
    const json::Value* member = record.find(key);
    return member ? data::display_text(*member) : std::string();
}

}  // namespace

std::string summary_line(StructuredKind kind, const json::Value& item) {
    if (kind == StructuredKind::education) {
        return is_education_entry(item) ? std::string(*item.as_array()->front().as_string()) : std::string(no_title);
    }
    if (!item.is_object()) return std::string(no_title);
    const json::Value* subtitle = item.find("subtitle");
    // An experience item without a subtitle still shows its date: {"date":"spring"} gives "No
    // Title (spring)", and a missing date gives empty parentheses.
    return (subtitle ? data::display_text(*subtitle) : std::string(no_title)) + " (" + text_of_member(item, "date") +
           ")";
}

ItemFields fields_of(StructuredKind kind, const json::Value& item) {
    ItemFields fields;
    if (kind == StructuredKind::education) {
        if (is_education_entry(item)) {
            const json::Array& lines = *item.as_array();
            fields.title = std::string(*lines.front().as_string());
            // Details are every line after the first, so a one-line entry has no details.
            fields.details = json::Array(lines.begin() + 1, lines.end());
        }
        return fields;
    }
    if (!item.is_object()) return fields;
    fields.title = text_of_member(item, "subtitle");
    fields.dates = text_of_member(item, "date");
    // Non-string subtitle and date values are set aside so that done_item can put them back when
    // their fields are not edited.
    if (const json::Value* subtitle = item.find("subtitle"); subtitle && !subtitle->is_string())
        fields.title_value = *subtitle;
    if (const json::Value* date = item.find("date"); date && !date->is_string()) fields.dates_value = *date;
    // A details member that is not an array counts as no details.
    if (const json::Value* details = item.find("details"); details && details->is_array()) {
        fields.details = *details->as_array();
    }
    return fields;
}

json::Value build_item(StructuredKind kind, std::string_view title, std::string_view dates,
                       const json::Array& details) {
    if (kind == StructuredKind::education) {
        json::Array entry;
        entry.reserve(details.size() + 1);
        entry.push_back(json::Value(title));
        for (const json::Value& line : details) entry.push_back(line);
        return json::Value(std::move(entry));
    }
    // The members are set in this order. The dates are used only for experience.
    json::Value record{json::Object{}};
    record.set("subtitle", json::Value(title));
    record.set("date", json::Value(dates));
    record.set("details", json::Value(details));
    return record;
}

}  // namespace quillory::editors
