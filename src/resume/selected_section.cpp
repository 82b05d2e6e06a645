/*
 * Converts selected sections to and from a JSON array of objects holding title and content.
 * Reading is lenient: input that is not an array gives no sections, and records are skipped rather
 * than failing.
 */
#include "resume/selected_section.h"

namespace quillory::resume {

json::Value sections_to_value(const SelectedSections& sections) {
    json::Array list;
    list.reserve(sections.size());
    for (const SelectedSection& section : sections) {
        json::Value record{json::Object{}};
        record.set("title", json::Value(section.title));
        record.set("content", json::Value(section.content));
        list.push_back(std::move(record));
    }
    return json::Value(std::move(list));
}

SelectedSections sections_from_value(const json::Value& list) {
    SelectedSections sections;
    if (const json::Array* records = list.as_array()) {
        for (const json::Value& record : *records) {
            const json::Value* title = record.find("title");
            const json::Value* content = record.find("content");
            // A record needs a string title and an array content; any other record is passed over
            // and the rest are still read.
            if (!title || !title->is_string() || !content || !content->is_array()) continue;
            sections.push_back({std::string(*title->as_string()), *content->as_array()});
        }
    }
    return sections;
}

}  // namespace quillory::resume
