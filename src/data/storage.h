#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "data/locations.h"
#include "data/text_file.h"
#include "data/value.h"

namespace quillory::data {

// Loading and saving the master résumé for one run. The caller turns the
// reasons it reports into the boxes the user sees.
class Storage {
public:
    explicit Storage(Locations locations, WriteFaults* faults = nullptr);

    const Locations& locations() const { return locations_; }

    // Packaged mode: copies the app folder's data.json (when it is a regular
    // file) to the resource folder, ignoring any failure of the copy. Returns
    // the app folder's data.json path; fails only when the app folder cannot
    // be created. Local mode does nothing and returns nullopt.
    Result<std::optional<std::filesystem::path>> mirror_at_startup();

    struct Loaded {
        MasterResume resume;              // empty on failure or when no file exists
        std::optional<std::string> error; // the reason, when a file was there but unusable
        std::optional<std::filesystem::path> source;  // the file that was read, if any
    };
    // Reads data.json, or the shipped default_data.json while there is no
    // data.json. Never changes a file.
    Loaded load_master_resume();

    struct Written {
        bool ok = false;
        std::string error;  // why the write failed; the old file is then unchanged
        // Where the unreadable data.json was kept before it was replaced.
        std::optional<std::filesystem::path> kept_copy;
    };
    // Replaces data.json atomically with `resume` in the program's writing
    // form. If the last load could not read that very file, a timestamped copy
    // of it is kept beside it first; without that copy nothing is written.
    Written write_master_resume(const MasterResume& resume);

    // The data.json that load and write use: the app folder's in packaged mode,
    // the program folder's in local mode.
    Result<std::filesystem::path> data_file_path() const;

private:
    Locations locations_;
    WriteFaults* faults_;
    // Set while the data.json that the last load tried could not be read.
    std::optional<std::filesystem::path> unreadable_data_file_;
};

// The file name under which an unreadable data.json is kept, e.g.
// "data.unreadable-2026-12-14-061518.json", unique within `folder`.
std::filesystem::path unreadable_copy_path(const std::filesystem::path& folder);

}  // namespace quillory::data
