#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/result.h"
#include "platform/file_bytes.h"

namespace quillory::platform {

// What is at a path. A path that cannot be examined (a name too long, a
// folder that may not be searched) counts as nothing there.
enum class PathKind { nothing, file, folder, other };

// A regular file's size and the moment it was last changed: enough to tell
// cheaply that it may have been changed since.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified_ns = 0;  // since the epoch
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Takes the next bytes of a file being written; false once they could not be
// written, after which whoever hands them over should stop.
using ByteSink = std::function<bool(std::string_view bytes)>;

// Hands a file's content to the sink it is given, in order and piece by piece,
// so that content too large to hold whole can be written as it is made. Its
// own failure (not the sink's, which the disk knows) is the write's failure.
using ContentProducer = std::function<base::Result<void>(const ByteSink& sink)>;

// The file system as the program uses it: whole files in, whole files out.
// Production uses PosixDisk; tests use an in-memory fake that can fail at any
// chosen step. Failures name the path and the system's reason.
class Disk {
public:
    virtual ~Disk() = default;

    // The whole file as bytes.
    virtual base::Result<std::string> read_file(const std::filesystem::path& path) = 0;

    // The whole file's bytes, read-only, failing as read_file fails. This
    // form copies them with read_file; a disk that can lend them without a
    // copy (a mapping of the file) does so.
    virtual base::Result<FileBytes> read_bytes(const std::filesystem::path& path);

    // Replaces the file at `path` with `bytes` so that at every moment the path
    // holds either the old file, byte for byte, or the complete new one. The
    // folder must exist; a symbolic link is written through to its target.
    virtual base::Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes) = 0;
    // The same for content made as it is written, so never held whole. The
    // content is asked for once, or again from its start should a first
    // attempt have to be abandoned, so it must hand over the same bytes each time.
    virtual base::Result<void> write_file_atomically(const std::filesystem::path& path,
                                                     const ContentProducer& content) = 0;

    virtual PathKind kind_of(const std::filesystem::path& path) = 0;

    // Creates the folder and any missing parents; nothing to do when it exists.
    virtual base::Result<void> make_folders(const std::filesystem::path& path) = 0;

    bool exists(const std::filesystem::path& path) { return kind_of(path) != PathKind::nothing; }

    // The stamp of the regular file at `path` (through a symbolic link); nullopt
    // when no regular file is there.
    virtual std::optional<FileStamp> stamp(const std::filesystem::path& path) = 0;

    // Makes `to`, which must not exist yet, hold what the file at `from` holds
    // now. Meant for files that are only ever replaced by renaming, never
    // written in place: for them a second name of the same file is as good as a
    // copy, and costs nothing. This form writes a copy; a disk that can give a
    // second name does so.
    virtual base::Result<void> keep_copy(const std::filesystem::path& from, const std::filesystem::path& to);

    // The names of the entries in a folder, "." and ".." left out, in no particular order.
    virtual base::Result<std::vector<std::string>> list_folder(const std::filesystem::path& path) = 0;

    // Removes one file (not a folder).
    virtual base::Result<void> remove_file(const std::filesystem::path& path) = 0;
};

// How every failure on a file is told: the system's text, then the path,
// e.g. "Permission denied: '/home/ann/Documents/QuilloryApp/data.json'".
std::string describe_failure(const std::error_code& error, const std::filesystem::path& path);
base::Failure failure_at(int system_error, const std::filesystem::path& path);

}  // namespace quillory::platform
