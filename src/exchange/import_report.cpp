/*
 * Turns an ImportReport into the plain text shown to the person who imported a file: a heading
 * naming the source format, one line for each section with its count of items, the left-out things
 * grouped into lines, and then any notes. Each part after the sections is written only when it has
 * entries.
 */
#include "exchange/import_report.h"

namespace quillory::exchange {

std::string_view format_name(SourceFormat format) {
    switch (format) {
        case SourceFormat::json_resume:
            return "JSON Resume file";
        case SourceFormat::linkedin_archive:
            return "LinkedIn data archive";
    }
    // Reached only for a value outside the two enumerators, so the heading then reads "Imported
    // from a file".
    return "file";
}

std::string report_text(const ImportReport& report) {
    std::string text = "Imported from a ";
    text += format_name(report.format);
    text += ":\n";
    if (report.sections.empty()) text += "  no sections\n";
    for (const ImportReport::Section& section : report.sections) {
        text += "  " + section.title + ": ";
        if (section.items == 0)
            text += "no items";
        else
            text += std::to_string(section.items) + (section.items == 1 ? " item" : " items");
        text += '\n';
    }
    if (!report.left_out.empty()) {
        text += "Left out:\n";
        // Neighbours from one place, left out for one reason, share a line.
        const auto& left = report.left_out;
        // Only neighbours are grouped, and `i` jumps to the first entry that did not join, so each
        // entry is written once. Three entries in a row with where "work 2" and why "no place in
        // Quillory" make one line "work 2: a, b, c (no place in Quillory)". The same pair further
        // down starts a new line.
        for (std::size_t i = 0; i < left.size();) {
            text += "  " + left[i].where + ": " + left[i].what;
            std::size_t next = i + 1;
            for (; next < left.size() && left[next].where == left[i].where && left[next].why == left[i].why; ++next)
                text += ", " + left[next].what;
            // An empty reason leaves the parentheses off.
            if (!left[i].why.empty()) text += " (" + left[i].why + ")";
            text += '\n';
            i = next;
        }
    }
    if (!report.notes.empty()) {
        text += "Notes:\n";
        for (const std::string& note : report.notes) text += "  " + note + '\n';
    }
    return text;
}

}  // namespace quillory::exchange
