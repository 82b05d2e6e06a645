/*
 * Keeps applications.json in memory in two forms: list_ as the file holds it, and entries_ as the
 * entries that from_value can read. Every change edits list_, saves it, and rebuilds entries_ from
 * whatever list_ then holds.
 */
#include "selection/remembered_applications.h"

namespace quillory::selection {

RememberedApplications::RememberedApplications(platform::Disk& disk, std::filesystem::path file)
    : file_(disk, std::move(file)) {}

base::Result<void> RememberedApplications::load() {
    auto list = file_.load();
    if (!list) {
        // Clears both forms so that a failed load leaves no entries from an earlier load.
        list_.clear();
        entries_.clear();
        return list.failure();
    }
    list_ = std::move(list).value();
    entries_ = usable_entries(list_);
    return {};
}

const RememberedChoices* RememberedApplications::find(std::string_view name) const {
    for (const RememberedChoices& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

base::Result<void> RememberedApplications::remember(const RememberedChoices& choices) {
    // The copy restores list_ when the save fails, so memory keeps matching the file.
    const json::Array before = list_;
    remember_first(list_, choices);
    auto saved = file_.save(list_);
    if (!saved) list_ = before;
    entries_ = usable_entries(list_);
    return saved;
}

base::Result<void> RememberedApplications::forget(std::string_view name) {
    const json::Array before = list_;
    // When there is no entry of that name, nothing is saved and the result is success.
    if (!selection::forget(list_, name)) return {};
    auto saved = file_.save(list_);
    if (!saved) list_ = before;
    entries_ = usable_entries(list_);
    return saved;
}

}  // namespace quillory::selection
