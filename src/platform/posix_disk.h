#pragma once

#include "platform/disk.h"

namespace quillory::platform {

// The real file system.
//
// A write goes to a temporary file in the target's folder, which is flushed
// to disk and then renamed over the target, and the folder is flushed too, so
// the target is whole after a crash or a power cut. On Linux the temporary
// file has no name until it is complete, so a save killed part-way leaves
// nothing behind. The writer holds a lock on its temporary file until the
// rename is done; the next save removes every temporary file of its own naming
// whose lock it can take, so whatever a save killed between naming and
// renaming (or, elsewhere, part-way) left goes then, while another process's
// save under way keeps its file. The old file's permissions, owner and group
// are kept (the owner and group where the system lets us). On any failure the
// old file is left byte for byte as it was and no temporary file remains.
//
// read_bytes lends a regular file's bytes through a read-only mapping of it:
// they come straight from the system's file cache, without a copy into memory
// that the system must first zero. Should another program shorten the file
// while it is mapped, reading the lost part ends the process (SIGBUS); editors
// and Quillory itself save by renaming a new file over the old one, which
// leaves the mapped bytes as they were.
class PosixDisk : public Disk {
public:
    base::Result<std::string> read_file(const std::filesystem::path& path) override;
    base::Result<FileBytes> read_bytes(const std::filesystem::path& path) override;
    base::Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes) override;
    base::Result<void> write_file_atomically(const std::filesystem::path& path,
                                             const ContentProducer& content) override;
    PathKind kind_of(const std::filesystem::path& path) override;
    base::Result<void> make_folders(const std::filesystem::path& path) override;
    std::optional<FileStamp> stamp(const std::filesystem::path& path) override;
    // A hard link where the file system has them, else a copy.
    base::Result<void> keep_copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
    base::Result<std::vector<std::string>> list_folder(const std::filesystem::path& path) override;
    base::Result<void> remove_file(const std::filesystem::path& path) override;

protected:
    // Called once the new content is complete on disk, just before it is
    // renamed over the target: lets tests move things out from under a write.
    virtual void before_rename() {}
    // Lets tests take the way of systems that cannot make unnamed files.
    virtual bool may_use_unnamed_files() const { return true; }
};

// The name prefix of a write's temporary files: ".data.json.saving-" for data.json.
std::string temporary_prefix(const std::filesystem::path& target);

}  // namespace quillory::platform
