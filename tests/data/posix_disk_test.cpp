/*
 * Tests PosixDisk against a real temporary folder: replacing a file atomically, from a whole
 * string or from content fed in pieces through a ByteSink, and reading, examining, listing,
 * stamping, removing and hard-linking files. Every test makes its own TempDir, so no state passes
 * between tests. Many checks compare folder_listing with just "data.json\n" to show that no
 * temporary file is left beside the target. Tests that lower the file-size limit, drop privileges
 * or kill a writer run that work in a forked child, through EXPECT_EXIT or fork, so those
 * process-wide changes never reach the test runner. Errors are expected as "<system reason>:
 * '<path>'".
 */
#include "data/posix_disk.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "support/result_checks.h"
#include "support/temp_dir.h"

using namespace quillory::data;
using quillory::testing::error_of;
using quillory::testing::folder_listing;
using quillory::testing::read_text;
using quillory::testing::TempDir;
using quillory::testing::write_text;
namespace fs = std::filesystem;

// The old content is longer than "new", so any leftover tail would show in read_text; the 0600
// mode must carry over to the replacement, and the listing proves that only data.json remains.
TEST(PosixDisk, ReplacesContentAndKeepsPermissions) {
    TempDir dir;
    const auto target = dir / "data.json";
    write_text(target, "a much longer old content than the new one");
    ::chmod(target.c_str(), 0600);
    PosixDisk disk;
    ASSERT_TRUE(disk.write_file_atomically(target, "new"));
    EXPECT_EQ(read_text(target), "new");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(folder_listing(dir.path()), "data.json\n");
}

// Writing through the link must reach the file it points to and leave the link itself in place; a
// plain rename onto the link path would swap the link for a regular file, which the is_symlink
// check would catch.
TEST(PosixDisk, WritesThroughSymbolicLinkToItsTarget) {
    TempDir dir;
    const auto real = dir / "synced" / "data.json";
    write_text(real, "old");
    const auto link = dir / "data.json";
    fs::create_symlink(real, link);
    PosixDisk disk;
    ASSERT_TRUE(disk.write_file_atomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_text(real), "new");
}

// A folder at the target path gives "Is a directory", and a regular file standing where a parent
// folder belongs gives "Not a directory", which is checked only as a substring; read_file reports
// a missing file and a folder in the same "<reason>: '<path>'" form.
TEST(PosixDisk, FailuresNameWhatFailed) {
    TempDir dir;
    PosixDisk disk;
    fs::create_directories(dir / "data.json");
    EXPECT_EQ(error_of(disk.write_file_atomically(dir / "data.json", "x")),
              "Is a directory: '" + (dir / "data.json").string() + "'");

    write_text(dir / "plain", "a file, not a folder");
    const std::string not_a_folder = error_of(disk.write_file_atomically(dir / "plain" / "data.json", "x"));
    EXPECT_NE(not_a_folder.find("Not a directory"), std::string::npos) << not_a_folder;

    EXPECT_EQ(error_of(disk.read_file(dir / "missing.json")),
              "No such file or directory: '" + (dir / "missing.json").string() + "'");
    EXPECT_EQ(error_of(disk.read_file(dir.path())), "Is a directory: '" + dir.path().string() + "'");
}

TEST(PosixDisk, ReadBytesHoldsEveryByteOfARegularFile) {
    // The cases cover an empty file, a short text, a string holding a NUL and a 0xff byte (built
    // with an explicit length so the constructor does not stop at the NUL), and 3 * 4096 + 5 =
    // 12293 bytes, a length that is not a whole multiple of 4096.
    const std::string cases[] = {
        "",
        "[]",
        std::string("nul \0 and \xff bytes", 18),
        std::string(3 * 4096 + 5, 'x'),
    };
    PosixDisk disk;
    for (const std::string& content : cases) {
        TempDir dir;
        write_text(dir / "data.json", content);
        const auto bytes = disk.read_bytes(dir / "data.json");
        ASSERT_TRUE(bytes) << bytes.error();
        EXPECT_EQ(bytes->view(), content) << content.size() << " bytes";
    }
}

