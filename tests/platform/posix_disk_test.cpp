/*
 * Exercises PosixDisk against real temporary folders. It covers atomic writes, given whole or
 * streamed through a ByteSink and with unnamed or named temporary files, and reads into strings or
 * FileBytes. It also covers path kinds, folder creation, stamps, listings, removal and hard-link
 * copies. TestDisk fixes the temporary-file kind and runs a test's step in before_rename, so a
 * test can kill the writer, move its folder or pause it for another process between writing and
 * renaming. Steps that change process state, such as resource limits and user ids, run in child
 * processes. Folder listings show that no ".<name>.saving-" temporary file is left behind.
 */
#include "platform/posix_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "support/result_checks.h"
#include "support/temp_dir.h"

using namespace quillory::base;
using namespace quillory::platform;
using quillory::testing::error_of;
using quillory::testing::folder_listing;
using quillory::testing::read_text;
using quillory::testing::TempDir;
using quillory::testing::write_text;
namespace fs = std::filesystem;

namespace {

// The real disk, made to take the named way of systems without unnamed files
// when asked, and to run a step of the test's own just before the rename.
class TestDisk : public PosixDisk {
public:
    explicit TestDisk(bool unnamed_files) : unnamed_files_(unnamed_files) {}
    // Empty unless a test sets it; it runs in whichever process does the write, including a forked
    // child.
    std::function<void()> on_before_rename;

protected:
    // The PosixDisk hook between writing the temporary file and renaming it over the target; the
    // tests rely on the file already having its name at this point.
    void before_rename() override {
        if (on_before_rename) on_before_rename();
    }
    // Returning false makes the disk take its named-file way even where unnamed files are
    // possible.
    bool may_use_unnamed_files() const override { return unnamed_files_; }

private:
    bool unnamed_files_;
};

// How a write hands over its content, and which kind of temporary file the disk makes.
struct Writer {
    // true streams the content through a ByteSink instead of passing one string.
    bool in_pieces;
    bool unnamed_files;
};

void PrintTo(const Writer& writer, std::ostream* out) {
    *out << (writer.in_pieces ? "in pieces" : "whole") << ", " << (writer.unnamed_files ? "unnamed" : "named")
         << " file";
}

// Builds parameter names such as "InPiecesUnnamedFile" for the four instances below.
std::string writer_name(const ::testing::TestParamInfo<Writer>& info) {
    return std::string(info.param.in_pieces ? "InPieces" : "Whole") +
           (info.param.unnamed_files ? "UnnamedFile" : "NamedFile");
}

// Every write test runs over both writers, the whole and the piece by piece,
// and over both kinds of temporary file.
class AtomicWrite : public ::testing::TestWithParam<Writer> {
protected:
    // Built from the test's parameter, so every test instance starts with a fresh disk of its own
    // kind.
    TestDisk disk{GetParam().unnamed_files};
    // 64 KiB unless a test lowers it; the file-size-limit test uses 400.
    std::size_t piece_size = 1 << 16;
    // Pieces the disk took in the last write in pieces.
    int pieces_taken = 0;

    // The content whole, or after an empty piece in pieces of piece_size,
    // stopping at the first piece the disk refuses.
    Result<void> write(const fs::path& path, std::string_view content) {
        // The leading empty piece checks that the sink accepts zero bytes. pieces_taken is reset
        // on each write and counts only accepted pieces, so the limit test can see where the write
        // stopped. With 5000 bytes in 400-byte pieces and a 1000-byte limit, two pieces bring 800
        // bytes and the third would reach 1200, so it is refused and pieces_taken is 2.
        if (!GetParam().in_pieces) return disk.write_file_atomically(path, content);
        return disk.write_file_atomically(path, [this, content](const ByteSink& sink) -> Result<void> {
            pieces_taken = 0;
            if (!sink("")) return fail("stopped");
            for (std::size_t at = 0; at < content.size(); at += piece_size) {
                if (!sink(content.substr(at, piece_size))) return fail("stopped");
                ++pieces_taken;
            }
            return {};
        });
    }
};

INSTANTIATE_TEST_SUITE_P(PosixDisk, AtomicWrite,
                         ::testing::Values(Writer{false, true}, Writer{true, true}, Writer{false, false},
                                           Writer{true, false}),
                         writer_name);

// Letters whose order shows: a piece out of place changes the text.
std::string long_text(std::size_t size) {
    std::string text(size, ' ');
    // The letters repeat every 23 characters, which does not divide the 64 KiB piece size, so a
    // piece written out of place or twice changes the text.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 23);
    return text;
}

mode_t permissions_of(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps only the permission bits of the mode.
    return info.st_mode & 0777;
}

}  // namespace

