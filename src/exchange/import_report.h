#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/master_resume.h"
#include "json/value.h"

namespace quillory::exchange {

enum class SourceFormat { json_resume, linkedin_archive };

// "JSON Resume file", "LinkedIn data archive".
std::string_view format_name(SourceFormat format);

// What an import made of a file, for the person who asked for it: every
// section of the new master résumé with its number of items, everything the
// file held that found no place (and why), and anything else worth knowing,
// such as a file read as Latin-1 (Windows-1252).
struct ImportReport {
    struct Section {
        std::string title;
        std::size_t items = 0;
    };
    // One thing not imported: where it was in the file, what it was, and why
    // it was left out, e.g. {"work 2 (Developer, Acme)", "location \"Berlin\"", "no place in Quillory"}.
    struct LeftOut {
        std::string where;
        std::string what;
        std::string why;
    };

    SourceFormat format = SourceFormat::json_resume;
    std::vector<Section> sections;
    std::vector<LeftOut> left_out;
    std::vector<std::string> notes;
};

// A master résumé made from another format, with the report of how it was made.
struct Imported {
    data::MasterResume resume;
    ImportReport report;
};

// Why most things are left out.
inline constexpr std::string_view no_place = "no place in Quillory";

// The report as lines of text, for standard output and message boxes:
//   Imported from a JSON Resume file:
//     Personal Information: 4 items
//     ...
//   Left out:
//     work 2 (Developer, Acme): location "Berlin", url "https://acme.example" (no place in Quillory)
//   Notes:
//     Positions.csv is not UTF-8 text; it was read as Latin-1 (Windows-1252).
std::string report_text(const ImportReport& report);

}  // namespace quillory::exchange