// A FIFO has no fixed size to map, so read_bytes must read it as a stream. The writer runs on a
// second thread because a FIFO passes data only while both ends are open; it is joined only after
// read_bytes has returned. Comparing with == inside EXPECT_TRUE keeps a failure from printing all
// 100000 bytes.
TEST(PosixDisk, ReadBytesReadsWhatCannotBeMapped) {
    TempDir dir;
    const auto pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string content(100000, 'p');
    std::thread writer([&] { write_text(pipe, content); });
    PosixDisk disk;
    const auto bytes = disk.read_bytes(pipe);
    writer.join();
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_TRUE(bytes->view() == content);
}

// For a missing file and for a folder, read_bytes must fail with exactly the same text as
// read_file.
TEST(PosixDisk, ReadBytesFailsAsReadFileFails) {
    TempDir dir;
    PosixDisk disk;
    for (const fs::path& path : {dir / "missing.json", dir.path()})
        EXPECT_EQ(error_of(disk.read_bytes(path)), error_of(disk.read_file(path))) << path;
}

// The bytes are read, and then the file is replaced on disk; the earlier read must still show the
// 10000 old bytes.
TEST(PosixDisk, BytesReadStayAsTheyWereWhenTheFileIsReplaced) {
    TempDir dir;
    const auto path = dir / "data.json";
    const std::string old_content(10000, 'o');
    write_text(path, old_content);
    PosixDisk disk;
    auto bytes = disk.read_bytes(path);
    ASSERT_TRUE(bytes) << bytes.error();
    ASSERT_TRUE(disk.write_file_atomically(path, "new"));

    // The bytes live as long as any copy; a move takes them along.
    FileBytes moved = std::move(*bytes);
    // The copy shares the moved bytes, so emptying `moved` on the next line must leave `copy`
    // intact.
    FileBytes copy = moved;
    moved = FileBytes();
    EXPECT_EQ(copy.view(), old_content);
    EXPECT_EQ(moved.view(), "");
    // A fresh read after the replacement sees the new content.
    EXPECT_EQ(disk.read_bytes(path)->view(), "new");
}

// The folder is made 0555 while the file is 0666, so the file could be written in place but no
// temporary file can be created next to it; the error must then name the folder, not the file. The
// temp folder is opened to 0755 so the unprivileged child can reach inside it.
TEST(PosixDisk, AFolderThatMayNotBeWrittenIsNamedNotTheFile) {
    TempDir dir;
    const fs::path folder = dir / "locked";
    write_text(folder / "data.json", "old");
    // The file may be written, the folder may not: so no temporary file can be made beside it.
    ::chmod(dir.path().c_str(), 0755);
    ::chmod((folder / "data.json").c_str(), 0666);
    ::chmod(folder.c_str(), 0555);
    // This runs in the death-test child, so changing the user stays out of the test runner. It
    // exits 2 if dropping to the ordinary user fails, and 0 only when the write fails with exactly
    // the expected "Permission denied" text.
    const auto write_as_a_user = [&] {
        // The superuser may write into any folder; try as an ordinary user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        PosixDisk disk;
        const auto written = disk.write_file_atomically(folder / "data.json", "new");
        std::_Exit(!written && written.error() == "Permission denied: '" + folder.string() + "'" ? 0 : 1);
    };
    EXPECT_EXIT(write_as_a_user(), ::testing::ExitedWithCode(0), "");
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(read_text(folder / "data.json"), "old");
}

