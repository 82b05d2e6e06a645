#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace quillory::docx::ooxml {

struct ZipEntry {
    std::string name;        // forward slashes, no leading slash
    std::string_view bytes;  // must stay alive until write_zip returns
};

// A ZIP archive in memory holding the entries in the given order, deflated,
// with no folder entries and no data descriptors (what Word and file-type
// sniffers accept). Fails only when the ZIP library does, e.g. out of memory.
base::Result<std::string> write_zip(const std::vector<ZipEntry>& entries);

}  // namespace quillory::docx::ooxml
