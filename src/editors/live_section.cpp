/*
 * Keeps a section record that is edited in place, together with enough of its opening state for
 * Cancel to put it back. The constructor snapshots either the whole record, when it is not an
 * object, or its content member when there is one; restore uses whichever snapshot exists, or else
 * removes a content member added since. items, items_for_change and element_at reach the content
 * array, and remove_item and the save and cancel helpers build on them.
 */
#include "editors/live_section.h"

#include <algorithm>

#include "data/item_text.h"
#include "data/section.h"
#include "ui/widgets.h"

namespace quillory::editors {

LiveSection::LiveSection(data::SectionPtr section) : record_(std::move(section)) {
    // At most one snapshot is taken; for an object without content both stay empty, and restore
    // then deletes any content added later.
    if (!record_->is_object()) record_at_opening_ = *record_;
    else if (const data::Value* content = record_->find("content")) content_at_opening_ = *content;
}

data::Array* LiveSection::items() const { return data::content_of(*record_); }

data::Array& LiveSection::items_for_change() {
    if (data::Array* content = items()) return *content;
    // Reached only when the record holds no content array; an empty one is set as content and that
    // new array is returned.
    return *record_->set("content", data::Array{}).as_array();
}

data::Value* LiveSection::element_at(std::optional<int> index, ui::Prompts& prompts) const {
    data::Array* content = items();
    // Covers no selection, no array, negative indices and positions past the end; for example,
    // index 3 in a two-item array shows the error box.
    if (!index || !content || *index < 0 || static_cast<std::size_t>(*index) >= content->size()) {
        show_vanished_item(prompts);
        return nullptr;
    }
    return &(*content)[static_cast<std::size_t>(*index)];
}

void LiveSection::restore() {
    if (record_at_opening_) {
        *record_ = *record_at_opening_;
    } else if (content_at_opening_) {
        record_->set("content", *content_at_opening_);
    } else if (data::Object* members = record_->as_object()) {
        // It had no content at opening: the one a change added goes again.
        const auto added = std::find_if(members->begin(), members->end(),
                                        [](const data::Member& member) { return member.key == "content"; });
        if (added != members->end()) members->erase(added);
    }
}

bool LiveSection::remove_item(std::optional<int>& current_index, ui::Prompts& prompts) {
    if (!current_index) {
        prompts.error(QStringLiteral("Error"), QStringLiteral("No item selected to remove."));
        return false;
    }
    // A second editor on the same section may have removed items meanwhile.
    const data::Value* item = element_at(current_index, prompts);
    if (!item) return false;
    if (!prompts.ask_yes_no(QStringLiteral("Confirm"), QStringLiteral("Remove selected item?"))) return false;
    // items() cannot be null here, because element_at has just found the element inside it.
    items()->erase(item);
    current_index.reset();
    return true;
}

QString section_title_text(const data::Value& record) {
    if (const data::String* title = data::title_of(record)) return ui::to_qstring(*title);
    if (const data::Value* title = record.find("title")) return ui::to_qstring(data::display_text(*title));
    return {};
}

void show_vanished_item(ui::Prompts& prompts) {
    prompts.error(QStringLiteral("Error"), QStringLiteral("The selected item no longer exists."));
}

void save_live_section(EditorHost& host, QWidget* window) {
    if (!host.write_master_resume()) return;
    host.prompts().information(QStringLiteral("Saved"), QStringLiteral("Changes saved successfully."));
    host.refresh_main_window();
    window->close();
}

void cancel_live_section(EditorHost& host, QWidget* window, LiveSection& section) {
    if (!host.prompts().ask_yes_no(
            QStringLiteral("Cancel"),
            QStringLiteral("Are you sure you want to cancel? All unsaved changes will be discarded.")))
        return;
    section.restore();
    host.prompts().information(QStringLiteral("Canceled"), QStringLiteral("Changes discarded."));
    window->close();
}

}  // namespace quillory::editors
