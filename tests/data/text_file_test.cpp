/*
 * Checks that write_file_atomically either replaces the target completely or leaves it
 * byte-identical with no stray file in the folder when a stage fails. Failures are injected stage
 * by stage through a WriteFaults object. The tests also check that the write keeps permission bits
 * and writes through a symbolic link. Real system failures, from both the write and read_file,
 * must come back as the system reason followed by the quoted path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "data/text_file.h"
#include "../support/temp_dir.h"

using namespace quillory::data;
using quillory::testing::folder_listing;
using quillory::testing::read_text;
using quillory::testing::TempDir;
using quillory::testing::write_text;

namespace {

// Fails exactly one stage: fail_at returns the message for the chosen stage and nullopt for every
// other, so the write runs normally up to that stage.
class FailAt : public WriteFaults {
public:
    explicit FailAt(WriteStage stage) : stage_(stage) {}
    std::optional<std::string> fail_at(WriteStage stage) override {
        if (stage == stage_) return "No space left on device";
        return std::nullopt;
    }

private:
    WriteStage stage_;
};

}  // namespace

TEST(AtomicWrite, FailureAtAnyStepLeavesOldFileByteIdentical) {
    for (const WriteStage stage : {WriteStage::create_temporary, WriteStage::write, WriteStage::flush, WriteStage::replace}) {
        TempDir dir;
        const auto target = dir / "data.json";
        // CRLF line ends and a two-byte UTF-8 character make any rewrite or newline translation of
        // the old file show up as a byte difference.
        const std::string old_bytes = "[\r\n  \"old \xc3\xa9\"\r\n]";
        write_text(target, old_bytes);
        const std::string listing_before = folder_listing(dir.path());

        FailAt faults(stage);
        std::string error;
        EXPECT_FALSE(write_file_atomically(target, std::string(100000, 'x'), error, &faults));
        EXPECT_EQ(error, "No space left on device");
        EXPECT_EQ(read_text(target), old_bytes) << "stage " << static_cast<int>(stage);
        // Comparing whole listings catches a temporary file that a failed stage left in the
        // folder.
        EXPECT_EQ(folder_listing(dir.path()), listing_before) << "a temporary file was left behind";
    }
}

TEST(AtomicWrite, ReplacesContentAndKeepsPermissions) {
    TempDir dir;
    const auto target = dir / "data.json";
    write_text(target, "a much longer old content than the new one");
    ::chmod(target.c_str(), 0600);
    std::string error;
    ASSERT_TRUE(write_file_atomically(target, "new", error)) << error;
    EXPECT_EQ(read_text(target), "new");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Only data.json is left, so a successful write leaves no temporary beside it.
    EXPECT_EQ(folder_listing(dir.path()), "data.json\n");
}

TEST(AtomicWrite, WritesThroughSymbolicLinkToItsTarget) {
    TempDir dir;
    const auto real = dir / "synced" / "data.json";
    write_text(real, "old");
    const auto link = dir / "data.json";
    std::filesystem::create_symlink(real, link);
    std::string error;
    ASSERT_TRUE(write_file_atomically(link, "new", error)) << error;
    // The link must still be a link afterwards, so the write went to the real file and did not
    // replace the link with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_text(real), "new");
}

TEST(AtomicWrite, RealFailuresAreReportedWithThePath) {
    TempDir dir;
    // A folder sits at the target path, so the write fails for real, with no injected fault.
    std::filesystem::create_directories(dir / "data.json");
    std::string error;
    EXPECT_FALSE(write_file_atomically(dir / "data.json", "x", error));
    EXPECT_EQ(error, "Is a directory: '" + (dir / "data.json").string() + "'");

    write_text(dir / "plain", "a file, not a folder");
    // A path that passes through a regular file fails with the system's not-a-directory reason;
    // only that reason is checked here.
    EXPECT_FALSE(write_file_atomically(dir / "plain" / "data.json", "x", error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST(ReadFile, ReportsTheSystemReasonWithThePath) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(read_file(dir / "missing.json", error));
    EXPECT_EQ(error, "No such file or directory: '" + (dir / "missing.json").string() + "'");
    EXPECT_FALSE(read_file(dir.path(), error));
    EXPECT_EQ(error, "Is a directory: '" + dir.path().string() + "'");
}
