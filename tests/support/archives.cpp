/*
 * Shared helpers for exchange tests: fixture paths under the compiled-in
 * QUILLORY_EXCHANGE_FIXTURES folder, zips built with the program's own writer, and fixture folders
 * read back as (name, bytes) pairs.
 */
#include "support/archives.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "docx/zip_writer.h"
#include "support/temp_dir.h"

namespace quillory::testing {

std::filesystem::path exchange_fixture(std::string_view name) {
    return std::filesystem::path(QUILLORY_EXCHANGE_FIXTURES) / name;
}

std::string zip_of(const ArchiveFiles& files) {
    std::vector<docx::ooxml::ZipEntry> entries;
    for (const auto& [name, bytes] : files) entries.push_back({name, bytes});
    auto zip = docx::ooxml::write_zip(entries);
    // A writer error fails the test but lets it go on with an empty archive.
    if (!zip) {
        ADD_FAILURE() << zip.error();
        return {};
    }
    return std::move(zip).value();
}

ArchiveFiles folder_files(const std::filesystem::path& folder) {
    ArchiveFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.emplace_back(entry.path().filename().string(), read_text(entry.path()));
    // Directory iteration order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace quillory::testing
