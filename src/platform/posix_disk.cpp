#include "platform/posix_disk.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <random>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quillory::platform {

namespace fs = std::filesystem;

namespace {

// Where the file system keeps no locks, a temporary file older than this was
// left by a save that did not finish; a younger one may belong to a save
// still under way in another process.
constexpr auto stale_after = std::chrono::seconds(60);

// Owns a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release() { return std::exchange(fd_, -1); }
    // Closes now, reporting the failure a delayed write error gives.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A temporary file inside the folder whose descriptor is `folder`: removed
// there (not by a path, which may lead elsewhere by then) unless kept.
class TemporaryName {
public:
    TemporaryName(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    ~TemporaryName() {
        if (!kept_) ::unlinkat(folder_, name_.c_str(), 0);
    }
    const std::string& name() const { return name_; }
    void keep() { kept_ = true; }

private:
    int folder_;
    std::string name_;
    bool kept_ = false;
};

std::string random_suffix() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}()};
    std::string suffix(6, 'x');
    for (char& c : suffix) c = letters[random() % (sizeof letters - 1)];
    return suffix;
}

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

// What a plain create would give a new file: 0666 less the process's umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The most a file may hold under the process's file size limit. A write
// beyond it would be cut short, and the limit's signal would end the process.
std::uintmax_t file_size_limit() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::uintmax_t>::max();
    return limit.rlim_cur;
}

// A writer holds this lock on its temporary file from before the file has a
// name until it is renamed over the target. The lock belongs to the open file,
// not to the process: it goes when the last descriptor of it is closed, or
// with the writer when it dies.
enum class Hold { taken, held_elsewhere, unknown };

Hold try_lock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Some file systems keep no locks; NFS wants a file open for writing.
        return errno == EWOULDBLOCK ? Hold::held_elsewhere : Hold::unknown;
    }
    return Hold::taken;
}

// Whether `name` in the folder still names the open file: a cleaning save may
// have removed it, and a new file may have come under the same name since.
bool still_named(int folder, const std::string& name, int fd) {
    struct stat by_name {};
    struct stat open_file {};
    if (::fstatat(folder, name.c_str(), &by_name, AT_SYMLINK_NOFOLLOW) != 0) return errno != ENOENT;
    if (::fstat(fd, &open_file) != 0) return true;
    return by_name.st_dev == open_file.st_dev && by_name.st_ino == open_file.st_ino;
}

// Opens a temporary file found in the folder so that its lock can be tried:
// for writing where we may (NFS locks only such), else for reading.
int open_to_lock(int folder, const char* name) {
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::openat(folder, name, O_WRONLY | flags);
    return fd >= 0 ? fd : ::openat(folder, name, O_RDONLY | flags);
}

// Removes the temporary files of our naming that no writer holds: each was
// left by a save killed between naming its file and renaming it. A file that
// cannot be locked (a file system without locks, a file we may not open) goes
// only once it is old enough that no save can still be writing it.
void remove_abandoned_temporaries(int folder, const std::string& prefix) {
    const int listing_fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing_fd < 0) return;
    DIR* listing = ::fdopendir(listing_fd);
    if (!listing) {
        ::close(listing_fd);
        return;
    }
    const auto now = std::chrono::system_clock::now();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        const Descriptor file(open_to_lock(folder, name.c_str()));
        const Hold hold = file ? try_lock(file.get()) : Hold::unknown;
        const bool old = now - std::chrono::system_clock::from_time_t(info.st_mtime) > stale_after;
        if (hold == Hold::held_elsewhere || (hold == Hold::unknown && !old)) continue;
        if (!file || still_named(folder, name, file.get())) ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(listing);
}

