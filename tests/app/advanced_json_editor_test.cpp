// The advanced JSON editor: raw text of data.json, checked and written back in the program's form.
#include "editors/advanced_json_editor.h"

#include <QFontInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "gui_fixture.h"
#include "json/writer.h"
#include "support/accessibility.h"
#include "support/fake_disk.h"
#include "support/json_fixtures.h"

using namespace quillory;
using editors::AdvancedJsonEditor;
using quillory::testing::FakeDisk;
using quillory::testing::GuiFixture;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::write_text;

namespace {

// Kept exactly as written, with its line break and two-space indent rather than the writer's form,
// so a test can tell an untouched data.json from one the program rewrote by comparing bytes.
const char* stored = R"([{"title": "Personal Information", "content": ["Ann"]},
  {"title": "Skills", "content": ["C++"]}])";

// Each test writes or fakes data.json, starts the program, then opens editors the way a user
// would, through the main window's button.
class AdvancedEditor : public GuiFixture {
protected:
    // Answers the "Advanced Feature" question with yes and returns the window opened.
    AdvancedJsonEditor* open() {
        // The yes is queued before the click, so the confirmation box that the click raises finds
        // its answer waiting.
        prompts.answers.push_back(true);
        QTest::mouseClick(find<QPushButton>("advanced_editor_button"), Qt::LeftButton);
        const auto boxes = prompts.take();
        // EXPECT rather than ASSERT, as a fatal assertion cannot return a value from this helper;
        // the caller's null check on the result stops the test instead.
        EXPECT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.front().title, "Advanced Feature");
        // More than one editor can be open at once; the newest is the last child found, and
        // nullptr tells the caller that no window opened.
        const auto windows = root->findChildren<AdvancedJsonEditor*>();
        return windows.isEmpty() ? nullptr : windows.back();
    }
    // Replaces the whole text in one step, which stands in for typing and makes the editor's text
    // differ from what it loaded.
    static void type(AdvancedJsonEditor* editor, const QString& text) { editor->text_widget()->setPlainText(text); }
    // Parsing and rewriting gives the text in the program's own output form, so expected files
    // need not spell out the writer's spacing.
    static std::string written(const char* json) { return json::write_json(parse_ok(json)); }
};

}  // namespace

// A no answer still shows exactly one box, the warning, and leaves neither an editor window nor a
// registry entry behind.
TEST_F(AdvancedEditor, AnsweringNoOpensNothing) {
    write_data(stored);
    start();
    prompts.answers.push_back(false);
    QTest::mouseClick(find<QPushButton>("advanced_editor_button"), Qt::LeftButton);
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "This option is intended for advanced users only. Are you sure you want to open the advanced JSON editor?");
    EXPECT_TRUE(root->findChildren<AdvancedJsonEditor*>().isEmpty());
    EXPECT_TRUE(gui->editor_windows.entries().empty());
}

// Sizes and font size are read from keys on the first record, as numbers or numeric strings. A
// width alone, a non-numeric length, a zero width or "12pt" each falls back to 600 by 700 at 16
// points, and 90000 points is capped at 200.
TEST_F(AdvancedEditor, OpensOnTheFilesTextAtTheStoredSizeAndFont) {
    struct Case {
        const char* settings;
        QSize size;
        int points;
    };
    const Case cases[] = {
        {"", QSize(600, 700), 16},
        {R"(, "editor_window_width": "800", "editor_window_length": 500, "editor_text_size": "12")", QSize(800, 500),
         12},
        {R"(, "editor_window_width": "800")", QSize(600, 700), 16},
        {R"(, "editor_window_width": "800", "editor_window_length": "x", "editor_text_size": "12pt")",
         QSize(600, 700), 16},
        {R"(, "editor_window_width": "0", "editor_window_length": "500")", QSize(600, 700), 16},
        {R"(, "editor_text_size": "90000")", QSize(600, 700), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // The file ends in CRLF, so the check below shows the editor holding the text as read,
        // with its carriage returns gone but nothing reformatted.
        const std::string text =
            std::string("[{\"title\": \"A\", \"content\": []") + c.settings + "}]\r\n";
        // Drops the previous case's main window before the file is rewritten, so each case starts
        // a fresh program.
        root.reset();
        write_data(text);
        start();
        AdvancedJsonEditor* editor = open();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), "Advanced JSON Editor");
        EXPECT_EQ(editor->size(), c.size);
        EXPECT_EQ(editor->text_widget()->font().pointSize(), c.points);
        EXPECT_TRUE(QFontInfo(editor->text_widget()->font()).fixedPitch());
        std::string shown = text;
        std::erase(shown, '\r');
        EXPECT_EQ(editor->text_widget()->toPlainText().toStdString(), shown) << "the file's text as read";
        EXPECT_TRUE(gui->editor_windows.contains(editor));
    }
    // Only the last window opened is checked for controls without an accessible name.
    EXPECT_EQ(quillory::testing::unnamed_controls(root->findChildren<AdvancedJsonEditor*>().back()), QStringList());
}