// The first case writes shorter content over longer, so any leftover tail of the old bytes would
// show. The second case spans several 64 KiB pieces and is marked at both ends. The 0600 mode must
// carry over to the replacing file, and the listing shows that no temporary file remains.
TEST_P(AtomicWrite, ReplacesContentAndKeepsPermissions) {
    const struct {
        std::string old_content;
        std::string new_content;
    } cases[] = {
        {"a much longer old content than the new one", "new"},
        {"old", "a" + long_text(200000) + "z"},
    };
    for (const auto& [old_content, new_content] : cases) {
        TempDir dir;
        const auto target = dir / "data.json";
        write_text(target, old_content);
        ::chmod(target.c_str(), 0600);
        const auto written = write(target, new_content);
        ASSERT_TRUE(written) << written.error();
        // EXPECT_TRUE with == prints only the size on failure, not two 200 KB strings.
        EXPECT_TRUE(read_text(target) == new_content) << new_content.size() << " bytes";
        EXPECT_EQ(permissions_of(target), 0600u);
        EXPECT_EQ(folder_listing(dir.path()), "data.json\n");
    }
}

// The write follows the link: the link stays a link and the file in synced/ takes the content,
// instead of the temporary file replacing the link itself.
TEST_P(AtomicWrite, WritesThroughSymbolicLinkToItsTarget) {
    TempDir dir;
    const auto real = dir / "synced" / "data.json";
    write_text(real, "old");
    const auto link = dir / "data.json";
    fs::create_symlink(real, link);
    ASSERT_TRUE(write(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_text(real), "new");
}

TEST_P(AtomicWrite, FailuresNameWhatFailed) {
    TempDir dir;
    fs::create_directories(dir / "data.json");
    // Errors read "<reason>: '<path>'"; for a file in place of a parent folder only the reason is
    // checked.
    EXPECT_EQ(error_of(write(dir / "data.json", "x")), "Is a directory: '" + (dir / "data.json").string() + "'");

    write_text(dir / "plain", "a file, not a folder");
    const std::string not_a_folder = error_of(write(dir / "plain" / "data.json", "x"));
    EXPECT_NE(not_a_folder.find("Not a directory"), std::string::npos) << not_a_folder;
}

// The folder is read-only while the file is writable, and a replacement needs a temporary file
// beside the target. The write must therefore fail with Permission denied naming the folder.
TEST_P(AtomicWrite, AFolderThatMayNotBeWrittenIsNamedNotTheFile) {
    TempDir dir;
    const fs::path folder = dir / "locked";
    write_text(folder / "data.json", "old");
    // The file may be written, the folder may not: so no temporary file can be made beside it.
    ::chmod(dir.path().c_str(), 0755);
    ::chmod((folder / "data.json").c_str(), 0666);
    ::chmod(folder.c_str(), 0555);
    // Runs in an EXPECT_EXIT child because giving up the superuser's ids cannot be undone. Exit 2
    // means the ids could not be dropped, 1 means the wrong outcome, and 0 means the expected
    // error.
    const auto write_as_a_user = [&] {
        // The superuser may write into any folder; try as an ordinary user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        const auto written = write(folder / "data.json", "new");
        std::_Exit(!written && written.error() == "Permission denied: '" + folder.string() + "'" ? 0 : 1);
    };
    EXPECT_EXIT(write_as_a_user(), ::testing::ExitedWithCode(0), "");
    ::chmod(folder.c_str(), 0755);
    // The folder's write bit is restored first so that TempDir can remove what is inside it.
    EXPECT_EQ(read_text(folder / "data.json"), "old");
}

// A write larger than the process may write fails like any other write,
// instead of the system ending the process part-way. In pieces no piece
// passes the limit alone; together they would. The sink refuses the piece
// that would, and the disk's reason wins over what the content then says.
TEST_P(AtomicWrite, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    TempDir dir;
    const fs::path target = dir / "data.json";
    write_text(target, "old");
    piece_size = 400;
    // The limit is set inside the child so it never reaches the test runner. The error names the
    // target, not the temporary file. The listing shows that the partly written temporary file was
    // removed.
    const auto write_past_the_limit = [&] {
        const struct rlimit limit = {1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto written = write(target, std::string(5000, 'x'));
        const bool as_expected = !written && written.error() == "File too large: '" + target.string() + "'" &&
                                 (!GetParam().in_pieces || pieces_taken == 2) && read_text(target) == "old" &&
                                 folder_listing(dir.path()) == "data.json\n";
        std::_Exit(as_expected ? 0 : 1);
    };
    EXPECT_EXIT(write_past_the_limit(), ::testing::ExitedWithCode(0), "");
}

// Killed part-way, a write leaves the old file or the whole new one, never one
// cut short; whatever temporary file it left, the next save removes.
TEST_P(AtomicWrite, AKilledWriteLeavesNoTemporaryFileAfterTheNextSave) {
    TempDir dir;
    const fs::path target = dir / "data.json";
    // At 64 MiB the write lasts long enough for kills from 0 to 30 ms to land at various points in
    // it; each round starts again from "old".
    const std::string large(64 << 20, 'x');
    for (const int delay_ms : {0, 1, 3, 10, 30}) {
        write_text(target, "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            (void)write(target, large);
            // _Exit keeps the forked copy of the test from running gtest teardown or atexit
            // handlers.
            std::_Exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = read_text(target);
        EXPECT_TRUE(now == "old" || now == large) << "a cut-short file after " << delay_ms << " ms";

        // The next save must remove whatever temporary file the killed write left, and then
        // succeed.
        ASSERT_TRUE(write(target, "next"));
        EXPECT_EQ(folder_listing(dir.path()), "data.json\n") << "killed after " << delay_ms << " ms";
        EXPECT_EQ(read_text(target), "next");
    }
}

// The instant the kills above rarely hit: the temporary file has its name and
// is not yet renamed. Its writer's lock went with it, so the next save removes it.
TEST_P(AtomicWrite, AWriteKilledJustBeforeTheRenameLeavesAFileTheNextSaveRemoves) {
    TempDir dir;
    const fs::path target = dir / "data.json";
    write_text(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kill comes from inside the hook, so with either kind of temporary file the child
        // dies while the file carries its name but before the rename.
        disk.on_before_rename = [] { ::raise(SIGKILL); };
        (void)write(target, "never renamed");
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms the child died by the signal rather than exiting normally.
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string left = folder_listing(dir.path());
    // The leftover is listed before data.json, which still holds the old content.
    EXPECT_TRUE(left.starts_with(".data.json.saving-") && left.ends_with("\ndata.json\n")) << left;
    EXPECT_EQ(read_text(target), "old");

    ASSERT_TRUE(write(target, "new"));
    EXPECT_EQ(folder_listing(dir.path()), "data.json\n");
    EXPECT_EQ(read_text(target), "new");
}

// Every temporary file of ours that nobody holds goes, however young; one
// whose lock is held (here by another open file) stays, and so do other
// files' temporary files and anything that is not a plain file.
TEST_P(AtomicWrite, StrayTemporaryFilesOfItsOwnNamingAreRemovedHeldOnesKept) {
    TempDir dir;
    const fs::path target = dir / "data.json";
    write_text(target, "old");
    // Ab12Cd is aged an hour and Fresh1 was just written; both must go, so age decides nothing.
    write_text(dir / ".data.json.saving-Ab12Cd", "left by a save that was killed an hour ago");
    write_text(dir / ".data.json.saving-Fresh1", "left by a save that was killed just now");
    write_text(dir / ".data.json.saving-Held01", "a save under way");
    write_text(dir / ".notes.json.saving-Ab12Cd", "another file's");
    fs::create_directories(dir / ".data.json.saving-Folder");
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(dir / ".data.json.saving-Ab12Cd", an_hour_ago);
    fs::last_write_time(dir / ".notes.json.saving-Ab12Cd", an_hour_ago);
    // flock locks belong to the open file description, so this separate open makes the disk's own
    // lock attempt fail even though the lock is held in the same process.
    const int held = ::open((dir / ".data.json.saving-Held01").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(write(target, "new"));
    // The notes file's temporary file, the folder with our prefix and the held file survive; the
    // two unheld ones are gone.
    EXPECT_EQ(folder_listing(dir.path()),
              ".data.json.saving-Folder\n.data.json.saving-Held01\n.notes.json.saving-Ab12Cd\ndata.json\n");
    EXPECT_EQ(read_text(dir / ".data.json.saving-Held01"), "a save under way");
    ::close(held);
    EXPECT_EQ(read_text(target), "new");
}

// Two processes save at once: the one that saves while the other's file waits
// for its rename leaves that file alone, and the other's save then completes.
TEST_P(AtomicWrite, ASaveUnderWayInAnotherProcessKeepsItsTemporaryFile) {
    TempDir dir;
    const fs::path target = dir / "data.json";
    write_text(target, "old");
    // Two pipes: the child writes to named once it reaches its rename, then blocks reading go_on
    // until this process has finished its own save.
    int named[2];
    int go_on[2];
    ASSERT_EQ(::pipe(named), 0);
    ASSERT_EQ(::pipe(go_on), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        disk.on_before_rename = [&] {
            char byte = 'n';
            if (::write(named[1], &byte, 1) != 1 || ::read(go_on[0], &byte, 1) != 1) std::_Exit(3);
        };
        std::_Exit(write(target, "the other process's") ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(named[0], &byte, 1), 1);
    const std::string in_flight = folder_listing(dir.path());

    ASSERT_TRUE(write(target, "this process's"));
    // This save must leave the child's waiting temporary file in place.
    EXPECT_EQ(folder_listing(dir.path()), in_flight);
    EXPECT_EQ(read_text(target), "this process's");

    // Released, the child renames last, so its content is what remains; exit code 3 would mean a
    // pipe failed.
    ASSERT_EQ(::write(go_on[1], &byte, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(folder_listing(dir.path()), "data.json\n");
    EXPECT_EQ(read_text(target), "the other process's");
    for (const int fd : {named[0], named[1], go_on[0], go_on[1]}) ::close(fd);
}

TEST_P(AtomicWrite, AFolderMovedAwayMidWriteKeepsNoTemporaryFile) {
    TempDir dir;
    write_text(dir / "app" / "data.json", "old");
    // The hook moves the folder after the temporary file is written. The rename into the old path
    // then fails, and the temporary file that moved with the folder must still be removed.
    disk.on_before_rename = [&] { fs::rename(dir / "app", dir / "moved"); };
    const std::string error = error_of(write(dir / "app" / "data.json", "new"));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_EQ(folder_listing(dir / "moved"), "data.json\n");
    EXPECT_EQ(read_text(dir / "moved" / "data.json"), "old");
}

TEST_P(AtomicWrite, RewritingSomeoneElsesFileKeepsItTheirs) {
    // Changing a file's owner needs the superuser; the ids below are arbitrary.
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a file someone else's";
    TempDir dir;
    const fs::path target = dir / "data.json";
    write_text(target, "old");
    ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
    ::chmod(target.c_str(), 0640);
    // The replacing file must take on the old file's owner, group and mode.
    ASSERT_TRUE(write(target, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(read_text(target), "new");
}

// Content that fails part-way, with either kind of temporary file.
TEST(PosixDisk, ContentThatFailsPartWayLeavesTheOldFile) {
    // Runs both temporary-file kinds without the parameterised fixture. The producer writes 100000
    // bytes and then fails, and its own error must come back unchanged with no temporary file
    // left.
    for (const bool unnamed_files : {true, false}) {
        TempDir dir;
        const auto target = dir / "data.json";
        write_text(target, "old");
        TestDisk disk(unnamed_files);
        const auto half_made = [](const ByteSink& sink) -> Result<void> {
            sink(std::string(100000, 'x'));
            return fail("The page could not be laid out");
        };
        EXPECT_EQ(error_of(disk.write_file_atomically(target, half_made)), "The page could not be laid out");
        EXPECT_EQ(read_text(target), "old");
        EXPECT_EQ(folder_listing(dir.path()), "data.json\n") << (unnamed_files ? "unnamed" : "named");
    }
}

TEST(PosixDisk, ReadFailuresNameWhatFailed) {
    TempDir dir;
    PosixDisk disk;
    EXPECT_EQ(error_of(disk.read_file(dir / "missing.json")),
              "No such file or directory: '" + (dir / "missing.json").string() + "'");
    EXPECT_EQ(error_of(disk.read_file(dir.path())), "Is a directory: '" + dir.path().string() + "'");
}

TEST(PosixDisk, ReadBytesHoldsEveryByteOfARegularFile) {
    // The cases are an empty file, a short one, one with a NUL and a 0xFF byte, and one 5 bytes
    // past three 4096-byte blocks. The explicit length 18 keeps the literal from stopping at the
    // NUL.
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

TEST(PosixDisk, ReadBytesReadsWhatCannotBeMapped) {
    TempDir dir;
    const auto pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string content(100000, 'p');
    // A FIFO cannot be mapped, so read_bytes has to read it. Opening a FIFO blocks until both ends
    // are open, so the writer needs its own thread.
    std::thread writer([&] { write_text(pipe, content); });
    PosixDisk disk;
    const auto bytes = disk.read_bytes(pipe);
    writer.join();
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_TRUE(bytes->view() == content);
}

TEST(PosixDisk, ReadBytesFailsAsReadFileFails) {
    TempDir dir;
    PosixDisk disk;
    for (const fs::path& path : {dir / "missing.json", dir.path()})
        EXPECT_EQ(error_of(disk.read_bytes(path)), error_of(disk.read_file(path))) << path;
}

// Bytes read before the atomic replace keep the old content, since the replace puts a new file
// under the name.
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
    FileBytes copy = moved;
    // Resetting the moved-to value leaves the copy's bytes intact, and the reset value views as
    // empty.
    moved = FileBytes();
    EXPECT_EQ(copy.view(), old_content);
    EXPECT_EQ(moved.view(), "");
    EXPECT_EQ(disk.read_bytes(path)->view(), "new");
}

TEST(PosixDisk, KindsOfPaths) {
    TempDir dir;
    write_text(dir / "file", "x");
    // A dangling link counts as nothing because its target is missing.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    PosixDisk disk;
    EXPECT_EQ(disk.kind_of(dir / "file"), PathKind::file);
    EXPECT_EQ(disk.kind_of(dir.path()), PathKind::folder);
    // A device such as /dev/null is neither a file nor a folder.
    EXPECT_EQ(disk.kind_of("/dev/null"), PathKind::other);
    EXPECT_EQ(disk.kind_of(dir / "missing"), PathKind::nothing);
    EXPECT_EQ(disk.kind_of(dir / "dangling"), PathKind::nothing);
    // A name too long to exist is reported as nothing rather than as an error.
    EXPECT_EQ(disk.kind_of(dir / std::string(300, 'x')), PathKind::nothing);
}

TEST(PosixDisk, MakeFoldersMakesParentsAndReportsWhatIsInTheWay) {
    TempDir dir;
    PosixDisk disk;
    ASSERT_TRUE(disk.make_folders(dir / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
    // Making folders that already exist succeeds.
    EXPECT_TRUE(disk.make_folders(dir / "a"));
    write_text(dir / "file", "x");
    const std::string error = error_of(disk.make_folders(dir / "file" / "sub"));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST(PosixDisk, StampsListsAndRemovesFilesAndNamesWhatFailed) {
    TempDir dir;
    PosixDisk disk;
    write_text(dir / "data.json", "twelve bytes");
    fs::create_directories(dir / "history");
    const auto stamp = disk.stamp(dir / "data.json");
    ASSERT_TRUE(stamp);
    // "twelve bytes" is 12 characters, so the stamp carries the file's byte size.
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
    // A second removal fails and names the missing file.
    EXPECT_EQ(error_of(disk.remove_file(dir / "data.json")),
              "No such file or directory: '" + (dir / "data.json").string() + "'");
}

TEST(PosixDisk, AKeptCopyIsASecondNameThatNeverReplacesAFile) {
    TempDir dir;
    PosixDisk disk;
    write_text(dir / "data.json", "old");
    ASSERT_TRUE(disk.keep_copy(dir / "data.json", dir / "kept.json"));
    struct stat info {};
    ::stat((dir / "kept.json").c_str(), &info);
    // keep_copy is a hard link, so both names count as links to one file.
    EXPECT_EQ(info.st_nlink, 2u) << "the same file under a second name";
    // The atomic write puts a new file under data.json, so kept.json still holds "old".
    ASSERT_TRUE(disk.write_file_atomically(dir / "data.json", "new"));
    EXPECT_EQ(read_text(dir / "kept.json"), "old");

    // An existing destination is refused with File exists and its content stays unchanged.
    EXPECT_EQ(error_of(disk.keep_copy(dir / "data.json", dir / "kept.json")),
              "File exists: '" + (dir / "kept.json").string() + "'");
    EXPECT_EQ(read_text(dir / "kept.json"), "old");
    EXPECT_EQ(error_of(disk.keep_copy(dir / "missing.json", dir / "other.json")),
              "No such file or directory: '" + (dir / "missing.json").string() + "'");
}
