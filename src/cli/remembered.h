#pragma once

#include <string>

#include "base/result.h"
#include "platform/disk.h"
#include "selection/remembered_applications.h"

namespace quillory::cli {

// The choices remembered beside a data file (its folder's applications.json),
// or in the file given with --applications.
base::Result<selection::RememberedApplications> load_remembered(platform::Disk& disk, const std::string& data_file,
                                                               const std::string* applications_file);

}  // namespace quillory::cli
