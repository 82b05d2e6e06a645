#include "exchange/import_report.h"

namespace quillory::exchange {

std::string_view format_name(SourceFormat format) {
    switch (format) {
        case SourceFormat::json_resume: return "JSON Resume file";
        case SourceFormat::linkedin_archive: return "LinkedIn data archive";
    }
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
        for (const ImportReport::LeftOut& left : report.left_out) {
            text += "  " + left.where + ": " + left.what;
            if (!left.why.empty()) text += " (" + left.why + ")";
            text += '\n';
        }
    }
    if (!report.notes.empty()) {
        text += "Notes:\n";
        for (const std::string& note : report.notes) text += "  " + note + '\n';
    }
    return text;
}

}  // namespace quillory::exchange
