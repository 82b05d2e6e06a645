// Where a résumé is saved, what is printed, and how it is opened.
#include "generator/output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "docx_reader.h"
#include "resume_fixtures.h"
#include "support/fake_launcher.h"
#include "support/temp_dir.h"

namespace quillory::generator {
namespace {

namespace fs = std::filesystem;
using testing::FakeLauncher;
using testing::TempDir;

// One run mode and system, with where the output path should land and whether the app folder
// should exist afterwards.
struct PathRow {
    const char* scenario;
    bool packaged;
    const char* system;
    bool absolute;  // the output file is an absolute path elsewhere
    // True when the relative file name is placed inside the app folder.
    bool lands_in_app_folder;
    // True when get_output_path creates the app folder while working out the path.
    bool creates_app_folder;
};

// Only packaged runs on Darwin are redirected: a relative name moves into the app folder, an
// absolute one stays where it is, and both create the folder. Every other combination returns the
// name unchanged and creates nothing.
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
    // A temporary home holds the app folder, so the test never touches a real Documents folder.
    const TempDir home;
    const fs::path app_folder = home / "Documents" / "QuilloryApp";
    const std::string output_file = row.absolute ? (home / "elsewhere" / "cv.docx").string() : "Custom_Resume.docx";

    const auto path = get_output_path(output_file, OutputPlace{row.packaged, row.system, app_folder});
    ASSERT_TRUE(path) << path.error();
    EXPECT_EQ(*path, row.lands_in_app_folder ? app_folder / output_file : fs::path(output_file));
    // Checked after the call, so a row that expects no folder also shows that none was created.
    EXPECT_EQ(fs::is_directory(app_folder), row.creates_app_folder);
}

INSTANTIATE_TEST_SUITE_P(RunModes, OutputPath, ::testing::ValuesIn(path_rows),
                         [](const ::testing::TestParamInfo<PathRow>& info) {
                             return std::string(info.param.scenario);
                         });

// A plain file named Documents keeps the folder from being created, and the error names the full
// folder path.
TEST(OutputPathFailure, AppFolderThatCannotBeMadeIsReported) {
    const TempDir home;
    testing::write_text(home / "Documents", "a file where the folder should be");
    const auto path = get_output_path("cv.docx", OutputPlace{true, "Darwin", home / "Documents" / "QuilloryApp"});
    ASSERT_FALSE(path);
    EXPECT_NE(path.error().find((home / "Documents" / "QuilloryApp").string()), std::string::npos) << path.error();
}

// A default OutputPlace is not packaged, so the given path is used as it is. The earlier file
// there is replaced, and the fixture's seventeen paragraphs are read back from it.
TEST(GenerateResume, SavesAnnouncesAndLeavesNothingElse) {
    const TempDir folder;
    testing::write_text(folder / "cv.docx", "an earlier document");
    std::ostringstream out;
    const auto saved =
        generate_resume(testing::every_kind_of_paragraph(), (folder / "cv.docx").string(), OutputPlace{}, out);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, folder / "cv.docx");
    EXPECT_EQ(out.str(), "Resume saved as " + (folder / "cv.docx").string() + "\n");
    const testing::DocxReader reader(testing::read_text(folder / "cv.docx"));
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(reader.body_paragraphs().size(), 17u);
    EXPECT_EQ(testing::folder_listing(folder.path()), "cv.docx\n") << "no temporary file left behind";
}

// The parent folder is missing, so saving fails with the system's error text, prints no
// announcement and creates no folder along the way.
TEST(GenerateResume, UnwritablePathFailsAndPrintsNothing) {
    const TempDir folder;
    std::ostringstream out;
    const fs::path target = folder / "missing" / "cv.docx";
    const auto saved = generate_resume({}, target.string(), OutputPlace{}, out);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find("No such file or directory"), std::string::npos) << saved.error();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(testing::folder_listing(folder.path()), "");
}

// One open_document scenario: the outcomes the fake launcher replays, and the launches, error and
// printed text expected.
struct OpenRow {
    const char* scenario;
    std::string system;
    // Outcomes handed back to run calls, in queue order.
    std::deque<data::Launcher::Outcome> run_outcomes;
    // Results handed back to the associated-application open; a string is the error that open
    // reports.
    std::deque<std::optional<std::string>> open_results;
    std::vector<FakeLauncher::Call> expected_calls;
    std::optional<std::string> expected_error;
    std::string expected_output;
};

void PrintTo(const OpenRow& row, std::ostream* out) { *out << row.scenario; }

// A fixed path; no file needs to exist there because the launcher is fake.
const std::string document = "/home/ada/Documents/QuilloryApp/cv.docx";

// clang-format off
const OpenRow open_rows[] = {
    {"MacRunsOpenOnce", "Darwin", {}, {}, {{"open", {document}, {}}}, std::nullopt, ""},
    {"LinuxRunsXdgOpenOnce", "Linux", {}, {}, {{"xdg-open", {document}, {}}}, std::nullopt, ""},
    {"WindowsUsesTheAssociatedApplication", "Windows", {}, {}, {{{}, {}, document}}, std::nullopt, ""},
    {"OtherSystemsAskTheUser", "FreeBSD", {}, {}, {}, std::nullopt, "Resume generated as cv.docx. Open it manually.\n"},
    {"OpenerThatCannotStart", "Darwin", {FakeLauncher::not_started("No such file or directory")}, {},
     {{"open", {document}, {}}}, "Could not start open: No such file or directory", ""},
    {"OpenerThatFails", "Linux", {FakeLauncher::exited(3)}, {}, {{"xdg-open", {document}, {}}},
     "xdg-open could not open '" + document + "' (exit status 3)", ""},
    {"AssociatedOpenThatFails", "Windows", {}, {"No application is associated with the file"}, {{{}, {}, document}},
     "No application is associated with the file", ""},
};
// clang-format on

class OpenDocument : public ::testing::TestWithParam<OpenRow> {};

// Each system causes at most one launch: open on Darwin, xdg-open on Linux, and an
// associated-application open on Windows with no program named. Other systems make no launch and
// print the file name alone. A launcher that cannot start, a non-zero exit or a failed associated
// open becomes the returned error, with nothing printed.
TEST_P(OpenDocument, OpensOnceByTheSystemsRule) {
    const OpenRow& row = GetParam();
    FakeLauncher launcher(row.system);
    launcher.run_outcomes = row.run_outcomes;
    launcher.open_results = row.open_results;
    std::ostringstream out;
    EXPECT_EQ(open_document(document, launcher, out), row.expected_error);
    EXPECT_EQ(launcher.calls, row.expected_calls);
    EXPECT_EQ(out.str(), row.expected_output);
}

INSTANTIATE_TEST_SUITE_P(Systems, OpenDocument, ::testing::ValuesIn(open_rows),
                         [](const ::testing::TestParamInfo<OpenRow>& info) {
                             return std::string(info.param.scenario);
                         });

}  // namespace
}  // namespace quillory::generator
