// The bar over the sections on a first start, while the data is the shipped sample.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "exchange/standard_sections.h"
#include "exchange/window_settings.h"
#include "gui_fixture.h"
#include "json/writer.h"
#include "support/accessibility.h"
#include "support/fake_disk.h"
#include "support/json_fixtures.h"

using namespace quillory;
using quillory::testing::FakeDisk;
using quillory::testing::GuiFixture;
using quillory::testing::read_text;
using quillory::testing::write_text;
namespace fs = std::filesystem;

namespace {

// Laid out unlike the program's writing form: only a byte-for-byte copy is the sample.
const std::string shipped =
    "[{\"title\": \"Personal Information\", \"content\": [\"Sam Sample\", \"sam@example.com\"],\r\n"
    "  \"window_title\": \"Shipped\", \"window_width\": \"1000\", \"window_length\": \"700\"},\r\n"
    " {\"title\": \"Core Competencies\", \"content\": [\"Sampling\"]}]\r\n";

class SampleBar : public GuiFixture {
protected:
    void ship() { write_text(program() / "default_data.json", shipped); }
    void press(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    // Fails the test if the sample_bar widget exists while the window reports no bar, or the other
    // way round, then reports whether the widget would be shown with the root.
    bool bar_shown() const {
        auto* bar = find<QWidget>("sample_bar");
        EXPECT_EQ(bar != nullptr, gui->shows_sample_bar());
        // isVisibleTo the root, rather than isVisible, gives the answer even in tests that never
        // show the root window.
        return bar && bar->isVisibleTo(root.get());
    }
    std::string data_file() const { return read_text(program() / "data.json"); }
};

}  // namespace

TEST_F(SampleBar, ShownOnlyWhileTheDataIsTheShippedSampleByteForByte) {
    struct Case {
        const char* name;
        std::optional<std::string> data;  // nullopt: no data.json yet
        bool shipped;
        bool shown;
    };
    // The same JSON value with every carriage return removed: it parses alike but differs byte for
    // byte, so it must not count as the sample.
    std::string reformatted = shipped;
    std::erase(reformatted, '\r');
    // The bar shows in only two cases: a shipped sample with no data.json yet, and a data.json
    // that is an exact copy of it.
    const Case cases[] = {
        {"no data.json yet: the sample is shown", std::nullopt, true, true},
        {"a copy of the sample", shipped, true, true},
        {"the sample with other line ends", reformatted, true, false},
        {"the sample written in the program's form", json::write_json(quillory::testing::master_resume_of(shipped)),
         true, false},
        {"the user's own data", std::string(quillory::testing::small_resume), true, false},
        {"no sample shipped and no data", std::nullopt, false, false},
        {"an empty list", std::string("[]"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case destroys the previous window and recreates an empty program folder, so no file
        // or widget carries over.
        root.reset();
        fs::remove_all(program());
        fs::create_directories(program());
        if (c.shipped) ship();
        // Files are written before start so that the first start reads them.
        if (c.data) write_data(*c.data);
        start();
        EXPECT_EQ(bar_shown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(find<QLabel>("sample_message")->text(), "This is a sample r\u00e9sum\u00e9. Make it yours:");
        }
    }
}

TEST_F(SampleBar, APackagedFirstStartShowsIt) {
    FakeDisk disk;
    // A packaged start reads the sample from resources and has no data.json, so it counts as a
    // first start on the sample.
    disk.add_file(resources() / "default_data.json", shipped);
    start(packaged(), disk);
    EXPECT_TRUE(bar_shown());
}

TEST_F(SampleBar, StartEmptyKeepsTheWindowSettingsAndUndoBringsTheSampleBack) {
    ship();
    write_data(shipped);
    start();
    ASSERT_TRUE(bar_shown());
    press("start_empty_button");
    settle();
    // Start Empty writes the empty resume with the sample's window settings carried over, which is
    // why the title below stays "Shipped".
    EXPECT_EQ(data_file(), json::write_json(exchange::keep_window_settings(
                               exchange::empty_master_resume(), quillory::testing::master_resume_of(shipped))));
    // The empty resume still builds six section rows.
    EXPECT_EQ(section_rows().size(), 6);
    EXPECT_FALSE(bar_shown()) << "the data is no longer the sample";
    EXPECT_EQ(find<QLabel>("status_line")->text(), "Your r\u00e9sum\u00e9 starts empty; Undo brings the sample back.");
    EXPECT_EQ(root->windowTitle(), "Shipped");

    // Undo restores the exact shipped bytes, and that exact match is what brings the bar back.
    gui->undo();
    settle();
    EXPECT_EQ(data_file(), shipped);
    EXPECT_TRUE(bar_shown()) << "the sample is back, and so is the bar";
}

TEST_F(SampleBar, ItsImportReplacesTheSampleAsTheTopBarsDoes) {
    ship();
    start();
    write_text(dir / "resume.json", R"({"basics": {"name": "Jun Aoki", "email": "jun@example.com"}})");
    // One file choice and one Yes answer are queued; the import must use each exactly once, as the
    // counts below check.
    file_dialogs.choose_to_open(dir / "resume.json");
    prompts.answers.push_back(true);
    press("sample_import_button");
    EXPECT_EQ(file_dialogs.take().size(), 1u);
    EXPECT_EQ(prompts.take().size(), 1u);
    settle();
    EXPECT_NE(data_file().find("Jun Aoki"), std::string::npos);
    // The imported data keeps the sample's window title.
    EXPECT_NE(data_file().find("\"window_title\": \"Shipped\""), std::string::npos);
    EXPECT_FALSE(bar_shown());
}

TEST_F(SampleBar, AnyChangeToTheDataTakesItAway) {
    ship();
    start();
    // Changing only the document's look still counts as a change to the data and hides the bar.
    gui->set_document_look({resume::Design::modern, resume::Paper::a4});
    settle();
    EXPECT_FALSE(bar_shown());
}

TEST_F(SampleBar, ItsCloseButtonIsNamedAndKeepsItAwayForTheRun) {
    ship();
    start();
    auto* close_button = find<QToolButton>("sample_bar_close");
    ASSERT_NE(close_button, nullptr);
    EXPECT_EQ(close_button->accessibleName(), "Close");
    EXPECT_EQ(close_button->toolTip(), "Close");
    // An empty list means every control in the window has an accessible name.
    EXPECT_EQ(quillory::testing::unnamed_controls(root.get()), QStringList());
    press("sample_bar_close");
    settle();
    EXPECT_FALSE(bar_shown());
    // A rebuild builds the rows afresh, yet the closed bar must not come back during this run.
    gui->refresh_main_window();
    settle();
    EXPECT_FALSE(bar_shown()) << "closed, it stays closed across a rebuild";
    EXPECT_FALSE(fs::exists(program() / "data.json")) << "closing it writes nothing";
}

TEST_F(SampleBar, TheKeyboardReachesItAfterTheTopBarAndGoesOnPastItOnceClosed) {
    ship();
    start();
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    QStringList order;
    QWidget* next = find<QPushButton>("export_button");
    // Walks the focus chain from Export, counting only enabled, visible widgets that take Tab
    // focus, until five are found; continue still advances next because the step is in the for
    // header.
    for (int steps = 0; steps < 5; next = next->nextInFocusChain()) {
        if (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible()) continue;
        order << next->objectName();
        ++steps;
    }
    EXPECT_EQ(order.mid(0, 4),
              (QStringList{"export_button", "sample_import_button", "start_empty_button", "sample_bar_close"}))
        << "Undo and Redo are disabled on a first start";
    // The fifth stop is the first one past the bar, where focus must land once the bar is gone.
    const QString first_in_sections = order.at(4);

    // Keyboard focus and key clicks reach widgets only once the window is active.
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    find<QToolButton>("sample_bar_close")->setFocus(Qt::TabFocusReason);
    // Space presses the focused close button, as a keyboard user would.
    QTest::keyClick(find<QToolButton>("sample_bar_close"), Qt::Key_Space);
    settle();
    EXPECT_FALSE(bar_shown());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), first_in_sections);
}
