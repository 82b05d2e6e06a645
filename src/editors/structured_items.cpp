#include "editors/structured_items.h"

#include <algorithm>

#include "data/item_text.h"
#include "data/section.h"

namespace quillory::editors {

namespace {

constexpr std::string_view no_title = "No Title";

// An education entry the editor can take apart: a title line and detail
// lines, every one of them text.
bool is_education_entry(const data::Value& entry) {
    const data::Array* lines = entry.as_array();
    return lines && !lines->empty() &&
           std::all_of(lines->begin(), lines->end(), [](const data::Value& line) { return line.is_string(); });
}

std::string text_of_member(const data::Value& record, std::string_view key) {
    const data::Value* member = record.find(key);
    return member ? data::display_text(*member) : std::string();
}

}  // namespace

std::string summary_line(StructuredKind kind, const data::Value& item) {
    if (kind == StructuredKind::education) {
        return is_education_entry(item) ? std::string(*item.as_array()->front().as_string()) : std::string(no_title);
    }
    if (!item.is_object()) return std::string(no_title);
    const data::Value* subtitle = item.find("subtitle");
    return (subtitle ? data::display_text(*subtitle) : std::string(no_title)) + " (" + text_of_member(item, "date") +
           ")";
}

ItemFields fields_of(StructuredKind kind, const data::Value& item) {
    ItemFields fields;
    if (kind == StructuredKind::education) {
        if (is_education_entry(item)) {
            const data::Array& lines = *item.as_array();
            fields.title = std::string(*lines.front().as_string());
            fields.details = data::Array(lines.begin() + 1, lines.end());
        }
        return fields;
    }
    if (!item.is_object()) return fields;
    fields.title = text_of_member(item, "subtitle");
    fields.dates = text_of_member(item, "date");
    if (const data::Value* subtitle = item.find("subtitle"); subtitle && !subtitle->is_string())
        fields.title_value = *subtitle;
    if (const data::Value* date = item.find("date"); date && !date->is_string()) fields.dates_value = *date;
    if (const data::Value* details = item.find("details"); details && details->is_array()) {
        fields.details = *details->as_array();
    }
    return fields;
}

data::Value build_item(StructuredKind kind, std::string_view title, std::string_view dates,
                       const data::Array& details) {
    if (kind == StructuredKind::education) {
        data::Array entry;
        entry.reserve(details.size() + 1);
        entry.push_back(data::Value(title));
        for (const data::Value& line : details) entry.push_back(line);
        return data::Value(std::move(entry));
    }
    data::Value record{data::Object{}};
    record.set("subtitle", data::Value(title));
    record.set("date", data::Value(dates));
    record.set("details", data::Value(details));
    return record;
}

}  // namespace quillory::editors
