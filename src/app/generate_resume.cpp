// "Generate Resume": collect the chosen parts, write the document, open it,
// and remember the choices that made it; applying and forgetting them again.
#include <ctime>
#include <ostream>

#include "app/document_output.h"
#include "app/quillory_gui.h"
#include "data/unicode_text.h"

namespace quillory::app {

void QuilloryGUI::generate_resume() {
    const std::string name(data::trim(output_file_name_var.toStdString()));
    const resume::DocumentChoice look = document_look();
    const resume::SelectedSections sections = selected_sections();
    DocumentOutcome outcome =
        app::generate_docx({sections, look, name}, storage_.disk(), storage_.locations(), launcher_, out_);
    // The choices that made a saved document are remembered, whether or not it opened.
    if (outcome.saved) outcome.status += remember_generated(name);
    show_status(outcome.status);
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
