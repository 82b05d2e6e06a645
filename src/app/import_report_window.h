#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include "exchange/import_report.h"

namespace quillory::app {

// What an import made of a file, for the user to read and copy: every
// section with its number of items, what was left out and why, and notes
// such as a file read as Latin-1. A window of its own, so that it can stay
// open beside the editors while the user looks over the new résumé.
class ImportReportWindow : public QWidget {
    Q_OBJECT
public:
    ImportReportWindow(QWidget* owner, const QString& file_name, const exchange::ImportReport& report);

    QString report_text() const { return text_->toPlainText(); }
    // Puts the report on the clipboard and says so in the window.
    void copy_report();

private:
    QPlainTextEdit* text_;
    QLabel* copied_;
};

}  // namespace quillory::app
