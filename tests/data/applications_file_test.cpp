/*
 * Tests ApplicationsFile over a FakeDisk. load turns a missing file into an empty list and reports
 * unreadable content without writing anything. save writes the array in the JSON writer's indented
 * form. After a load that failed, the next save first copies the old bytes to a file named
 * "applications.unreadable-…", which new_kept_copy reports. A save whose replace step fails leaves
 * the old file as it was.
 */
#include "data/applications_file.h"

#include <gtest/gtest.h>

#include "support/fake_disk.h"
#include "support/result_checks.h"

using namespace quillory::base;
using namespace quillory::data;
using namespace quillory::json;
using namespace quillory::platform;
using quillory::testing::error_of;
using quillory::testing::FakeDisk;

namespace {

const std::filesystem::path file = "/home/ann/Documents/QuilloryApp/applications.json";

}  // namespace

TEST(ApplicationsFile, MissingIsEmptyAndSavesAreInTheWritingForm) {
    FakeDisk disk;
    // Only the folder exists and the file does not, so load must succeed with an empty list.
    disk.folders.insert(file.parent_path());
    ApplicationsFile applications(disk, file);
    const auto empty = applications.load();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    ASSERT_TRUE(applications.save(Array{Value("x")}));
    // The file has four-space indentation and no trailing newline.
    EXPECT_EQ(disk.text_of(file), "[\n    \"x\"\n]");
}

TEST(ApplicationsFile, AnUnreadableFileIsReportedAndCopiedBeforeItIsWrittenOver) {
    struct Case {
        const char* bytes;
        const char* reason;
    };
    // The cases cover a parse error with its position, and valid JSON whose top level is an object
    // rather than a list.
    for (const Case& c : {Case{"[oops", "Expecting value: line 1 column 2 (char 1)"},
                          Case{"{}", "It does not hold a list: its top level is an object"}}) {
        SCOPED_TRACE(c.bytes);
        FakeDisk disk;
        disk.add_file(file, c.bytes);
        ApplicationsFile applications(disk, file);
        EXPECT_EQ(error_of(applications.load()), c.reason);
        EXPECT_TRUE(disk.writes().empty()) << "loading never writes";

        ASSERT_TRUE(applications.save(Array{}));
        ASSERT_TRUE(applications.new_kept_copy());
        // An rfind starting at index 0 that returns 0 is a starts-with check on the kept copy's
        // file name.
        EXPECT_EQ(applications.new_kept_copy()->filename().string().rfind("applications.unreadable-", 0), 0u);
        // The kept copy holds the unreadable bytes exactly, while the data file now holds the new
        // empty list.
        EXPECT_EQ(disk.text_of(*applications.new_kept_copy()), c.bytes);
        EXPECT_EQ(disk.text_of(file), "[]");
    }
}

TEST(ApplicationsFile, AFailedSaveLeavesTheOldFile) {
    FakeDisk disk;
    disk.add_file(file, "[1]");
    ApplicationsFile applications(disk, file);
    ASSERT_TRUE(applications.load());
    disk.fail_at(FakeDisk::Step::replace, "No space left on device");
    // The save reports the disk's error text, and the file keeps its earlier content.
    EXPECT_EQ(error_of(applications.save(Array{Value(2)})), "No space left on device");
    EXPECT_EQ(disk.text_of(file), "[1]");
}
