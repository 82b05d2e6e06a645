/*
 * Works out where the program and its files live. detect_locations picks packaged mode only when
 * the installed resource folder holds the default data file. get_file_path then resolves a file
 * name: in local mode to the program folder, otherwise to the app folder under the home directory
 * or to the resource folder.
 */
#include "data/locations.h"

#include <system_error>

#include "data/text_file.h"

namespace quillory::data {

namespace fs = std::filesystem;

// The error_code overload never throws, so a path that cannot be checked, for example for lack of
// permission, counts as absent.
bool something_exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

Locations detect_locations(const fs::path& program_directory, const fs::path& home_directory) {
    Locations locations;
    locations.home_directory = home_directory;
    locations.program_directory = program_directory;
    // lexically_normal folds "." and ".." parts, so the stored resource folder is a plain path.
    const fs::path resources = (program_directory / installed_resource_folder).lexically_normal();
    std::error_code ec;
    if (fs::is_regular_file(resources / default_data_file_name, ec)) {
        locations.mode = RunMode::packaged;
        locations.resource_directory = resources;
    }
    return locations;
}

fs::path app_directory_path(const Locations& locations) {
    return locations.home_directory / "Documents" / "QuilloryApp";
}

Result<fs::path> get_app_directory(const Locations& locations) {
    const fs::path path = app_directory_path(locations);
    // An existing app folder is returned at once and is never recreated.
    if (something_exists(path)) return path;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return Result<fs::path>::failure(describe_failure(ec, path));
    return path;
}

Result<fs::path> get_file_path(const Locations& locations, std::string_view name) {
    if (locations.mode == RunMode::local) return locations.program_directory / name;
    const auto app_directory = get_app_directory(locations);
    if (!app_directory) return app_directory;
    const fs::path in_app_folder = *app_directory / name;
    // The app folder's copy wins, then the resource folder's. When neither exists, the app folder
    // path is returned so that a later write creates the file there.
    if (something_exists(in_app_folder)) return in_app_folder;
    if (locations.resource_directory) {
        const fs::path in_resources = *locations.resource_directory / name;
        if (something_exists(in_resources)) return in_resources;
    }
    return in_app_folder;
}

}  // namespace quillory::data
