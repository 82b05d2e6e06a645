/*
 * Loads and saves the master résumé through a Disk and the run's Locations. Both directions use
 * data_file_path: the program folder in local mode, the app folder otherwise. A load falls back to
 * the shipped default file when data.json is absent and tells keeper_ whether the data file may be
 * overwritten. A write first lets keeper_ keep a copy of an unreadable data.json, then replaces
 * the file atomically and reports success to keeper_.
 */
#include "data/storage.h"

#include <new>

#include "data/section.h"
#include "json/reader.h"
#include "json/utf8.h"
#include "json/writer.h"
#include "platform/line_ends.h"

namespace quillory::data {

namespace fs = std::filesystem;

Storage::Storage(platform::Disk& disk, platform::Locations locations) : disk_(disk), locations_(std::move(locations)) {}

base::Result<fs::path> Storage::data_file_path() const {
    // Local mode needs no app folder, so nothing is created.
    if (locations_.mode == platform::RunMode::local) return locations_.program_directory / platform::data_file_name;
    // get_app_directory may create the app folder, and its failure is passed on.
    const auto app_directory = platform::get_app_directory(disk_, locations_);
    if (!app_directory) return app_directory;
    return *app_directory / platform::data_file_name;
}

base::Result<std::optional<fs::path>> Storage::mirror_at_startup() {
    if (locations_.mode == platform::RunMode::local) return std::optional<fs::path>{};
    const auto persistent = data_file_path();
    if (!persistent) return persistent.failure();
    if (platform::resources_may_hold_user_data(locations_) && disk_.kind_of(*persistent) == platform::PathKind::file) {
        // The copy is a convenience; nothing stops start-up when it fails.
        if (auto text = disk_.read_file(*persistent); text && !json::utf8::validate(*text)) {
            const std::string copy = platform::to_platform_line_ends(json::utf8::normalize_line_ends(std::move(*text)));
            (void)disk_.write_file_atomically(*locations_.resource_directory / platform::data_file_name, copy);
        }
    }
    return std::optional<fs::path>(*persistent);
}

base::Result<MasterResume> Storage::load_master_resume() {
    auto loaded = load_data();
    if (!loaded) return loaded.failure();
    // records is itself a Result, so a read or parse failure becomes this call's failure.
    return std::move(loaded->records);
}

base::Result<LoadedData> Storage::load_data() {
    const auto data_file = data_file_path();
    if (!data_file) return data_file.failure();

    std::optional<fs::path> source;
    // data.json wins. Only when it is absent is the default file tried: in the program folder in
    // local mode, in the resource folder otherwise, and nowhere when there is no resource folder.
    if (disk_.exists(*data_file)) {
        source = *data_file;
    } else {
        const std::optional<fs::path> folder = locations_.mode == platform::RunMode::local
                                                   ? std::optional(locations_.program_directory)
                                                   : locations_.resource_directory;
        if (folder && disk_.exists(*folder / platform::default_data_file_name))
            source = *folder / platform::default_data_file_name;
    }
    LoadedData loaded;
    loaded.source = source;
    // With neither file present the document is empty, and keeper_ is told there is nothing to
    // keep.
    if (!source) {
        keeper_.loaded(*data_file, true);
        return loaded;
    }

    auto bytes = disk_.read_file(*source);
    if (bytes) {
        // A parse failure is stored in records while the bytes are still returned to the caller.
        loaded.records = parse_master_resume(*bytes);
        loaded.bytes = std::move(bytes).value();
    } else {
        loaded.records = bytes.failure();
    }
    // Only data.json is the user's to keep; a broken shipped file is never written over.
    keeper_.loaded(*data_file, loaded.records.ok() || *source != *data_file);
    return loaded;
}

base::Result<void> Storage::write_master_resume(const MasterResume& resume) {
    std::string text;
    // Only memory exhaustion is caught, and it is turned into a reason instead of escaping.
    try {
        text = platform::to_platform_line_ends(json::write_json(resume));
    } catch (const std::bad_alloc&) {
        return base::fail("not enough memory to write the document");
    }
    return write_data_bytes(text);
}

base::Result<void> Storage::write_data_bytes(
    std::string_view bytes, const std::function<base::Result<void>(const fs::path& target)>& before_replace) {
    const auto target = data_file_path();
    if (!target) return target.failure();
    // The folder must exist before keeper_ copies into it and before the temporary file is created
    // beside the target.
    if (auto made = disk_.make_folders(target->parent_path()); !made) return made;

    // A failed copy stops the write, so an unreadable data.json is never replaced without its
    // copy.
    if (auto kept = keeper_.before_write(disk_, *target); !kept) return kept;
    if (before_replace) {
        if (auto ready = before_replace(*target); !ready) return ready;
    }
    if (auto written = disk_.write_file_atomically(*target, bytes); !written) return written;
    // keeper_ hears only of a successful write, so a failed write leaves its state as it was.
    keeper_.written();
    return {};
}

base::Result<std::string> Storage::read_default_text() {
    const auto source = platform::get_file_path(disk_, locations_, platform::default_data_file_name);
    if (!source) return source.failure();
    auto text = disk_.read_file(*source);
    if (!text) return text.failure();
    // validate returns a description of the first invalid spot, or nothing when the text is valid.
    if (const auto bad = json::utf8::validate(*text))
        return base::fail("The file is not valid UTF-8 text: " + bad->reason);
    return platform::to_platform_line_ends(json::utf8::normalize_line_ends(std::move(*text)));
}

base::Result<std::optional<fs::path>> Storage::resolved_copy_path() {
    const auto resolved = platform::get_file_path(disk_, locations_, platform::data_file_name);
    if (!resolved) return resolved.failure();
    const auto data_file = data_file_path();
    if (!data_file) return data_file.failure();
    // When resolution lands on data.json itself there is no separate copy to report.
    if (*resolved == *data_file) return std::optional<fs::path>();
    return std::optional<fs::path>(*resolved);
}

}  // namespace quillory::data
