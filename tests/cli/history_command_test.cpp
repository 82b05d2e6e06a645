// quillory-cli history and restore: the earlier versions kept beside a data file.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_command.h"
#include "support/fake_disk.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using quillory::testing::CliOutcome;
using quillory::testing::FakeDisk;
using quillory::testing::folder_listing;
using quillory::testing::read_text;
using quillory::testing::run;
using quillory::testing::write_text;

namespace {

// The three texts hold different section titles. Per the expected listing, the entry for oldest
// reads "Skills (added)" because the next newer version, older, has a Skills section that "[]"
// lacks. The entry for older reads "Skills, Talks (added)" because current changes Skills and adds
// Talks.
const std::string current = R"([{"title": "Skills", "content": ["Go", "Rust"]}, {"title": "Talks"}])";
const std::string older = R"([{"title": "Skills", "content": ["Go"]}])";
const std::string oldest = "[]";

// The member dir is built before the constructor body runs, so the body can already write
// data.json and three files into its history folder.
class History : public ::testing::Test {
protected:
    History() {
        write_text(data_file(), current);
        write_text(dir / "history" / "data-2026-12-14T14-03-22.json", oldest);
        // The second version has the same time as the first plus a "-2" suffix. The expected
        // listing puts it first, so the suffix ranks it as the newer of the two.
        write_text(dir / "history" / "data-2026-12-14T14-03-22-2.json", older);
        // This file does not have the data-….json form. It is absent from the listing and restore
        // refuses it as an unknown version.
        write_text(dir / "history" / "notes.txt", "not a version");
    }
    // The history folder is expected beside the data file, at dir/history.
    fs::path data_file() const { return dir / "data.json"; }

    quillory::testing::TempDir dir;
};

}  // namespace

TEST_F(History, ListsTheVersionsNewestFirstWithSizeAndWhatTheWriteAfterThemChanged) {
    // A version that is not valid JSON is still listed with its size, 7 bytes for "{broken", and a
    // note in place of a summary of changes. Its name sorts oldest, so it comes last.
    write_text(dir / "history" / "data-2026-12-13T09-00-00.json", "{broken");
    const CliOutcome listed = run({"history", data_file().string()});
    EXPECT_EQ(listed.status, 0) << listed.err;
    // Each line has the version name, a tab, the size in bytes, a tab and the summary. The 2-byte
    // entry is oldest, "[]".
    EXPECT_EQ(listed.out, "2026-12-14T14-03-22-2\t" + std::to_string(older.size()) + " bytes\tSkills, Talks (added)\n" +
                              "2026-12-14T14-03-22\t2 bytes\tSkills (added)\n"
                              "2026-12-13T09-00-00\t7 bytes\t(this version is not a list of sections)\n");
    EXPECT_EQ(listed.err, "");
}

TEST_F(History, WithoutAHistoryFolderThereIsNothingToList) {
    // With no history folder at all, the command succeeds and prints nothing.
    fs::remove_all(dir / "history");
    const CliOutcome listed = run({"history", data_file().string()});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "");
}

TEST_F(History, RestorePutsAVersionBackByteForByteAndCanItselfBeUndone) {
    // A version can be named by the part of its file name between "data-" and ".json".
    const CliOutcome restored = run({"restore", data_file().string(), "2026-12-14T14-03-22"});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(restored.out, data_file().string() +
                                ": restored the version of 2026-12-14 14:03:22; the version it "
                                "replaced is kept in " +
                                (dir / "history").string() + "\n");
    EXPECT_EQ(read_text(data_file()), oldest);
    // Only data.json and history may remain in the folder, so any temporary file used to write
    // data.json must be gone by now.
    EXPECT_EQ(folder_listing(dir.path()), "data.json\nhistory\n") << "no temporary file left behind";

    // The replaced version is now the newest; restoring it by its file name undoes the restore.
    const CliOutcome listed = run({"history", data_file().string()});
    // The first field of the first listed line names the newest version, which is the copy of
    // current that the restore moved aside.
    const std::string newest = listed.out.substr(0, listed.out.find('\t'));
    // Restore also accepts the version's full file name.
    const CliOutcome undone = run({"restore", data_file().string(), "data-" + newest + ".json"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(read_text(data_file()), current);
}

TEST_F(History, MistakesAreUsageErrorsThatChangeNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string file = data_file().string();
    // Every case must exit with status 2, print nothing on stdout and leave data.json unchanged.
    const Case cases[] = {
        {{"history"}, "quillory-cli: history takes exactly one DATA_FILE (see 'quillory-cli --help')\n"},
        {{"history", file, "extra"}, "quillory-cli: history takes exactly one DATA_FILE (see 'quillory-cli --help')\n"},
        {{"restore", file}, "quillory-cli: restore takes a DATA_FILE and a VERSION (see 'quillory-cli --help')\n"},
        {{"restore", file, "2026-12-14T14-03-23"},
         "quillory-cli: no version '2026-12-14T14-03-23' in " + (dir / "history").string() + "\n"},
        {{"restore", file, "notes.txt"},
         "quillory-cli: no version 'notes.txt' in " + (dir / "history").string() + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const CliOutcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
        // This is checked after each case, so no refused command may have touched the file.
        EXPECT_EQ(read_text(data_file()), current);
    }
}

// A FakeDisk is used instead of a temporary folder so that the replace step can be made to fail.
TEST(HistoryOnAFailingDisk, ARestoreThatCannotBeWrittenKeepsNoExtraVersion) {
    FakeDisk disk;
    disk.add_file("/data/data.json", current);
    disk.add_file("/data/history/data-2026-12-14T14-03-22.json", oldest);
    // Only the replace of /data/data.json fails, with this text as the system error.
    disk.fail_at(FakeDisk::Step::replace, "No space left on device", fs::path("/data/data.json"));
    const CliOutcome outcome = run({"restore", "/data/data.json", "2026-12-14T14-03-22"}, disk);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "quillory-cli: /data/data.json: No space left on device\n");
    EXPECT_EQ(disk.text_of("/data/data.json"), current);
    // This counts the files directly inside /data/history. The bool from the comparison adds 0 or
    // 1.
    std::size_t versions = 0;
    for (const auto& [path, bytes] : disk.files) versions += path.parent_path() == "/data/history";
    // Only the one version that was there before may remain: the failed restore must not leave a
    // kept copy of current behind.
    EXPECT_EQ(versions, 1u);
}
