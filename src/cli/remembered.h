#pragma once

#include <string>

#include "data/disk.h"
#include "data/result.h"
#include "selection/remembered_applications.h"

namespace quillory::cli {

// The choices remembered beside a data file (its folder's applications.json),
// or in the file given with --applications.
data::Result<selection::RememberedApplications> load_remembered(data::Disk& disk, const std::string& data_file,
                                                               const std::string* applications_file);

}  // namespace quillory::cli
