// "Generate Resume": collect the chosen parts, write the document, open it.
#include <iostream>
#include <ostream>

#include "app/assembly.h"
#include "app/quillory_gui.h"
#include "generator/output.h"

namespace quillory::app {

void QuilloryGUI::generate_resume() {
    const std::string custom_text = custom_objective_text ? custom_objective_text->text().toStdString() : std::string();
    const generator::SelectedSections sections = collect_selected_sections(master_resume, selection, custom_text);

    const data::Locations& locations = storage_.locations();
    const auto path = output_path_for(locations, output_file_name_var.toStdString());
    if (!path) {
        // Nothing is written: the app folder for the document cannot be made.
        std::cerr << "Could not create the folder for the resume: " << path.error() << std::endl;
        show_status(QStringLiteral("Error generating resume: ") + QString::fromStdString(path.error()));
        return;
    }

    const generator::OutputPlace place{locations.mode == data::RunMode::packaged, launcher_.system_name(),
                                       data::app_directory_path(locations)};
    const auto saved = generator::generate_resume(sections, path->string(), place, out_);
    if (!saved) {
        out_ << "Error generating resume: " << saved.error() << std::endl;
        show_status(QStringLiteral("Error generating resume: ") + QString::fromStdString(saved.error()));
        return;
    }
    QString status = QStringLiteral("Resume saved as ") + QString::fromStdString(saved->string());
    if (const auto failed = generator::open_document(*saved, launcher_, out_)) {
        // Only the desktop's own open call reports its failure as a generation error;
        // the opener programs are started and left to themselves.
        if (place.system_name == "Windows") out_ << "Error generating resume: " << *failed << std::endl;
        status += QStringLiteral(", but it could not be opened: ") + QString::fromStdString(*failed);
    }
    out_.flush();
    show_status(status);
}

void QuilloryGUI::show_status(const QString& text) {
    if (status_line) status_line->setText(text);
}

}  // namespace quillory::app
