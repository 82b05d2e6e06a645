/*
 * Supplies the résumés that the document benchmarks compose. One is the sample file at
 * sample_path, parsed and turned into selected sections; the other is a generated master résumé
 * built from the sentence recipe. select_everything is the shared step from a parsed array of
 * records to SelectedSections, and it keeps each record's whole content. sample_path is a mutable
 * inline global, so a caller can point it elsewhere before sample_sections reads it.
 */
#pragma once

// The résumés the document benchmarks measure: the shipped sample and a
// generated one of 2,000 items, every section selected with all its items.
#include <filesystem>
#include <string>

#include "base/result.h"
#include "data/section.h"
#include "json/reader.h"
#include "json/value.h"
#include "platform/posix_disk.h"
#include "resume/selected_section.h"

namespace quillory::bench {

namespace fs = std::filesystem;

// Resolved from this header's own location, two directories up, so it points into the source tree.
// Because it is inline and not const, every file that includes this header shares one path.
inline fs::path sample_path = fs::path(__FILE__).parent_path().parent_path() / "resources" / "default_data.json";

// Every record as a selected section with all of its content.
inline resume::SelectedSections select_everything(const json::Value& document) {
    resume::SelectedSections sections;
    // A document that is not an array yields an empty list rather than an error.
    if (const json::Array* records = document.as_array()) {
        for (const json::Value& record : *records) {
            const json::String* title = data::title_of(record);
            const json::Array* content = data::content_of(record);
            // A record without a string title or an array content is skipped without notice; a
            // kept record's content array is copied whole.
            if (title && content) sections.push_back({std::string(*title), *content});
        }
    }
    return sections;
}

// Plain English with some accents, as résumés are; the same recipe as the
// comparison script's, so both measure the same document.
inline std::string sentence(int i) {
    static const char* const verbs[] = {"Designed", "Built", "Led", "Reduced", "Automated", "Migrated", "Mentored"};
    static const char* const things[] = {"billing pipeline", "search service",  "café ordering app",
                                         "data warehouse",   "release process", "on-call rotation"};
    // Each piece cycles on its own period: 7 verbs, 6 things, 41 teams and 90 percentages. For i =
    // 8 this gives Built, café ordering app, team 8 and 13%.
    return std::string(verbs[i % 7]) + " the " + things[i % 6] + " for team " + std::to_string(i % 41) +
           ", cutting latency by " + std::to_string(5 + i % 90) + "% across Zürich and São Paulo";
}

// Item counts are 5 personal details, 500 experience items, 250 education items, 500 projects, 500
// competencies and 250 volunteering items, which is 2,000 beyond the personal details.
inline json::Value large_master_resume() {
    json::Array records;
    const auto section = [&](const char* title, json::Array content) {
        // Each call appends one record, so the section order in the document is the order of the
        // calls below.
        records.push_back(json::Object{{"title", title}, {"content", std::move(content)}});
    };
    section("Personal Information",
            {"Jordan Example", "jordan@example.com", "(555) 010-2030", "www.example.com/jordan", "Springfield"});
    json::Array experience;
    for (int i = 0; i < 500; ++i)
        experience.push_back(
            json::Object{{"subtitle", "Engineer " + std::to_string(i) + ", Company " + std::to_string(i % 37)},
                         {"date", std::to_string(2000 + i % 20) + " - " + std::to_string(2001 + i % 20)},
                         {"details", json::Array{sentence(i), sentence(i + 1), sentence(i + 2)}}});
    section("Professional Experience", std::move(experience));
    json::Array education;
    for (int i = 0; i < 250; ++i)
        education.push_back(json::Array{"Degree " + std::to_string(i) + ", University " + std::to_string(i % 13),
                                        sentence(i + 3), sentence(i + 4)});
    section("Education", std::move(education));
    json::Array projects, competencies, volunteering;
    for (int i = 0; i < 500; ++i) projects.push_back(sentence(i + 5));
    for (int i = 0; i < 500; ++i) competencies.push_back("Skill " + std::to_string(i));
    for (int i = 0; i < 250; ++i) volunteering.push_back(sentence(i + 6));
    section("Technical Projects", std::move(projects));
    section("Core Competencies", std::move(competencies));
    section("Volunteering", std::move(volunteering));
    return records;
}

// The sample at sample_path, every section selected.
inline base::Result<resume::SelectedSections> sample_sections() {
    platform::PosixDisk disk;
    const auto text = disk.read_file(sample_path);
    // Read and parse failures are passed on unchanged as the result's failure, so callers see the
    // disk's or the parser's own message.
    if (!text) return text.failure();
    const auto document = json::parse_json_file_text(*text);
    if (!document) return document.failure();
    return select_everything(*document);
}

}  // namespace quillory::bench
