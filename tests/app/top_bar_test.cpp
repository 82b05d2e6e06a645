// Reset Data, Browse Files and Help.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "editors/help_window.h"
#include "gui_fixture.h"
#include "support/accessibility.h"
#include "support/fake_disk.h"

using namespace quillory;
using quillory::testing::FakeDisk;
using quillory::testing::FakeLauncher;
using quillory::testing::GuiFixture;
using quillory::testing::read_text;
using quillory::testing::write_text;
namespace fs = std::filesystem;

namespace {

// The exact wording the confirmation box must show; it is compared whole, so any change to the
// prompt's text or its blank lines fails the local-mode test.
const QString reset_question =
    "This will reset the resume data to the default version, wiping all personal information.\n\nMake sure to backup "
    "your data if needed.\n\nProceed?";

// Laid out unlike the program's writing form, with CR LF line ends, to show it is copied as text.
const std::string shipped =
    "[{\"title\": \"Personal Information\", \"content\": [\"Ada\"],\r\n"
    "  \"window_title\": \"Shipped\", \"window_width\": \"1200\", \"window_length\": \"900\",\r\n"
    "  \"main_window_font_size\": \"22\"},\r\n"
    " {\"title\": \"Talks\", \"content\": [\"On parsers\"]}]";
// The shipped text with every CR removed, which is what data.json must hold after a reset: two
// sections, the title "Shipped", a 1200 by 900 window and font size 22.
const std::string shipped_with_lf = [] {
    std::string text = shipped;
    std::erase(text, '\r');
    return text;
}();

// One section with its own title, an 800 by 600 size and font 14, all unlike the shipped ones, so
// a check can tell whether the window still shows the user's settings or the shipped settings.
const std::string mine =
    R"([{"title": "Personal Information", "content": ["Me"], "window_title": "Mine", "window_width": "800",)"
    R"( "window_length": "600", "main_window_font_size": "14"}])";

class ResetData : public GuiFixture {
protected:
    // Finds the button by object name and left-clicks it; the slot runs within the click, so
    // answers queued on prompts beforehand are consumed by the boxes it shows.
    void press(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
};

}  // namespace

// In local mode both data.json and default_data.json sit in the program folder, and a confirmed
// reset writes the shipped text over data.json, then rebuilds the sections while window settings
// wait for a refresh.
TEST_F(ResetData, LocalModeCopiesTheShippedTextAndRebuildsTheContentOnly) {
    write_data(mine);
    write_text(program() / "default_data.json", shipped);
    auto& window = start();
    window.output_file_field->setText("For Acme");
    // Only the confirmation box takes an answer; the Success box that follows needs none.
    prompts.answers.push_back(true);
    press("reset_data_button");

    // take() hands back the boxes shown so far, in order, and empties the record for the next
    // check.
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Confirm Reset to Default");
    EXPECT_EQ(boxes[0].text, reset_question);
    EXPECT_EQ(boxes[1].kind, "information");
    EXPECT_EQ(boxes[1].title, "Success");
    EXPECT_EQ(boxes[1].text, "Resume data has been reset to default!");
    // Checked before settle(), so the file must already be written when the click returns.
    EXPECT_EQ(read_text(program() / "data.json"), shipped_with_lf) << "copied as text, line ends as LF";

    // The shipped data has two sections where mine had one, so two rows and two résumé entries
    // show the content was rebuilt.
    settle();
    EXPECT_EQ(section_rows().size(), 2);
    EXPECT_EQ(window.master_resume.size(), 2u);
    // Title, size, wrap width and the shared fonts stay until the next refresh; the output field takes the new size.
    EXPECT_EQ(root->windowTitle(), "Mine");
    EXPECT_EQ(root->size(), QSize(800, 600));
    // 700 is the wrap width that goes with the old 800-wide window, so it too is left as it was.
    EXPECT_EQ(window.wrap_length, 700);
    EXPECT_EQ(QApplication::font("QLabel").pointSize(), 14);
    // The output field's font comes from the new data at once (22), while the shared QLabel font
    // keeps 14 and the typed file name is kept.
    EXPECT_EQ(window.output_file_field->font().pointSize(), 22);
    EXPECT_EQ(window.output_file_field->text(), "For Acme");

    // Refreshing applies the new data's title, size and font, which the reset alone left
    // untouched.
    window.refresh_main_window();
    EXPECT_EQ(root->windowTitle(), "Shipped");
    EXPECT_EQ(root->size(), QSize(1200, 900));
    EXPECT_EQ(QApplication::font("QLabel").pointSize(), 22);
}

// Declining the confirmation shows no second box and leaves data.json byte for byte as before.
TEST_F(ResetData, AnsweringNoChangesNothing) {
    write_data(mine);
    write_text(program() / "default_data.json", shipped);
    start();
    prompts.answers.push_back(false);
    press("reset_data_button");
    EXPECT_EQ(prompts.take().size(), 1u);
    EXPECT_EQ(read_text(program() / "data.json"), mine);
}

// In packaged mode the shipped file is read from the resource folder and the copy always ends in
// the app folder's data.json; if the resource folder already holds a data.json, that file is
// written first.
TEST_F(ResetData, PackagedModeWritesTheResolvedFileAndTheAppFoldersDataJson) {
    struct Case {
        const char* name;
        bool data_in_resources;  // an earlier mirror left the resource folder a data.json
    };
    for (const Case& c : {Case{"first run", false}, Case{"mirror present", true}}) {
        SCOPED_TRACE(c.name);
        FakeDisk disk;
        disk.add_file(resources() / "default_data.json", shipped);
        if (c.data_in_resources) disk.add_file(resources() / "data.json", mine);
        // Dropping the previous case's window lets each case start a new one on its own fake disk.
        root.reset();
        start(packaged(), disk);
        // Clearing the record after start() leaves only the reset's writes for writes() to list,
        // in order.
        disk.calls.clear();
        prompts.answers.push_back(true);
        press("reset_data_button");
        EXPECT_EQ(prompts.take().size(), 2u);
        EXPECT_EQ(disk.text_of(app_folder() / "data.json"), shipped_with_lf);
        // The file get_file_path names for data.json when that is another file, then the app folder's.
        const std::vector<fs::path> written =
            c.data_in_resources ? std::vector<fs::path>{resources() / "data.json", app_folder() / "data.json"}
                                : std::vector<fs::path>{app_folder() / "data.json"};
        EXPECT_EQ(disk.writes(), written);
        EXPECT_EQ(disk.text_of(written.front()), shipped_with_lf);
    }
}

// Each of three failure points gives an error box that quotes the cause after a fixed prefix,
// while data.json keeps mine and the window keeps its single row.
TEST_F(ResetData, FailuresSayWhyAndLeaveTheFilesAsTheyWere) {
    struct Case {
        const char* name;
        bool shipped_present;
        std::optional<FakeDisk::Step> failing_step;
        std::string reason;
    };
    const fs::path shipped_path = program() / "default_data.json";
    // The missing-file reason names the path in quotes, so the expected text is built from
    // shipped_path.
    const Case cases[] = {
        {"no shipped file", false, std::nullopt, "No such file or directory: '" + shipped_path.string() + "'"},
        {"unreadable shipped file", true, FakeDisk::Step::read, "Permission denied"},
        {"data.json cannot be written", true, FakeDisk::Step::replace, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDisk disk;
        disk.add_file(program() / "data.json", mine);
        if (c.shipped_present) disk.add_file(shipped_path, shipped);
        root.reset();
        start(local(), disk);
        // The fault is armed after start(), so the startup reads and writes succeed and only the
        // reset meets it; the missing-file case needs no fault.
        if (c.failing_step) disk.fail_at(*c.failing_step, c.reason);
        prompts.answers.push_back(true);
        press("reset_data_button");
        const auto boxes = prompts.take();
        // Confirmation then error: no Success box appears on any failure.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].kind, "error");
        EXPECT_EQ(boxes[1].title, "Error");
        EXPECT_EQ(boxes[1].text.toStdString(), "Could not reset to default data: " + c.reason);
        EXPECT_EQ(disk.text_of(program() / "data.json"), mine);
        EXPECT_EQ(section_rows().size(), 1) << "the main window is unchanged";
    }
}

// The copy does not check the JSON, so it succeeds; loading the new data then fails, adding a
// third box, and no section rows remain.
TEST_F(ResetData, AnUnparsableShippedTextIsCopiedThenReportedByTheLoad) {
    write_data(mine);
    write_text(program() / "default_data.json", "[{\"title\": ]");
    start();
    prompts.answers.push_back(true);
    press("reset_data_button");
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].title, "Success");
    // In "[{\"title\": ]" the ']' sits at index 11 (char 11), which is column 12 counting from 1.
    EXPECT_EQ(boxes[2].text, "Could not load resume data: Expecting value: line 1 column 12 (char 11)");
    EXPECT_EQ(read_text(program() / "data.json"), "[{\"title\": ]");
    settle();
    EXPECT_TRUE(section_rows().empty());
}