// A directory at the data.json path makes the read fail both at start and when the editor is
// opened.
TEST_F(AdvancedEditor, AFileThatCannotBeReadOpensNoWindow) {
    std::filesystem::create_directories(program() / "data.json");  // a folder where the file should be
    start();
    // The start-up load error is taken here, so the count below covers only what opening the
    // editor shows.
    ASSERT_EQ(prompts.take().size(), 1u) << "the load error";
    prompts.answers.push_back(true);
    // Called directly rather than through the button, yet it still asks first: box 0 is the
    // question and box 1 the error, which quotes the system's reason and the full path.
    gui->open_advanced_editor();
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Error");
    EXPECT_EQ(boxes[1].text.toStdString(),
              "Could not load data.json: Is a directory: '" + (program() / "data.json").string() + "'");
    EXPECT_TRUE(root->findChildren<AdvancedJsonEditor*>().isEmpty());
    EXPECT_TRUE(gui->editor_windows.entries().empty());
}

// With no data.json yet, the editor shows the document as loaded: the shipped default in packaged
// mode, or "[]" locally when nothing exists on disk.
TEST_F(AdvancedEditor, BeforeAnyDataJsonItOpensOnTheDocumentAsLoaded) {
    struct Case {
        const char* name;
        bool packaged;
        bool shipped;
        std::string shown;
    };
    const Case cases[] = {
        {"packaged, first start", true, true, stored},
        {"local, no file at all", false, false, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.reset();
        FakeDisk disk;
        if (c.shipped) disk.add_file(resources() / "default_data.json", stored);
        start(c.packaged ? packaged() : local(), disk);
        AdvancedJsonEditor* editor = open();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text_widget()->toPlainText().toStdString(), c.shown);
        root.reset();
    }
}

TEST_F(AdvancedEditor, MalformedTextIsRefusedWithWhereItWentWrong) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "Expecting value: line 1 column 1 (char 0)"},
        {"  \n\t ", "Expecting value: line 1 column 1 (char 0)"},
        {"[{\"title\": \"A\",\n \"content\": [1,]}]", "Expecting value: line 2 column 16 (char 31)"},
    };
    write_data(stored);
    start();
    AdvancedJsonEditor* editor = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        type(editor, c.text);
        editor->save_changes();
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "JSON Error");
        EXPECT_EQ(boxes[0].text, QString("Invalid JSON format:\n") + c.reason);
        // A refused save leaves the text as typed and data.json byte for byte as stored.
        EXPECT_EQ(editor->text_widget()->toPlainText(), c.text) << "the text stays as typed";
        EXPECT_EQ(read_text(program() / "data.json"), stored);
    }
}

// Three editors on one document: saving one writes the whole text in the writer's form, with
// surrounding whitespace gone, and the others follow unless they hold typing of their own.
TEST_F(AdvancedEditor, SaveWritesTheProgramsFormAndEveryWindowWithoutTypingFollows) {
    write_data(stored);
    start();
    AdvancedJsonEditor* first = open();
    AdvancedJsonEditor* second = open();
    AdvancedJsonEditor* typed_in = open();
    type(typed_in, "unsaved text in the other window");
    type(first, "\n\n   [{\"title\": \"Only\", \"content\": [\"x\"], \"window_title\": \"Edited\"}]  \n");
    first->save_changes();
    EXPECT_TRUE(prompts.take().empty()) << "no box confirms a successful save";
    const std::string expected = written(R"([{"title": "Only", "content": ["x"], "window_title": "Edited"}])");
    EXPECT_EQ(read_text(program() / "data.json"), expected);
    EXPECT_EQ(first->text_widget()->toPlainText().toStdString(), expected);
    EXPECT_EQ(second->text_widget()->toPlainText().toStdString(), expected);
    EXPECT_EQ(typed_in->text_widget()->toPlainText(), "unsaved text in the other window") << "typing is never lost";
    // Lets queued events run, so the main window has reloaded before its rows and title are
    // checked.
    settle();
    EXPECT_EQ(section_rows().size(), 1);
    EXPECT_EQ(root->windowTitle(), "Edited");
}

// Closing one of two editors removes it from the registry once events settle; the later save then
// updates only the window still open.
TEST_F(AdvancedEditor, AClosedWindowLeavesTheRegistryAndIsNeverReached) {
    write_data(stored);
    start();
    AdvancedJsonEditor* first = open();
    AdvancedJsonEditor* second = open();
    ASSERT_EQ(gui->editor_windows.entries().size(), 2u);
    second->close();
    settle();
    EXPECT_EQ(gui->editor_windows.entries().size(), 1u);
    type(first, "[]");
    first->save_changes();
    EXPECT_EQ(read_text(program() / "data.json"), "[]");
    EXPECT_EQ(first->text_widget()->toPlainText(), "[]");
}

