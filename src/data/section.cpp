/*
 * Turns parsed JSON into the master résumé's list of records and reads a record's title and
 * content. parse_master_resume parses the bytes and then hands the whole document to
 * to_master_resume. That function moves each top-level element into its own shared record, so the
 * records no longer depend on the document.
 */
#include "data/section.h"

#include "json/reader.h"

namespace quillory::data {

// The comparisons are exact, so "education" or a title with a trailing space falls through to
// plain.
SectionKind kind_of_title(std::string_view title) {
    if (title == personal_information_title) return SectionKind::personal_information;
    if (title == objective_title) return SectionKind::objective;
    if (title == education_title) return SectionKind::education;
    if (title == experience_title) return SectionKind::experience;
    if (title == competencies_title) return SectionKind::competencies;
    if (title == projects_title) return SectionKind::projects;
    return SectionKind::plain;
}

const json::String* title_of(const json::Value& record) {
    const json::Value* title = record.find("title");
    return title ? title->as_string() : nullptr;
}

const json::Array* content_of(const json::Value& record) {
    const json::Value* content = record.find("content");
    return content ? content->as_array() : nullptr;
}

json::Array* content_of(json::Value& record) {
    json::Value* content = record.find("content");
    return content ? content->as_array() : nullptr;
}

base::Result<MasterResume> to_master_resume(json::Value document) {
    json::Array* records = document.as_array();
    if (!records)
        return base::fail("The file does not hold a list of sections: its top level is " +
                          std::string(document.type_name()));
    MasterResume resume;
    resume.reserve(records->size());
    // Each element is moved out of the by-value parameter rather than copied, so large subtrees
    // are not duplicated; the emptied document is dropped on return.
    for (json::Value& record : *records) resume.push_back(std::make_shared<json::Value>(std::move(record)));
    return resume;
}

base::Result<MasterResume> parse_master_resume(std::string_view file_bytes) {
    auto document = json::parse_json_file_text(file_bytes);
    // A parse failure's reason reaches the caller unchanged.
    if (!document) return document.failure();
    return to_master_resume(std::move(document).value());
}

}  // namespace quillory::data
