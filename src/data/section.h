#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::data {

// What a record is, told by its exact, case-sensitive title.
enum class SectionKind { personal_information, objective, education, experience, competencies, projects, plain };

inline constexpr std::string_view personal_information_title = "Personal Information";
inline constexpr std::string_view objective_title = "Objective";
inline constexpr std::string_view education_title = "Education";
inline constexpr std::string_view experience_title = "Professional Experience";
inline constexpr std::string_view competencies_title = "Core Competencies";
inline constexpr std::string_view projects_title = "Technical Projects";

SectionKind kind_of_title(std::string_view title);

// The record's `title` when it is an object with a string title, else nullptr.
const json::String* title_of(const json::Value& record);
// The record's `content` when it is an object whose content is an array, else nullptr.
const json::Array* content_of(const json::Value& record);
json::Array* content_of(json::Value& record);

// The records of a parsed document, each taking its part of the document
// along. A top level other than an array is refused: there would be no
// sections to show or to save back.
base::Result<MasterResume> to_master_resume(json::Value document);

// The master résumé held in a data file's bytes: parsed, then taken apart.
base::Result<MasterResume> parse_master_resume(std::string_view file_bytes);

}  // namespace quillory::data
