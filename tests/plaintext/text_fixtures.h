#pragma once

#include "support/resume_fixtures.h"

namespace quillory::testing {

// A section of every kind, each with the layouts text has to get right: a
// line break in an objective and a bullet, a tab, white space around a text,
// a control character, an empty detail, entries with no date or no
// subtitle, an entry with no lines under it, plain lines before and after an
// entry.
inline resume::SelectedSections every_section_kind() {
    return {
        {"Personal Information", {"Ada Lovelace", "ada@example.com", "  (555) 123-4567 ", "www.example.com", "London"}},
        {"Objective", {"Analyse engines\nand write about them"}},
        {"Education",
         {json::Array{"Private tutoring, London (1830)", "Mathematics with De Morgan", "Logic\tand algebra  "},
          json::Array{"Home schooling"}}},
        {"Professional Experience",
         {item("Translator, Scientific Memoirs", "1842 - 1843",
               {"Annotated the paper", "Wrote Note\x07 G\r\nwith the table", ""}),
          item("Correspondent", "", {}), item("", "1844", {"Letters"})}},
        {"Core Competencies", {"Analysis", "Mathematics"}},
        {"Technical Projects", {"Bernoulli numbers", "Poetical science"}},
        {"Correspondence",
         {"Letters with Babbage", "Letters with Faraday", item("Notes", "1843", {"Note G"}), "A line after an entry"}},
    };
}

}  // namespace quillory::testing
