// The pages and the PDF of selected sections, outlined first. Apart from the
// rest so that a program that lays out outlines only (the PDF module) does
// not take in the outline's rules and the libraries they use.
#include "render/pages.h"
#include "render/pdf.h"

namespace quillory::render {

Pages lay_out_pages(const resume::SelectedSections& sections, const resume::DocumentChoice& choice) {
    return lay_out_pages(resume::outline_resume(sections), resume::look_of(choice.design), choice.paper);
}

base::Result<std::string> render_pdf(const resume::SelectedSections& sections, const resume::DocumentChoice& choice) {
    return render_pdf(lay_out_pages(sections, choice));
}

base::Result<void> export_pdf(const resume::SelectedSections& sections, const resume::DocumentChoice& choice,
                              const std::filesystem::path& path, platform::Disk& disk, std::ostream& out) {
    const base::Result<std::string> pdf = render_pdf(sections, choice);
    if (!pdf) return pdf.failure();
    if (auto written = disk.write_file_atomically(path, *pdf); !written) return written.failure();
    out << "PDF saved as " << path.string() << '\n';
    return {};
}

}  // namespace quillory::render
