/*
 * POSIX file I/O for the data files. It reads whole files, describes failures as the system
 * message followed by the quoted path, converts line ends and replaces files atomically.
 * write_file_atomically writes to a hidden temporary file beside the target, copies the old
 * permission bits, flushes, renames over the target and flushes the folder. TemporaryFile removes
 * the temporary file on every early return. A WriteFaults object, when given, can make a named
 * stage fail with its own message.
 */
#include "data/text_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory::data {

namespace fs = std::filesystem;

namespace {

// generic_category turns an errno value into the system's message for it.
std::string system_error(int code, const fs::path& path) {
    return describe_failure(std::error_code(code, std::generic_category()), path);
}

// Closes a descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    TemporaryFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // An unreleased temporary file is unlinked here, so every early return in
    // write_file_atomically discards it.
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!released_) ::unlink(path_.c_str());
    }
    int fd() const { return fd_; }
    const fs::path& path() const { return path_; }
    // fd_ is cleared before closing, so the destructor never closes the descriptor a second time,
    // even when close fails.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void release() { released_ = true; }

private:
    int fd_;
    fs::path path_;
    bool released_ = false;
};

// What a plain create would give a new file: 0666 less the process's umask.
mode_t new_file_mode() {
    // umask can be read only by setting it, so the old mask is restored at once; a mask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::optional<std::string> injected(WriteFaults* faults, WriteStage stage) {
    return faults ? faults->fail_at(stage) : std::nullopt;
}

// write may accept only part of the bytes, so it is repeated on the rest; EINTR retries, and any
// other error returns false with errno still set.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string describe_failure(const std::error_code& error, const fs::path& path) {
    std::string text = error.message();
    text += ": '";
    text += path.string();
    text += '\'';
    return text;
}

std::optional<std::string> read_file(const fs::path& path, std::string& error) {
    // O_CLOEXEC keeps the descriptor from leaking into child processes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = system_error(errno, path);
        return std::nullopt;
    }
    std::string bytes;
    struct stat info {};
    // Opening a directory read-only can succeed, so it is refused explicitly with EISDIR.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = system_error(EISDIR, path);
        return std::nullopt;
    }
    try {
        // st_size only sizes the reservation; reading continues to end of file, so files whose
        // size is reported wrongly are still read in full.
        if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                error = system_error(errno, path);
                ::close(fd);
                return std::nullopt;
            }
            if (got == 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        ::close(fd);
        error = "The file is too large to read into memory: '" + path.string() + "'";
        return std::nullopt;
    }
    ::close(fd);
    return bytes;
}

std::string to_platform_line_ends(std::string text) {
#ifdef _WIN32
    std::string out;
    // The reservation guesses one line end per 32 bytes; out grows further if needed.
    out.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
#else
    return text;
#endif
}

bool write_file_atomically(const fs::path& requested, std::string_view bytes, std::string& error, WriteFaults* faults) {
    // Writing through a link keeps the user's link (to a synced folder, say) in place.
    std::error_code ec;
    fs::path path = requested;
    if (fs::is_symlink(requested, ec)) {
        const fs::path target = fs::weakly_canonical(requested, ec);
        if (!ec) path = target;
    }

    struct stat old_info {};
    // stat follows links, so a link that could not be resolved is still judged by its target.
    const bool existed = ::stat(path.c_str(), &old_info) == 0;
    if (existed && S_ISDIR(old_info.st_mode)) {
        error = system_error(EISDIR, path);
        return false;
    }
    // The rename would succeed in a writable folder even over a read-only file, so a target
    // without write permission is refused first.
    if (existed && ::access(path.c_str(), W_OK) != 0) {
        error = system_error(errno, path);
        return false;
    }

    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // Built by appending: GCC 12 at -O3 misreads "literal" + std::string as an overlapping copy.
    std::string hidden_name = ".";
    hidden_name += path.filename().string();
    // mkstemp replaces the XXXXXX with unique characters in place, which is why pattern is passed
    // as mutable data.
    hidden_name += ".saving-XXXXXX";
    std::string pattern = (folder / hidden_name).string();
    if (auto failure = injected(faults, WriteStage::create_temporary)) {
        error = *failure;
        return false;
    }
    // The temporary file lives in the target's folder, so the rename stays on one file system and
    // is atomic.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = system_error(errno, path);
        return false;
    }
    TemporaryFile temporary(fd, pattern);
    ::fchmod(fd, existed ? (old_info.st_mode & 07777) : new_file_mode());

    if (auto failure = injected(faults, WriteStage::write)) {
        // A short write first, so that the test sees a half-written temporary file discarded.
        write_all(fd, bytes.substr(0, bytes.size() / 2));
        error = *failure;
        return false;
    }
    if (!write_all(fd, bytes)) {
        error = system_error(errno, path);
        return false;
    }
    if (auto failure = injected(faults, WriteStage::flush)) {
        error = *failure;
        return false;
    }
    // Flushing before the rename ensures the new contents are on disk before the name points to
    // them.
    if (::fsync(fd) != 0 || !temporary.close()) {
        error = system_error(errno, path);
        return false;
    }
    if (auto failure = injected(faults, WriteStage::replace)) {
        error = *failure;
        return false;
    }
    // rename replaces the target in one step, so readers see either the old file or the new one.
    if (::rename(temporary.path().c_str(), path.c_str()) != 0) {
        error = system_error(errno, path);
        return false;
    }
    // After the rename the temporary name no longer exists, so it must not be unlinked.
    temporary.release();
    // The new name must survive a power cut too: flush the folder entry.
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to open or flush the folder is ignored, because the new file is already in place.
    if (folder_fd >= 0) {
        ::fsync(folder_fd);
        ::close(folder_fd);
    }
    return true;
}

}  // namespace quillory::data
