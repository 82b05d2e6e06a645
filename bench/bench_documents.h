/*
 * Builds JSON résumé documents as text for the benchmarks, with no Qt involved. large_document
 * assembles 200 section records through section, each a title and a content array, and serialises
 * them with write_json. shipped_document reads the file at QUILLORY_DEFAULT_DATA_PATH whole. Both
 * return strings, so a benchmark can hand the same text to whatever loads it.
 */
#pragma once

// The documents benchmarks measure on, without Qt: the shipped résumé and a
// large one of every kind of section.
#include <fstream>
#include <sstream>
#include <string>

#include "json/value.h"
#include "json/writer.h"

namespace quillory::bench {

using quillory::json::Array;
using quillory::json::Object;
using quillory::json::Value;

// Wraps a title and its content in a record object under the keys title and content; both are
// moved in, so callers pass temporaries or values they no longer need.
inline Value section(std::string title, Array content) {
    Value record{Object{}};
    record.set("title", Value(std::move(title)));
    record.set("content", Value(std::move(content)));
    return record;
}

// 200 sections holding 5,000 items in all, of every kind.
inline std::string large_document() {
    const char* titles[] = {"Professional Experience", "Education", "Core Competencies", "Technical Projects"};
    Array sections;
    sections.push_back(section("Personal Information", {Value("Ann Example"), Value("ann@example.com")}));
    sections.push_back(section("Objective", {Value("Lead a platform team"), Value("Build developer tools")}));
    // Four items above; 198 sections of 25 and the last one 46 more make 5,000.
    int item = 0;
    // s starts at 2 because the two sections above are already in. Sections 2 to 5 take the four
    // fixed titles and the rest are numbered, so s = 6 gives Further Section 6.
    for (int s = 2; s < 200; ++s) {
        const std::string title = s < 6 ? titles[s - 2] : "Further Section " + std::to_string(s);
        // Only the last section holds 71 items: 198 sections × 25 = 4,950, plus 46 gives 4,996,
        // plus the four personal and objective items gives 5,000.
        const int count = s == 199 ? 25 + 46 : 25;
        Array content;
        for (int i = 0; i < count; ++i, ++item) {
            const std::string text = "Item " + std::to_string(item) +
                                     " of a long list, with enough words to wrap at "
                                     "the usual width of the main window's labels";
            // The item's shape follows the title. Experience items are objects with subtitle, date
            // and details, education items are arrays of a degree and a line, and all other items
            // are plain strings.
            if (title == "Professional Experience") {
                Value experience{Object{}};
                experience.set("subtitle", Value("Engineer " + std::to_string(item)));
                experience.set("date", Value("2020 – 2024"));
                experience.set("details", Value(Array{Value(text)}));
                content.push_back(std::move(experience));
            } else if (title == "Education") {
                content.push_back(Value(Array{Value("Degree " + std::to_string(item)), Value(text)}));
            } else {
                content.push_back(Value(text));
            }
        }
        sections.push_back(section(title, std::move(content)));
    }
    return quillory::json::write_json(Value(std::move(sections)));
}

inline std::string shipped_document() {
    // Binary mode returns the bytes as stored, and streaming the file's buffer into a string
    // stream reads the whole file in one step.
    std::ifstream in(QUILLORY_DEFAULT_DATA_PATH, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quillory::bench
