/*
 * Runs the list editor for a section whose content is a flat list of items, changing the section
 * in place until Save or Cancel. The constructor reads the title, notes whether it is the
 * competencies section, builds the list and buttons and fills the list. refresh_listbox re-sorts
 * competencies before each refill, while fill_listbox only redraws. Add and Edit open a LinePopup
 * whose callback, done_child, writes into the section and refreshes; Remove and drags also change
 * the array directly. current_index_ follows the list's selection and is what Edit and Remove act
 * on.
 */
#include "editors/simple_section_editor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "data/item_text.h"
#include "data/section.h"
#include "editors/drag_reorder.h"
#include "editors/line_popup.h"
#include "editors/move_element.h"
#include "ui/widgets.h"

namespace quillory::editors {

namespace {

constexpr int window_width = 900;
constexpr int window_height = 500;
constexpr int list_characters = 80;
constexpr int group_spacing = 20;

QString text_of(const json::Value& item) { return ui::to_qstring(data::display_text(item)); }

}  // namespace

// A literal backslash followed by n becomes a space, since the field holds one line; for example
// a\nb shows as a b. Done writes the field's text back, so an edited item loses those pairs even
// when the text was left untouched.
QString text_for_editing(const QString& stored) {
    QString shown = stored;
    return shown.replace(QStringLiteral("\\n"), QStringLiteral(" "));
}

SimpleSectionEditor::SimpleSectionEditor(EditorHost& host, document::SectionId id) : host_(host), section_(host, id) {
    setObjectName(QStringLiteral("simple_section_editor"));
    const json::Value& record = section_.record();
    title_ = section_title_text(record);
    const json::String* title = data::title_of(record);
    // Sorting is switched on only when the title is a string equal to competencies_title.
    competencies_ = title && *title == data::competencies_title;
    ui::make_owned_window(this, host_.main_window(), QStringLiteral("Edit Content for ") + title_, window_width,
                          window_height);

    auto* column = new QVBoxLayout(ui::window_body(this));
    auto* label = new QLabel(QStringLiteral("Drag and drop items to reorder them."));
    column->addWidget(label, 0, Qt::AlignLeft);
    listbox_ = new QListWidget;
    listbox_->setObjectName(QStringLiteral("item_list"));
    listbox_->setSelectionMode(QAbstractItemView::SingleSelection);
    listbox_->setMinimumWidth(ui::width_for_characters(listbox_, list_characters));
    listbox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(listbox_, 1);
    ui::label_control(label, listbox_);

    refresh_listbox();
    // The first sort is no change of the user's; Save still writes the sorted order.
    section_.mark_unchanged();
    current_index_.reset();
    connect(listbox_, &QListWidget::itemSelectionChanged, this, &SimpleSectionEditor::on_listbox_select);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    connect(ui::add_button(buttons, QStringLiteral("Add"), "add_button"), &QPushButton::clicked, this,
            [this] { open_edit_window(true); });
    connect(ui::add_button(buttons, QStringLiteral("Edit"), "edit_button"), &QPushButton::clicked, this,
            [this] { open_edit_window(false); });
    connect(ui::add_button(buttons, QStringLiteral("Remove"), "remove_button"), &QPushButton::clicked, this,
            &SimpleSectionEditor::remove_item);
    // Drops arrive as from and to rows and go through move_item, which changes the array first and
    // then redraws the list from it.
    drag_ = new DragReorder(listbox_, [this](int from, int to) { move_item(from, to); });

    auto* closing = new QWidget;
    closing->setObjectName(QStringLiteral("save_cancel_group"));
    auto* closing_row = new QHBoxLayout(closing);
    closing_row->setContentsMargins(0, 0, 0, 0);
    buttons->addSpacing(group_spacing);
    buttons->addWidget(closing);
    connect(ui::add_button(closing_row, QStringLiteral("Save"), "save_button"), &QPushButton::clicked, this,
            &SimpleSectionEditor::save_content_editor);
    connect(ui::add_button(closing_row, QStringLiteral("Cancel"), "cancel_button"), &QPushButton::clicked, this,
            &SimpleSectionEditor::cancel_content_editor);
    buttons->addStretch(1);

    listbox_->setFocus();
}

void SimpleSectionEditor::refresh_listbox() {
    // competency_order gives the item positions in sorted order; the items are moved into a new
    // array, which then replaces the old one. Other sections keep their stored order.
    if (json::Array* items = competencies_ ? section_.items() : nullptr) {
        json::Array sorted;
        sorted.reserve(items->size());
        for (const std::size_t index : data::competency_order(*items)) sorted.push_back(std::move((*items)[index]));
        *items = std::move(sorted);
    }
    fill_listbox();
}

void SimpleSectionEditor::fill_listbox() {
    // Only the user's own choices count as a selection change; emptying the list is none.
    const QSignalBlocker quiet(listbox_);
    listbox_->clear();
    if (const json::Array* items = section_.items())
        for (const json::Value& item : *items) listbox_->addItem(text_of(item));
}

void SimpleSectionEditor::on_listbox_select() {
    const QList<QListWidgetItem*> selected = listbox_->selectedItems();
    // List rows match array positions, because every fill adds one row per item, in order.
    if (selected.isEmpty())
        current_index_.reset();
    else
        current_index_ = listbox_->row(selected.first());
}

void SimpleSectionEditor::open_edit_window(bool is_new) {
    // The selection is copied now. The popup acts on this index when Done is pressed, even if the
    // list has changed meanwhile, and element_at then checks that it is still in range.
    const std::optional<int> selected_index = current_index_;
    QString text;
    if (!is_new) {
        if (!selected_index) {
            host_.prompts().error(QStringLiteral("Error"), QStringLiteral("No item selected for editing."));
            return;
        }
        const json::Value* item = section_.element_at(selected_index, host_.prompts());
        if (!item) return;
        // Only items without fields of their own are edited here; objects and arrays are refused,
        // with a pointer to the other editor.
        if (item->is_object() || item->is_array()) {
            host_.prompts().error(
                QStringLiteral("Error"),
                QStringLiteral("This item has fields of its own; edit it in the Advanced JSON Editor."));
            return;
        }
        text = text_for_editing(text_of(*item));
    }
    LinePopup::Look look;
    look.title = (is_new ? QStringLiteral("Add Item for ") : QStringLiteral("Edit Item for ")) + title_;
    look.label = QStringLiteral("Item Content:");
    look.button = QStringLiteral("Done");
    look.empty_message = QStringLiteral("Item content cannot be empty.");
    // Typed double quotes and backslashes are refused, and Return cannot trigger the popup's
    // button.
    look.quote_filter = true;
    look.refuse_return = true;
    look.stretch_field = true;
    auto* popup = new LinePopup(
        this, look, text, host_.prompts(),
        [this, is_new, selected_index](const std::string& done) { return done_child(is_new, selected_index, done); });
    popup->show();
}

bool SimpleSectionEditor::done_child(bool is_new, std::optional<int> selected_index, const std::string& text) {
    if (is_new) {
        section_.items_for_change().push_back(json::Value(text));
    } else {
        json::Value* item = section_.element_at(selected_index, host_.prompts());
        // Returning false keeps the popup open with its text when the item has vanished.
        if (!item) return false;
        *item = json::Value(text);
    }
    // The refresh re-sorts competencies, so a new or edited competency moves to its sorted place.
    refresh_listbox();
    return true;
}

void SimpleSectionEditor::remove_item() {
    if (section_.remove_item(current_index_, host_.prompts())) refresh_listbox();
}

void SimpleSectionEditor::move_item(int from, int to) {
    json::Array* items = section_.items();
    if (!items) return;
    move_element(*items, from, to);
    // The dragged order stands, competencies included, until the next refresh.
    fill_listbox();
    // In single-selection mode this selects the dropped row, and the selection signal then updates
    // current_index_.
    listbox_->setCurrentRow(to);
}

void SimpleSectionEditor::save_content_editor() {
    // A declined question or a failed write keeps the window open with every edit.
    if (!section_.save(host_)) return;
    host_.prompts().information(QStringLiteral("Saved"), QStringLiteral("Changes saved successfully."));
    finished_ = true;
    close();
}

void SimpleSectionEditor::cancel_content_editor() {
    if (!cancel_working_section(host_.prompts(), section_.changed())) return;
    finished_ = true;
    close();
}

void SimpleSectionEditor::closeEvent(QCloseEvent* event) {
    // finished_ lets Save and Cancel close without asking a second time; any other close goes
    // through close_working_section, which can veto it.
    if (!finished_ && !close_working_section(host_.prompts(), section_.changed())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace quillory::editors
