/*
 * Builds a window that shows an import's report as read-only text under a sentence naming the
 * imported file, with Copy Report and Close buttons below. The text box made in the constructor is
 * read again by copy_report, which puts its contents on the clipboard and shows a confirmation
 * beside the button.
 */
#include "app/import_report_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets.h"

namespace quillory::app {

ImportReportWindow::ImportReportWindow(QWidget* owner, const QString& file_name, const exchange::ImportReport& report) {
    setObjectName(QStringLiteral("import_report_window"));
    // Sized 700 by 520 and owned by `owner`, then made to close on Escape as well as by the Close
    // button.
    ui::make_owned_window(this, owner, QStringLiteral("Import Report"), 700, 520);
    ui::close_on_escape(this);
    auto* column = new QVBoxLayout(ui::window_body(this));

    auto* summary = new QLabel(file_name + QStringLiteral(" is now your master r\u00e9sum\u00e9. Undo brings the "
                                                          "previous one back."));
    summary->setObjectName(QStringLiteral("import_summary"));
    summary->setWordWrap(true);
    column->addWidget(summary);

    auto* label = new QLabel(QStringLiteral("What was imported:"));
    column->addWidget(label);
    text_ = new QPlainTextEdit(ui::to_qstring(exchange::report_text(report)));
    text_->setObjectName(QStringLiteral("import_report_text"));
    text_->setReadOnly(true);
    // Read with the keyboard as well as the mouse: the caret moves and selects.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // In the font of the labels around it, each long line wrapped to be read whole.
    text_->setFont(QApplication::font("QLabel"));
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui::label_control(label, text_);
    // Stretch factor 1 gives the report whatever height the window grows by, while the summary and
    // the buttons keep theirs.
    column->addWidget(text_, 1);

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    QPushButton* copy = ui::add_button(row, QStringLiteral("Copy Report"), "copy_report_button");
    connect(copy, &QPushButton::clicked, this, &ImportReportWindow::copy_report);
    copied_ = new QLabel;
    copied_->setObjectName(QStringLiteral("copy_report_status"));
    row->addWidget(copied_);
    // The stretch pushes Close to the right edge, away from the copy button and its status label.
    row->addStretch(1);
    QPushButton* close_button = ui::add_button(row, QStringLiteral("Close"), "close_report_button");
    close_button->setDefault(true);
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    // Focus starts on the report, so the keyboard can read and select it at once.
    text_->setFocus();
}

void ImportReportWindow::copy_report() {
    QApplication::clipboard()->setText(text_->toPlainText());
    copied_->setText(QStringLiteral("The report is on the clipboard."));
}

}  // namespace quillory::app
