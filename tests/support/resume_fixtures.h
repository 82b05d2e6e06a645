#pragma once

#include <string>

#include "data/value.h"
#include "generator/selected_section.h"

namespace quillory::testing {

inline data::Value item(std::string subtitle, std::string date, data::Array details) {
    return data::Object{{"subtitle", std::move(subtitle)}, {"date", std::move(date)}, {"details", std::move(details)}};
}

// One section of every kind, each with content, so every kind of paragraph
// appears at least once.
inline generator::SelectedSections every_kind_of_paragraph() {
    return {
        {"Personal Information", {"Ada Lovelace", "ada@example.com", "London"}},
        {"Core Competencies", {"Analysis", "Mathematics"}},
        {"Education", {data::Array{"Private tutoring, London", "Mathematics with Augustus De Morgan"}}},
        {"Professional Experience",
         {item("Translator, Scientific Memoirs", "1842 - 1843", {"Annotated the engine's paper"})}},
        {"Technical Projects", {"Bernoulli numbers on the Analytical Engine"}},
        {"Correspondence", {"Letters with Charles Babbage", item("Notes", "1843", {"Note G"})}},
    };
}

}  // namespace quillory::testing
