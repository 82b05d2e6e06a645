/*
 * Decides whether the program runs packaged or local by checking for the shipped default data file
 * in the resource folder, then derives every data and output path from that fixed Locations value.
 * In packaged mode the app folder under the home's Documents is created on demand before any path
 * inside it is returned.
 */
#include "platform/locations.h"

namespace quillory::platform {

namespace fs = std::filesystem;

Locations detect_locations(Disk& disk, const fs::path& program_directory, const fs::path& home_directory) {
    Locations locations;
    locations.home_directory = home_directory;
    locations.program_directory = program_directory;
    // Normalized so that is_system_folder later compares real components, not ".." segments.
    const fs::path resources = (program_directory / installed_resource_folder).lexically_normal();
    // Only a regular file counts; a folder or nothing by that name leaves local mode.
    if (disk.kind_of(resources / default_data_file_name) == PathKind::file) {
        locations.mode = RunMode::packaged;
        locations.resource_directory = resources;
    }
    return locations;
}

fs::path app_directory_path(const Locations& locations) {
    return locations.home_directory / "Documents" / "QuilloryApp";
}

base::Result<fs::path> get_app_directory(Disk& disk, const Locations& locations) {
    fs::path path = app_directory_path(locations);
    // Anything already there is accepted, even a non-folder; only absence leads to creation.
    if (disk.exists(path)) return path;
    if (auto made = disk.make_folders(path); !made) return made.failure();
    return path;
}

base::Result<fs::path> output_path(Disk& disk, const Locations& locations, std::string_view file_name) {
    fs::path folder = locations.program_directory;
    if (locations.mode == RunMode::packaged) {
        auto app_directory = get_app_directory(disk, locations);
        if (!app_directory) return app_directory;
        folder = std::move(app_directory).value();
    }
    return folder / file_name;
}

bool is_system_folder(const fs::path& folder) {
    const fs::path normal = folder.lexically_normal();
    for (const char* root : {"/usr", "/opt"}) {
        // Empty for a relative folder; starts with ".." for one outside the root.
        const fs::path inside = normal.lexically_relative(root);
        // E.g. "/usr/share/q" gives "share/q", true; "/usrx" gives "../usrx", false; "/usr" itself
        // gives ".", true.
        if (!inside.empty() && *inside.begin() != "..") return true;
    }
    return false;
}

bool resources_may_hold_user_data(const Locations& locations) {
    return locations.resource_directory && !is_system_folder(*locations.resource_directory);
}

base::Result<fs::path> get_file_path(Disk& disk, const Locations& locations, std::string_view name) {
    if (locations.mode == RunMode::local) return locations.program_directory / name;
    const auto app_directory = get_app_directory(disk, locations);
    if (!app_directory) return app_directory;
    fs::path in_app_folder = *app_directory / name;
    if (disk.exists(in_app_folder)) return in_app_folder;
    // data.json in a system resource folder is never looked up, so it falls through to the app
    // folder.
    if (locations.resource_directory && (name != data_file_name || resources_may_hold_user_data(locations))) {
        fs::path in_resources = *locations.resource_directory / name;
        if (disk.exists(in_resources)) return in_resources;
    }
    // Found nowhere: the app folder's path, so a later write lands there.
    return in_app_folder;
}

}  // namespace quillory::platform
