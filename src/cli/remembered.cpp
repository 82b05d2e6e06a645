/*
 * Picks the applications file, either the one given or data::applications_file_name in the data
 * file's folder, and loads it, returning a failure with the path in front.
 */
#include "cli/remembered.h"

#include "data/applications_file.h"

namespace quillory::cli {

base::Result<selection::RememberedApplications> load_remembered(platform::Disk& disk, const std::string& data_file,
                                                               const std::string* applications_file) {
    // A data file name with no folder has an empty parent, so the applications file is then looked
    // for in the working folder.
    const std::filesystem::path path = applications_file
                                           ? std::filesystem::path(*applications_file)
                                           : std::filesystem::path(data_file).parent_path() /
                                                 data::applications_file_name;
    selection::RememberedApplications applications(disk, path);
    if (auto loaded = applications.load(); !loaded) return base::fail(path.string() + ": " + loaded.error());
    return applications;
}

}  // namespace quillory::cli
