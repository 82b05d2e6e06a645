#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Archives and fixtures that the import and export tests of every layer share.
namespace quillory::testing {

// The folder of import and export fixtures, compiled in.
std::filesystem::path exchange_fixture(std::string_view name);

// A zip archive holding the files (name, bytes), in order.
using ArchiveFiles = std::vector<std::pair<std::string, std::string>>;
std::string zip_of(const ArchiveFiles& files);

// The files of a fixture folder, sorted by name.
ArchiveFiles folder_files(const std::filesystem::path& folder);

}  // namespace quillory::testing