// An unnamed file in the folder, or -1 when the system or the file system
// cannot make one (errno then tells whether that is all it is).
int open_unnamed(int folder, mode_t mode) {
#ifdef O_TMPFILE
    return ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
    (void)folder;
    (void)mode;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// A regular file with a size: pipes, terminals and files that report no size
// (as those under /proc do) cannot be mapped whole.
bool is_mappable(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_size > 0 &&
           static_cast<std::uintmax_t>(info.st_size) <= std::numeric_limits<std::size_t>::max();
}

bool unnamed_files_unsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Opens and locks a new file of the prefix's naming; sets `name`. A file that
// a cleaning save took in the instant between its making and its locking is
// left to that save, and another is made.
int open_named(int folder, const std::string& prefix, mode_t mode, std::string& name) {
    for (;;) {
        name = prefix + random_suffix();
        Descriptor file(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!file) {
            if (errno == EEXIST) continue;
            return -1;
        }
        if (try_lock(file.get()) != Hold::held_elsewhere && still_named(folder, name, file.get()))
            return file.release();
    }
}

// Gives a complete unnamed file a name of the prefix's naming; false with errno when it cannot.
bool link_unnamed(int fd, int folder, const std::string& prefix, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (;;) {
        name = prefix + random_suffix();
        if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno == EEXIST) continue;
#ifdef AT_EMPTY_PATH
        // Without /proc, the descriptor itself can be linked by a privileged process.
        if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
#endif
        return false;
    }
}

// Writes the content, keeps the old file's owner, group and permissions, and flushes.
base::Result<void> fill(int fd, const ContentProducer& content, const struct stat* old, const fs::path& path) {
    if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
        // Only a privileged process may give a file away; others keep it their
        // own, with the old group where they belong to it.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            [[maybe_unused]] const int group_kept = ::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        }
    }
    // After the change of owner, which clears set-user-ID bits.
    ::fchmod(fd, old ? (old->st_mode & 07777) : new_file_mode());

    // Content past the file size limit is refused like any other failed
    // write, before the system would cut it short.
    const std::uintmax_t limit = file_size_limit();
    std::uintmax_t size = 0;
    int write_error = 0;
    const ByteSink sink = [&](std::string_view bytes) {
        if (write_error != 0) return false;
        if (bytes.size() > limit - size) write_error = EFBIG;
        else if (!write_all(fd, bytes)) write_error = errno;
        size += bytes.size();
        return write_error == 0;
    };
    const base::Result<void> made = content(sink);
    // The disk's own reason comes first: content stopped by a refusal may give any.
    if (write_error != 0) return failure_at(write_error, path);
    if (!made) return made;
    if (::fsync(fd) != 0) return failure_at(errno, path);
    return {};
}

}  // namespace

std::string temporary_prefix(const fs::path& target) {
    // Built by appending: GCC 12 at -O3 misreads "literal" + std::string as an overlapping copy.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".saving-";
    return prefix;
}

base::Result<std::string> PosixDisk::read_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure_at(errno, path);
    Descriptor file(fd);
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) return failure_at(EISDIR, path);
    try {
        if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                return failure_at(errno, path);
            }
            if (got == 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        return base::fail("The file is too large to read into memory: '" + path.string() + "'");
    }
    return bytes;
}

base::Result<FileBytes> PosixDisk::read_bytes(const fs::path& path) {
    // Looked at before opening: opening a pipe only to close it again would
    // cut off whoever is writing into it.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && is_mappable(info)) {
        const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file && ::fstat(file.get(), &info) == 0 && is_mappable(info)) {
            const auto size = static_cast<std::size_t>(info.st_size);
            // The mapping keeps the file open by itself.
            void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
            if (mapping != MAP_FAILED) {
                std::shared_ptr<const void> unmapper(mapping, [size](const void* start) {
                    ::munmap(const_cast<void*>(start), size);
                });
                return FileBytes(std::string_view(static_cast<const char*>(mapping), size), std::move(unmapper));
            }
        }
    }
    // What cannot be mapped is read, and what cannot be opened fails as reading fails.
    return Disk::read_bytes(path);
}

base::Result<void> PosixDisk::write_file_atomically(const fs::path& path, std::string_view bytes) {
    // One piece, through the same steps as content made piece by piece.
    return write_file_atomically(path, [bytes](const ByteSink& sink) -> base::Result<void> {
        sink(bytes);
        return {};
    });
}

