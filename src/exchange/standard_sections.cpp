/*
 * Fixes which section titles an import emits and in what order, and builds records for them.
 * section_order() exposes the fixed array, is_standard_section() asks data::kind_of_title whether
 * a title's kind is not plain, and section_record() builds an object with only title and content.
 */
#include "exchange/standard_sections.h"

#include <array>
#include <memory>

#include "data/section.h"

namespace quillory::exchange {

namespace {

// The standard sections are those of the shipped sample; volunteering reads best after the positions.
constexpr std::array<std::string_view, 13> order = {
    data::personal_information_title,
    data::objective_title,
    data::education_title,
    data::experience_title,
    "Volunteering",
    data::competencies_title,
    data::projects_title,
    "Awards",
    "Certificates",
    "Publications",
    "Languages",
    "Interests",
    "References",
};

}  // namespace

std::span<const std::string_view> section_order() { return order; }

bool is_standard_section(std::string_view title) { return data::kind_of_title(title) != data::SectionKind::plain; }

json::Value section_record(std::string_view title, json::Array content) {
    return json::Object{{"title", json::Value(title)}, {"content", json::Value(std::move(content))}};
}

// Only titles whose kind is not plain are included, in the array's order, each as its own record
// with empty content.
data::MasterResume empty_master_resume() {
    data::MasterResume resume;
    for (const std::string_view title : order)
        if (is_standard_section(title)) resume.push_back(std::make_shared<json::Value>(section_record(title, {})));
    return resume;
}

}  // namespace quillory::exchange
