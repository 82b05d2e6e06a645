/*
 * Builds the help text and the window that shows it. help_text joins a fixed list of lines into
 * one string, building the list only once. HelpWindow puts that string into a read-only,
 * word-wrapped text area that fills the window and closes on Escape. The area takes the focus, so
 * the keyboard can scroll it at once.
 */
#include "editors/help_window.h"

#include <QFont>
#include <QStringList>
#include <QVBoxLayout>

#include "ui/widgets.h"

namespace quillory::editors {

// Each call returns the same joined text; the list is built on first use and kept for the rest of
// the program's run.
QString help_text() {
    // Empty QStrings stand for blank lines between paragraphs. The indents are spaces inside the
    // strings themselves, so they show exactly as written in the plain-text area.
    static const QStringList lines{
        QStringLiteral("Welcome to the Quillory!"),
        QString(),
        QStringLiteral("This tool empowers you to quickly create a custom, professional resume tailored for each job "
                       "application. Rather than relying on a generic template, you can choose exactly which sections, "
                       "skills, and details to include so that your resume best fits the position you're applying "
                       "for."),
        QString(),
        QStringLiteral("Key Features:"),
        QString(),
        QStringLiteral("1. Customize UI"),
        QStringLiteral("   - Personalize the main window by changing its title, size, and font. Adjust these settings "
                       "to match your preferences and ensure the app remains readable and user-friendly."),
        QString(),
        QStringLiteral("2. Browse Files"),
        QStringLiteral("   - Quickly access the folder where your resume files and JSON data are stored. This makes it "
                       "easy to manage, back up, or share your files."),
        QString(),
        QStringLiteral("3. Reset Data"),
        QStringLiteral("   - Restore the default resume data with a single click. This is useful if you wish to start "
                       "over or remove customizations (note: this will wipe all personalized information)."),
        QString(),
        QStringLiteral("4. Advanced JSON Editor"),
        QStringLiteral("   - (Advanced) Directly edit the underlying JSON data. This option is intended for power "
                       "users. Please use it with caution, as incorrect modifications may lead to errors."),
        QString(),
        QStringLiteral("Additional Functionalities:"),
        QString(),
        QStringLiteral(" - Intuitive Editing & Reordering:"),
        QStringLiteral("   Each resume section has its own editor where you can add, edit, remove, and reorder items "
                       "easily. For sections such as Education and Professional Experience, items are pre-selected by "
                       "default to ensure all relevant information is included."),
        QString(),
        QStringLiteral(" - Selective Inclusion:"),
        QStringLiteral("   Use checkboxes and radio buttons to choose which sections and individual items appear on "
                       "your resume. This helps you build a focused, concise document tailored to each job "
                       "application."),
        QString(),
        QStringLiteral(" - Easy Saving & Refreshing:"),
        QStringLiteral("   Simply click 'Save' in any editor to update your resume data. The main window refreshes "
                       "automatically, ensuring that your resume is always current."),
        QString(),
        QStringLiteral("For any questions, feedback, or issues, please contact the developer."),
        QString(),
        QStringLiteral("More to Explore:"),
        QString(),
        QStringLiteral(" - Export PDF & Preview:"),
        QStringLiteral("   Click 'Export PDF' to save the same resume as a PDF beside the Word document, with working "
                       "links. 'Preview' opens a window showing the pages exactly as they will print, and it updates "
                       "as you tick and untick items."),
        QString(),
        QStringLiteral(" - Remembered Choices:"),
        QStringLiteral("   Every resume you generate is remembered under its file name, together with the sections, "
                       "items and objective you chose. Click 'Apply' to bring those choices back for a similar "
                       "application, or 'Forget' to drop the ones you no longer need."),
        QString(),
        QStringLiteral(" - Match Job Ad:"),
        QStringLiteral("   Paste a job advertisement and click 'Match' to see which of your items share its words, and "
                       "which of its frequent words your resume does not mention yet. 'Tick Matches' ticks the "
                       "matching competencies and projects for you. Nothing leaves your computer."),
        QString(),
        QStringLiteral(" - Import, Export & Copy as Text:"),
        QStringLiteral("   Click 'Import\u2026' to bring in a resume from a JSON Resume file or the .zip of your "
                       "LinkedIn data; a report says what was imported and what was left out, and 'Undo' brings your "
                       "previous resume back. 'Export\u2026' saves your resume as a JSON Resume file, and 'Copy as "
                       "Text' in the Preview puts the chosen parts on the clipboard as plain text, ready to paste into "
                       "an application form."),
        QString(),
        QStringLiteral(" - Undo & Redo:"),
        QStringLiteral("   Changed your mind? Every saved change can be undone with 'Undo' (Ctrl+Z) and redone with "
                       "'Redo' (Ctrl+Shift+Z), even after you restart the app."),
        QString(),
        QStringLiteral(" - Reordering from the Keyboard:"),
        QStringLiteral(
            "   In any list you can drag, select an item and press Alt+Up or Alt+Down to move it one place."),
    };
    // One line feed goes between neighbouring entries and none after the last, so a paragraph, an
    // empty entry and the next paragraph become text, two line feeds, text.
    return lines.join(QLatin1Char('\n'));
}

// The object names let the window and its text area be looked up by name, for example with
// findChild.
HelpWindow::HelpWindow(QWidget* owner) {
    setObjectName(QStringLiteral("help_window"));
    ui::make_owned_window(this, owner, QStringLiteral("Help"), 600, 500);
    ui::close_on_escape(this);
    // Passing this makes the layout the window's own, so the text area added below is reparented
    // to the window and deleted with it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    // Created without a parent; it gets one when it is added to the layout below.
    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("help_text"));
    // The accessible name gives screen readers a label for an area that has no label widget beside
    // it.
    text_->setAccessibleName(QStringLiteral("Help"));
    // Arial, or its metric-compatible substitute, whatever the main font size.
    text_->setFont(QFont(QStringLiteral("Arial"), 16));
    // Wraps at word boundaries so that the long paragraphs fit the width without a horizontal
    // scroll bar.
    text_->setWordWrapMode(QTextOption::WordWrap);
    // With the vertical bar always shown, the width available for wrapping stays the same whether
    // or not the text overflows.
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Read-only does not block setting the text from code, so the order of this call and the next
    // does not matter.
    text_->setPlainText(help_text());
    text_->setReadOnly(true);
    // Read-only text still takes the focus, so the keyboard can scroll it.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(text_);
    // Focus goes to the text area once it sits in the layout, so arrow and page keys scroll it as
    // soon as the window opens.
    text_->setFocus();
}

}  // namespace quillory::editors
