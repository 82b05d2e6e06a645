#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/disk.h"

namespace quillory::testing {

// A file system in memory: files and folders as values, every operation
// recorded, and any step of any operation made to fail with a chosen reason.
// Paths are taken as given (absolute in tests); the root always exists.
// Failures scripted but never reached fail the test at the end.
class FakeDisk : public platform::Disk {
public:
    // The steps at which an operation can be made to fail. A write passes
    // through create_temporary, write, flush and replace in that order;
    // keep_copy and remove_file have a step each.
    enum class Step { read, make_folders, create_temporary, write, flush, replace, keep_copy, remove };

    ~FakeDisk() override;

    base::Result<std::string> read_file(const std::filesystem::path& path) override;
    base::Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes) override;
    // Collects the content's pieces; a failure at the write step refuses the first piece handed over.
    base::Result<void> write_file_atomically(const std::filesystem::path& path,
                                             const platform::ContentProducer& content) override;
    platform::PathKind kind_of(const std::filesystem::path& path) override;
    base::Result<void> make_folders(const std::filesystem::path& path) override;
    // The size, and a modification time that every write or added file moves on by one second.
    std::optional<platform::FileStamp> stamp(const std::filesystem::path& path) override;
    // A copy under the new name, recorded as "keep_copy" with the new name.
    base::Result<void> keep_copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
    base::Result<std::vector<std::string>> list_folder(const std::filesystem::path& path) override;
    base::Result<void> remove_file(const std::filesystem::path& path) override;

    // The next operation that reaches `step` on `path` (on any path when none
    // is given), after `skip` such operations have gone through, fails with
    // `reason`, changing nothing.
    void fail_at(Step step, std::string reason, std::optional<std::filesystem::path> path = std::nullopt,
                 int skip = 0);

    // Puts a file in place, with its folders.
    void add_file(const std::filesystem::path& path, std::string bytes);
    // The file's bytes; adds a test failure and returns "" when there is none.
    std::string text_of(const std::filesystem::path& path) const;

    std::map<std::filesystem::path, std::string> files;
    // When each file was last written, in nanoseconds; files put straight into `files` have none.
    std::map<std::filesystem::path, std::int64_t> modified;
    std::set<std::filesystem::path> folders;

    // "read", "write", "make_folders", "kind_of", "keep_copy", "list_folder" or
    // "remove", and the path, in order.
    struct Call {
        std::string operation;
        std::filesystem::path path;
    };
    std::vector<Call> calls;
    // The paths written, in order.
    std::vector<std::filesystem::path> writes() const;

private:
    struct ScriptedFailure {
        Step step;
        std::string reason;
        std::optional<std::filesystem::path> path;
        int skip;
    };
    std::optional<std::string> failure_for(Step step, const std::filesystem::path& path);
    bool is_folder(const std::filesystem::path& path) const;
    void touch(const std::filesystem::path& path);

    std::vector<ScriptedFailure> failures_;
    std::int64_t clock_ns_ = 1'000'000'000'000'000'000;
};

}  // namespace quillory::testing
