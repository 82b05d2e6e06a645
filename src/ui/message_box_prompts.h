#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/prompts.h"

namespace quillory::ui {

// Message boxes shown with QMessageBox over the window that is active at the
// time, or over the main window.
class MessageBoxPrompts : public Prompts {
public:
    explicit MessageBoxPrompts(QWidget* main_window) : main_window_(main_window) {}
    void error(const QString& title, const QString& text) override;
    void information(const QString& title, const QString& text) override;
    bool ask_yes_no(const QString& title, const QString& text) override;
    bool ask_yes_no_default_no(const QString& title, const QString& text) override;

private:
    QWidget* parent() const;
    QPointer<QWidget> main_window_;
};

}  // namespace quillory::ui
