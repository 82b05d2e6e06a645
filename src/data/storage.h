#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "data/master_resume.h"
#include "data/unreadable_keeper.h"
#include "json/value.h"
#include "platform/disk.h"
#include "platform/locations.h"

namespace quillory::data {

// What a load read: the file it chose and its bytes, with the records parsed
// from them or the reason they could not be.
struct LoadedData {
    // None when neither data.json nor the shipped file is there: an empty document.
    std::optional<std::filesystem::path> source;
    // As read; none when there is no file or it could not be read.
    std::optional<std::string> bytes;
    base::Result<MasterResume> records = MasterResume{};
};

// Loading and saving the master résumé for one run. The caller turns the
// reasons it reports into the boxes the user sees.
class Storage {
public:
    Storage(platform::Disk& disk, platform::Locations locations);

    const platform::Locations& locations() const { return locations_; }
    platform::Disk& disk() const { return disk_; }

    // Packaged mode: copies the app folder's data.json (when it is a regular
    // file) to the resource folder, ignoring any failure of the copy; never
    // to a system resource folder (see resources_may_hold_user_data). Returns
    // the app folder's data.json path; fails only when the app folder cannot
    // be created. Local mode does nothing and returns nullopt.
    base::Result<std::optional<std::filesystem::path>> mirror_at_startup();

    // Reads data.json, or the shipped default_data.json while there is no
    // data.json; an empty document when neither is there. Fails with the
    // reason when a file is there but unusable. Never changes a file.
    base::Result<MasterResume> load_master_resume();
    // The same load, with the bytes it read. Fails only when the data file's
    // path cannot be formed; a file that cannot be read or parsed is told in `records`.
    base::Result<LoadedData> load_data();

    // Replaces data.json atomically with `resume` in the program's writing
    // form; on failure the old file is unchanged. While the data.json that
    // the last load tried could not be read, a timestamped copy of it is kept
    // beside it first, once for as long as it stays the same; without that
    // copy nothing is written.
    base::Result<void> write_master_resume(const MasterResume& resume);
    // Replaces data.json with `bytes`, already in the form to be written, as
    // write_master_resume does. `before_replace` runs once data.json's folder
    // exists and the unreadable file has been kept, just before data.json is
    // touched; its failure stops the write.
    base::Result<void> write_data_bytes(
        std::string_view bytes,
        const std::function<base::Result<void>(const std::filesystem::path& target)>& before_replace = {});

    // The shipped default_data.json's text that a reset copies: checked to be
    // UTF-8, with the platform's line ends.
    base::Result<std::string> read_default_text();

    // Where the copy of an unreadable data.json was kept by the last write,
    // when that write made it, whether or not the write then succeeded.
    const std::optional<std::filesystem::path>& new_kept_copy() const { return keeper_.new_copy(); }

    // The data.json that load and write use: the app folder's in packaged mode,
    // the program folder's in local mode.
    base::Result<std::filesystem::path> data_file_path() const;

    // Packaged mode: the resource folder's data.json when path resolution leads
    // there (the app folder has no data.json yet, an earlier start left the
    // copy); the raw editor and a reset write it too. Nullopt when the
    // resolved file is data.json itself.
    base::Result<std::optional<std::filesystem::path>> resolved_copy_path();

private:
    platform::Disk& disk_;
    platform::Locations locations_;
    UnreadableKeeper keeper_;
};

}  // namespace quillory::data
