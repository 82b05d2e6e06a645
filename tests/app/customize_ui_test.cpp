// The Customize UI window.
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "editors/customize_ui_window.h"
#include "editors/drag_reorder.h"
#include "gui_fixture.h"
#include "json/writer.h"
#include "support/accessibility.h"
#include "support/fake_disk.h"
#include "support/json_fixtures.h"
#include "ui/widgets.h"

using namespace quillory;
using editors::CustomizeUiWindow;
using quillory::testing::entries;
using quillory::testing::FakeDisk;
using quillory::testing::GuiFixture;
using quillory::testing::parse_ok;
using quillory::testing::read_text;

namespace {

// The box always lists every rule, whichever one failed, so one string serves all the refused
// cases below.
const QString invalid_text =
    "Please ensure that:\n- The Title is not empty.\n- The Main Window Font Size is at least 8.\n- The Main Window "
    "Font Size is at most 72.\n- The Main Window Width is at least 1000.\n- The Main Window Height is at least 300."
    "\n\nThese requirements are intended to keep the UI readable and usable.";

class CustomizeUi : public GuiFixture {
protected:
    // The window found is the last CustomizeUiWindow child; nullptr means the click opened none.
    CustomizeUiWindow* open() {
        QTest::mouseClick(find<QPushButton>("customize_ui_button"), Qt::LeftButton);
        const auto windows = root->findChildren<CustomizeUiWindow*>();
        return windows.isEmpty() ? nullptr : windows.back();
    }
    // setText puts text past the digit filter that typed keys go through, so values such as "14.5"
    // or "-300" reach the save's own checks.
    static void fill(CustomizeUiWindow* window, const QString& title, const QString& font, const QString& width,
                     const QString& height) {
        window->title_field()->setText(title);
        window->font_size_field()->setText(font);
        window->width_field()->setText(width);
        window->height_field()->setText(height);
    }
    // Drags the entry at `from` to the row of `to`, as a person would with the mouse.
    static void drag(QListWidget* list, int from, int to) {
        auto* dragger = list->findChild<editors::DragReorder*>();
        dragger->on_start_drag(list->visualItemRect(list->item(from)).center().y());
        dragger->on_drag_motion(list->visualItemRect(list->item(to)).center().y());
        dragger->on_drop();
    }
    // The document as written, for comparing with what data.json holds.
    static std::string written(const char* json) { return json::write_json(parse_ok(json)); }
};

// The first record holds window_title "Old"; the UI settings are read from the first record of the
// document.
const char* three_sections = R"([{"title": "Personal Information", "content": ["Ann"], "window_title": "Old"},
    {"title": "Skills", "content": ["C++"]}, {"title": "Talks", "content": []}])";

}  // namespace

// Without a record, or without its keys, the fields show Master, 20, 1000 and 500; stored values
// appear as their text, so " 1200 " keeps its spaces and the number 18 shows as "18".
TEST_F(CustomizeUi, ShowsStoredValuesOrItsOwnPrefills) {
    struct Case {
        const char* document;
        QStringList fields;
    };
    const Case cases[] = {
        {R"([{"title": "A", "content": []}])", {"Master", "20", "1000", "500"}},
        {R"([{"title": "A", "content": [], "window_title": "Hunt", "main_window_font_size": 18,
              "window_width": " 1200 ", "window_length": "900"}])",
         {"Hunt", "18", " 1200 ", "900"}},
        {"[]", {"Master", "20", "1000", "500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        root.reset();
        write_data(c.document);
        start();
        CustomizeUiWindow* window = open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Customize UI");
        EXPECT_EQ(window->size(), QSize(400, 600));
        EXPECT_EQ(window->section_list()->width(), ui::width_for_characters(window->section_list(), 50));
        EXPECT_EQ((QStringList{window->title_field()->text(), window->font_size_field()->text(),
                               window->width_field()->text(), window->height_field()->text()}),
                  c.fields);
        window->show();
        EXPECT_EQ(quillory::testing::unnamed_controls(window), QStringList());
        EXPECT_EQ(window->focusWidget(), window->title_field()) << "the first field has the focus";
    }
}

