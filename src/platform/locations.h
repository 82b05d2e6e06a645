#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/result.h"
#include "platform/disk.h"
#include "platform/installation.h"

namespace quillory::platform {

// packaged: an installed program with a resource folder of shipped files; the
// user's data lives in the app folder. local: both data files sit in the
// program's own folder.
enum class RunMode { packaged, local };

inline constexpr std::string_view data_file_name = "data.json";
inline constexpr std::string_view default_data_file_name = "default_data.json";

// Where the files of one run lie. Fixed for the whole run.
struct Locations {
    RunMode mode = RunMode::local;
    std::filesystem::path home_directory;
    std::filesystem::path program_directory;
    // Known in packaged mode only.
    std::optional<std::filesystem::path> resource_directory;
};

// Packaged when the installed layout is there (the shipped default data in
// installed_resource_folder, relative to the program's folder); local otherwise.
Locations detect_locations(Disk& disk, const std::filesystem::path& program_directory,
                           const std::filesystem::path& home_directory);

// home/Documents/QuilloryApp, without creating anything.
std::filesystem::path app_directory_path(const Locations& locations);

// The app folder, created with any missing parents when nothing exists at its
// path; returned also when something other than a folder is there. Fails only
// when creating it fails.
base::Result<std::filesystem::path> get_app_directory(Disk& disk, const Locations& locations);

// Where a document the user names is written (a .docx, a PDF, a JSON Resume
// export): the app folder in packaged mode, created when missing, the program
// folder in local mode; then `file_name`. Fails only when the app folder cannot
// be created.
base::Result<std::filesystem::path> output_path(Disk& disk, const Locations& locations, std::string_view file_name);

// Whether `folder` lies under /usr or /opt: shared by every account on the
// system and owned by its packages.
bool is_system_folder(const std::filesystem::path& folder);

// Whether the resource folder may hold a copy of the user's data.json. A
// system one may not: a copy there would outlive the package, and every
// account could read the résumé of whoever ran the program as root.
bool resources_may_hold_user_data(const Locations& locations);

// Resolves a data file name. Local mode: the program folder's file. Packaged
// mode: the app folder's file if something exists there, else the resource
// folder's if something exists there (never data.json in a system resource
// folder), else the app folder's. Fails only when the app folder cannot be
// created.
base::Result<std::filesystem::path> get_file_path(Disk& disk, const Locations& locations, std::string_view name);

}  // namespace quillory::platform
