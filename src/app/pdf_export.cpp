/*
 * Works out the PDF's path from the .docx path and runs the export in a fixed order: path,
 * renderer, writing, opening. A failure in any of the first three ends the export with an error
 * line on the stream and returns it as the status text. A failure to open the saved file only adds
 * to the status.
 */
#include "app/pdf_export.h"

#include "app/page_renderer.h"
#include "docx/output.h"
#include "selection/assembly.h"

namespace quillory::app {

base::Result<std::filesystem::path> pdf_path_for(platform::Disk& disk, const platform::Locations& locations,
                                                 std::string_view typed_name) {
    auto docx = selection::output_path_for(disk, locations, typed_name);
    if (!docx) return docx;
    // Swapped by hand: a name that is all extension (".docx") has none to replace.
    std::string name = docx->filename().string();
    // Cuts as many characters as ".docx" has (five) from the end and appends ".pdf", so
    // "resume.docx" becomes "resume.pdf".
    name.replace(name.size() - std::string_view(".docx").size(), std::string::npos, ".pdf");
    return docx->parent_path() / name;
}

QString export_pdf(const resume::SelectedSections& sections, const resume::DocumentChoice& choice,
                   std::string_view typed_name, platform::Disk& disk, const platform::Locations& locations,
                   platform::Launcher& launcher, std::ostream& out) {
    // Writes the reason on `out` and returns the same text for the status line.
    const auto failed = [&out](const std::string& reason) {
        out << "Error exporting PDF: " << reason << std::endl;
        return QStringLiteral("Error exporting PDF: ") + QString::fromStdString(reason);
    };
    const auto path = pdf_path_for(disk, locations, typed_name);
    if (!path) return failed(path.error());
    // The renderer is asked for only after the path, so a path failure is reported even when no
    // renderer can be loaded.
    const auto& renderer = page_renderer();
    if (!renderer) return failed(renderer.error());
    if (auto saved = (*renderer)->export_pdf(sections, choice, *path, disk, out); !saved) return failed(saved.error());

    QString status = QStringLiteral("PDF saved as ") + QString::fromStdString(path->string());
    if (const auto opened = docx::open_document(*path, launcher, out); !opened) {
        // As for the .docx: only the desktop's own open call reports on standard output.
        if (launcher.system_name() == "Windows") out << "Error exporting PDF: " << opened.error() << std::endl;
        status += QStringLiteral(", but it could not be opened: ") + QString::fromStdString(opened.error());
    }
    out.flush();
    return status;
}

}  // namespace quillory::app
