// Which program opens a file or folder on each system, and where the
// documents the user names are written.
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/locations.h"
#include "support/fake_disk.h"
#include "support/fake_launcher.h"
#include "support/result_checks.h"

namespace quillory::platform {
namespace {

namespace fs = std::filesystem;
using testing::error_of;
using testing::FakeDisk;
using testing::FakeLauncher;

// The file every row hands to the fake launcher; it appears only in the recorded calls and in
// error messages, never on disk.
const std::string document = "/home/ada/Documents/QuilloryApp/cv.docx";

// One scenario, run by both tests below. It holds the system name the fake launcher reports and
// queued outcomes for running an opener program and for the shell's associated-application open.
// It also holds the calls the launcher must record and the expected error, or nullopt for success.
// An expected call reads as program, arguments, then the file given to the associated open, so
// Windows rows leave the first two empty.
struct OpenRow {
    const char* scenario;
    std::string system;
    std::deque<base::Result<int>> run_outcomes;
    std::deque<base::Result<void>> open_results;
    std::vector<FakeLauncher::Call> expected_calls;
    std::optional<std::string> expected_error;
};

// Lets gtest name a failing row by its scenario instead of dumping its bytes.
void PrintTo(const OpenRow& row, std::ostream* out) { *out << row.scenario; }

// clang-format off
const OpenRow open_rows[] = {
    {"MacRunsOpenOnce", "Darwin", {}, {}, {{"open", {document}, {}}}, std::nullopt},
    {"LinuxRunsXdgOpenOnce", "Linux", {}, {}, {{"xdg-open", {document}, {}}}, std::nullopt},
    {"WindowsUsesTheAssociatedApplication", "Windows", {}, {}, {{{}, {}, document}}, std::nullopt},
    {"OtherUnixLikeSystemsRunXdgOpen", "FreeBSD", {}, {}, {{"xdg-open", {document}, {}}}, std::nullopt},
    {"SolarisRunsXdgOpen", "SunOS", {}, {}, {{"xdg-open", {document}, {}}}, std::nullopt},
    {"GnuHurdRunsXdgOpen", "GNU/Hurd", {}, {}, {{"xdg-open", {document}, {}}}, std::nullopt},
    {"UnknownSystemsStartNothing", "Haiku", {}, {}, {},
     "Opening files and folders is not supported on Haiku"},
    {"OpenerThatCannotStart", "Darwin", {base::fail("No such file or directory")}, {},
     {{"open", {document}, {}}}, "Could not start open: No such file or directory"},
    {"OpenerThatFails", "Linux", {3}, {}, {{"xdg-open", {document}, {}}},
     "xdg-open could not open '" + document + "' (exit status 3)"},
    {"AssociatedOpenThatFails", "Windows", {}, {base::fail("No application is associated with the file")},
     {{{}, {}, document}}, "No application is associated with the file"},
};
// clang-format on

std::optional<std::string> error_or_none(const base::Result<void>& result) {
    return result ? std::nullopt : std::optional(result.error());
}

class OpenWithDesktop : public ::testing::TestWithParam<OpenRow> {};

// The waiting form returns the outcome directly. A row's queued run outcome is used by its one
// program run. An unknown system such as Haiku records no call and reports the system by name. A
// nonzero exit, such as xdg-open's 3, is reported with the quoted path and the status.
TEST_P(OpenWithDesktop, WaitingOpensOnceByTheSystemsRule) {
    const OpenRow& row = GetParam();
    FakeLauncher launcher(row.system);
    launcher.run_outcomes = row.run_outcomes;
    launcher.open_results = row.open_results;
    EXPECT_EQ(error_or_none(open_with_desktop(document, launcher)), row.expected_error);
    EXPECT_EQ(launcher.take_calls(), row.expected_calls);
}

// The same rule without waiting: an opener program's outcome arrives only
// when it ends; the shell's call and an unknown system answer at once.
TEST_P(OpenWithDesktop, InTheBackgroundTellsTheSameOutcomeWhenTheOpenerEnds) {
    const OpenRow& row = GetParam();
    FakeLauncher launcher(row.system);
    launcher.open_results = row.open_results;
    std::vector<std::optional<std::string>> told;
    open_with_desktop(document, launcher,
                      [&told](base::Result<void> opened) { told.push_back(error_or_none(opened)); });
    // desktop_opener is asked about the same system to learn whether a program runs, because only
    // then does the outcome wait for finish_background.
    const bool runs_a_program = desktop_opener(row.system).way == DesktopOpener::Way::program;
    EXPECT_EQ(launcher.running(), runs_a_program ? 1u : 0u);
    if (runs_a_program) {
        EXPECT_TRUE(told.empty()) << "told before the opener ended";
        // With nothing queued the program ends with status 0, the success the waiting test expects
        // from an empty queue.
        launcher.finish_background(row.run_outcomes.empty() ? base::Result<int>(0) : row.run_outcomes.front());
    }
    // Exactly one callback, carrying the same error as the waiting form.
    EXPECT_EQ(told, std::vector{row.expected_error});
    EXPECT_EQ(launcher.take_calls(), row.expected_calls);
}

// Test names come from the scenario strings, so these must stay unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Systems, OpenWithDesktop, ::testing::ValuesIn(open_rows),
                         [](const ::testing::TestParamInfo<OpenRow>& info) {
                             return std::string(info.param.scenario);
                         });

// In local mode the file goes beside the program, even a name like ".pdf" that is all extension.
// In packaged mode it goes to Documents/QuilloryApp under the home folder, which output_path
// creates.
TEST(OutputPath, FollowsTheRunMode) {
    FakeDisk disk;
    const fs::path dir = "/run";
    const Locations local{RunMode::local, dir / "home", dir / "program", std::nullopt};
    const Locations packaged{RunMode::packaged, dir / "home", dir / "program", dir / "resources"};
    const fs::path app_folder = dir / "home" / "Documents" / "QuilloryApp";
    struct Case {
        const Locations* locations;
        const char* file_name;
        fs::path path;
    };
    for (const Case& c :
         {Case{&local, "Custom Resume.docx", dir / "program" / "Custom Resume.docx"},
          Case{&local, ".pdf", dir / "program" / ".pdf"}, Case{&packaged, "Acme.docx", app_folder / "Acme.docx"},
          Case{&packaged, "resume.json", app_folder / "resume.json"}}) {
        const auto path = output_path(disk, *c.locations, c.file_name);
        ASSERT_TRUE(path) << error_of(path);
        EXPECT_EQ(*path, c.path) << c.file_name;
    }
    EXPECT_EQ(disk.kind_of(app_folder), PathKind::folder) << "packaged mode creates the app folder";
}

// The counterpart of the packaged case: local mode leaves the app folder untouched.
TEST(OutputPath, LocalModeMakesNoFolder) {
    FakeDisk disk;
    const Locations local{RunMode::local, "/home/ada", "/opt/quillory", std::nullopt};
    ASSERT_TRUE(output_path(disk, local, "cv.docx"));
    EXPECT_EQ(disk.kind_of("/home/ada/Documents/QuilloryApp"), PathKind::nothing);
}

// Documents is a file, so the app folder beneath it cannot be made; the error names that folder,
// not cv.docx.
TEST(OutputPath, AnAppFolderThatCannotBeMadeIsTheFailure) {
    FakeDisk disk;
    disk.add_file("/home/ada/Documents", "a file where the folder should be");
    const Locations packaged{RunMode::packaged, "/home/ada", "/usr/bin", "/usr/share/quillory"};
    EXPECT_EQ(error_of(output_path(disk, packaged, "cv.docx")), "Not a directory: '/home/ada/Documents/QuilloryApp'");
}

}  // namespace
}  // namespace quillory::platform
