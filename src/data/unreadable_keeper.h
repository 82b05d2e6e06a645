#pragma once

#include <filesystem>
#include <optional>

#include "base/result.h"
#include "platform/disk.h"

namespace quillory::data {

// Guards a file of the user's that could not be read: before it is first
// written over, a timestamped copy is kept beside it, once for as long as it
// stays the same, and without that copy nothing is written. A broken file may
// need only a repair; the program must never be what loses it.
class UnreadableKeeper {
public:
    // After each load: whether the file at `path` could be read.
    void loaded(const std::filesystem::path& path, bool readable);
    // Before writing over `target`: keeps the copy when the last load could not
    // read that very file. Fails, and the write must not happen, when the copy
    // cannot be made.
    base::Result<void> before_write(platform::Disk& disk, const std::filesystem::path& target);
    // After a write that went through: the file is the program's own again.
    void written();
    // The copy the last before_write made, whether or not the write then succeeded.
    const std::optional<std::filesystem::path>& new_copy() const { return new_copy_; }

private:
    std::optional<std::filesystem::path> unreadable_;
    // Kept across loads, so that failing writes over the same broken file make no further copies.
    std::optional<std::filesystem::path> kept_copy_;
    std::optional<std::filesystem::path> new_copy_;
};

// Where an unreadable file is kept, beside it, e.g.
// "data.unreadable-2026-12-14-061518.json" for data.json; unique in its folder.
std::filesystem::path unreadable_copy_path(platform::Disk& disk, const std::filesystem::path& file);

}  // namespace quillory::data
