#include "editors/simple_section_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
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

QString text_of(const data::Value& item) { return QString::fromStdString(data::display_text(item)); }

// The title as the window names it; a record without a text title still gets a window.
QString title_text(const data::Value& record) {
    if (const data::String* title = data::title_of(record)) return QString::fromStdString(std::string(*title));
    if (const data::Value* title = record.find("title")) return text_of(*title);
    return {};
}

QPushButton* add_button(QBoxLayout* row, const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

// Keeps `outside`, a scroll bar standing apart from the list, and the list's
// own (hidden) scroll bar showing and setting the same position.
void attach_scroll_bar(QListWidget* list, QScrollBar* outside) {
    QScrollBar* inside = list->verticalScrollBar();
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outside->setRange(inside->minimum(), inside->maximum());
    QObject::connect(inside, &QScrollBar::rangeChanged, outside, [outside, inside](int low, int high) {
        outside->setRange(low, high);
        outside->setPageStep(inside->pageStep());
    });
    QObject::connect(inside, &QScrollBar::valueChanged, outside, &QScrollBar::setValue);
    QObject::connect(outside, &QScrollBar::valueChanged, inside, &QScrollBar::setValue);
}

}  // namespace

QString text_for_editing(const QString& stored) {
    QString shown = stored;
    return shown.replace(QStringLiteral("\\n"), QStringLiteral(" "));
}

SimpleSectionEditor::SimpleSectionEditor(EditorHost& host, data::SectionPtr section)
    : host_(host), section_(std::move(section)) {
    setObjectName(QStringLiteral("simple_section_editor"));
    title_ = title_text(*section_);
    const data::String* title = data::title_of(*section_);
    competencies_ = title && *title == data::competencies_title;
    ui::make_owned_window(this, host_.main_window(), QStringLiteral("Edit Content for ") + title_, window_width,
                          window_height);

    // Taken before the competencies are first sorted, so Cancel brings back the stored order.
    if (!section_->is_object())
        record_at_opening_ = *section_;
    else if (const data::Value* stored = section_->find("content"))
        content_at_opening_ = *stored;

    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Drag and drop items to reorder them."));
    column->addWidget(label, 0, Qt::AlignLeft);
    listbox_ = new QListWidget;
    listbox_->setObjectName(QStringLiteral("item_list"));
    listbox_->setSelectionMode(QAbstractItemView::SingleSelection);
    listbox_->setMinimumWidth(ui::width_for_characters(listbox_, list_characters));
    column->addWidget(listbox_, 1);
    ui::label_control(label, listbox_);
    scrollbar_ = new QScrollBar(Qt::Vertical);
    scrollbar_->setObjectName(QStringLiteral("item_scroll_bar"));
    attach_scroll_bar(listbox_, scrollbar_);

    refresh_listbox();
    current_index_.reset();
    connect(listbox_, &QListWidget::itemSelectionChanged, this, &SimpleSectionEditor::on_listbox_select);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    connect(add_button(buttons, QStringLiteral("Add"), "add_button"), &QPushButton::clicked, this,
            [this] { open_edit_window(true); });
    connect(add_button(buttons, QStringLiteral("Edit"), "edit_button"), &QPushButton::clicked, this,
            [this] { open_edit_window(false); });
    connect(add_button(buttons, QStringLiteral("Remove"), "remove_button"), &QPushButton::clicked, this,
            &SimpleSectionEditor::remove_item);
    drag_ = new DragReorder(listbox_, [this](int from, int to) { move_item(from, to); });

    auto* closing = new QWidget;
    closing->setObjectName(QStringLiteral("save_cancel_group"));
    auto* closing_row = new QHBoxLayout(closing);
    closing_row->setContentsMargins(0, 0, 0, 0);
    buttons->addSpacing(group_spacing);
    buttons->addWidget(closing);
    connect(add_button(closing_row, QStringLiteral("Save"), "save_button"), &QPushButton::clicked, this,
            &SimpleSectionEditor::save_content_editor);
    connect(add_button(closing_row, QStringLiteral("Cancel"), "cancel_button"), &QPushButton::clicked, this,
            &SimpleSectionEditor::cancel_content_editor);
    buttons->addStretch(1);
    buttons->addWidget(scrollbar_);

    listbox_->setFocus();
}

