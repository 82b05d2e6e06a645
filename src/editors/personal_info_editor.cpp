#include "editors/personal_info_editor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "data/item_text.h"
#include "data/section.h"
#include "data/unicode_text.h"
#include "editors/document_commit.h"
#include "editors/drag_reorder.h"
#include "editors/line_popup.h"
#include "ui/widgets.h"

namespace quillory::editors {

namespace {

constexpr int window_width = 900;
constexpr int window_height = 500;
constexpr int name_characters = 50;
constexpr int list_characters = 80;
// Where an entry shown for a kept element holds that element's index.
constexpr int kept_element_role = Qt::UserRole;

using ui::to_qstring;

}  // namespace

PersonalInfoEditor::PersonalInfoEditor(EditorHost& host, document::SectionId id) : host_(host), section_(host, id) {
    setObjectName(QStringLiteral("personal_info_editor"));
    ui::make_owned_window(this, host_.main_window(), QStringLiteral("Edit Personal Information"), window_width,
                          window_height);
    // Widgets are made in the order they stand, which is the order Tab visits them.
    auto* column = new QVBoxLayout(ui::window_body(this));
    const json::Array* content = section_.items();

    auto* name_label = new QLabel(QStringLiteral("Name:"), this);
    column->addWidget(name_label, 0, Qt::AlignLeft);
    name_field_ = ui::text_field();
    name_field_->setObjectName(QStringLiteral("name_field"));
    name_field_->setFixedWidth(ui::width_for_characters(name_field_, name_characters));
    column->addWidget(name_field_, 0, Qt::AlignLeft);
    ui::label_control(name_label, name_field_);
    if (content && !content->empty()) {
        const json::Value& name = (*content)[0];
        shown_name_ = to_qstring(data::display_text(name));
        if (!name.is_string()) kept_name_ = name;
        name_field_->setText(shown_name_);
    }

    auto* details_label = new QLabel(QStringLiteral("Details:"), this);
    column->addWidget(details_label, 0, Qt::AlignLeft);
    details_list_ = new QListWidget(this);
    details_list_->setObjectName(QStringLiteral("details_list"));
    details_list_->setMinimumWidth(ui::width_for_characters(details_list_, list_characters));
    details_list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(details_list_, 1);
    ui::label_control(details_label, details_list_);
    if (content) {
        for (std::size_t i = 1; i < content->size(); ++i) append_element((*content)[i]);
    }
    new DragReorder(details_list_, [this](int from, int to) { move_list_entry(details_list_, from, to); });

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    connect(ui::add_button(row, QStringLiteral("Add"), "add_button"), &QPushButton::clicked, this,
            &PersonalInfoEditor::add_detail);
    connect(ui::add_button(row, QStringLiteral("Edit"), "edit_button"), &QPushButton::clicked, this,
            &PersonalInfoEditor::edit_detail);
    connect(ui::add_button(row, QStringLiteral("Remove"), "remove_button"), &QPushButton::clicked, this,
            &PersonalInfoEditor::remove_detail);
    connect(ui::add_button(row, QStringLiteral("Save"), "save_button"), &QPushButton::clicked, this,
            &PersonalInfoEditor::save);
    connect(ui::add_button(row, QStringLiteral("Cancel"), "cancel_button"), &QPushButton::clicked, this,
            &PersonalInfoEditor::cancel);
    row->addStretch(1);

    content_at_opening_ = working_content();
    name_field_->setFocus();
}

void PersonalInfoEditor::append_element(const json::Value& element) {
    auto* item = new QListWidgetItem(to_qstring(data::display_text(element)), details_list_);
    if (!element.is_string()) {
        item->setData(kept_element_role, static_cast<int>(kept_elements_.size()));
        kept_elements_.push_back(element);
    }
}

std::optional<int> PersonalInfoEditor::selected_row() const {
    const QList<QListWidgetItem*> selected = details_list_->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    return details_list_->row(selected.first());
}

void PersonalInfoEditor::add_detail() {
    const LinePopup::Look look{QStringLiteral("Add Detail"), QStringLiteral("New Detail:"), QStringLiteral("Save"),
                               QStringLiteral("Detail cannot be empty.")};
    auto* popup = new LinePopup(this, look, QString(), host_.prompts(), [this](const std::string& text) {
        details_list_->addItem(to_qstring(text));
        return true;
    });
    popup->setObjectName(QStringLiteral("add_detail_popup"));
    popup->show();
}

void PersonalInfoEditor::edit_detail() {
    const std::optional<int> row = selected_row();
    if (!row) {
        host_.prompts().error(QStringLiteral("Error"), QStringLiteral("No detail selected."));
        return;
    }
    LinePopup::Look look{QStringLiteral("Edit Detail"), QStringLiteral("Edit Detail:"), QStringLiteral("Save"),
                         QStringLiteral("Detail cannot be empty.")};
    // Saved unedited, a detail stays as it is: a detail that is not text stays what it is.
    look.keep_when_unedited = true;
    // The popup keeps the row, not the entry: it writes into whatever entry
    // stands there when its Save is pressed, also after a drag.
    auto* popup =
        new LinePopup(this, look, details_list_->item(*row)->text(), host_.prompts(),
                      [this, remembered = *row](const std::string& text) { return replace_detail(remembered, text); });
    popup->setObjectName(QStringLiteral("edit_detail_popup"));
    popup->show();
}

bool PersonalInfoEditor::replace_detail(int row, const std::string& text) {
    QListWidgetItem* item = details_list_->item(row);
    if (!item) {
        host_.prompts().error(QStringLiteral("Error"), QStringLiteral("The selected item no longer exists."));
        return false;
    }
    // Edited text is text: the entry no longer stands for a kept element.
    item->setData(kept_element_role, QVariant());
    item->setText(to_qstring(text));
    return true;
}

void PersonalInfoEditor::remove_detail() {
    const std::optional<int> row = selected_row();
    if (!row) {
        host_.prompts().error(QStringLiteral("Error"), QStringLiteral("No detail selected."));
        return;
    }
    if (!host_.prompts().ask_yes_no(QStringLiteral("Confirm"), QStringLiteral("Remove selected detail?"))) return;
    delete details_list_->takeItem(*row);
    // The list would hand the selection to a neighbour; a second Remove must not take that one unasked.
    details_list_->clearSelection();
}

json::Array PersonalInfoEditor::working_content() const {
    json::Array content;
    if (kept_name_ && name_field_->text() == shown_name_) {
        content.push_back(*kept_name_);
    } else {
        content.push_back(json::Value(data::trim(ui::to_utf8(name_field_->text()))));
    }
    for (int row = 0; row < details_list_->count(); ++row) {
        const QListWidgetItem* item = details_list_->item(row);
        const QVariant kept = item->data(kept_element_role);
        if (kept.isValid()) {
            content.push_back(kept_elements_[static_cast<std::size_t>(kept.toInt())]);
        } else {
            content.push_back(json::Value(ui::to_utf8(item->text())));
        }
    }
    return content;
}

void PersonalInfoEditor::save() {
    // Content that is not a list of texts opens as an empty name and no
    // details; left so, it is stored back as it was, not as [""].
    if (section_.items() || has_unsaved_changes()) section_.record().set("content", json::Value(working_content()));
    // A declined question or a failed write keeps the editor open with
    // everything as typed, so Save can be pressed again; the copy it changed
    // is its own and reaches nothing else.
    if (!section_.save(host_)) return;
    finished_ = true;
    close();
}

void PersonalInfoEditor::cancel() {
    if (has_unsaved_changes() && !confirm_discard(host_.prompts())) return;
    finished_ = true;
    close();
}

void PersonalInfoEditor::closeEvent(QCloseEvent* event) {
    if (!finished_ && has_unsaved_changes() && !confirm_discard(host_.prompts())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace quillory::editors
