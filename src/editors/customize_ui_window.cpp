/*
 * Window that edits four main-window settings kept in the first record, and the order of the
 * sections. The constructor fills the fields from the first record or with prefills, and lists one
 * entry (id plus title) per section. Dragging moves only the list and entries_. Save checks the
 * texts, then hands commit_change a change that writes the settings into whatever record is first
 * in the draft and reorders the draft after entries_. has_unsaved_changes compares against the
 * snapshots taken at opening, and finished_ lets a successful Save close without asking.
 */
#include "editors/customize_ui_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "data/item_text.h"
#include "data/section.h"
#include "data/settings.h"
#include "data/unicode_text.h"
#include "editors/document_commit.h"
#include "editors/drag_reorder.h"
#include "editors/key_filters.h"
#include "editors/move_element.h"
#include "ui/widgets.h"

namespace quillory::editors {

namespace {

// Indexes matter: index 0 is the free-text title and indexes 1 to 3 are read in save_ui_settings
// as font size, width and height, so reordering settings changes the meaning of texts[1..3].
struct Setting {
    const char* label;
    std::string_view key;
    const char* prefill;  // shown when the first record lacks the key
    const char* object_name;
};

// In the order the fields are shown and the keys are stored.
constexpr Setting settings[] = {
    {"Main Window Title:", data::window_title_key, "Master", "title_field"},
    {"Main Window Font Size:", data::main_font_size_key, "20", "font_size_field"},
    {"Main Window Width:", data::window_width_key, "1000", "width_field"},
    {"Main Window Height:", data::window_height_key, "500", "height_field"},
};

// Bounds as integer texts: the fields take numbers of any length.
constexpr std::string_view smallest_font_size = "8";
// Bounds are compared through compare_integer_texts, not converted to int, so a digit string of
// any length is checked without a fixed-width conversion here.
constexpr std::string_view largest_font_size = "72";
constexpr std::string_view smallest_width = "1000";
constexpr std::string_view smallest_height = "300";

const QString invalid_settings_text = QStringLiteral(
    "Please ensure that:\n- The Title is not empty.\n- The Main Window Font Size is at least 8.\n- The Main Window "
    "Font Size is at most 72.\n- The Main Window Width is at least 1000.\n- The Main Window Height is at least "
    "300.\n\nThese requirements are intended to keep the UI readable and usable.");

// The prefill is shown when there is no first record, the first is null, or it lacks the key; an
// empty resume gives "Master", "20", "1000" and "500".
QString stored_or_prefill(const data::MasterResume& resume, const Setting& setting) {
    const json::Value* stored = resume.empty() || !resume.front() ? nullptr : resume.front()->find(setting.key);
    return ui::to_qstring(stored ? data::display_text(*stored) : std::string(setting.prefill));
}

std::string trimmed(const QLineEdit* field) { return std::string(data::trim(ui::to_utf8(field->text()))); }

bool below(const std::string& integer, std::string_view bound) {
    return data::compare_integer_texts(integer, bound) < 0;
}
bool above(const std::string& integer, std::string_view bound) {
    return data::compare_integer_texts(integer, bound) > 0;
}

}  // namespace

CustomizeUiWindow::CustomizeUiWindow(EditorHost& host) : host_(host) {
    setObjectName(QStringLiteral("customize_ui_window"));
    ui::make_owned_window(this, host.main_window(), QStringLiteral("Customize UI"), 400, 600);
    auto* column = new QVBoxLayout(ui::window_body(this));
    column->setContentsMargins(10, 10, 10, 10);

    const data::MasterResume& resume = host.document().records();
    for (std::size_t i = 0; i < std::size(settings); ++i) {
        auto* label = new QLabel(QString::fromLatin1(settings[i].label));
        column->addWidget(label, 0, Qt::AlignLeft);
        auto* field = ui::text_field(stored_or_prefill(resume, settings[i]));
        field->setObjectName(QString::fromLatin1(settings[i].object_name));
        field->setFixedWidth(ui::width_for_characters(field, 30));
        ui::label_control(label, field);
        // Only the numeric fields get the digit filter; the title takes any text.
        if (i > 0) attach_digit_filter(field);
        column->addWidget(field, 0, Qt::AlignLeft);
        fields_[i] = field;
        // Snapshot of the text as shown, so has_unsaved_changes reports nothing until a field is
        // edited.
        opened_with_[i] = field->text();
    }

    auto* list_label = new QLabel(QStringLiteral("Reorder Sections (Drag and Drop):"));
    column->addWidget(list_label, 0, Qt::AlignLeft);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("section_list"));
    // Where the list's font is so large that fifty characters do not fit, the window scrolls.
    list_->setFixedSize(ui::width_for_characters(list_, 50), ui::height_for_lines(list_, 10));
    ui::label_control(list_label, list_);
    // entries_[i] pairs the i-th id with its title; a null or untitled record keeps nullopt, so
    // "No Title" is only a label and is never matched as a title in put_in_order.
    for (std::size_t i = 0; i < resume.size(); ++i) {
        const json::String* title = resume[i] ? data::title_of(*resume[i]) : nullptr;
        entries_.push_back({host.document().ids()[i], title ? std::optional<std::string>(*title) : std::nullopt});
        list_->addItem(title ? ui::to_qstring(*title) : QStringLiteral("No Title"));
    }
    order_at_opening_ = host.document().ids();
    // The list alone changes while dragging; the records follow it only on Save.
    new DragReorder(list_, [this](int from, int to) {
        move_list_entry(list_, from, to);
        move_element(entries_, from, to);
    });
    column->addWidget(list_, 0, Qt::AlignHCenter);

    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save_button"));
    connect(save, &QPushButton::clicked, this, &CustomizeUiWindow::save_ui_settings);
    column->addWidget(save, 0, Qt::AlignHCenter);
    column->addStretch(1);
    fields_[0]->setFocus();
}

