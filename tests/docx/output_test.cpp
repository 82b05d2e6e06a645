// Where a résumé is saved, what is printed, and how it is opened.
#include "docx/output.h"

#include <gtest/gtest.h>

#include <optional>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/posix_disk.h"
#include "support/docx_reader.h"
#include "support/fake_disk.h"
#include "support/fake_launcher.h"
#include "support/result_checks.h"
#include "support/resume_fixtures.h"
#include "support/temp_dir.h"

namespace quillory::docx {
namespace {

namespace fs = std::filesystem;
using testing::error_of;
using testing::FakeDisk;
using testing::FakeLauncher;
using testing::TempDir;

struct PathRow {
    const char* scenario;
    bool packaged;
    const char* system;
    bool absolute;  // the output file is an absolute path elsewhere
    bool lands_in_app_folder;
    bool creates_app_folder;
};

const PathRow path_rows[] = {
    {"PackagedMacRelativeLandsInAppFolder", true, "Darwin", false, true, true},
    {"PackagedMacAbsoluteStaysButFolderIsMade", true, "Darwin", true, false, true},
    {"PackagedLinuxIsUnchanged", true, "Linux", false, false, false},
    {"PackagedWindowsIsUnchanged", true, "Windows", false, false, false},
    {"LocalMacIsUnchanged", false, "Darwin", false, false, false},
};

void PrintTo(const PathRow& row, std::ostream* out) { *out << row.scenario; }

class OutputPath : public ::testing::TestWithParam<PathRow> {};

TEST_P(OutputPath, FollowsRunModeAndSystem) {
    const PathRow& row = GetParam();
    FakeDisk disk;
    const fs::path home = "/home/ada";
    const fs::path app_folder = home / "Documents" / "QuilloryApp";
    const std::string output_file = row.absolute ? (home / "elsewhere" / "cv.docx").string() : "Custom_Resume.docx";

    const auto path = get_output_path(disk, output_file, OutputPlace{row.packaged, row.system, app_folder});
    ASSERT_TRUE(path) << error_of(path);
    EXPECT_EQ(*path, row.lands_in_app_folder ? app_folder / output_file : fs::path(output_file));
    EXPECT_EQ(disk.kind_of(app_folder) == platform::PathKind::folder, row.creates_app_folder);
}

INSTANTIATE_TEST_SUITE_P(RunModes, OutputPath, ::testing::ValuesIn(path_rows),
                         [](const ::testing::TestParamInfo<PathRow>& info) {
                             return std::string(info.param.scenario);
                         });

TEST(OutputPathFailure, AppFolderThatCannotBeMadeIsReported) {
    FakeDisk disk;
    disk.add_file("/home/ada/Documents", "a file where the folder should be");
    const std::string error =
        error_of(get_output_path(disk, "cv.docx", OutputPlace{true, "Darwin", "/home/ada/Documents/QuilloryApp"}));
    EXPECT_EQ(error, "Not a directory: '/home/ada/Documents/QuilloryApp'");
}

TEST(GenerateResume, SavesAnnouncesAndLeavesNothingElse) {
    const TempDir folder;
    testing::write_text(folder / "cv.docx", "an earlier document");
    std::ostringstream out;
    platform::PosixDisk disk;
    const auto saved =
        generate_resume(testing::every_kind_of_paragraph(), (folder / "cv.docx").string(), OutputPlace{}, disk, out);
    ASSERT_TRUE(saved) << error_of(saved);
    EXPECT_EQ(*saved, folder / "cv.docx");
    EXPECT_EQ(out.str(), "Resume saved as " + (folder / "cv.docx").string() + "\n");
    const testing::DocxReader reader(testing::read_text(folder / "cv.docx"));
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(reader.body_paragraphs().size(), 17u);
    EXPECT_EQ(testing::folder_listing(folder.path()), "cv.docx\n") << "no temporary file left behind";
}

TEST(GenerateResume, AFailedSaveKeepsTheEarlierDocumentAndPrintsNothing) {
    FakeDisk disk;
    disk.add_file("/home/ada/cv.docx", "an earlier document");
    struct Case {
        const char* path;
        std::optional<FakeDisk::Step> step;
        const char* error;
    };
    for (const Case& c : {Case{"/home/ada/missing/cv.docx", std::nullopt,
                               "No such file or directory: '/home/ada/missing'"},
                          Case{"/home/ada/cv.docx", FakeDisk::Step::write, "No space left on device"},
                          Case{"/home/ada/cv.docx", FakeDisk::Step::replace, "Input/output error"}}) {
        if (c.step) disk.fail_at(*c.step, c.error);
        std::ostringstream out;
        EXPECT_EQ(error_of(generate_resume({}, c.path, OutputPlace{}, disk, out)), c.error);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(disk.text_of("/home/ada/cv.docx"), "an earlier document");
    }
}

struct OpenRow {
    const char* scenario;
    std::string system;
    std::deque<base::Result<int>> run_outcomes;
    std::deque<base::Result<void>> open_results;
    std::vector<FakeLauncher::Call> expected_calls;
    std::optional<std::string> expected_error;
    std::string expected_output;
};

void PrintTo(const OpenRow& row, std::ostream* out) { *out << row.scenario; }

const std::string document = "/home/ada/Documents/QuilloryApp/cv.docx";

// clang-format off
const OpenRow open_rows[] = {
    {"MacRunsOpenOnce", "Darwin", {}, {}, {{"open", {document}, {}}}, std::nullopt, ""},
    {"LinuxRunsXdgOpenOnce", "Linux", {}, {}, {{"xdg-open", {document}, {}}}, std::nullopt, ""},
    {"WindowsUsesTheAssociatedApplication", "Windows", {}, {}, {{{}, {}, document}}, std::nullopt, ""},
    {"OtherUnixLikeSystemsRunXdgOpen", "FreeBSD", {}, {}, {{"xdg-open", {document}, {}}}, std::nullopt, ""},
    {"SolarisRunsXdgOpen", "SunOS", {}, {}, {{"xdg-open", {document}, {}}}, std::nullopt, ""},
    {"UnknownSystemsAskTheUser", "Haiku", {}, {}, {}, std::nullopt, "Resume generated as cv.docx. Open it manually.\n"},
    {"OpenerThatCannotStart", "Darwin", {base::fail("No such file or directory")}, {},
     {{"open", {document}, {}}}, "Could not start open: No such file or directory", ""},
    {"OpenerThatFails", "Linux", {3}, {}, {{"xdg-open", {document}, {}}},
     "xdg-open could not open '" + document + "' (exit status 3)", ""},
    {"AssociatedOpenThatFails", "Windows", {}, {base::fail("No application is associated with the file")},
     {{{}, {}, document}}, "No application is associated with the file", ""},
};
// clang-format on

class OpenDocument : public ::testing::TestWithParam<OpenRow> {};

TEST_P(OpenDocument, OpensOnceByTheSystemsRule) {
    const OpenRow& row = GetParam();
    FakeLauncher launcher(row.system);
    launcher.run_outcomes = row.run_outcomes;
    launcher.open_results = row.open_results;
    std::ostringstream out;
    const base::Result<void> opened = open_document(document, launcher, out);
    EXPECT_EQ(opened ? std::nullopt : std::optional(opened.error()), row.expected_error);
    EXPECT_EQ(launcher.take_calls(), row.expected_calls);
    EXPECT_EQ(out.str(), row.expected_output);
}

INSTANTIATE_TEST_SUITE_P(Systems, OpenDocument, ::testing::ValuesIn(open_rows),
                         [](const ::testing::TestParamInfo<OpenRow>& info) {
                             return std::string(info.param.scenario);
                         });

}  // namespace
}  // namespace quillory::docx