// Saving the prefills unchanged stores them as strings, added after the record's own keys ("note"
// keeps its place), then closes the window and applies title, size and font to the main window.
TEST_F(CustomizeUi, SavingThePrefillsUnchangedStoresThemAfterTheRecordsOwnKeys) {
    write_data(R"([{"title": "A", "content": [], "note": 1}])");
    auto& gui = start();
    open()->save_ui_settings();
    EXPECT_TRUE(prompts.take().empty()) << "no confirmation box";
    EXPECT_EQ(read_text(program() / "data.json"),
              written(R"([{"title": "A", "content": [], "note": 1, "window_title": "Master",
                           "main_window_font_size": "20", "window_width": "1000", "window_length": "500"}])"));
    // Either the window is deleted or it is hidden; both count as closed.
    EXPECT_TRUE(root->findChildren<CustomizeUiWindow*>().isEmpty() ||
                !root->findChildren<CustomizeUiWindow*>().front()->isVisible())
        << "the window closes";
    EXPECT_EQ(root->windowTitle(), "Master");
    EXPECT_EQ(root->size(), QSize(1000, 500));
    EXPECT_EQ(gui.get_main_font_size(), 20);
}

// An empty number is reported as "Error" even beside an empty title, so the integer check runs
// before the bounds. Underscores between digits are accepted, a font size past 64 bits fails its
// bound rather than the integer check, a width that large passes since only a minimum applies, and
// a negative height fails its bound.
TEST_F(CustomizeUi, BoundsAndTheIntegerCheckComeInOrder) {
    struct Case {
        const char* name;
        QStringList fields;  // title, font size, width, height
        const char* box_title;  // nullptr: accepted
    };
    const Case cases[] = {
        {"smallest accepted", {"T", "8", "1000", "300"}, nullptr},
        {"font size 7", {"T", "7", "1000", "300"}, "Invalid UI Settings"},
        {"width 999", {"T", "8", "999", "300"}, "Invalid UI Settings"},
        {"height 299", {"T", "8", "1000", "299"}, "Invalid UI Settings"},
        {"title of spaces", {"   ", "8", "1000", "300"}, "Invalid UI Settings"},
        {"empty number before an empty title", {"", "", "1000", "300"}, "Error"},
        {"not an integer", {"T", "14.5", "1000", "300"}, "Error"},
        {"underscores between digits", {"T", "1_4", "1_000", "3_00"}, nullptr},
        {"largest font size", {"T", "72", "1000", "300"}, nullptr},
        {"font size 73", {"T", "73", "1000", "300"}, "Invalid UI Settings"},
        {"a slip: 1420", {"T", "1420", "1000", "300"}, "Invalid UI Settings"},
        {"font size beyond 64 bits", {"T", "99999999999999999999", "1000", "300"}, "Invalid UI Settings"},
        {"width beyond 64 bits", {"T", "14", "99999999999999999999", "300"}, nullptr},
        {"negative height", {"T", "14", "1000", "-300"}, "Invalid UI Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.reset();
        write_data(three_sections);
        start();
        CustomizeUiWindow* window = open();
        window->show();
        fill(window, c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
        window->save_ui_settings();
        const auto boxes = prompts.take();
        if (!c.box_title) {
            EXPECT_TRUE(boxes.empty());
            // An accepted save always rewrites the file, so it no longer matches the stored text.
            EXPECT_NE(read_text(program() / "data.json"), three_sections);
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, c.box_title);
        EXPECT_EQ(boxes[0].text, c.box_title == std::string("Error")
                                     ? QString("Font size, width, and height must be integers.")
                                     : invalid_text);
        EXPECT_TRUE(window->isVisible()) << "the window stays open";
        EXPECT_EQ(read_text(program() / "data.json"), three_sections);
    }
}

// Leading zeros, a plus sign and underscores are dropped, a width past 64 bits is kept digit for
// digit, digits of another script are stored as ASCII, and the title is trimmed of its spaces.
TEST_F(CustomizeUi, NumbersAreStoredAsPlainDecimalText) {
    struct Case {
        QStringList fields;  // font size, width, height
        const char* stored;  // the same, as stored
    };
    const Case cases[] = {
        {{"08", "+1_200", "0900"}, R"("main_window_font_size": "8", "window_width": "1200", "window_length": "900")"},
        {{"00000000000000000000000000072", "123456789012345678901234567890", "\u0663\u0660\u0660"},
         R"("main_window_font_size": "72", "window_width": "123456789012345678901234567890", "window_length": "300")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        root.reset();
        write_data(three_sections);
        start();
        CustomizeUiWindow* window = open();
        // The height is given as JSON string text, so that it can hold digits of another script.
        const json::Value height = parse_ok("\"" + c.fields[2].toStdString() + "\"");
        fill(window, "  Job Hunt  ", c.fields[0], c.fields[1],
             QString::fromUtf8(height.as_string()->data(), static_cast<qsizetype>(height.as_string()->size())));
        window->save_ui_settings();
        EXPECT_TRUE(prompts.take().empty());
        EXPECT_EQ(read_text(program() / "data.json"),
                  written((R"([{"title": "Personal Information", "content": ["Ann"], "window_title": "Job Hunt", )" +
                           std::string(c.stored) +
                           R"(}, {"title": "Skills", "content": ["C++"]}, {"title": "Talks", "content": []}])")
                              .c_str()));
    }
}

// A file that already holds a larger font size keeps it: the program uses it
// at 72, the window shows it as stored, and a Save asks for 72 at most.
TEST_F(CustomizeUi, AStoredFontSizeAboveTheLimitIsKeptUntilTheUserChangesIt) {
    const char* document = R"([{"title": "A", "content": [], "main_window_font_size": "100"}])";
    write_data(document);
    auto& gui = start();
    // The stored value is reported as is, while the font applied to labels is capped at 72.
    EXPECT_EQ(gui.get_main_font_size(), 100);
    EXPECT_EQ(QApplication::font("QLabel").pointSize(), 72);
    CustomizeUiWindow* window = open();
    EXPECT_EQ(window->font_size_field()->text(), "100");
    window->save_ui_settings();
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, invalid_text);
    EXPECT_EQ(read_text(program() / "data.json"), document);
}

// Typed into the font size field, "1a-4." keeps only its digits, giving "14"; the title field has
// no such filter.
TEST_F(CustomizeUi, TheDigitFilterGuardsTheNumbers) {
    write_data(three_sections);
    start();
    CustomizeUiWindow* window = open();
    window->show();
    window->font_size_field()->clear();
    QTest::keyClicks(window->font_size_field(), "1a-4.");
    EXPECT_EQ(window->font_size_field()->text(), "14");
    window->title_field()->clear();
    QTest::keyClicks(window->title_field(), "My \"CV\" 2");
    EXPECT_EQ(window->title_field()->text(), "My \"CV\" 2") << "the title takes every key";
}

// The settings go to Personal Information, the record that was first in the document when Save was
// pressed, and move with it to the end. The new first record, Skills, has none, so the defaults
// apply; the main window's title is not reset and stays "Old".
TEST_F(CustomizeUi, ReorderedSectionsAreSavedAndTheSettingsStayWithTheirRecord) {
    write_data(three_sections);
    auto& gui = start();
    CustomizeUiWindow* window = open();
    window->show();
    drag(window->section_list(), 0, 2);
    EXPECT_EQ(entries(window->section_list()), (QStringList{"Skills", "Talks", "Personal Information"}));
    window->save_ui_settings();
    EXPECT_EQ(read_text(program() / "data.json"),
              written(R"([{"title": "Skills", "content": ["C++"]}, {"title": "Talks", "content": []},
                          {"title": "Personal Information", "content": ["Ann"], "window_title": "Old",
                           "main_window_font_size": "20", "window_width": "1000", "window_length": "500"}])"));
    // The record now first has no settings: the defaults apply, and the title stays as it was.
    EXPECT_EQ(root->windowTitle(), "Old");
    EXPECT_EQ(root->size(), QSize(600, 700));
    EXPECT_EQ(gui.get_main_font_size(), 14);
    ASSERT_EQ(section_rows().size(), 3);
}

// A window without changes closes at once; after a drag and an edited field, closing asks "Discard
// changes?". No keeps it open, yes closes it, and neither answer touches the file or the loaded
// document.
TEST_F(CustomizeUi, ClosingTheWindowAfterReorderingAsksAndChangesNothing) {
    write_data(three_sections);
    auto& gui = start();
    CustomizeUiWindow* window = open();
    QPointer<CustomizeUiWindow> alive = window;
    window->close();
    settle();
    EXPECT_TRUE(alive.isNull()) << "nothing to lose: closed at once";

    window = open();
    alive = window;
    drag(window->section_list(), 2, 0);
    window->font_size_field()->setText("30");
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        prompts.answers.push_back(yes);
        window->close();
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Cancel");
        EXPECT_EQ(boxes[0].text, "Discard changes?");
        settle();
        EXPECT_EQ(alive.isNull(), yes);
    }
    EXPECT_EQ(read_text(program() / "data.json"), three_sections);
    EXPECT_EQ(*data::title_of(*gui.master_resume.front()), "Personal Information");
}

// A record without a title is listed as "No Title", and both records titled "A" stay separate
// through the reorder, so none is lost or written twice.
TEST_F(CustomizeUi, RecordsWithoutTitlesOrSharingOneAreNeitherLostNorDuplicated) {
    const char* odd = R"([{"title": "A", "content": [1]}, {"content": []}, {"title": "A", "content": [2]}])";
    write_data(odd);
    start();
    CustomizeUiWindow* window = open();
    window->show();
    EXPECT_EQ(entries(window->section_list()), (QStringList{"A", "No Title", "A"}));
    drag(window->section_list(), 2, 0);
    window->save_ui_settings();
    EXPECT_EQ(read_text(program() / "data.json"),
              written(R"([{"title": "A", "content": [2]},
                          {"title": "A", "content": [1], "window_title": "Master", "main_window_font_size": "20",
                           "window_width": "1000", "window_length": "500"},
                          {"content": []}])"))
        << "the settings go to the record that was first when Save was pressed";
}

// After the file changes and the main window reloads, Save keeps the window's order for records
// still present, drops Talks, which has left the document, and appends Hobbies, which the window
// never listed. The title field still holds the "Old" it showed on opening.
TEST_F(CustomizeUi, RecordsAddedOrRemovedElsewhereWhileOpenAreKeptOrDropped) {
    write_data(three_sections);
    auto& gui = start();
    CustomizeUiWindow* window = open();
    drag(window->section_list(), 1, 0);  // Skills, Personal Information, Talks
    // Meanwhile the file changes and the main window reloads it: Talks is gone, Hobbies is new.
    write_data(R"([{"title": "Personal Information", "content": ["Ann"]}, {"title": "Skills", "content": ["C++"]},
                   {"title": "Hobbies", "content": ["Chess"]}])");
    gui.refresh_main_window();
    window->save_ui_settings();
    EXPECT_EQ(read_text(program() / "data.json"),
              written(R"([{"title": "Skills", "content": ["C++"]},
                          {"title": "Personal Information", "content": ["Ann"], "window_title": "Old",
                           "main_window_font_size": "20", "window_width": "1000", "window_length": "500"},
                          {"title": "Hobbies", "content": ["Chess"]}])"));
}

