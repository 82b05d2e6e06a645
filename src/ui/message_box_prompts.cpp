/*
 * Shows each prompt as a modal QMessageBox over the active window, or over the main window when no
 * window is active.
 */
#include "ui/message_box_prompts.h"

#include <QApplication>
#include <QMessageBox>

namespace quillory::ui {

QWidget* MessageBoxPrompts::parent() const {
    if (QWidget* active = QApplication::activeWindow()) return active;
    // QPointer gives null once the main window is destroyed, and the box is then shown without a
    // parent.
    return main_window_.data();
}

void MessageBoxPrompts::error(const QString& title, const QString& text) {
    QMessageBox::critical(parent(), title, text);
}

void MessageBoxPrompts::information(const QString& title, const QString& text) {
    QMessageBox::information(parent(), title, text);
}

bool MessageBoxPrompts::ask_yes_no(const QString& title, const QString& text) {
    return QMessageBox::question(parent(), title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// No is the default button, so Enter answers no.
bool MessageBoxPrompts::ask_yes_no_default_no(const QString& title, const QString& text) {
    return QMessageBox::question(parent(), title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

}  // namespace quillory::ui
