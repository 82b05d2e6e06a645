/*
 * Runs the window that lists every item of an experience or education section, one summary line
 * each. It holds a WorkingSection copy. Drag reordering and Remove change that copy directly, and
 * child item editors change it when their Done stores an item; each such change rebuilds the list.
 * current_index_ changes only on user selection and is what Remove uses, while Edit reads the
 * list's selection directly. Save commits the copy through WorkingSection::save; Cancel and the
 * close button go through the shared cancel questions, which also count changes held in open item
 * editors.
 */
#include "editors/structured_section_editor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/section.h"
#include "editors/drag_reorder.h"
#include "editors/move_element.h"
#include "editors/structured_item_editor.h"
#include "ui/widgets.h"

namespace quillory::editors {

namespace {

constexpr int window_width = 900;
constexpr int window_height = 500;
constexpr int list_characters = 80;

}  // namespace

// The kind is education only when the section's title equals data::education_title; any other
// section, including one without a title, is edited as experience. Members are initialised in
// declaration order, so section_ is ready before kind_ and title_ read it.
StructuredSectionEditor::StructuredSectionEditor(EditorHost& host, document::SectionId id)
    : host_(host),
      section_(host, id),
      kind_(data::title_of(section_.record()) && *data::title_of(section_.record()) == data::education_title
                ? StructuredKind::education
                : StructuredKind::experience),
      title_(section_title_text(section_.record())) {
    setObjectName(QStringLiteral("structured_section_editor"));
    ui::make_owned_window(this, host_.main_window(), QStringLiteral("Edit Content for ") + title_, window_width,
                          window_height);
    auto* column = new QVBoxLayout(ui::window_body(this));

    auto* label = new QLabel(QStringLiteral("Drag and drop items to reorder them."));
    column->addWidget(label, 0, Qt::AlignLeft);
    listbox_ = new QListWidget;
    listbox_->setObjectName(QStringLiteral("item_list"));
    listbox_->setMinimumWidth(ui::width_for_characters(listbox_, list_characters));
    listbox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(listbox_, 1);
    ui::label_control(label, listbox_);
    // The list is first filled before the selection connection exists, so this fill never reaches
    // on_listbox_select.
    refresh_listbox();

    // A drag moves the item within the copy's content and rebuilds the list; when there is no
    // content array, only the rebuild happens.
    new DragReorder(listbox_, [this](int from, int to) {
        if (json::Array* content = section_.items()) move_element(*content, from, to);
        refresh_listbox();
    });
    connect(listbox_, &QListWidget::itemSelectionChanged, this, &StructuredSectionEditor::on_listbox_select);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    const auto add_button = [buttons](const QString& text, const char* name) {
        return ui::add_button(buttons, text, name);
    };
    connect(add_button(QStringLiteral("Add"), "add_button"), &QPushButton::clicked, this,
            &StructuredSectionEditor::add_item);
    connect(add_button(QStringLiteral("Edit"), "edit_button"), &QPushButton::clicked, this,
            &StructuredSectionEditor::edit_item);
    connect(add_button(QStringLiteral("Remove"), "remove_button"), &QPushButton::clicked, this,
            &StructuredSectionEditor::remove_item);
    connect(add_button(QStringLiteral("Save"), "save_button"), &QPushButton::clicked, this,
            &StructuredSectionEditor::save_changes);
    connect(add_button(QStringLiteral("Cancel"), "cancel_button"), &QPushButton::clicked, this,
            &StructuredSectionEditor::cancel_changes);
    buttons->addStretch(1);

    listbox_->setFocus();
}

void StructuredSectionEditor::refresh_listbox() {
    // Emptying and refilling the list is the program's doing, not a choice of
    // the user's, so it must not reach `current_index`.
    refreshing_ = true;
    listbox_->clear();
    if (const json::Array* content = section_.items()) {
        for (const json::Value& item : *content) listbox_->addItem(ui::to_qstring(summary_line(kind_, item)));
    }
    // Clearing the selection explicitly leaves the list with nothing selected after each refill.
    listbox_->clearSelection();
    refreshing_ = false;
}

void StructuredSectionEditor::on_listbox_select() {
    if (refreshing_) return;
    const QList<QListWidgetItem*> selected = listbox_->selectedItems();
    // Only the first selected row counts; an empty selection clears the index.
    current_index_ = selected.isEmpty() ? std::nullopt : std::optional<int>(listbox_->row(selected.front()));
}

void StructuredSectionEditor::add_item() {
    // Adding forgets the remembered entry, so a later Remove asks for a new selection.
    current_index_.reset();
    open_structured_item_editor(std::nullopt, true);
}

void StructuredSectionEditor::edit_item() {
    const QList<QListWidgetItem*> selected = listbox_->selectedItems();
    if (selected.isEmpty()) {
        host_.prompts().error(QStringLiteral("Error"), QStringLiteral("No item selected for editing."));
        return;
    }
    // Edit uses the list's current selection rather than current_index_ and checks it against the
    // copy first; element_at shows the error itself.
    const int index = listbox_->row(selected.front());
    // A second editor on the same section may have removed the entry's item.
    if (!section_.element_at(index, host_.prompts())) return;
    open_structured_item_editor(index, false);
}

void StructuredSectionEditor::remove_item() {
    // remove_item checks the index, asks for confirmation and clears current_index_ itself; the
    // list is rebuilt only after an actual removal.
    if (section_.remove_item(current_index_, host_.prompts())) refresh_listbox();
}

StructuredItemEditor* StructuredSectionEditor::open_structured_item_editor(std::optional<int> selected_index,
                                                                           bool is_new) {
    // The item editor gets this window as its owner and shares its WorkingSection, so its Done
    // writes straight into the copy, and item_stored triggers a refill.
    auto* item_editor =
        new StructuredItemEditor(this, section_, kind_, title_, selected_index, is_new, host_.prompts());
    connect(item_editor, &StructuredItemEditor::item_stored, this, &StructuredSectionEditor::refresh_listbox);
    item_editor->show();
    return item_editor;
}

void StructuredSectionEditor::save_changes() {
    // A declined question or a failed write keeps the window open with every edit.
    if (!section_.save(host_)) return;
    host_.prompts().information(QStringLiteral("Saved"), QStringLiteral("Changes saved successfully."));
    finished_ = true;
    close();
}

void StructuredSectionEditor::cancel_changes() {
    // Open item editors' changes count too, so Cancel asks even when only an item editor holds
    // edits.
    if (!cancel_working_section(host_.prompts(), has_unsaved_changes())) return;
    finished_ = true;
    close();
}

bool StructuredSectionEditor::has_unsaved_changes() const {
    if (section_.changed()) return true;
    // findChildren finds every item editor that is still a child of this window.
    for (const StructuredItemEditor* item_editor : findChildren<StructuredItemEditor*>())
        if (item_editor->has_changes()) return true;
    return false;
}

void StructuredSectionEditor::closeEvent(QCloseEvent* event) {
    // finished_ lets Save and Cancel close the window without a second question; otherwise a No
    // answer keeps the window open.
    if (!finished_ && !close_working_section(host_.prompts(), has_unsaved_changes())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace quillory::editors
