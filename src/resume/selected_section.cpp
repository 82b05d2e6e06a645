#include "resume/selected_section.h"

namespace quillory::resume {

data::Value sections_to_value(const SelectedSections& sections) {
    data::Array list;
    list.reserve(sections.size());
    for (const SelectedSection& section : sections) {
        data::Value record{data::Object{}};
        record.set("title", data::Value(section.title));
        record.set("content", data::Value(section.content));
        list.push_back(std::move(record));
    }
    return data::Value(std::move(list));
}

SelectedSections sections_from_value(const data::Value& list) {
    SelectedSections sections;
    if (const data::Array* records = list.as_array()) {
        for (const data::Value& record : *records) {
            const data::Value* title = record.find("title");
            const data::Value* content = record.find("content");
            if (!title || !title->is_string() || !content || !content->is_array()) continue;
            sections.push_back({std::string(*title->as_string()), *content->as_array()});
        }
    }
    return sections;
}

}  // namespace quillory::resume
