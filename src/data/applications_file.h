#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/result.h"
#include "data/unreadable_keeper.h"
#include "json/value.h"
#include "platform/disk.h"

namespace quillory::data {

// The choices remembered for each generated résumé live beside data.json,
// never inside it.
inline constexpr std::string_view applications_file_name = "applications.json";

// applications.json: a JSON array, read whole and written whole, atomically,
// in the program's writing form. A file that could not be read is kept as it
// is and copied aside before it is first written over, as data.json is.
class ApplicationsFile {
public:
    ApplicationsFile(platform::Disk& disk, std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    // The stored list; an empty one when there is no file. Fails with the
    // reason when the file cannot be read or does not hold a JSON array.
    base::Result<json::Array> load();
    base::Result<void> save(const json::Array& list);
    // Where a copy of the unreadable file was kept by the last save.
    const std::optional<std::filesystem::path>& new_kept_copy() const { return keeper_.new_copy(); }

private:
    platform::Disk& disk_;
    std::filesystem::path path_;
    UnreadableKeeper keeper_;
};

}  // namespace quillory::data
