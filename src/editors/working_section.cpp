/*
 * Keeps an editor's private copy of one document section and commits it back. The constructor
 * records the section's id, the shared record it started from and its position, then copies that
 * record, or an empty object when the section is missing. Editors change the copy through items,
 * items_for_change, element_at and remove_item. save compares the document with the starting
 * record and asks when another window has changed or removed the section. It then writes the copy
 * and makes the saved record the new starting point.
 */
#include "editors/working_section.h"

#include <algorithm>

#include "data/item_text.h"
#include "data/section.h"
#include "editors/document_commit.h"
#include "ui/widgets.h"

namespace quillory::editors {

namespace {

const QString cancel_question =
    QStringLiteral("Are you sure you want to cancel? All unsaved changes will be discarded.");

}  // namespace

// position_ falls back to 0 when the id is not in the document.
WorkingSection::WorkingSection(EditorHost& host, document::SectionId id)
    : id_(id),
      based_on_(host.document().find(id)),
      position_(host.document().index_of(id).value_or(0)),
      working_(based_on_ ? *based_on_ : json::Value(json::Object{})),
      shown_at_opening_(working_) {}

json::Array* WorkingSection::items() { return data::content_of(working_); }

const json::Array* WorkingSection::items() const { return data::content_of(working_); }

json::Array& WorkingSection::items_for_change() {
    if (json::Array* content = items()) return *content;
    // When there is no content array, the copy gets an empty one first, so appending works on a
    // section without content.
    return *working_.set("content", json::Array{}).as_array();
}

json::Value* WorkingSection::element_at(std::optional<int> index, ui::Prompts& prompts) {
    json::Array* content = items();
    // The index must be present and inside the content; otherwise the vanished-item error is shown
    // and null returned, for example for index 2 of a two-item content.
    if (!index || !content || *index < 0 || static_cast<std::size_t>(*index) >= content->size()) {
        show_vanished_item(prompts);
        return nullptr;
    }
    return &(*content)[static_cast<std::size_t>(*index)];
}

bool WorkingSection::remove_item(std::optional<int>& current_index, ui::Prompts& prompts) {
    if (!current_index) {
        prompts.error(QStringLiteral("Error"), QStringLiteral("No item selected to remove."));
        return false;
    }
    const json::Value* item = element_at(current_index, prompts);
    if (!item) return false;
    if (!prompts.ask_yes_no(QStringLiteral("Confirm"), QStringLiteral("Remove selected item?"))) return false;
    // items() is non-null here because element_at has just found the element in it.
    items()->erase(item);
    current_index.reset();
    return true;
}

bool WorkingSection::save(EditorHost& host) {
    document::Document& document = host.document();
    ui::Prompts& prompts = host.prompts();
    const QString title = section_title_text(based_on_ ? *based_on_ : working_);
    const data::SectionPtr current = document.find(id_);
    const bool removed = !current;
    if (removed) {
        if (!prompts.ask_yes_no(
                QStringLiteral("Section Removed"),
                quoted(title) + QStringLiteral(" was removed in another window. Save it back as a new section?")))
            return false;
    } else if (current != based_on_ && *current != *based_on_) {
        if (!prompts.ask_yes_no(QStringLiteral("Section Changed"),
                                quoted(title) + QStringLiteral(" was changed in another window after this editor "
                                                               "opened. Save your version over it?")))
            return false;
    }

    // placed carries the final position out of the change callback for the bookkeeping after the
    // commit.
    std::size_t placed = 0;
    const document::SectionId id = id_;
    const auto change = [&](document::Draft& draft) {
        // Looked up again: the document may have changed while a question was open.
        if (const auto at = draft.index_of(id); at && !removed) {
            placed = *at;
            draft.replace(placed, working_);
        } else {
            // A removed section comes back at its old position, clamped to the end: position 5 in
            // a document of three sections gives 3.
            placed = std::min(position_, draft.records.size());
            draft.insert(placed, working_);
        }
    };
    const QString shown_title = section_title_text(working_);
    const std::string description =
        "Save of " + (shown_title.isEmpty() ? std::string("a section without a title") : shown_title.toStdString());
    if (!commit_change(host, description, change, QStringLiteral("Could not write data.json: "))) return false;
    // Should the window stay open, the saved version is its new starting point.
    id_ = document.ids().at(placed);
    based_on_ = document.records().at(placed);
    position_ = placed;
    shown_at_opening_ = working_;
    return true;
}

QString section_title_text(const json::Value& record) {
    // A title from data::title_of comes first, then any title member through display_text; with
    // neither, the result is an empty string.
    if (const json::String* title = data::title_of(record)) return ui::to_qstring(*title);
    if (const json::Value* title = record.find("title")) return ui::to_qstring(data::display_text(*title));
    return {};
}

void show_vanished_item(ui::Prompts& prompts) {
    prompts.error(QStringLiteral("Error"), QStringLiteral("The selected item no longer exists."));
}

bool cancel_working_section(ui::Prompts& prompts, bool changed) {
    if (!changed) return true;
    if (!prompts.ask_yes_no(QStringLiteral("Cancel"), cancel_question)) return false;
    prompts.information(QStringLiteral("Canceled"), QStringLiteral("Changes discarded."));
    return true;
}

bool close_working_section(ui::Prompts& prompts, bool changed) {
    // Unlike cancel_working_section, this shows no "Changes discarded" message after a Yes.
    return !changed || prompts.ask_yes_no(QStringLiteral("Cancel"), cancel_question);
}

}  // namespace quillory::editors