// A dangling symlink counts as nothing, so kind_of follows links. A 300-character name that cannot
// even be examined also gives nothing rather than an error, and /dev/null, a device, counts as
// other.
TEST(PosixDisk, KindsOfPaths) {
    TempDir dir;
    write_text(dir / "file", "x");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    PosixDisk disk;
    EXPECT_EQ(disk.kind_of(dir / "file"), PathKind::file);
    EXPECT_EQ(disk.kind_of(dir.path()), PathKind::folder);
    EXPECT_EQ(disk.kind_of("/dev/null"), PathKind::other);
    EXPECT_EQ(disk.kind_of(dir / "missing"), PathKind::nothing);
    EXPECT_EQ(disk.kind_of(dir / "dangling"), PathKind::nothing);
    EXPECT_EQ(disk.kind_of(dir / std::string(300, 'x')), PathKind::nothing);
}

// make_folders creates every missing parent, succeeds on a folder that already exists, and fails
// with "Not a directory" when a regular file sits on the path.
TEST(PosixDisk, MakeFoldersMakesParentsAndReportsWhatIsInTheWay) {
    TempDir dir;
    PosixDisk disk;
    ASSERT_TRUE(disk.make_folders(dir / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
    EXPECT_TRUE(disk.make_folders(dir / "a"));
    write_text(dir / "file", "x");
    const std::string error = error_of(disk.make_folders(dir / "file" / "sub"));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

// A write larger than the process may write fails like any other write,
// instead of the system ending the process part-way.
TEST(PosixDisk, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    TempDir dir;
    const fs::path target = dir / "data.json";
    write_text(target, "old");
    // RLIMIT_FSIZE applies to the whole process, so it is set only inside the EXPECT_EXIT child;
    // 5000 bytes is more than the 1000-byte limit allows.
    const auto write_past_the_limit = [&] {
        const struct rlimit limit = {1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PosixDisk disk;
        const auto written = disk.write_file_atomically(target, std::string(5000, 'x'));
        // The child passes only if the error is "File too large" with the target's path, the old
        // content is intact and no temporary file is left.
        const bool as_expected = !written && written.error() == "File too large: '" + target.string() + "'" &&
                                 read_text(target) == "old" && folder_listing(dir.path()) == "data.json\n";
        std::_Exit(as_expected ? 0 : 1);
    };
    EXPECT_EXIT(write_past_the_limit(), ::testing::ExitedWithCode(0), "");
}

// The pieces are "a", an empty piece, 200000 'x' and "z". Each sink call must report success, the
// file must end up as exactly their concatenation, and the 0600 mode and the single-file listing
// must survive, as they do for a whole-string write.
TEST(PosixDisk, ContentInPiecesArrivesWholeAndInOrder) {
    TempDir dir;
    const auto target = dir / "data.json";
    write_text(target, "old");
    ::chmod(target.c_str(), 0600);
    const std::string long_piece(200000, 'x');
    PosixDisk disk;
    const auto written = disk.write_file_atomically(target, [&long_piece](const ByteSink& sink) -> Result<void> {
        EXPECT_TRUE(sink("a") && sink("") && sink(long_piece) && sink("z"));
        return {};
    });
    ASSERT_TRUE(written) << written.error();
    EXPECT_TRUE(read_text(target) == "a" + long_piece + "z");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(folder_listing(dir.path()), "data.json\n");
}

// The content callback writes 100000 bytes and then fails while ignoring the sink's result; its
// own error comes back unchanged, and the half-written temporary file must be gone.
TEST(PosixDisk, ContentThatFailsPartWayLeavesTheOldFile) {
    TempDir dir;
    const auto target = dir / "data.json";
    write_text(target, "old");
    PosixDisk disk;
    const auto half_made = [](const ByteSink& sink) -> Result<void> {
        sink(std::string(100000, 'x'));
        return fail("The page could not be laid out");
    };
    EXPECT_EQ(error_of(disk.write_file_atomically(target, half_made)), "The page could not be laid out");
    EXPECT_EQ(read_text(target), "old");
    EXPECT_EQ(folder_listing(dir.path()), "data.json\n");
}

// No piece passes the limit alone; together they would. The sink refuses the
// piece that would, and the disk's reason wins over what the content then says.
TEST(PosixDisk, PiecesPastTheFileSizeLimitAreRefusedAndKeepTheOldFile) {
    TempDir dir;
    const fs::path target = dir / "data.json";
    write_text(target, "old");
    // The limit is 1000 bytes and each piece is 400. Pieces 1 and 2 make 800 bytes and are
    // accepted; piece 3 would make 1200 and is refused. The callback therefore returns "stopped"
    // with pieces_taken == 2, yet the reported error must be the disk's "File too large".
    const auto write_past_the_limit = [&] {
        const struct rlimit limit = {1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PosixDisk disk;
        int pieces_taken = 0;
        const auto written = disk.write_file_atomically(target, [&](const ByteSink& sink) -> Result<void> {
            for (int i = 0; i < 5; ++i) {
                if (!sink(std::string(400, 'x'))) return fail("stopped");
                ++pieces_taken;
            }
            return {};
        });
        const bool as_expected = !written && written.error() == "File too large: '" + target.string() + "'" &&
                                 pieces_taken == 2 && read_text(target) == "old" &&
                                 folder_listing(dir.path()) == "data.json\n";
        std::_Exit(as_expected ? 0 : 1);
    };
    EXPECT_EXIT(write_past_the_limit(), ::testing::ExitedWithCode(0), "");
}

// A forked child writes 64 << 20 = 67108864 bytes and is killed with SIGKILL after 0, 1, 3, 10 or
// 30 ms. Whenever it dies, only data.json may remain, holding either all of the old content or all
// of the new, never a prefix of it.
TEST(PosixDisk, AKilledWriteLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path target = dir / "data.json";
    const std::string large(64 << 20, 'x');
    for (const int delay_ms : {0, 1, 3, 10, 30}) {
        // The file is reset to "old" on each pass so every delay starts from the same state.
        write_text(target, "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PosixDisk disk;
            (void)disk.write_file_atomically(target, large);
            std::_Exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(folder_listing(dir.path()), "data.json\n") << "killed after " << delay_ms << " ms";
        const std::string now = read_text(target);
        EXPECT_TRUE(now == "old" || now == large) << "a cut-short file after " << delay_ms << " ms";
    }
}

// Temporary files are named ".<target name>.saving-<suffix>". A write removes the one for this
// target that is an hour old, but it leaves a fresh one for the same target and an old one that
// belongs to another file name.
TEST(PosixDisk, StaleTemporaryFilesOfItsOwnNamingAreRemoved) {
    TempDir dir;
    const fs::path target = dir / "data.json";
    write_text(target, "old");
    write_text(dir / ".data.json.saving-Ab12Cd", "left by a save that was killed");
    write_text(dir / ".data.json.saving-Fresh1", "a save under way elsewhere");
    write_text(dir / ".notes.json.saving-Ab12Cd", "another file's");
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(dir / ".data.json.saving-Ab12Cd", an_hour_ago);
    fs::last_write_time(dir / ".notes.json.saving-Ab12Cd", an_hour_ago);

    PosixDisk disk;
    ASSERT_TRUE(disk.write_file_atomically(target, "new"));
    // The listing is sorted, so the dot files come before data.json.
    EXPECT_EQ(folder_listing(dir.path()), ".data.json.saving-Fresh1\n.notes.json.saving-Ab12Cd\ndata.json\n");
}

namespace {

// Moves the target's folder away once the new content is on disk.
class FolderMovedBeforeRename : public PosixDisk {
public:
    // The two paths are the folder to move and the name it is moved to.
    FolderMovedBeforeRename(fs::path folder, fs::path moved) : folder_(std::move(folder)), moved_(std::move(moved)) {}

protected:
    // Overrides PosixDisk's before_rename hook. Per the class comment, it runs once the new
    // content is on disk and before the final rename into place.
    void before_rename() override { fs::rename(folder_, moved_); }

private:
    fs::path folder_;
    fs::path moved_;
};

}  // namespace

// Moving the folder away before the rename makes the rename fail with "No such file or directory".
// The moved folder must then hold only data.json with "old", so the temporary file is removed even
// though its folder now has a different name.
TEST(PosixDisk, AFolderMovedAwayMidWriteKeepsNoTemporaryFile) {
    TempDir dir;
    write_text(dir / "app" / "data.json", "old");
    FolderMovedBeforeRename disk(dir / "app", dir / "moved");
    const std::string error = error_of(disk.write_file_atomically(dir / "app" / "data.json", "new"));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_EQ(folder_listing(dir / "moved"), "data.json\n");
    EXPECT_EQ(read_text(dir / "moved" / "data.json"), "old");
}

// Only root can chown a file to another account. A newly created file would belong to the writer,
// so the replacement must take over owner 4321, group 8765 and mode 0640 from the old file.
TEST(PosixDisk, RewritingSomeoneElsesFileKeepsItTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a file someone else's";
    TempDir dir;
    const fs::path target = dir / "data.json";
    write_text(target, "old");
    ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
    ::chmod(target.c_str(), 0640);
    PosixDisk disk;
    ASSERT_TRUE(disk.write_file_atomically(target, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(read_text(target), "new");
}

// "twelve bytes" has 12 characters, so the stamp's size is 12, and its modification time must be
// positive. A folder or a missing file has no stamp. list_folder returns names in no set order, so
// they are sorted before comparing. Removing an already removed file reports the system reason and
// the path.
TEST(PosixDisk, StampsListsAndRemovesFilesAndNamesWhatFailed) {
    TempDir dir;
    PosixDisk disk;
    write_text(dir / "data.json", "twelve bytes");
    fs::create_directories(dir / "history");
    const auto stamp = disk.stamp(dir / "data.json");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size, 12u);
    EXPECT_GT(stamp->modified_ns, 0);
    EXPECT_FALSE(disk.stamp(dir / "history")) << "a folder has no stamp";
    EXPECT_FALSE(disk.stamp(dir / "missing.json"));

    auto names = disk.list_folder(dir.path());
    ASSERT_TRUE(names);
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"data.json", "history"}));
    EXPECT_EQ(error_of(disk.list_folder(dir / "missing")),
              "No such file or directory: '" + (dir / "missing").string() + "'");

    ASSERT_TRUE(disk.remove_file(dir / "data.json"));
    EXPECT_FALSE(disk.exists(dir / "data.json"));
    EXPECT_EQ(error_of(disk.remove_file(dir / "data.json")),
              "No such file or directory: '" + (dir / "data.json").string() + "'");
}

// keep_copy adds a second name for the same file, so st_nlink becomes 2. Because
// write_file_atomically swaps in a new file instead of writing into the old one, the kept name
// still reads "old". A second keep_copy to an existing name fails with "File exists" and leaves it
// unchanged, and a missing source names the source.
TEST(PosixDisk, AKeptCopyIsASecondNameThatNeverReplacesAFile) {
    TempDir dir;
    PosixDisk disk;
    write_text(dir / "data.json", "old");
    ASSERT_TRUE(disk.keep_copy(dir / "data.json", dir / "kept.json"));
    struct stat info {};
    ::stat((dir / "kept.json").c_str(), &info);
    EXPECT_EQ(info.st_nlink, 2u) << "the same file under a second name";
    ASSERT_TRUE(disk.write_file_atomically(dir / "data.json", "new"));
    EXPECT_EQ(read_text(dir / "kept.json"), "old");

    EXPECT_EQ(error_of(disk.keep_copy(dir / "data.json", dir / "kept.json")),
              "File exists: '" + (dir / "kept.json").string() + "'");
    EXPECT_EQ(read_text(dir / "kept.json"), "old");
    EXPECT_EQ(error_of(disk.keep_copy(dir / "missing.json", dir / "other.json")),
              "No such file or directory: '" + (dir / "missing.json").string() + "'");
}
