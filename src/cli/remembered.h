#pragma once

#include <cstddef>
#include <string>

#include "base/result.h"
#include "platform/disk.h"
#include "selection/remembered_applications.h"

namespace quillory::cli {

// The choices remembered beside a data file (its folder's applications.json),
// or in the file given with --applications.
base::Result<selection::RememberedApplications> load_remembered(platform::Disk& disk, const std::string& data_file,
                                                               const std::string* applications_file);

// What applying remembered choices tells about the sections and items they
// name that the résumé no longer has, in the desktop application's words;
// empty when there are none.
std::string missing_choices_note(std::size_t missing);

}  // namespace quillory::cli
