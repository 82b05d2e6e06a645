// "Generate Resume": collect the chosen parts, write the document, open it.
#include <ostream>

#include "app/quillory_gui.h"
#include "generator/output.h"
#include "selection/assembly.h"

namespace quillory::app {

void QuilloryGUI::generate_resume() {
    const std::string custom_text = custom_objective_text ? custom_objective_text->text().toStdString() : std::string();
    const generator::SelectedSections sections =
        selection::collect_selected_sections(master_resume, selection, custom_text);

    const data::Locations& locations = storage_.locations();
    const auto failed = [this](const std::string& reason) {
        out_ << "Error generating resume: " << reason << std::endl;
        show_status(QStringLiteral("Error generating resume: ") + QString::fromStdString(reason));
    };
    // Fails only when the app folder for the document cannot be made.
    const auto path = selection::output_path_for(storage_.disk(), locations, output_file_name_var.toStdString());
    if (!path) return failed(path.error());

    const generator::OutputPlace place{locations.mode == data::RunMode::packaged, launcher_.system_name(),
                                       data::app_directory_path(locations)};
    const auto saved = generator::generate_resume(sections, path->string(), place, storage_.disk(), out_);
    if (!saved) return failed(saved.error());
    QString status = QStringLiteral("Resume saved as ") + QString::fromStdString(saved->string());
    if (const auto opened = generator::open_document(*saved, launcher_, out_); !opened) {
        // Only the desktop's own open call reports its failure as a generation error;
        // the opener programs are started and left to themselves.
        if (place.system_name == "Windows") out_ << "Error generating resume: " << opened.error() << std::endl;
        status += QStringLiteral(", but it could not be opened: ") + QString::fromStdString(opened.error());
    }
    out_.flush();
    show_status(status);
}

void QuilloryGUI::show_status(const QString& text) {
    if (status_line) status_line->setText(text);
}

}  // namespace quillory::app