// Example: the draft holds ids 1 "Work", 2 "Skills", 3 "Edu" and entries_ are [3, 1, 2], so the
// result is 3, 1, 2. If id 2 is gone but another record titled "Skills" exists, the first unplaced
// such record takes its place. Records and ids are pushed together, so they stay paired.
void CustomizeUiWindow::put_in_order(document::Draft& draft) const {
    std::vector<bool> placed(draft.records.size(), false);
    document::Draft order;
    const auto place = [&](std::size_t index) {
        placed[index] = true;
        order.records.push_back(draft.records[index]);
        order.ids.push_back(draft.ids[index]);
    };
    for (const Entry& entry : entries_) {
        // The very section while it is there; else the first one not yet
        // placed that bears the title the entry showed.
        if (const auto same = draft.index_of(entry.id); same && !placed[*same]) {
            place(*same);
            continue;
        }
        // An entry with neither its id nor a title leaves no gap; the next entry takes its
        // position.
        if (!entry.title) continue;
        for (std::size_t i = 0; i < draft.records.size(); ++i) {
            const json::String* title = draft.records[i] ? data::title_of(*draft.records[i]) : nullptr;
            if (!placed[i] && title && *title == *entry.title) {
                place(i);
                break;
            }
        }
    }
    // Records no entry matched, such as sections added elsewhere after opening, go last in their
    // draft order, so none is dropped.
    for (std::size_t i = 0; i < draft.records.size(); ++i)
        if (!placed[i]) place(i);
    draft = std::move(order);
}

// Dragging only permutes entries_, so its length stays that of the ids at opening and the loop
// compares it position by position with order_at_opening_.
bool CustomizeUiWindow::has_unsaved_changes() const {
    for (std::size_t i = 0; i < 4; ++i)
        if (fields_[i]->text() != opened_with_[i]) return true;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id != order_at_opening_[i]) return true;
    return false;
}

// finished_ is set only after a successful Save, so the close that follows does not ask again.
void CustomizeUiWindow::closeEvent(QCloseEvent* event) {
    if (!finished_ && has_unsaved_changes() && !confirm_discard(host_.prompts())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Checks run in order: all three numbers must be integers, then the bounds, then the document must
// have an object as its first record; each failure shows its own message and leaves the window
// open.
void CustomizeUiWindow::save_ui_settings() {
    ui::Prompts& prompts = host_.prompts();
    std::string texts[4];
    for (std::size_t i = 0; i < 4; ++i) texts[i] = trimmed(fields_[i]);
    const auto font_size = data::integer_text(texts[1]);
    const auto width = data::integer_text(texts[2]);
    const auto height = data::integer_text(texts[3]);
    if (!font_size || !width || !height) {
        prompts.error(QStringLiteral("Error"), QStringLiteral("Font size, width, and height must be integers."));
        return;
    }
    // Example: width "999" is below "1000" and font size "73" is above "72"; either one shows
    // invalid_settings_text.
    if (texts[0].empty() || below(*width, smallest_width) || below(*height, smallest_height) ||
        below(*font_size, smallest_font_size) || above(*font_size, largest_font_size)) {
        prompts.error(QStringLiteral("Invalid UI Settings"), invalid_settings_text);
        return;
    }
    const data::MasterResume& document = host_.document().records();
    if (document.empty()) {
        prompts.error(QStringLiteral("Error"),
                      QStringLiteral("There is no section to hold the settings yet. Add a section first."));
        return;
    }
    const data::SectionPtr first = document.front();
    if (!first || !first->is_object()) {
        prompts.error(QStringLiteral("Error"),
                      QStringLiteral("The first section is not a record that can hold the settings; correct it in the "
                                     "Advanced JSON Editor."));
        return;
    }

    // The stored values are the texts integer_text returned, each passed to json::Value as a
    // std::string.
    const std::string values[4] = {texts[0], *font_size, *width, *height};
    // The checks are repeated on the draft, the document as it is at commit time; if its first
    // record is missing or not an object, the change does nothing.
    const auto change = [&](document::Draft& draft) {
        // The record that is first when Save is pressed keeps the settings, wherever the order puts it.
        if (draft.records.empty() || !draft.records.front() || !draft.records.front()->is_object()) return;
        json::Value settings_record = *draft.records.front();
        for (std::size_t i = 0; i < 4; ++i) settings_record.set(settings[i].key, json::Value(values[i]));
        // The settings are written into the first record before put_in_order runs, so they stay in
        // the record that was first at Save even when the new order moves it elsewhere.
        draft.replace(0, std::move(settings_record));
        put_in_order(draft);
    };
    // A declined question or a failed write keeps the window open with what was typed.
    if (!commit_change(host_, "Customize UI", change, QStringLiteral("Could not write data.json: "))) return;
    // Set before close so that closeEvent skips the discard question.
    finished_ = true;
    close();
}

}  // namespace quillory::editors