// With no record to carry the settings, Save refuses with an error, leaves "[]" on disk and keeps
// the window open.
TEST_F(CustomizeUi, WithoutAnySectionThereIsNowhereToKeepTheSettings) {
    write_data("[]");
    start();
    CustomizeUiWindow* window = open();
    window->show();
    window->save_ui_settings();
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].text, "There is no section to hold the settings yet. Add a section first.");
    EXPECT_EQ(read_text(program() / "data.json"), "[]");
    EXPECT_TRUE(window->isVisible());
}

// A write that fails at its replace step leaves the window open with its typed values and order,
// the file as it was, and the loaded document with its old first record and "Old" title.
TEST_F(CustomizeUi, AFailedWriteKeepsTheWindowWhatWasTypedAndTheDocument) {
    FakeDisk disk;
    disk.add_file(program() / "data.json", three_sections);
    auto& gui = start(local(), disk);
    CustomizeUiWindow* window = open();
    window->show();
    fill(window, "Typed", "16", "1100", "800");
    drag(window->section_list(), 0, 2);
    disk.fail_at(FakeDisk::Step::replace, "No space left on device", program() / "data.json");
    window->save_ui_settings();
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not write data.json: No space left on device");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->title_field()->text(), "Typed");
    EXPECT_EQ(entries(window->section_list()), (QStringList{"Skills", "Talks", "Personal Information"}));
    EXPECT_EQ(disk.text_of(program() / "data.json"), three_sections);
    EXPECT_EQ(*data::title_of(*gui.master_resume.front()), "Personal Information") << "memory as it was";
    EXPECT_EQ(gui.master_resume.front()->find("window_title")->as_string()->view(), "Old");

    // The failed save left the window's state intact, so running the same Save again writes the
    // typed values onto Personal Information in its new last place.
    window->save_ui_settings();  // the cause is gone: the same Save goes through
    EXPECT_EQ(disk.text_of(program() / "data.json"),
              written(R"([{"title": "Skills", "content": ["C++"]}, {"title": "Talks", "content": []},
                          {"title": "Personal Information", "content": ["Ann"], "window_title": "Typed",
                           "main_window_font_size": "16", "window_width": "1100", "window_length": "800"}])"));
}
