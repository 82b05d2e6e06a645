/*
 * Writes a résumé as .docx or PDF to the path platform::output_path chooses, then opens it. Both
 * buttons go through write_and_open, with a Format that carries the extension, the writer and the
 * messages. A failure to choose the path or to write ends with saved false and the prefixed reason
 * both on `out` and in the status. A failure to open still counts as saved and only lengthens the
 * status line.
 */
#include "app/document_output.h"

#include <filesystem>
#include <functional>
#include <string>

#include "app/desktop_opening.h"
#include "app/page_renderer.h"
#include "docx/output.h"

namespace quillory::app {

namespace {

namespace fs = std::filesystem;

// How the two buttons differ: the file's extension, the writer (which
// announces the saved file on `out` itself) and the words of the status line.
struct Format {
    std::string_view extension;
    std::function<base::Result<void>(const fs::path& path)> write;
    const char* saved;           // "Resume saved as "
    const char* failure_prefix;  // "Error generating resume: "
};

DocumentOutcome write_and_open(const Format& format, std::string_view name, platform::Disk& disk,
                               const platform::Locations& locations, platform::Launcher& launcher, std::ostream& out) {
    // Writes the reason on `out` and builds the unsaved outcome from the same words; for example,
    // prefix "Error exporting PDF: " and reason "disk full" give "Error exporting PDF: disk full"
    // in both places.
    const auto failed = [&](const std::string& reason) {
        out << format.failure_prefix << reason << std::endl;
        return DocumentOutcome{false, QString::fromUtf8(format.failure_prefix) + QString::fromStdString(reason)};
    };
    const auto path = platform::output_path(disk, locations, std::string(name) + std::string(format.extension));
    if (!path) return failed(path.error());
    if (auto written = format.write(*path); !written) return failed(written.error());

    QString status = QString::fromUtf8(format.saved) + QString::fromStdString(path->string());
    if (const auto opened = open_written_document(*path, launcher, out, format.failure_prefix); !opened)
        status += QStringLiteral(", but it could not be opened: ") + QString::fromStdString(opened.error());
    // Flushes so that the lines written on `out` so far are out before the status line is shown.
    out.flush();
    return {true, status};
}

}  // namespace

DocumentOutcome generate_docx(const DocumentRequest& request, platform::Disk& disk,
                              const platform::Locations& locations, platform::Launcher& launcher, std::ostream& out) {
    const Format docx{
        ".docx",
        [&](const fs::path& path) { return docx::generate_resume(request.sections, path, disk, out, request.choice); },
        "Resume saved as ", "Error generating resume: "};
    return write_and_open(docx, request.name, disk, locations, launcher, out);
}

DocumentOutcome export_pdf(const DocumentRequest& request, platform::Disk& disk, const platform::Locations& locations,
                           platform::Launcher& launcher, std::ostream& out) {
    const Format pdf{
        ".pdf",
        [&](const fs::path& path) -> base::Result<void> {
            // The renderer is looked up at each export; where it could not be had, its error
            // becomes the write's failure and export_pdf is never called.
            const auto& renderer = page_renderer();
            if (!renderer) return base::fail(renderer.error());
            return (*renderer)->export_pdf(request.sections, request.choice, path, disk, out);
        },
        "PDF saved as ", "Error exporting PDF: "};
    return write_and_open(pdf, request.name, disk, locations, launcher, out);
}

}  // namespace quillory::app
