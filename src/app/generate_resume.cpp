// "Generate Resume": collect the chosen parts, write the document, open it,
// and remember the choices that made it.
#include <ctime>
#include <ostream>

#include "app/document_output.h"
#include "app/quillory_gui.h"
#include "data/unicode_text.h"

namespace quillory::app {

void QuilloryGUI::generate_resume() {
    // Trimmed once here, so the file name and the remembered entry both use the same text.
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

// Local time as "YYYY-MM-DD HH:MM:SS", the stamp on each remembered entry; localtime_r fills the
// caller's own struct, so no shared buffer is involved.
std::string local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

// Returns text to append to the status line, which starts with ". " when it is not empty; an empty
// result means the choices were remembered without a note. A kept copy is noted even when
// remembering then fails, so both sentences can appear.
QString QuilloryGUI::remember_generated(const std::string& name) {
    // With no custom objective field, an empty text is remembered.
    const std::string custom_text = custom_objective_text ? custom_objective_text->text().toStdString() : std::string();
    const auto remembered = remembered_applications.remember(
        selection::remember_choices(master_resume, selection, name, custom_text, local_time_now(), document_look()));
    QString note;
    if (const auto& copy = remembered_applications.new_kept_copy())
        note += QStringLiteral(". The remembered choices could not be read, so that file was kept as ") +
                QString::fromStdString(copy->string());
    if (!remembered) return note + QStringLiteral(". The choices could not be remembered: ") +
                            QString::fromStdString(remembered.error());
    // The bar is refreshed only after a successful remember, and only when it exists.
    if (remembered_bar) remembered_bar->set_entries(remembered_applications.entries());
    return note;
}

}  // namespace quillory::app
