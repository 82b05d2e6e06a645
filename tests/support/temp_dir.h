/*
 * TempDir gives a test its own folder under the system temporary folder, named from a random
 * 64-bit number. The folder is deleted with everything in it when the object is destroyed.
 * write_text, read_text and folder_listing are small file helpers to use in such folders.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device seed;
        // Seeded from random_device, so separate runs draw different folder names.
        std::mt19937_64 random(seed());
        path_ = std::filesystem::temp_directory_path() / ("quillory-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    // Copying is disallowed because each copy's destructor would remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // Errors during removal are ignored, so the destructor never throws.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void write_text(const std::filesystem::path& path, std::string_view text) {
    // Missing parent folders are created first, so a file deep inside a fresh TempDir can be
    // written in one call.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode writes the text unchanged, and trunc replaces any earlier contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string read_text(const std::filesystem::path& path) {
    // A missing or unreadable file gives an empty string rather than an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The names in a folder, sorted, for checking that nothing was left behind.
inline std::string folder_listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Sorted so the listing does not depend on the order directory_iterator returns. Each name
    // ends in a newline, so an empty folder gives an empty string.
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const auto& name : names) listing += name + "\n";
    return listing;
}

}  // namespace quillory::testing
