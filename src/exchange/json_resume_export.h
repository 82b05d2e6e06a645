#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::exchange {

// Where an export put each section of the master résumé.
struct ExportReport {
    struct Section {
        std::string title;
        std::string place;  // "basics", "work", ..., or "meta.quillory" for a section JSON Resume has no place for
        std::size_t items = 0;
    };
    std::vector<Section> sections;
    // Items whose entry would not give them back exactly, kept as they are under meta.quillory.
    std::size_t kept_items = 0;
};

struct Exported {
    json::Value document;
    ExportReport report;
};

// The master résumé as a JSON Resume document (version 1.2.1): Personal
// Information and Objective as basics, the standard sections and the plain
// sections an import makes as their lists, and under meta.quillory all that
// an import needs to give back the same master résumé: the order and keys of
// the records, the sections with no place in the format and every item that
// its entry would not give back unchanged. Any record of any shape is kept.
Exported export_json_resume(const data::MasterResume& resume);

// The report as lines of text for standard output:
//   Personal Information -> basics
//   Hobbies -> meta.quillory (JSON Resume has no place for it)
std::string export_report_text(const ExportReport& report);

}  // namespace quillory::exchange
