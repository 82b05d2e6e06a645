#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "data/applications_file.h"
#include "platform/disk.h"
#include "selection/remembered_choices.h"

namespace quillory::selection {

// The choices remembered for every generated résumé, newest first, as
// applications.json holds them. Entries the program cannot use are kept in
// the file as they are.
class RememberedApplications {
public:
    RememberedApplications(platform::Disk& disk, std::filesystem::path file);

    const std::filesystem::path& path() const { return file_.path(); }

    // Reads the file. On failure the list is empty, the reason says why, and
    // the file stays as it is until a copy of it has been kept.
    base::Result<void> load();

    const std::vector<RememberedChoices>& entries() const { return entries_; }
    // The entry of that name; nullptr when there is none.
    const RememberedChoices* find(std::string_view name) const;

    // Puts `choices` first, replacing an entry of the same name, and saves.
    base::Result<void> remember(const RememberedChoices& choices);
    // Removes the entry of that name and saves; nothing to do when there is none.
    base::Result<void> forget(std::string_view name);

    // Where a copy of the unreadable file was kept by the last save.
    const std::optional<std::filesystem::path>& new_kept_copy() const { return file_.new_kept_copy(); }

private:
    data::ApplicationsFile file_;
    // As stored, so that entries of other shapes are written back untouched.
    json::Array list_;
    std::vector<RememberedChoices> entries_;
};

}  // namespace quillory::selection
