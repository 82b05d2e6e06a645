#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "data/file_bytes.h"
#include "data/result.h"

namespace quillory::data {

// What is at a path. A path that cannot be examined (a name too long, a
// folder that may not be searched) counts as nothing there.
enum class PathKind { nothing, file, folder, other };

// Takes the next bytes of a file being written; false once they could not be
// written, after which whoever hands them over should stop.
using ByteSink = std::function<bool(std::string_view bytes)>;

// Hands a file's content to the sink it is given, in order and piece by piece,
// so that content too large to hold whole can be written as it is made. Its
// own failure (not the sink's, which the disk knows) is the write's failure.
using ContentProducer = std::function<Result<void>(const ByteSink& sink)>;

// The file system as the program uses it: whole files in, whole files out.
// Production uses PosixDisk; tests use an in-memory fake that can fail at any
// chosen step. Failures name the path and the system's reason.
class Disk {
public:
    virtual ~Disk() = default;

    // The whole file as bytes.
    virtual Result<std::string> read_file(const std::filesystem::path& path) = 0;

    // The whole file's bytes, read-only, failing as read_file fails. This
    // form copies them with read_file; a disk that can lend them without a
    // copy (a mapping of the file) does so.
    virtual Result<FileBytes> read_bytes(const std::filesystem::path& path);

    // Replaces the file at `path` with `bytes` so that at every moment the path
    // holds either the old file, byte for byte, or the complete new one. The
    // folder must exist; a symbolic link is written through to its target.
    virtual Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes) = 0;
    // The same for content made as it is written, so never held whole. The
    // content is asked for once, or again from its start should a first
    // attempt have to be abandoned, so it must hand over the same bytes each time.
    virtual Result<void> write_file_atomically(const std::filesystem::path& path, const ContentProducer& content) = 0;

    virtual PathKind kind_of(const std::filesystem::path& path) = 0;

    // Creates the folder and any missing parents; nothing to do when it exists.
    virtual Result<void> make_folders(const std::filesystem::path& path) = 0;

    bool exists(const std::filesystem::path& path) { return kind_of(path) != PathKind::nothing; }
};

// How every failure on a file is told: the system's text, then the path,
// e.g. "Permission denied: '/home/ann/Documents/QuilloryApp/data.json'".
std::string describe_failure(const std::error_code& error, const std::filesystem::path& path);
Failure failure_at(int system_error, const std::filesystem::path& path);

}  // namespace quillory::data
