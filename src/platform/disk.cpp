/*
 * Disk's copy helper and its error messages. keep_copy refuses a target that already exists, reads
 * the source through read_bytes and writes it with write_file_atomically. failure_at and
 * describe_failure turn an errno value and a path into "message: 'path'".
 */
#include "platform/disk.h"

#include <cerrno>

namespace quillory::platform {

namespace fs = std::filesystem;

base::Result<FileBytes> Disk::read_bytes(const fs::path& path) {
    auto bytes = read_file(path);
    if (!bytes) return bytes.failure();
    return FileBytes(std::move(bytes).value());
}

base::Result<void> Disk::keep_copy(const fs::path& from, const fs::path& to) {
    // An existing target is never overwritten: the call fails with EEXIST before the source is
    // even read.
    if (exists(to)) return failure_at(EEXIST, to);
    const auto bytes = read_bytes(from);
    if (!bytes) return bytes.failure();
    return write_file_atomically(to, bytes->view());
}

std::string describe_failure(const std::error_code& error, const fs::path& path) {
    std::string text = error.message();
    text += ": '";
    text += path.string();
    text += '\'';
    return text;
}

base::Failure failure_at(int system_error, const fs::path& path) {
    // generic_category reads the number as an errno value, so the message is that errno's text.
    return base::fail(describe_failure(std::error_code(system_error, std::generic_category()), path));
}

}  // namespace quillory::platform
