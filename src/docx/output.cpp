/*
 * Composes the résumé in memory, writes the bytes with an atomic disk write, and prints the
 * confirmation only after the write has succeeded. A failure at either step is returned before
 * anything reaches `out`.
 */
#include "docx/output.h"

#include "docx/resume_document.h"

namespace quillory::docx {

base::Result<void> generate_resume(const resume::SelectedSections& sections, const std::filesystem::path& path,
                                   platform::Disk& disk, std::ostream& out, const resume::DocumentChoice& choice) {
    const base::Result<std::string> package = compose_resume(sections, choice);
    if (!package) return package.failure();
    if (auto written = disk.write_file_atomically(path, *package); !written) return written.failure();
    out << "Resume saved as " << path.string() << '\n';
    return {};
}

}  // namespace quillory::docx
