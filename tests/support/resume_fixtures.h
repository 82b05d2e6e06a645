#pragma once

#include <string>

#include "json/value.h"
#include "resume/selected_section.h"

namespace quillory::testing {

inline json::Value item(std::string subtitle, std::string date, json::Array details) {
    return json::Object{{"subtitle", std::move(subtitle)}, {"date", std::move(date)}, {"details", std::move(details)}};
}

// One section of every kind, each with content, so every kind of paragraph
// appears at least once.
inline resume::SelectedSections every_kind_of_paragraph() {
    return {
        {"Personal Information", {"Ada Lovelace", "ada@example.com", "London"}},
        {"Core Competencies", {"Analysis", "Mathematics"}},
        {"Education", {json::Array{"Private tutoring, London", "Mathematics with Augustus De Morgan"}}},
        {"Professional Experience",
         {item("Translator, Scientific Memoirs", "1842 - 1843", {"Annotated the engine's paper"})}},
        {"Technical Projects", {"Bernoulli numbers on the Analytical Engine"}},
        {"Correspondence", {"Letters with Charles Babbage", item("Notes", "1843", {"Note G"})}},
    };
}

// Every kind of paragraph, long enough for three pages: words that a font
// could set as ligatures, and hyphenated words where lines may break.
inline resume::SelectedSections three_page_resume() {
    json::Array experience;
    for (int job = 1; job <= 10; ++job) {
        json::Array details;
        for (int detail = 1; detail <= 5; ++detail)
            details.push_back("Item " + std::to_string(job) + "." + std::to_string(detail) +
                              ": led an efficient, well-tested office migration with fluent, first-class "
                              "reporting; cut state-of-the-art build times by a fifth for the affiliate offices.");
        experience.push_back(item("Engineer " + std::to_string(job) + ", Fjord & Firth Ltd", "2010 - 2012", details));
    }
    return {
        {"Personal Information",
         {"Ada Lovelace", "ada@example.com", "(555) 123-4567", "www.example.com/cv", "London, England"}},
        {"Objective", {"Build reliable, first-rate software for finance and office teams."}},
        {"Education",
         {json::Array{"Private tutoring, London (1830)", "Mathematics with Augustus De Morgan", "Logic and algebra"}}},
        {"Professional Experience", experience},
        {"Core Competencies", {"Analysis", "Mathematics", "Difficult-to-staff projects", "Official filings"}},
        {"Technical Projects",
         {"Notes on the engine, with a table of Bernoulli numbers", "A table of Bernoulli numbers, fully worked out."}},
        {"Correspondence", {"Letters with Charles Babbage", item("Notes", "1843", {"Note G"})}},
        {"Certifications and Affiliations", {"Fellow of the office of fine fluid fjords"}},
    };
}

// Greek, Cyrillic and emoji, in the name, a contact token and the body.
inline resume::SelectedSections non_latin_resume(bool with_emoji = true) {
    resume::SelectedSections sections{
        {"Personal Information", {"Ελένη Παπαδοπούλου", "eleni@example.gr", "Αθήνα"}},
        {"Technical Projects", {"Проект «Север»: система учёта для склада", "Δοκιμές και τεκμηρίωση"}},
    };
    if (with_emoji) sections.back().content.push_back("Launch day \xF0\x9F\x9A\x80 with the team \xF0\x9F\x98\x80");
    return sections;
}

// Words longer than a line, in a centred name, a contact token and a
// bullet: they are broken at the margin rather than run past it.
inline resume::SelectedSections overlong_words_resume() {
    const std::string path = "https://example.com/a/path/that/is/far/too/long/to/fit/on/one/line/of/the/page/at/all/"
                             "even/at/eleven/points/and/more";
    return {
        {"Personal Information",
         {"Ada" + std::string(80, 'a') + " Lovelace", "www.example.com/" + std::string(120, 'w'), "London"}},
        {"Technical Projects", {"Notes: " + path}},
    };
}

// A heading after `filler` one-line paragraphs: as the count grows, the
// heading comes to the foot of the first page.
inline resume::SelectedSections heading_after_lines(int filler) {
    json::Array lines;
    for (int i = 1; i <= filler; ++i) lines.push_back("Filler line " + std::to_string(i));
    return {
        {"Personal Information", {"Ada Lovelace", "ada@example.com"}},
        {"Filler", lines},
        {"Next Section", {"First line after the heading", "Second line after the heading"}},
    };
}

}  // namespace quillory::testing