class BrowseFiles : public GuiFixture {};

// The app folder is opened by a rule chosen from launcher.system: a program started in the
// background with the folder as argument, a path opened directly with no program, or, on Haiku,
// only a printed message.
TEST_F(BrowseFiles, OpensTheAppFolderByTheSystemsRuleWithoutWaiting) {
    struct Case {
        const char* system;
        FakeLauncher::Call call;
        bool in_background;
        std::string printed;
    };
    const std::string folder = app_folder().string();
    // A Call is read here as program, arguments and opened path; the Windows case names only the
    // path.
    const Case cases[] = {
        {"Linux", {"xdg-open", {folder}, {}}, true, ""},
        {"Darwin", {"open", {folder}, {}}, true, ""},
        {"Windows", {{}, {}, folder}, false, ""},
        // The same rule as for the documents Quillory opens: xdg-open on the other Unix-like systems too.
        {"FreeBSD", {"xdg-open", {folder}, {}}, true, ""},
        {"Haiku", {}, false, "Error opening directory: Opening directories is not supported on Haiku OS.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        // Clears the Documents tree under the fake home so nothing from an earlier case is left
        // there.
        fs::remove_all(home() / "Documents");
        launcher.system = c.system;
        // Empties captured standard output so each case checks only its own message.
        out.str("");
        root.reset();
        start();
        QTest::mouseClick(find<QPushButton>("browse_files_button"), Qt::LeftButton);
        EXPECT_TRUE(fs::is_directory(app_folder())) << "the app folder is made in local mode too";
        const auto calls = launcher.take_calls();
        // A Case with neither program nor path stands for no launch at all.
        if (c.call.program.empty() && c.call.opened_path.empty()) {
            EXPECT_TRUE(calls.empty());
        } else {
            EXPECT_EQ(calls, std::vector<FakeLauncher::Call>{c.call});
        }
        // The click returns while the opener still runs, so one process stays counted until the
        // case finishes it.
        EXPECT_EQ(launcher.running(), c.in_background ? 1u : 0u);
        // Exit status 0 ends the opener with nothing to print.
        if (c.in_background) launcher.finish_background(0);
        EXPECT_EQ(out.str(), c.printed);
        EXPECT_EQ(err.str(), "");
    }
}

// A failing opener is reported on standard output only once it ends: a nonzero exit gives the
// status and folder, and a failure to start gives the starting error.
TEST_F(BrowseFiles, AnOpenerThatFailsIsToldWhenItEnds) {
    start();
    gui->open_app_directory();
    EXPECT_EQ(launcher.take_calls().size(), 1u);
    // Checked while the opener still runs, before finish_background.
    EXPECT_EQ(out.str(), "") << "nothing is told while the opener runs";
    launcher.finish_background(4);
    EXPECT_EQ(out.str(), "Error opening directory: xdg-open could not open '" + app_folder().string() +
                             "' (exit status 4)\n");

    // Cleared so the second half checks only the message about the failed start.
    out.str("");
    gui->open_app_directory();
    EXPECT_EQ(launcher.take_calls().size(), 1u);
    launcher.finish_background(quillory::base::fail("No such file or directory"));
    EXPECT_EQ(out.str(), "Error opening directory: Could not start xdg-open: No such file or directory\n");
}

// A plain file at the app folder's path is reported on standard error, and no opener is started.
TEST_F(BrowseFiles, AFileWhereTheFolderShouldBeIsReportedOnStandardError) {
    start();
    write_text(app_folder(), "a file, not a folder");
    gui->open_app_directory();
    EXPECT_EQ(err.str(), "The path '" + app_folder().string() + "' is not a valid directory.\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(launcher.take_calls().empty());
}

class Help : public GuiFixture {};

// Each press of Help opens another window, whose read-only text keeps its content when typed into
// and scrolls where it does not fit.
TEST_F(Help, ShowsTheFixedTextReadOnlyInArialSixteen) {
    write_data(mine);
    start();
    QTest::mouseClick(find<QPushButton>("help_button"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("help_button"), Qt::LeftButton);
    const auto windows = root->findChildren<editors::HelpWindow*>();
    // front() is the window opened by the first press.
    ASSERT_EQ(windows.size(), 2) << "every press opens a further window";
    editors::HelpWindow* help = windows.front();
    EXPECT_EQ(help->windowTitle(), "Help");
    EXPECT_EQ(help->size(), QSize(600, 500));
    QPlainTextEdit* text = help->text_area();
    const QStringList lines = text->toPlainText().split('\n');
    ASSERT_GT(lines.size(), 32);
    EXPECT_EQ(lines[0], "Welcome to the Quillory!");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[7].left(60), "   - Personalize the main window by changing its title, size");
    EXPECT_EQ(lines[20], " - Intuitive Editing & Reordering:");
    EXPECT_EQ(lines[29], "For any questions, feedback, or issues, please contact the developer.");
    EXPECT_EQ(lines.mid(0, 30).join('\n').size(), 1835) << "the thirty lines and their twenty-nine line breaks";
    // Then a blank line and a section on what those lines leave out.
    EXPECT_EQ(lines[30], "");
    EXPECT_EQ(lines[31], "More to Explore:");
    for (const char* feature :
         {"'Export PDF'", "'Preview'", "'Apply'", "'Forget'", "'Match'", "'Tick Matches'", "'Undo' (Ctrl+Z)",
          "'Redo' (Ctrl+Shift+Z)", "Alt+Up or Alt+Down", "'Import…'", "'Export…'", "'Copy as Text'"})
        EXPECT_TRUE(text->toPlainText().mid(1835).contains(QString::fromUtf8(feature))) << feature;
    EXPECT_FALSE(text->toPlainText().endsWith('\n'));
    EXPECT_EQ(text->font().family(), "Arial");
    EXPECT_EQ(text->font().pointSize(), 16);
    EXPECT_TRUE(text->isReadOnly());

    // The window must be shown and exposed before key clicks reach the text area and its scroll
    // range is laid out.
    help->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    text->setFocus();
    QTest::keyClicks(text, "typed");
    EXPECT_EQ(text->toPlainText(), editors::help_text()) << "typing changes nothing";
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0) << "the lines that do not fit scroll";
    // An empty list means every control in the window has an accessible name.
    EXPECT_EQ(quillory::testing::unnamed_controls(help), QStringList());
}
