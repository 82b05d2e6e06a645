// The remembered choices of earlier résumés, from the bar over the bottom
// bar: applying them to the panel again, and forgetting them.
#include "app/quillory_gui.h"

namespace quillory::app {

namespace {

// Wraps the name in curly double quotes for the status line and the question.
QString quoted(const std::string& name) {
    return QStringLiteral("\u201c") + QString::fromStdString(name) + QStringLiteral("\u201d");
}

}  // namespace

// An unknown name does nothing and leaves no status.
void QuilloryGUI::apply_remembered(const std::string& name) {
    const selection::RememberedChoices* choices = remembered_applications.find(name);
    if (!choices) return;
    // The design and paper first: changing them rebuilds the panel.
    if (choices->document) set_document_look(*choices->document);
    // Sets the flags in the selection against the current records; applied.missing holds the
    // remembered choices that no longer match any of them.
    const selection::AppliedChoices applied = selection::apply_choices(*choices, master_resume, selection);
    // Through set_selected_objective, so that every objective group follows.
    if (applied.objective) set_selected_objective(*applied.objective);
    // The fields are held by QPointer and may not exist, for example between rebuilds; then they
    // are skipped.
    if (custom_objective_text) custom_objective_text->setText(QString::fromStdString(choices->custom_objective));
    if (output_file_field) output_file_field->setText(QString::fromStdString(choices->name));
    QString status = QStringLiteral("Applied the choices remembered for ") + quoted(choices->name);
    if (!choices->generated.empty()) status += QStringLiteral(" (") + QString::fromStdString(choices->generated) + ')';
    status += '.';
    // The note is empty when nothing was missing, so the status then ends at the full stop.
    if (const std::string note = selection::missing_choices_note(applied.missing); !note.empty())
        status += ' ' + QString::fromStdString(note);
    show_status(status);
}

void QuilloryGUI::forget_remembered(const std::string& name) {
    // Declining the question leaves the entries as they are.
    if (!prompts_.ask_yes_no(QStringLiteral("Forget Remembered Choices"),
                             QStringLiteral("Forget the choices remembered for ") + quoted(name) + '?'))
        return;
    const auto forgotten = remembered_applications.forget(name);
    // The bar is refilled before the result is checked, so it shows the entries as they now stand
    // either way.
    if (remembered_bar) remembered_bar->set_entries(remembered_applications.entries());
    if (!forgotten) {
        show_status(QStringLiteral("The choices remembered for ") + quoted(name) +
                    QStringLiteral(" could not be forgotten: ") + QString::fromStdString(forgotten.error()));
        return;
    }
    show_status(QStringLiteral("Forgot the choices remembered for ") + quoted(name) + '.');
}

}  // namespace quillory::app
