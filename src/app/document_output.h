#pragma once

#include <QString>
#include <ostream>
#include <string_view>

#include "platform/disk.h"
#include "platform/launcher.h"
#include "platform/locations.h"
#include "resume/look.h"
#include "resume/selected_section.h"

namespace quillory::app {

// What the document buttons write from: the chosen parts, the design and
// paper, and the document's name as typed (trimmed by the caller).
struct DocumentRequest {
    const resume::SelectedSections& sections;
    const resume::DocumentChoice& choice;
    std::string_view name;
};

// What a document button did: whether the document was saved (it may still
// have failed to open), and the status line's text.
struct DocumentOutcome {
    bool saved = false;
    QString status;
};

// "Generate Resume": the .docx, "{name}.docx" where platform::output_path puts
// documents, written atomically with "Resume saved as {path}" on `out`, then
// opened. A failure is also written on `out` as "Error generating resume: {reason}".
DocumentOutcome generate_docx(const DocumentRequest& request, platform::Disk& disk,
                              const platform::Locations& locations, platform::Launcher& launcher, std::ostream& out);

// "Export PDF": the same as "{name}.pdf" beside it, with "PDF saved as {path}"
// on `out` and "Error exporting PDF: {reason}" for a failure.
DocumentOutcome export_pdf(const DocumentRequest& request, platform::Disk& disk, const platform::Locations& locations,
                           platform::Launcher& launcher, std::ostream& out);

}  // namespace quillory::app
