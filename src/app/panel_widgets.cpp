/*
 * Helpers for the panel's widgets. They provide a label that emits pressed on a left click, button
 * text with ampersands made literal, a two-way link between a check box and a selection flag, and
 * a plain label that wraps only when its text is wider than a given width.
 */
#include "app/panel_widgets.h"

#include <QMouseEvent>
#include <QPointer>

namespace quillory::app {

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed();
    QLabel::mousePressEvent(event);
}

QString literal_button_text(const QString& text) {
    QString escaped = text;
    // Each ampersand is doubled, which Qt shows as a single ampersand instead of a shortcut
    // marker: "R&D" becomes "R&&D".
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void bind_check_box(QAbstractButton* box, const selection::FlagPtr& flag) {
    box->setChecked(flag->get());
    QObject::connect(box, &QAbstractButton::toggled, box, [flag](bool checked) { flag->set(checked); });
    // The guarded pointer turns null once the box is destroyed, so a later flag change leaves the
    // box alone.
    flag->watch([box = QPointer<QAbstractButton>(box)](bool value) {
        if (box) box->setChecked(value);
    });
}

ClickableLabel* make_wrapping_label(const QString& text, int wrap_length, QWidget* parent) {
    auto* label = new ClickableLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The shared label style decides the font, and with it the text's width.
    label->ensurePolished();
    if (wrap_length > 0 && label->fontMetrics().size(0, text).width() > wrap_length) {
        label->setWordWrap(true);
        label->setFixedWidth(wrap_length);
    }
    return label;
}

}  // namespace quillory::app
