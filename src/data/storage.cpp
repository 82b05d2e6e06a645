#include "data/storage.h"

#include <ctime>
#include <new>

#include "data/json_reader.h"
#include "data/json_writer.h"
#include "data/line_ends.h"
#include "data/section.h"
#include "data/utf8.h"

namespace quillory::data {

namespace fs = std::filesystem;

Storage::Storage(Disk& disk, Locations locations) : disk_(disk), locations_(std::move(locations)) {}

Result<fs::path> Storage::data_file_path() const {
    if (locations_.mode == RunMode::local) return locations_.program_directory / data_file_name;
    const auto app_directory = get_app_directory(disk_, locations_);
    if (!app_directory) return app_directory;
    return *app_directory / data_file_name;
}

Result<std::optional<fs::path>> Storage::mirror_at_startup() {
    if (locations_.mode == RunMode::local) return std::optional<fs::path>{};
    const auto persistent = data_file_path();
    if (!persistent) return persistent.failure();
    if (locations_.resource_directory && disk_.kind_of(*persistent) == PathKind::file) {
        // The copy is a convenience; nothing stops start-up when it fails.
        if (auto text = disk_.read_file(*persistent); text && !utf8::validate(*text)) {
            const std::string copy = to_platform_line_ends(utf8::normalize_line_ends(std::move(*text)));
            (void)disk_.write_file_atomically(*locations_.resource_directory / data_file_name, copy);
        }
    }
    return std::optional<fs::path>(*persistent);
}

Result<MasterResume> Storage::load_master_resume() {
    unreadable_data_file_.reset();
    const auto data_file = data_file_path();
    if (!data_file) return data_file.failure();

    std::optional<fs::path> source;
    if (disk_.exists(*data_file)) {
        source = *data_file;
    } else {
        const std::optional<fs::path> folder = locations_.mode == RunMode::local
                                                   ? std::optional(locations_.program_directory)
                                                   : locations_.resource_directory;
        if (folder && disk_.exists(*folder / default_data_file_name)) source = *folder / default_data_file_name;
    }
    if (!source) return MasterResume{};

    const auto bytes = disk_.read_file(*source);
    Result<MasterResume> loaded = bytes ? parse_master_resume(*bytes) : bytes.failure();
    if (!loaded && *source == *data_file) unreadable_data_file_ = *source;
    return loaded;
}

fs::path unreadable_copy_path(Disk& disk, const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    fs::path candidate = folder / ("data.unreadable-" + std::string(stamp) + ".json");
    for (int n = 2; disk.exists(candidate); ++n)
        candidate = folder / ("data.unreadable-" + std::string(stamp) + "-" + std::to_string(n) + ".json");
    return candidate;
}

Result<void> Storage::keep_unreadable_copy(const fs::path& target) {
    const auto unreadable = disk_.read_file(target);
    if (kept_copy_ && unreadable) {
        const auto kept = disk_.read_file(*kept_copy_);
        if (kept && *kept == *unreadable) return {};
    }
    const fs::path copy = unreadable_copy_path(disk_, target.parent_path());
    Result<void> written = unreadable ? disk_.write_file_atomically(copy, *unreadable) : unreadable.failure();
    if (!written) {
        return fail("could not keep a copy of the unreadable " + target.filename().string() + " (" + written.error() +
                    "), so it was left as it is");
    }
    kept_copy_ = copy;
    new_kept_copy_ = copy;
    return {};
}

Result<void> Storage::write_master_resume(const MasterResume& resume) {
    new_kept_copy_.reset();
    const auto target = data_file_path();
    if (!target) return target.failure();
    if (auto made = disk_.make_folders(target->parent_path()); !made) return made;

    // The file the last load could not read may only need a repair; never
    // replace it without keeping it.
    if (unreadable_data_file_ && *unreadable_data_file_ == *target && disk_.kind_of(*target) == PathKind::file) {
        if (auto kept = keep_unreadable_copy(*target); !kept) return kept;
    }

    std::string text;
    try {
        text = to_platform_line_ends(write_json(resume));
    } catch (const std::bad_alloc&) {
        return fail("not enough memory to write the document");
    }
    if (auto written = disk_.write_file_atomically(*target, text); !written) return written;
    unreadable_data_file_.reset();
    kept_copy_.reset();
    return {};
}

Result<void> Storage::write_data_file_text(const fs::path& path, const std::string& text) {
    if (auto written = disk_.write_file_atomically(path, text); !written) return written;
    if (locations_.mode == RunMode::local) return {};
    const auto persistent = data_file_path();
    if (!persistent) return persistent.failure();
    // Written a second time even when it is the same file: the two names may differ.
    return disk_.write_file_atomically(*persistent, text);
}

Result<void> Storage::reset_to_default() {
    const auto source = get_file_path(disk_, locations_, default_data_file_name);
    if (!source) return source.failure();
    auto text = disk_.read_file(*source);
    if (!text) return text.failure();
    if (const auto bad = utf8::validate(*text)) return fail("The file is not valid UTF-8 text: " + bad->reason);
    const auto target = get_file_path(disk_, locations_, data_file_name);
    if (!target) return target.failure();
    return write_data_file_text(*target, to_platform_line_ends(utf8::normalize_line_ends(std::move(*text))));
}

Result<std::string> Storage::read_data_file_text() {
    const auto path = get_file_path(disk_, locations_, data_file_name);
    if (!path) return path.failure();
    auto text = disk_.read_file(*path);
    if (!text) return text;
    if (const auto bad = utf8::validate(*text)) return fail("The file is not valid UTF-8 text: " + bad->reason);
    return utf8::normalize_line_ends(std::move(*text));
}

Result<void> Storage::write_data_file(const Value& document) {
    const auto target = get_file_path(disk_, locations_, data_file_name);
    if (!target) return target.failure();
    std::string text;
    try {
        text = to_platform_line_ends(write_json(document));
    } catch (const std::bad_alloc&) {
        return fail("not enough memory to write the document");
    }
    return write_data_file_text(*target, text);
}

}  // namespace quillory::data
