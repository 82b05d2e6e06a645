/*
 * Implements the Disk interface over maps in memory. files holds bytes by path, folders holds the
 * folders that exist besides the root, modified holds a fake clock reading per file, and calls
 * logs each Disk operation as it starts. Operations ask failure_for whether a scripted failure
 * matches their step and path before changing anything; a failure that fires is removed, and the
 * destructor reports the rest. Other errors come from platform::failure_at with the errno a real
 * system would give.
 */
#include "support/fake_disk.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace quillory::testing {

namespace fs = std::filesystem;

FakeDisk::~FakeDisk() {
    for (const ScriptedFailure& failure : failures_)
        ADD_FAILURE() << "a scripted disk failure was never reached: " << failure.reason;
}

void FakeDisk::fail_at(Step step, std::string reason, std::optional<fs::path> path, int skip) {
    failures_.push_back({step, std::move(reason), std::move(path), skip});
}

// Entries are tried in the order scripted, and one without a path matches any path.
// fail_at(Step::write, "full", nullopt, 1) lets the first write through, counting skip down to 0,
// and fails the second. A matching entry that is still counting down ends the search, so later
// entries are not tried on that call.
std::optional<std::string> FakeDisk::failure_for(Step step, const fs::path& path) {
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->step != step || (it->path && *it->path != path)) continue;
        if (it->skip > 0) {
            --it->skip;
            return std::nullopt;
        }
        std::string reason = std::move(it->reason);
        failures_.erase(it);
        return reason;
    }
    return std::nullopt;
}

bool FakeDisk::is_folder(const fs::path& path) const {
    return path == path.root_path() || folders.contains(path);
}

void FakeDisk::add_file(const fs::path& path, std::string bytes) {
    // Adds every ancestor but the root: /home/ada/cv/data.json adds /home/ada/cv, /home/ada and
    // /home.
    for (fs::path folder = path.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path())
        folders.insert(folder);
    files[path] = std::move(bytes);
    touch(path);
}

void FakeDisk::touch(const fs::path& path) {
    // Each touch moves one second on, so two writes of the same size still get different stamps.
    clock_ns_ += 1'000'000'000;
    modified[path] = clock_ns_;
}

std::string FakeDisk::text_of(const fs::path& path) const {
    const auto found = files.find(path);
    if (found == files.end()) {
        ADD_FAILURE() << "no file " << path;
        return {};
    }
    return found->second;
}

std::vector<fs::path> FakeDisk::writes() const {
    std::vector<fs::path> paths;
    // Calls are logged before failures are checked, so failed writes are listed too.
    for (const Call& call : calls)
        if (call.operation == "write") paths.push_back(call.path);
    return paths;
}

base::Result<std::string> FakeDisk::read_file(const fs::path& path) {
    calls.push_back({"read", path});
    // A scripted read failure fires before the path is looked at, even for a path that does not
    // exist.
    if (auto reason = failure_for(Step::read, path)) return base::fail(*reason);
    if (is_folder(path)) return platform::failure_at(EISDIR, path);
    const auto found = files.find(path);
    if (found == files.end()) return platform::failure_at(ENOENT, path);
    return found->second;
}

base::Result<void> FakeDisk::write_file_atomically(const fs::path& path, std::string_view bytes) {
    // One piece, as the real disk takes it.
    return write_file_atomically(path, [bytes](const platform::ByteSink& sink) -> base::Result<void> {
        sink(bytes);
        return {};
    });
}

