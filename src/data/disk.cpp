/*
 * Supplies the default whole-file read through read_file, and the shared wording of file failures:
 * the system's message, then the path in quotes.
 */
#include "data/disk.h"

namespace quillory::data {

namespace fs = std::filesystem;

Result<FileBytes> Disk::read_bytes(const fs::path& path) {
    auto bytes = read_file(path);
    if (!bytes) return bytes.failure();
    return FileBytes(std::move(bytes).value());
}

std::string describe_failure(const std::error_code& error, const fs::path& path) {
    std::string text = error.message();
    text += ": '";
    text += path.string();
    text += '\'';
    return text;
}

// Wraps an errno-style number in the generic category, so its message follows describe_failure's
// form.
Failure failure_at(int system_error, const fs::path& path) {
    return fail(describe_failure(std::error_code(system_error, std::generic_category()), path));
}

}  // namespace quillory::data
