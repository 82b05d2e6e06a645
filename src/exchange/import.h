#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/result.h"
#include "exchange/import_report.h"
#include "platform/disk.h"

namespace quillory::exchange {

struct ImportLimits {
    // A file larger than this is refused before it is read.
    std::uint64_t max_file_bytes = 50'000'000;
    // The most an archive's files may unpack to, together.
    std::uint64_t max_unpacked_bytes = 200'000'000;
};

// Which format a file is, told by its content, not its name: a zip archive
// by its signature, a JSON Resume file by a JSON object at the top level.
// nullopt for anything else.
std::optional<SourceFormat> detect_format(std::string_view bytes);

// The master résumé a JSON Resume file or a LinkedIn data archive holds, the
// format told by the content. The failure says why in words for the person
// who chose the file, to follow its name ("it is neither a JSON Resume file nor ...").
base::Result<Imported> import_resume(std::string_view bytes, const ImportLimits& limits = {});

// The same for a file on `disk`; a file over the size limit is refused with its size.
base::Result<Imported> import_file(platform::Disk& disk, const std::filesystem::path& path,
                                   const ImportLimits& limits = {});

}  // namespace quillory::exchange
