#include "data/section.h"

namespace quillory::data {

SectionKind kind_of_title(std::string_view title) {
    if (title == personal_information_title) return SectionKind::personal_information;
    if (title == objective_title) return SectionKind::objective;
    if (title == education_title) return SectionKind::education;
    if (title == experience_title) return SectionKind::experience;
    if (title == competencies_title) return SectionKind::competencies;
    if (title == projects_title) return SectionKind::projects;
    return SectionKind::plain;
}

const String* title_of(const Value& record) {
    const Value* title = record.find("title");
    return title ? title->as_string() : nullptr;
}

const Array* content_of(const Value& record) {
    const Value* content = record.find("content");
    return content ? content->as_array() : nullptr;
}

Array* content_of(Value& record) {
    Value* content = record.find("content");
    return content ? content->as_array() : nullptr;
}

}  // namespace quillory::data
