/*
 * Builds and runs the popup that adds or edits one experience or education item. The constructor
 * reads the stored item through fields_of into an ItemFields snapshot, keeps it as opened_with_
 * for change detection, and moves its detail lines into details_. The detail buttons, detail
 * popups and drag reordering then change details_ directly. Nothing reaches the shared
 * WorkingSection until done_item builds the item with build_item and either appends it or
 * overwrites the element at the selected index. It then emits item_stored so the section editor
 * refreshes its list, and closes.
 */
#include "editors/structured_item_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/item_text.h"
#include "data/section.h"
#include "data/unicode_text.h"
#include "editors/drag_reorder.h"
#include "editors/key_filters.h"
#include "editors/move_element.h"
#include "ui/widgets.h"

namespace quillory::editors {

namespace {

// The window size is fixed in pixels; the field width and details height are given in characters
// and lines, and the ui helpers turn them into pixels.
constexpr int window_width = 500;
constexpr int window_height = 500;
constexpr int field_characters = 50;
constexpr int details_lines = 8;

// Gives the field text as UTF-8 with outer white space removed by data::trim, so in done_item a
// title of only spaces counts as empty.
std::string trimmed(const QLineEdit* field) { return std::string(data::trim(ui::to_utf8(field->text()))); }

// Puts a left-aligned label and a single-line field under it into the column, ties the label to
// the field and attaches the quote filter. It returns the field so the caller can keep a pointer
// to it.
QLineEdit* add_labelled_field(QVBoxLayout* column, const QString& label_text, const QString& text, const char* name) {
    auto* label = new QLabel(label_text);
    column->addWidget(label, 0, Qt::AlignLeft);
    auto* field = ui::text_field(text);
    field->setObjectName(QString::fromLatin1(name));
    field->setFixedWidth(ui::width_for_characters(field, field_characters));
    column->addWidget(field, 0, Qt::AlignLeft);
    ui::label_control(label, field);
    attach_quote_filter(field);
    return field;
}

}  // namespace

StructuredItemEditor::StructuredItemEditor(QWidget* owner, WorkingSection& section, StructuredKind kind,
                                           const QString& section_title, std::optional<int> selected_index, bool is_new,
                                           ui::Prompts& prompts)
    : section_(section), kind_(kind), selected_index_(selected_index), is_new_(is_new), prompts_(prompts) {
    setObjectName(QStringLiteral("structured_item_editor"));
    const QString verb = is_new_ ? QStringLiteral("Add Item for ") : QStringLiteral("Edit Item for ");
    ui::make_owned_dialog(this, owner, verb + section_title, window_width, window_height);

    // The fields start from the stored item before any widget exists, so the
    // window is never seen half filled.
    ItemFields start;
    // Only an edit that has an index starts from stored data. The bounds check leaves the fields
    // empty when the index is out of range, for example index 3 of a two-item content; done_item
    // later reports that item as vanished.
    if (!is_new_ && selected_index_) {
        const json::Array* content = section_.items();
        if (content && *selected_index_ >= 0 && static_cast<std::size_t>(*selected_index_) < content->size()) {
            start = fields_of(kind_, (*content)[static_cast<std::size_t>(*selected_index_)]);
        }
    }

    auto* column = new QVBoxLayout(ui::window_body(this));
    title_field_ = add_labelled_field(column, QStringLiteral("Title:"), ui::to_qstring(start.title), "title_field");
    // Only experience items have dates; for education dates_field_ stays null, and has_changes and
    // done_item check for that before reading it.
    if (kind_ == StructuredKind::experience) {
        dates_field_ = add_labelled_field(column, QStringLiteral("Dates:"), ui::to_qstring(start.dates), "dates_field");
    }

    auto* details_label = new QLabel(QStringLiteral("Details:"));
    column->addWidget(details_label, 0, Qt::AlignLeft);
    details_listbox_ = new QListWidget;
    details_listbox_->setObjectName(QStringLiteral("details_list"));
    details_listbox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    details_listbox_->setFixedSize(ui::width_for_characters(details_listbox_, field_characters),
                                   ui::height_for_lines(details_listbox_, details_lines));
    column->addWidget(details_listbox_, 0, Qt::AlignLeft);
    ui::label_control(details_label, details_listbox_);
    // A drag reorders details_ itself and then rebuilds the list from it, so list rows and
    // details_ indexes always line up.
    new DragReorder(details_listbox_, [this](int from, int to) {
        move_element(details_, from, to);
        refresh_details_listbox();
    });

    auto* detail_row = new QHBoxLayout;
    column->addLayout(detail_row);
    connect(ui::add_button(detail_row, QStringLiteral("Add Detail"), "add_detail_button"), &QPushButton::clicked, this,
            &StructuredItemEditor::add_detail);
    connect(ui::add_button(detail_row, QStringLiteral("Edit Detail"), "edit_detail_button"), &QPushButton::clicked, this,
            &StructuredItemEditor::edit_detail);
    connect(ui::add_button(detail_row, QStringLiteral("Remove Detail"), "remove_detail_button"), &QPushButton::clicked,
            this, &StructuredItemEditor::remove_detail);
    detail_row->addStretch(1);

    // The snapshot is copied before details_ takes start.details by move, so opened_with_ keeps
    // the original lines that has_changes compares against.
    opened_with_ = start;
    details_ = std::move(start.details);
    refresh_details_listbox();

    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("done_button"));
    column->addWidget(done, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(done, &QPushButton::clicked, this, &StructuredItemEditor::done_item);

    title_field_->setFocus();
}

bool StructuredItemEditor::has_changes() const {
    // Compares raw, untrimmed field text with the snapshot, so adding only a trailing space still
    // counts as a change. Without a dates field the snapshot's own dates are used, so that part
    // always matches.
    const std::string dates = dates_field_ ? ui::to_utf8(dates_field_->text()) : opened_with_.dates;
    return ui::to_utf8(title_field_->text()) != opened_with_.title || dates != opened_with_.dates ||
           details_ != opened_with_.details;
}

// Rebuilds every row from details_ through data::display_text, so a detail line that is not text
// still gets a row.
void StructuredItemEditor::refresh_details_listbox() {
    details_listbox_->clear();
    for (const json::Value& line : details_) details_listbox_->addItem(ui::to_qstring(data::display_text(line)));
}

// Gives the row of the first selected entry, or nullopt when nothing is selected.
std::optional<int> StructuredItemEditor::selected_detail() const {
    const QList<QListWidgetItem*> selected = details_listbox_->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    return details_listbox_->row(selected.front());
}

LinePopup* StructuredItemEditor::open_detail_popup(const QString& title, const QString& text, bool editing,
                                                   LinePopup::Accept accept) {
    LinePopup::Look look{title, QStringLiteral("Detail:"), QStringLiteral("Done"),
                         QStringLiteral("Detail cannot be empty."), /*quote_filter=*/true};
    // Done on an unedited line keeps it as it is, a line that is not text included.
    look.keep_when_unedited = editing;
    auto* popup = new LinePopup(this, look, text, prompts_, std::move(accept));
    popup->setObjectName(QStringLiteral("detail_popup"));
    popup->show();
    return popup;
}

void StructuredItemEditor::add_detail() {
    // New lines go at the end and the list is rebuilt; this callback always reports success.
    open_detail_popup(QStringLiteral("Add Detail"), QString(), false, [this](const std::string& text) {
        details_.push_back(json::Value(text));
        refresh_details_listbox();
        return true;
    });
}

void StructuredItemEditor::edit_detail() {
    const std::optional<int> index = selected_detail();
    if (!index) {
        prompts_.error(QStringLiteral("Error"), QStringLiteral("No detail selected."));
        return;
    }
    // The popup opens on the line's display text. The lambda captures only the index, not the line
    // itself.
    const QString stored = ui::to_qstring(data::display_text(details_[static_cast<std::size_t>(*index)]));
    open_detail_popup(QStringLiteral("Edit Detail"), stored, true,
                      [this, at = static_cast<std::size_t>(*index)](const std::string& text) {
                          // Lines removed since the popup opened may have taken its line away.
                          if (at >= details_.size()) {
                              // For example, with three lines and the popup on index 2, removing
                              // any one line leaves size 2, so at equals the size and the error is
                              // shown; returning false leaves details_ untouched.
                              show_vanished_item(prompts_);
                              return false;
                          }
                          // The edited text replaces the line as a plain string, even when the
                          // stored line was another kind of JSON value.
                          details_[at] = json::Value(text);
                          refresh_details_listbox();
                          return true;
                      });
}

void StructuredItemEditor::remove_detail() {
    const std::optional<int> index = selected_detail();
    if (!index) {
        prompts_.error(QStringLiteral("Error"), QStringLiteral("No detail selected."));
        return;
    }
    // A No answer leaves details_ unchanged.
    if (!prompts_.ask_yes_no(QStringLiteral("Confirm"), QStringLiteral("Remove selected detail?"))) return;
    // The row index matches details_ because the list is always rebuilt from it.
    details_.erase(details_.begin() + *index);
    refresh_details_listbox();
}

void StructuredItemEditor::done_item() {
    // The title is trimmed before the empty check, so a field of only spaces is refused and the
    // window stays open.
    const std::string title = trimmed(title_field_);
    if (title.empty()) {
        prompts_.error(QStringLiteral("Error"), QStringLiteral("Title cannot be empty."));
        return;
    }
    // Education has no dates field, and build_item does not use dates for education anyway.
    const std::string dates = dates_field_ ? trimmed(dates_field_) : std::string();
    // build_item writes the texts as strings. The checks below then put back a subtitle or date
    // that was not a string, as long as its field text still equals what fields_of showed.
    json::Value item = build_item(kind_, title, dates, details_);
    // A subtitle or date that was not text stays what it was while its field is not edited.
    if (opened_with_.title_value && ui::to_utf8(title_field_->text()) == opened_with_.title)
        item.set("subtitle", *opened_with_.title_value);
    if (dates_field_ && opened_with_.dates_value && ui::to_utf8(dates_field_->text()) == opened_with_.dates)
        item.set("date", *opened_with_.dates_value);

    // An add, or an edit opened without an index, appends the item; items_for_change first creates
    // the content array when the section has none.
    if (is_new_ || !selected_index_) {
        section_.items_for_change().push_back(std::move(item));
    } else {
        // Another window may have removed items since this one opened; the
        // item then stands nowhere, and nothing outside the array is touched.
        json::Value* stored = section_.element_at(selected_index_, prompts_);
        // element_at has already shown the vanished-item error; returning here leaves the window
        // open with its fields.
        if (!stored) return;
        *stored = std::move(item);
    }
    // The signal goes out before close, so the section editor rebuilds its list with the stored
    // item.
    emit item_stored();
    close();
}

}  // namespace quillory::editors
