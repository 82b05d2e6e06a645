/*
 * Builds the bar that lists the remembered choices and turns clicks on its two buttons into
 * signals that carry the name of the entry chosen in the list. Each list item shows the name with
 * its generated text in parentheses, but the item's data holds the bare name, and only that data
 * reaches the signals. set_entries refills the list and switches the list and both buttons on or
 * off together; the constructor calls it with no entries, so the bar starts disabled.
 */
#include "app/remembered_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/flow_layout.h"
#include "ui/sized_list.h"
#include "ui/widgets.h"

namespace quillory::app {

RememberedBar::RememberedBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("remembered_bar"));
    // In a narrow window the buttons go on a line of their own, the label and its list stay together.
    auto* row = new ui::FlowLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* named_list = new QWidget;
    auto* list_row = new QHBoxLayout(named_list);
    list_row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Remembered:"));
    list_row->addWidget(label);
    list_ = new ui::SizedList(30, 12);
    list_->setObjectName(QStringLiteral("remembered_list"));
    ui::label_control(label, list_);
    list_row->addWidget(list_);
    row->addWidget(named_list);
    auto* apply = ui::add_button(row, QStringLiteral("Apply"), "apply_remembered_button");
    auto* forget = ui::add_button(row, QStringLiteral("Forget"), "forget_remembered_button");
    apply_ = apply;
    forget_ = forget;
    // The item's data, not its shown text, so the parenthesised suffix never reaches the one who
    // looks the name up.
    const auto chosen = [this] { return list_->currentData().toString(); };
    connect(apply, &QPushButton::clicked, this, [this, chosen] {
        // An index below zero means nothing is chosen, as in an empty list; then no signal is
        // sent.
        if (list_->currentIndex() >= 0) emit apply_requested(chosen());
    });
    connect(forget, &QPushButton::clicked, this, [this, chosen] {
        if (list_->currentIndex() >= 0) emit forget_requested(chosen());
    });
    // It needs apply_ and forget_, so it must come after they are set.
    set_entries({});
}

void RememberedBar::set_entries(const std::vector<selection::RememberedChoices>& entries) {
    list_->clear();
    for (const selection::RememberedChoices& entry : entries) {
        const QString name = ui::to_qstring(entry.name);
        // For example, an entry named Acme whose generated text is x shows as "Acme  (x)", with
        // two spaces, and carries "Acme" as its data.
        const QString shown =
            entry.generated.empty() ? name : name + QStringLiteral("  (") + ui::to_qstring(entry.generated) + ')';
        list_->addItem(shown, name);
    }
    // With no entries, the list and both buttons are disabled, so an empty bar offers nothing to
    // click.
    const bool any = !entries.empty();
    list_->setEnabled(any);
    apply_->setEnabled(any);
    forget_->setEnabled(any);
}

}  // namespace quillory::app