base::Result<void> FakeDisk::write_file_atomically(const fs::path& path, const platform::ContentProducer& content) {
    calls.push_back({"write", path});
    if (is_folder(path)) return platform::failure_at(EISDIR, path);
    const fs::path folder = path.parent_path();
    // These checks come before any scripted step, so a bad destination leaves the scripted
    // failures for that path unconsumed.
    if (!is_folder(folder)) return platform::failure_at(files.contains(folder) ? ENOTDIR : ENOENT, folder);
    if (auto reason = failure_for(Step::create_temporary, path)) return base::fail(*reason);
    // The content still runs into a failing write, and sees its first piece refused.
    const std::optional<std::string> write_failure = failure_for(Step::write, path);
    std::string written;
    const base::Result<void> made = content([&](std::string_view piece) {
        if (write_failure) return false;
        written += piece;
        return true;
    });
    if (write_failure) return base::fail(*write_failure);
    if (!made) return made;
    for (const Step step : {Step::flush, Step::replace})
        if (auto reason = failure_for(step, path)) return base::fail(*reason);
    // Only here does the file change, so a failure at any earlier step leaves the old bytes and
    // stamp as they were.
    files[path] = std::move(written);
    touch(path);
    return {};
}

platform::PathKind FakeDisk::kind_of(const fs::path& path) {
    calls.push_back({"kind_of", path});
    if (files.contains(path)) return platform::PathKind::file;
    if (is_folder(path)) return platform::PathKind::folder;
    return platform::PathKind::nothing;
}

base::Result<void> FakeDisk::make_folders(const fs::path& path) {
    calls.push_back({"make_folders", path});
    if (auto reason = failure_for(Step::make_folders, path)) return base::fail(*reason);
    std::vector<fs::path> missing;
    // Walks up to an existing folder, which the root always is for an absolute path. A file on the
    // way fails the whole request, with nothing created.
    for (fs::path folder = path; !is_folder(folder); folder = folder.parent_path()) {
        if (files.contains(folder)) return platform::failure_at(ENOTDIR, path);
        missing.push_back(folder);
    }
    folders.insert(missing.begin(), missing.end());
    return {};
}

std::optional<platform::FileStamp> FakeDisk::stamp(const fs::path& path) {
    calls.push_back({"stamp", path});
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    const auto time = modified.find(path);
    return platform::FileStamp{found->second.size(), time == modified.end() ? 0 : time->second};
}

base::Result<void> FakeDisk::keep_copy(const fs::path& from, const fs::path& to) {
    calls.push_back({"keep_copy", to});
    if (auto reason = failure_for(Step::keep_copy, to)) return base::fail(*reason);
    const auto found = files.find(from);
    if (found == files.end()) return platform::failure_at(ENOENT, from);
    if (files.contains(to) || is_folder(to)) return platform::failure_at(EEXIST, to);
    if (!is_folder(to.parent_path())) return platform::failure_at(ENOENT, to);
    files[to] = found->second;
    // The copy keeps the source's time, or 0, and the clock does not move.
    modified[to] = modified.contains(from) ? modified[from] : 0;
    return {};
}

base::Result<std::vector<std::string>> FakeDisk::list_folder(const fs::path& path) {
    calls.push_back({"list_folder", path});
    // Listing shares the read step, so a read failure scripted on a folder's path fails its
    // listing.
    if (auto reason = failure_for(Step::read, path)) return base::fail(*reason);
    if (!is_folder(path)) return platform::failure_at(files.contains(path) ? ENOTDIR : ENOENT, path);
    std::vector<std::string> names;
    for (const auto& [file, bytes] : files)
        if (file.parent_path() == path) names.push_back(file.filename().string());
    for (const fs::path& folder : folders)
        if (folder.parent_path() == path && folder != path) names.push_back(folder.filename().string());
    return names;
}

base::Result<void> FakeDisk::remove_file(const fs::path& path) {
    calls.push_back({"remove", path});
    if (auto reason = failure_for(Step::remove, path)) return base::fail(*reason);
    // Folders are never removed: a folder path gives EISDIR, and any other missing path gives
    // ENOENT.
    if (files.erase(path) == 0) return platform::failure_at(is_folder(path) ? EISDIR : ENOENT, path);
    modified.erase(path);
    return {};
}

}  // namespace quillory::testing
