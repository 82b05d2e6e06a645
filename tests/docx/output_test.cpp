// How a résumé is saved and what is printed.
#include "docx/output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "platform/posix_disk.h"
#include "support/docx_reader.h"
#include "support/fake_disk.h"
#include "support/result_checks.h"
#include "support/resume_fixtures.h"
#include "support/temp_dir.h"

namespace quillory::docx {
namespace {

namespace fs = std::filesystem;
using testing::error_of;
using testing::FakeDisk;
using testing::TempDir;

// An earlier file at the target path is replaced, the message names the path, the new package must
// hold the fixture's seventeen body paragraphs, and the folder must end holding only that file.
TEST(GenerateResume, SavesAnnouncesAndLeavesNothingElse) {
    const TempDir folder;
    testing::write_text(folder / "cv.docx", "an earlier document");
    std::ostringstream out;
    platform::PosixDisk disk;
    const auto saved = generate_resume(testing::every_kind_of_paragraph(), folder / "cv.docx", disk, out);
    ASSERT_TRUE(saved) << error_of(saved);
    EXPECT_EQ(out.str(), "Resume saved as " + (folder / "cv.docx").string() + "\n");
    const testing::DocxReader reader(testing::read_text(folder / "cv.docx"));
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(reader.body_paragraphs().size(), 17u);
    EXPECT_EQ(testing::folder_listing(folder.path()), "cv.docx\n") << "no temporary file left behind";
}

TEST(GenerateResume, AFailedSaveKeepsTheEarlierDocumentAndPrintsNothing) {
    FakeDisk disk;
    disk.add_file("/home/ada/cv.docx", "an earlier document");
    // One save against the fake disk; with no step nothing is injected, so the first case fails
    // only because its folder does not exist.
    struct Case {
        const char* path;
        std::optional<FakeDisk::Step> step;
        const char* error;
    };
    for (const Case& c : {Case{"/home/ada/missing/cv.docx", std::nullopt,
                               "No such file or directory: '/home/ada/missing'"},
                          Case{"/home/ada/cv.docx", FakeDisk::Step::write, "No space left on device"},
                          Case{"/home/ada/cv.docx", FakeDisk::Step::replace, "Input/output error"}}) {
        // The failure is injected on the shared disk before this case's save.
        if (c.step) disk.fail_at(*c.step, c.error);
        std::ostringstream out;
        // The error text comes back unchanged; for the missing folder it names the parent folder,
        // not the file.
        EXPECT_EQ(error_of(generate_resume({}, c.path, disk, out)), c.error);
        EXPECT_EQ(out.str(), "");
        // In every case the earlier document keeps its content.
        EXPECT_EQ(disk.text_of("/home/ada/cv.docx"), "an earlier document");
    }
}

}  // namespace
}  // namespace quillory::docx
