// "Generate Resume": collect the chosen parts, write the document, open it,
// and remember the choices that made it; applying and forgetting them again.
#include <ctime>
#include <ostream>

#include "app/quillory_gui.h"
#include "data/unicode_text.h"
#include "docx/output.h"
#include "selection/assembly.h"

namespace quillory::app {

void QuilloryGUI::generate_resume() {
    const std::string custom_text = custom_objective_text ? custom_objective_text->text().toStdString() : std::string();
    const resume::SelectedSections sections =
        selection::collect_selected_sections(master_resume, selection, custom_text);

    const platform::Locations& locations = storage_.locations();
    const auto failed = [this](const std::string& reason) {
        out_ << "Error generating resume: " << reason << std::endl;
        show_status(QStringLiteral("Error generating resume: ") + QString::fromStdString(reason));
    };
    // Fails only when the app folder for the document cannot be made.
    const auto path = selection::output_path_for(storage_.disk(), locations, output_file_name_var.toStdString());
    if (!path) return failed(path.error());

    const docx::OutputPlace place{locations.mode == platform::RunMode::packaged, launcher_.system_name(),
                                       platform::app_directory_path(locations)};
    const auto saved =
        docx::generate_resume(sections, path->string(), place, storage_.disk(), out_, document_look());
    if (!saved) return failed(saved.error());
    QString status = QStringLiteral("Resume saved as ") + QString::fromStdString(saved->string());
    if (const auto opened = docx::open_document(*saved, launcher_, out_); !opened) {
        // Only the desktop's own open call reports its failure as a generation error;
        // the opener programs are started and left to themselves.
        if (place.system_name == "Windows") out_ << "Error generating resume: " << opened.error() << std::endl;
        status += QStringLiteral(", but it could not be opened: ") + QString::fromStdString(opened.error());
    }
    status += remember_generated(std::string(data::trim(output_file_name_var.toStdString())));
    out_.flush();
    show_status(status);
}

namespace {

std::string local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

QString quoted(const std::string& name) { return QStringLiteral("\u201c") + QString::fromStdString(name) + QStringLiteral("\u201d"); }

}  // namespace

QString QuilloryGUI::remember_generated(const std::string& name) {
    const std::string custom_text = custom_objective_text ? custom_objective_text->text().toStdString() : std::string();
    const auto remembered = remembered_applications.remember(
        selection::remember_choices(master_resume, selection, name, custom_text, local_time_now(), document_look()));
    QString note;
    if (const auto& copy = remembered_applications.new_kept_copy())
        note += QStringLiteral(". The remembered choices could not be read, so that file was kept as ") +
                QString::fromStdString(copy->string());
    if (!remembered) return note + QStringLiteral(". The choices could not be remembered: ") +
                            QString::fromStdString(remembered.error());
    if (remembered_bar) remembered_bar->set_entries(remembered_applications.entries());
    return note;
}

void QuilloryGUI::apply_remembered(const std::string& name) {
    const selection::RememberedChoices* choices = remembered_applications.find(name);
    if (!choices) return;
    // The design and paper first: changing them rebuilds the panel.
    if (choices->document) set_document_look(*choices->document);
    const selection::AppliedChoices applied = selection::apply_choices(*choices, master_resume, selection);
    if (applied.objective) set_selected_objective(*applied.objective);
    if (custom_objective_text) custom_objective_text->setText(QString::fromStdString(choices->custom_objective));
    if (output_file_field) output_file_field->setText(QString::fromStdString(choices->name));
    QString status = QStringLiteral("Applied the choices remembered for ") + quoted(choices->name);
    if (!choices->generated.empty()) status += QStringLiteral(" (") + QString::fromStdString(choices->generated) + ')';
    status += '.';
    if (applied.missing == 1) status += QStringLiteral(" 1 remembered section or item no longer exists.");
    else if (applied.missing > 1)
        status += QStringLiteral(" %1 remembered sections or items no longer exist.").arg(applied.missing);
    show_status(status);
}

void QuilloryGUI::forget_remembered(const std::string& name) {
    if (!prompts_.ask_yes_no(QStringLiteral("Forget Remembered Choices"),
                             QStringLiteral("Forget the choices remembered for ") + quoted(name) + '?'))
        return;
    const auto forgotten = remembered_applications.forget(name);
    if (remembered_bar) remembered_bar->set_entries(remembered_applications.entries());
    if (!forgotten) {
        show_status(QStringLiteral("The choices remembered for ") + quoted(name) +
                    QStringLiteral(" could not be forgotten: ") + QString::fromStdString(forgotten.error()));
        return;
    }
    show_status(QStringLiteral("Forgot the choices remembered for ") + quoted(name) + '.');
}

void QuilloryGUI::show_status(const QString& text) {
    status_text_ = text;
    if (status_line) status_line->setText(text);
}

}  // namespace quillory::app