base::Result<void> PosixDisk::write_file_atomically(const fs::path& requested, const ContentProducer& content) {
    // Writing through a link keeps the user's link (to a synced folder, say) in place.
    std::error_code ec;
    fs::path path = requested;
    if (fs::is_symlink(requested, ec)) {
        const fs::path target = fs::weakly_canonical(requested, ec);
        if (!ec) path = target;
    }

    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return failure_at(EISDIR, path);
    if (existed && ::access(path.c_str(), W_OK) != 0) return failure_at(errno, path);

    const fs::path folder_path = path.has_parent_path() ? path.parent_path() : fs::path(".");
    Descriptor folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return failure_at(errno, folder_path);
    const std::string prefix = temporary_prefix(path);
    remove_abandoned_temporaries(folder.get(), prefix);
    const mode_t mode = existed ? (old.st_mode & 07777) : new_file_mode();
    const struct stat* old_info = existed ? &old : nullptr;

    // The complete file gets a name only once it is flushed; where the system
    // cannot do that, a named file is written instead. Either is locked as soon
    // as it is made, and `lock` keeps the lock until the rename is done: the
    // writing descriptor is closed before, as a late write error shows there.
    std::string name;
    Descriptor lock;
    bool linked = false;
    const bool unnamed_allowed = may_use_unnamed_files();
    if (Descriptor unnamed(unnamed_allowed ? open_unnamed(folder.get(), mode) : -1); unnamed) {
        (void)try_lock(unnamed.get());
        lock.reset(::dup(unnamed.get()));
        if (!lock) return failure_at(errno, path);
        if (auto filled = fill(unnamed.get(), content, old_info, path); !filled) return filled;
        linked = link_unnamed(unnamed.get(), folder.get(), prefix, name);
        if (linked) {
            TemporaryName temporary(folder.get(), name);
            if (!unnamed.close()) return failure_at(errno, path);
            temporary.keep();
        }
    } else if (unnamed_allowed && !unnamed_files_unsupported(errno)) {
        return failure_at(errno, folder_path);
    }
    if (!linked) {
        Descriptor named(open_named(folder.get(), prefix, mode, name));
        if (!named) return failure_at(errno, folder_path);
        TemporaryName temporary(folder.get(), name);
        lock.reset(::dup(named.get()));
        if (!lock) return failure_at(errno, path);
        if (auto filled = fill(named.get(), content, old_info, path); !filled) return filled;
        if (!named.close()) return failure_at(errno, path);
        temporary.keep();
    }
    TemporaryName temporary(folder.get(), name);

    before_rename();
    if (::renameat(folder.get(), name.c_str(), AT_FDCWD, path.c_str()) != 0) return failure_at(errno, path);
    temporary.keep();
    // The new name must survive a power cut too.
    ::fsync(folder.get());
    return {};
}

PathKind PosixDisk::kind_of(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return PathKind::nothing;
    if (S_ISREG(info.st_mode)) return PathKind::file;
    if (S_ISDIR(info.st_mode)) return PathKind::folder;
    return PathKind::other;
}

base::Result<void> PosixDisk::make_folders(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return base::fail(describe_failure(ec, path));
    return {};
}

std::optional<FileStamp> PosixDisk::stamp(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileStamp{static_cast<std::uintmax_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

base::Result<void> PosixDisk::keep_copy(const fs::path& from, const fs::path& to) {
    // Through a symbolic link to the file itself, as writes go.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
    const int error = errno;
    // File systems without hard links (or with a limit on them) still take a copy.
    if (error == EPERM || error == EXDEV || error == EMLINK || error == EOPNOTSUPP || error == ENOSYS)
        return Disk::keep_copy(from, to);
    return failure_at(error, error == ENOENT && ::access(from.c_str(), F_OK) != 0 ? from : to);
}

base::Result<std::vector<std::string>> PosixDisk::list_folder(const fs::path& path) {
    DIR* listing = ::opendir(path.c_str());
    if (!listing) return failure_at(errno, path);
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    const int error = errno;
    ::closedir(listing);
    if (error != 0) return failure_at(error, path);
    return names;
}

base::Result<void> PosixDisk::remove_file(const fs::path& path) {
    if (::unlink(path.c_str()) != 0) return failure_at(errno, path);
    return {};
}

}  // namespace quillory::platform
