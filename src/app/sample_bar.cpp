#include "app/sample_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "ui/widgets.h"

namespace quillory::app {

SampleBar::SampleBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("sample_bar"));
    setFrameShape(QFrame::StyledPanel);
    // The colour of a tooltip: a note beside the content, not part of it.
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);

    auto* row = new QHBoxLayout(this);
    auto* message = new QLabel(QStringLiteral("This is a sample r\u00e9sum\u00e9. Make it yours:"));
    message->setObjectName(QStringLiteral("sample_message"));
    row->addWidget(message);
    connect(ui::add_button(row, QStringLiteral("Import\u2026"), "sample_import_button"), &QPushButton::clicked, this,
            &SampleBar::import_requested);
    connect(ui::add_button(row, QStringLiteral("Start Empty"), "start_empty_button"), &QPushButton::clicked, this,
            &SampleBar::start_empty_requested);
    row->addStretch(1);

    auto* close_button = new QToolButton;
    close_button->setObjectName(QStringLiteral("sample_bar_close"));
    close_button->setText(QStringLiteral("\u2715"));  // a multiplication x, as close buttons show
    close_button->setAutoRaise(true);
    // Only a cross shows: the name says what it does to a screen reader and in its tooltip.
    close_button->setAccessibleName(QStringLiteral("Close"));
    close_button->setToolTip(QStringLiteral("Close"));
    close_button->setFocusPolicy(Qt::StrongFocus);
    connect(close_button, &QToolButton::clicked, this, &SampleBar::close_requested);
    row->addWidget(close_button);
}

}  // namespace quillory::app