// A top-level object still parses, so it is written in the writer's four-space form; the reload
// that follows reports the object in a box and leaves the main window with no sections.
TEST_F(AdvancedEditor, AValueThatIsNotAListIsWrittenAndTheRefreshSaysSo) {
    write_data(stored);
    start();
    AdvancedJsonEditor* editor = open();
    type(editor, "{\"title\": \"x\"}");
    editor->save_changes();
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Could not load resume data: The file does not hold a list of sections: its top level is an object");
    EXPECT_EQ(read_text(program() / "data.json"), "{\n    \"title\": \"x\"\n}");
    settle();
    EXPECT_TRUE(section_rows().empty());
}

TEST_F(AdvancedEditor, PackagedModeWritesBothLocations) {
    FakeDisk disk;
    disk.add_file(resources() / "default_data.json", stored);
    disk.add_file(resources() / "data.json", stored);  // an earlier mirror
    start(packaged(), disk);
    AdvancedJsonEditor* editor = open();
    ASSERT_NE(editor, nullptr);
    // Clears the calls made at start, so only the save's own writes are compared, in order: the
    // resources copy first, then the app folder's.
    disk.calls.clear();
    type(editor, "[]");
    editor->save_changes();
    EXPECT_EQ(disk.writes(), (std::vector<std::filesystem::path>{resources() / "data.json", app_folder() / "data.json"}));
    EXPECT_EQ(disk.text_of(app_folder() / "data.json"), "[]");
    EXPECT_EQ(disk.text_of(resources() / "data.json"), "[]");
}

// The write fails at its replace step, so the box carries the system's reason, the typed text
// stays, and data.json keeps the stored bytes.
TEST_F(AdvancedEditor, AFailedWriteSaysWhyAndKeepsTheText) {
    FakeDisk disk;
    disk.add_file(program() / "data.json", stored);
    start(local(), disk);
    AdvancedJsonEditor* editor = open();
    type(editor, "[]");
    disk.fail_at(FakeDisk::Step::replace, "Read-only file system");
    editor->save_changes();
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not save changes: Read-only file system");
    EXPECT_EQ(editor->text_widget()->toPlainText(), "[]");
    EXPECT_EQ(disk.text_of(program() / "data.json"), stored);
}

// Another window commits to the document while this editor holds typing: the typing stays, and
// each Save then asks before overwriting the newer file.
TEST_F(AdvancedEditor, TypingLeftOpenAcrossAnotherSaveIsSavedOnlyWhenTheUserSays) {
    write_data(stored);
    start();
    AdvancedJsonEditor* editor = open();
    type(editor, R"([{"title": "Typed", "content": []}])");
    // Replaces the record at index 1, Skills, through the document's own commit, as another
    // editor's save would.
    gui->document().commit("Save of Skills", [](document::Draft& draft) {
        draft.replace(1, parse_ok(R"({"title": "Skills", "content": ["C++", "Go"]})"));
    });
    settle();
    const std::string after_other_save = read_text(program() / "data.json");
    EXPECT_EQ(editor->text_widget()->toPlainText(), R"([{"title": "Typed", "content": []}])");

    for (const bool yes : {false, true}) {
        prompts.answers.push_back(yes);
        editor->save_changes();
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "R\u00e9sum\u00e9 Changed");
        EXPECT_EQ(
            boxes[0].text,
            "The r\u00e9sum\u00e9 was changed in another window after this editor opened. Save this text over it?");
        // No leaves the file as the other save wrote it; yes writes the typed text in the writer's
        // form.
        EXPECT_EQ(read_text(program() / "data.json"),
                  yes ? written(R"([{"title": "Typed", "content": []}])") : after_other_save);
    }
    // Saved, it follows the document again, and a Save without anything new asks nothing.
    editor->save_changes();
    EXPECT_TRUE(prompts.take().empty());
    EXPECT_FALSE(editor->has_unsaved_changes());
}

// Close asks only while the text differs from what the editor shows for the document. Answering no
// keeps the window alive and registered; text set back to the stored bytes counts as nothing to
// lose, so it closes at once.
TEST_F(AdvancedEditor, TheCloseButtonAsksOnlyWhenTypingWouldBeLost) {
    write_data(stored);
    start();
    AdvancedJsonEditor* editor = open();
    QPointer<AdvancedJsonEditor> alive = editor;
    type(editor, "[]");
    prompts.answers.push_back(false);
    editor->close();
    ASSERT_EQ(prompts.take().size(), 1u);
    settle();
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(gui->editor_windows.contains(editor)) << "still registered while open";

    type(editor, QString::fromStdString(std::string(stored)));
    editor->close();
    settle();
    EXPECT_TRUE(alive.isNull()) << "the text as shown: nothing to lose";
    EXPECT_TRUE(gui->editor_windows.entries().empty());
    EXPECT_EQ(read_text(program() / "data.json"), stored);
}