data::Array* SimpleSectionEditor::content() { return data::content_of(*section_); }

data::Array& SimpleSectionEditor::content_for_change() {
    if (data::Array* items = content()) return *items;
    return *section_->set("content", data::Array{}).as_array();
}

void SimpleSectionEditor::refresh_listbox() {
    if (data::Array* items = competencies_ ? content() : nullptr) {
        data::Array sorted;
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
    if (const data::Array* items = content())
        for (const data::Value& item : *items) listbox_->addItem(text_of(item));
}

void SimpleSectionEditor::on_listbox_select() {
    const QList<QListWidgetItem*> selected = listbox_->selectedItems();
    if (selected.isEmpty())
        current_index_.reset();
    else
        current_index_ = listbox_->row(selected.first());
}

data::Value* SimpleSectionEditor::element_at(std::optional<int> index) {
    data::Array* items = content();
    if (!index || !items || *index < 0 || static_cast<std::size_t>(*index) >= items->size()) {
        host_.prompts().error(QStringLiteral("Error"), QStringLiteral("The selected item no longer exists."));
        return nullptr;
    }
    return &(*items)[static_cast<std::size_t>(*index)];
}

void SimpleSectionEditor::open_edit_window(bool is_new) {
    const std::optional<int> selected_index = current_index_;
    QString text;
    if (!is_new) {
        if (!selected_index) {
            host_.prompts().error(QStringLiteral("Error"), QStringLiteral("No item selected for editing."));
            return;
        }
        const data::Value* item = element_at(selected_index);
        if (!item) return;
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
        content_for_change().push_back(data::Value(text));
    } else {
        data::Value* item = element_at(selected_index);
        if (!item) return false;
        *item = data::Value(text);
    }
    refresh_listbox();
    return true;
}

void SimpleSectionEditor::remove_item() {
    if (!current_index_) {
        host_.prompts().error(QStringLiteral("Error"), QStringLiteral("No item selected to remove."));
        return;
    }
    const data::Value* item = element_at(current_index_);
    if (!item) return;
    if (!host_.prompts().ask_yes_no(QStringLiteral("Confirm"), QStringLiteral("Remove selected item?"))) return;
    content()->erase(item);
    current_index_.reset();
    refresh_listbox();
}

void SimpleSectionEditor::move_item(int from, int to) {
    data::Array* items = content();
    if (!items) return;
    move_element(*items, from, to);
    // The dragged order stands, competencies included, until the next refresh.
    fill_listbox();
    listbox_->setCurrentRow(to);
}

void SimpleSectionEditor::save_content_editor() {
    // A failed write has shown its own box; the edits stay here so Save can be tried again.
    if (!host_.write_master_resume()) return;
    host_.prompts().information(QStringLiteral("Saved"), QStringLiteral("Changes saved successfully."));
    host_.refresh_main_window();
    close();
}

void SimpleSectionEditor::cancel_content_editor() {
    if (!host_.prompts().ask_yes_no(
            QStringLiteral("Cancel"),
            QStringLiteral("Are you sure you want to cancel? All unsaved changes will be discarded.")))
        return;
    restore_content();
    host_.prompts().information(QStringLiteral("Canceled"), QStringLiteral("Changes discarded."));
    close();
}

void SimpleSectionEditor::restore_content() {
    if (record_at_opening_) {
        *section_ = *record_at_opening_;
    } else if (content_at_opening_) {
        section_->set("content", *content_at_opening_);
    } else if (data::Object* members = section_->as_object()) {
        // It had no content at opening, so the one the first change added goes.
        for (const data::Member& member : *members) {
            if (member.key == "content") {
                members->erase(&member);
                break;
            }
        }
    }
}

}  // namespace quillory::editors
