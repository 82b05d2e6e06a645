// The folder of earlier versions beside a data file.
#include "document/history.h"

#include <gtest/gtest.h>

#include "platform/posix_disk.h"
#include "support/fake_disk.h"
#include "support/result_checks.h"
#include "support/temp_dir.h"

using namespace quillory;
using document::History;
using document::HistoryEntry;
using quillory::testing::error_of;
using quillory::testing::FakeDisk;
namespace fs = std::filesystem;

namespace {

const fs::path folder = "/data";
const fs::path data_file = folder / "resume.json";

// Collects each entry's version() in the order entries() returns them. A failed listing is
// recorded as a test failure and gives an empty list, so later comparisons fail on their own
// instead of reading an error.
std::vector<std::string> versions(const History& history) {
    std::vector<std::string> names;
    const auto entries = history.entries();
    EXPECT_TRUE(entries.ok());
    if (entries)
        for (const HistoryEntry& entry : *entries) names.push_back(entry.version());
    return names;
}

}  // namespace

TEST(History, OnlyItsOwnNamesCountNewestFirst) {
    FakeDisk disk;
    History history(disk, data_file);
    // No file has been added yet, so the history folder does not exist; entries() must still
    // succeed, with an empty list.
    EXPECT_TRUE(versions(history).empty()) << "no folder yet is no versions";
    // Only four of these names are valid versions. The rest must be ignored: a "-1" suffix, a
    // non-numeric suffix, a space in place of "T", another file stem, an extra extension and an
    // unrelated file.
    for (const char* name :
         {"resume-2026-12-14T14-03-22.json", "resume-2026-12-14T14-03-22-2.json", "resume-2026-12-14T14-03-22-10.json",
          "resume-2027-01-02T08-00-00.json", "resume-2026-12-14T14-03-22-1.json", "resume-2026-12-14T14-03-22-x.json",
          "resume-2026-12-14 14-03-22.json", "data-2026-12-14T14-03-22.json", "resume-2026-12-14T14-03-22.json.txt",
          "notes.txt"})
        disk.add_file(history.folder() / name, "x");
    // Versions are listed newest time first. Within one second, a larger suffix comes first,
    // compared as a number, so "-10" precedes "-2". The name with no suffix is last for its
    // second.
    EXPECT_EQ(versions(history), (std::vector<std::string>{"2027-01-02T08-00-00", "2026-12-14T14-03-22-10",
                                                           "2026-12-14T14-03-22-2", "2026-12-14T14-03-22"}));
    const auto found = history.find("2026-12-14T14-03-22-2");
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found->path, history.folder() / "resume-2026-12-14T14-03-22-2.json");
    // For this version, "T" becomes a space, the dashes of the time become colons, and the suffix
    // is shown in parentheses.
    EXPECT_EQ(found->display_time(), "2026-12-14 14:03:22 (2)");
    // find() also accepts the full file name and returns the same entry as the bare version would.
    EXPECT_EQ(history.find("resume-2027-01-02T08-00-00.json")->version(), "2027-01-02T08-00-00");
    // The error names the missing version and the history folder, which here is "history" inside
    // the data file's folder.
    EXPECT_EQ(error_of(history.find("2026-12-14T14-03-23")), "no version '2026-12-14T14-03-23' in /data/history");
}

TEST(History, KeepingWithoutADataFileKeepsNothing) {
    FakeDisk disk;
    // The folder exists, so only the data file is missing.
    disk.folders.insert(folder);
    History history(disk, data_file);
    const auto kept = history.keep_current();
    ASSERT_TRUE(kept.ok());
    // Success with an empty value means nothing was kept, and no history folder may be created as
    // a side effect.
    EXPECT_FALSE(*kept);
    EXPECT_FALSE(disk.exists(history.folder()));
}

TEST(History, AClockSetBackStillPutsTheNewVersionFirst) {
    FakeDisk disk;
    std::time_t now = 1'900'000'000;
    // The clock lambda captures now by reference, so each later change to now changes what History
    // reads as the current time.
    History history(disk, data_file, [&] { return now; });
    disk.add_file(data_file, "first");
    ASSERT_TRUE(history.keep_current().ok());
    // Setting the clock back an hour gives the second copy an earlier timestamp than the first.
    // Ordering by timestamp alone would therefore list it second.
    now -= 3600;
    disk.add_file(data_file, "second");
    const auto kept = history.keep_current();
    ASSERT_TRUE(kept.ok() && *kept);
    EXPECT_EQ(versions(history).front(), (*kept)->version());
    // The first listed entry must hold the second copy's bytes, not just carry the returned
    // version name.
    EXPECT_EQ(disk.text_of((*history.entries())[0].path), "second");
}

// On the real disk the version is a second name of the replaced file: the
// atomic write renames a new file over data.json and never touches it.
TEST(History, OnTheRealDiskAKeptVersionOutlivesTheWriteOverIt) {
    quillory::testing::TempDir dir;
    platform::PosixDisk disk;
    const fs::path file = dir / "data.json";
    quillory::testing::write_text(file, "old");
    History history(disk, file);
    const auto kept = history.keep_current();
    ASSERT_TRUE(kept.ok() && *kept);
    ASSERT_TRUE(disk.write_file_atomically(file, std::string_view("new")).ok());
    // The kept version still reads the old text after the atomic write has replaced data.json.
    EXPECT_EQ(quillory::testing::read_text((*kept)->path), "old");
    EXPECT_EQ(quillory::testing::read_text(file), "new");
    // take_back removes the kept version again, so the listing is empty afterwards.
    history.take_back(**kept);
    EXPECT_TRUE(versions(history).empty());
}
