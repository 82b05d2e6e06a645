#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/disk.h"

namespace quillory::document {

// One earlier version of a data file, kept in the history folder beside it.
struct HistoryEntry {
    std::filesystem::path path;
    // When the version was replaced, local time, as the name holds it: "2026-12-14T14-03-22".
    std::string time;
    // 1 for the first version replaced in that second, 2 and on for later ones.
    int sequence = 1;

    // The name `quillory-cli restore` takes: the time, with "-2" and on for later ones.
    std::string version() const;
    // "2026-12-14 14:03:22", with " (2)" and on for later ones in the same second.
    std::string display_time() const;
};

// The versions a data file had before it was written over, in the folder
// `history` beside it, one file each, named by the time it was replaced:
// data-2026-12-14T14-03-22.json, then data-2026-12-14T14-03-22-2.json for a
// second one in the same second. The newest `kept_versions` stay. Files of
// other names in the folder are none of its business and stay too.
class History {
public:
    static constexpr std::size_t kept_versions = 50;
    using Clock = std::function<std::time_t()>;

    // `clock` gives the time versions are named by; the system's when empty.
    History(platform::Disk& disk, std::filesystem::path data_file, Clock clock = {});

    const std::filesystem::path& data_file() const { return data_file_; }
    std::filesystem::path folder() const;

    // Newest first. No folder yet means no versions.
    base::Result<std::vector<HistoryEntry>> entries() const;

    // Keeps what the data file holds now, before it is written over. Nullopt
    // when there is no data file to keep. On failure nothing was kept.
    base::Result<std::optional<HistoryEntry>> keep_current();
    // Takes back a version just kept, when the write it was kept for failed.
    void take_back(const HistoryEntry& entry);
    // Removes the oldest versions beyond `kept_versions`.
    void prune();

    // The version `name` names: as version() gives it, or the file's own name.
    base::Result<HistoryEntry> find(std::string_view name) const;

private:
    std::optional<HistoryEntry> parse_name(const std::string& file_name) const;
    std::string file_name(const std::string& time, int sequence) const;

    platform::Disk& disk_;
    std::filesystem::path data_file_;
    Clock clock_;
};

// Replaces the history's data file atomically with `bytes`, keeping the
// version it replaces in the history first. On failure nothing has changed:
// a version kept for the write is taken back.
base::Result<void> write_keeping_history(platform::Disk& disk, History& history, std::string_view bytes);

}  // namespace quillory::document
