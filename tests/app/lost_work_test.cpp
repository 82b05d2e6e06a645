// Work that must never be lost with several windows open: ticks and choices
// across a save, edits of a window left open while another saves, a
// discarded edit after a failed write, a change made by another program, a
// reset, and a window closed with changes.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "editors/advanced_json_editor.h"
#include "editors/customize_ui_window.h"
#include "editors/line_popup.h"
#include "editors/personal_info_editor.h"
#include "editors/simple_section_editor.h"
#include "gui_fixture.h"
#include "json/writer.h"
#include "support/fake_disk.h"
#include "support/json_fixtures.h"

using namespace quillory;
using editors::AdvancedJsonEditor;
using editors::CustomizeUiWindow;
using editors::LinePopup;
using editors::PersonalInfoEditor;
using editors::SimpleSectionEditor;
using quillory::testing::click_and_settle;
using quillory::testing::FakeDisk;
using quillory::testing::GuiFixture;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::write_text;

namespace {

// Rows: 0 personal information, 1 objective, 2 competencies, 3 a plain section.
const char* sample_resume = R"([
    {"title": "Personal Information", "content": ["Ann Lee", "ann@example.com"]},
    {"title": "Objective", "content": ["Lead teams", "Build tools"]},
    {"title": "Core Competencies", "content": ["Go", "C++"]},
    {"title": "Skills", "content": ["Rust", "Zig"]}
])";

// Parses the JSON and rewrites it in the program's form, which gives the exact bytes a save
// writes.
std::string written(std::string_view json) { return json::write_json(parse_ok(json)); }

// Fixture for the lost-work tests, with helpers to open editors, add items, open the raw editor
// and check the boxes shown.
class LostWork : public GuiFixture {
protected:
    // Clicks without settling and returns the newest editor of the given type, or null; callers
    // pass the type that belongs to the row.
    template <class Editor>
    Editor* edit_section(int row) {
        QTest::mouseClick(section_rows().at(row)->findChild<QPushButton*>("edit_section_button"), Qt::LeftButton);
        const auto editors = root->findChildren<Editor*>();
        return editors.isEmpty() ? nullptr : editors.last();
    }
    // Adds an item through the simple editor's "Add" popup.
    void add_item(SimpleSectionEditor* editor, const QString& text) {
        click_and_settle(editor, "add_button");
        // The last popup found is the one the Add click just opened.
        const auto popups = editor->findChildren<LinePopup*>();
        ASSERT_FALSE(popups.isEmpty());
        popups.last()->field()->setText(text);
        click_and_settle(popups.last(), "popup_button");
    }
    // Queues Yes for the "Advanced Feature" question, opens the raw editor and checks that the
    // question was the only box shown.
    AdvancedJsonEditor* open_raw_editor() {
        prompts.answers.push_back(true);
        QTest::mouseClick(find<QPushButton>("advanced_editor_button"), Qt::LeftButton);
        expect_boxes({"question: Advanced Feature"});
        const auto windows = root->findChildren<AdvancedJsonEditor*>();
        return windows.isEmpty() ? nullptr : windows.back();
    }
    // The boxes shown since the last look, as "kind: title".
    void expect_boxes(const QStringList& expected) {
        QStringList shown;
        // take() also empties the recorded boxes, so each call sees only what appeared since the
        // one before.
        for (const auto& box : prompts.take()) shown << box.kind + ": " + box.title;
        EXPECT_EQ(shown, expected);
    }
    bool item_ticked(const std::string& title, const std::string& key) const {
        return gui->selection.subsection_vars.at({title, key})->get();
    }
    std::string data_file() const { return read_text(program() / "data.json"); }
};

}  // namespace

// 1. A save in any editor keeps every tick, the objective and the custom text.
TEST_F(LostWork, AnEditorsSaveKeepsTheChoicesOfThePanel) {
    write_data(sample_resume);
    start();
    // Sets panel state the rebuild after a save must carry over: a tick on Go, the chosen
    // objective, hand-typed objective text, and a click on the Skills section check that the later
    // check shows leaves it unticked.
    gui->selection.subsection_vars.at({"Core Competencies", "Go"})->set(true);
    gui->set_selected_objective("Build tools");
    gui->custom_objective_text->setText("Typed by hand");
    section_rows().at(3)->findChild<QCheckBox*>("section_check")->click();

    auto* editor = edit_section<SimpleSectionEditor>(3);
    add_item(editor, "Nim");
    click_and_settle(editor, "save_button");
    expect_boxes({"information: Saved"});

    EXPECT_TRUE(item_ticked("Core Competencies", "Go"));
    EXPECT_FALSE(item_ticked("Core Competencies", "C++"));
    EXPECT_EQ(gui->selection.selected_objective, "Build tools");
    EXPECT_EQ(gui->custom_objective_text->text(), "Typed by hand");
    EXPECT_FALSE(gui->selection.section_vars.at("Skills")->get());
    EXPECT_FALSE(item_ticked("Skills", "Rust"));
    // Rust was unticked before the save and remains so; Nim did not exist before, so its tick
    // comes from the default.
    EXPECT_TRUE(item_ticked("Skills", "Nim")) << "a new item starts from its default";
}

// 2. An editor left open while another window saves still saves its own edits.
TEST_F(LostWork, AnEditorLeftOpenAcrossAnotherSaveKeepsItsEdits) {
    write_data(sample_resume);
    start();
    // The personal editor keeps an unsaved name while the Skills editor saves and the panel
    // rebuilds.
    auto* personal = edit_section<PersonalInfoEditor>(0);
    personal->name_field()->setText("Ann Lee-Smith");
    auto* skills = edit_section<SimpleSectionEditor>(3);
    add_item(skills, "Nim");
    click_and_settle(skills, "save_button");
    expect_boxes({"information: Saved"});

    // A QPointer turns null when its window is deleted, which proves that a save closes the
    // personal editor.
    QPointer<PersonalInfoEditor> alive = personal;
    click_and_settle(personal, "save_button");
    expect_boxes({});
    EXPECT_TRUE(alive.isNull());
    // Both edits are in the file, so neither save wrote over the other's document.
    EXPECT_EQ(data_file(), written(R"([
        {"title": "Personal Information", "content": ["Ann Lee-Smith", "ann@example.com"]},
        {"title": "Objective", "content": ["Lead teams", "Build tools"]},
        {"title": "Core Competencies", "content": ["Go", "C++"]},
        {"title": "Skills", "content": ["Rust", "Zig", "Nim"]}
    ])"));
}

// 3. The raw editor left open while a section is saved does not put the old text back.
TEST_F(LostWork, TheRawEditorFollowsASectionSaveAndItsSaveKeepsIt) {
    write_data(sample_resume);
    start();
    AdvancedJsonEditor* raw = open_raw_editor();
    ASSERT_NE(raw, nullptr);
    auto* skills = edit_section<SimpleSectionEditor>(3);
    add_item(skills, "Nim");
    click_and_settle(skills, "save_button");
    expect_boxes({"information: Saved"});
    const std::string saved = data_file();
    // The raw editor still open shows the file as the section save wrote it, so its own save below
    // puts back nothing older.
    EXPECT_EQ(raw->text_widget()->toPlainText().toStdString(), saved) << "it shows the document as it is now";

    raw->save_changes();
    expect_boxes({});
    EXPECT_EQ(data_file(), saved);
}

// 4. The personal information editor after a failed write: Cancel leaves no trace.
TEST_F(LostWork, EditsDiscardedAfterAFailedWriteNeverReachTheFile) {
    // The fake disk starts with both folders and data.json, so the program starts normally and a
    // single write can be made to fail.
    FakeDisk disk;
    disk.folders.insert({home(), program()});
    disk.add_file(program() / "data.json", sample_resume);
    start(local(), disk);
    auto* personal = edit_section<PersonalInfoEditor>(0);
    personal->name_field()->setText("Discarded Name");
    // The write fails at the step that replaces data.json, after the edit has been handed to
    // storage.
    disk.fail_at(FakeDisk::Step::replace, "No space left on device", program() / "data.json");
    click_and_settle(personal, "save_button");
    expect_boxes({"error: Error"});
    // Queues Yes for the Cancel question, so the personal editor drops its edit after the failed
    // save.
    prompts.answers.push_back(true);
    click_and_settle(personal, "cancel_button");
    expect_boxes({"question: Cancel"});

    // A later save from another editor writes the whole document; the checks below show that the
    // discarded name did not stay in shared data and reach the file.
    auto* skills = edit_section<SimpleSectionEditor>(3);
    add_item(skills, "Nim");
    click_and_settle(skills, "save_button");
    expect_boxes({"information: Saved"});
    EXPECT_EQ(disk.text_of(program() / "data.json").find("Discarded Name"), std::string::npos);
    EXPECT_NE(disk.text_of(program() / "data.json").find("Ann Lee"), std::string::npos);
}

// 5. data.json changed by another program is not overwritten without a question.
TEST_F(LostWork, AFileChangedByAnotherProgramIsNotOverwrittenSilently) {
    write_data(sample_resume);
    start();
    const std::string theirs = written(R"([{"title": "Skills", "content": ["Written elsewhere"]}])");
    // Rewriting the file after start-up makes it differ from what the program loaded, which is
    // what the save then detects.
    write_text(program() / "data.json", theirs);

    auto* skills = edit_section<SimpleSectionEditor>(3);
    add_item(skills, "Nim");
    QPointer<SimpleSectionEditor> alive = skills;
    // Queues No for the "File Changed on Disk" question.
    prompts.answers.push_back(false);
    click_and_settle(skills, "save_button");
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "File Changed on Disk");
    EXPECT_EQ(boxes[0].text,
              "data.json was changed outside Quillory after it was loaded. Replace it with your version?");
    EXPECT_EQ(data_file(), theirs) << "No writes nothing";
    EXPECT_FALSE(alive.isNull()) << "and keeps the window open";
}

// 6. Reset asks with No as the default and can be undone, byte for byte.
TEST_F(LostWork, ResetIsAskedWithNoAsTheDefaultAndCanBeUndone) {
    // The extra spaces and the trailing newline are not in the program's form, so only an undo
    // that restores the exact saved bytes passes the final check.
    const std::string mine = "[{\"title\": \"Skills\",   \"content\": [\"Mine\"]}]\n";
    write_data(mine);
    // Reset copies its content from default_data.json in the program folder.
    write_text(program() / "default_data.json", sample_resume);
    start();
    prompts.answers.push_back(true);
    QTest::mouseClick(find<QPushButton>("reset_data_button"), Qt::LeftButton);
    const auto boxes = prompts.take();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].title, "Confirm Reset to Default");
    EXPECT_TRUE(boxes[0].default_no);
    // Discards any further boxes from the reset, so they do not count against later checks.
    prompts.take();

    auto* undo = find<QPushButton>("undo_button");
    ASSERT_NE(undo, nullptr);
    // The undo button that the reset left clicked; the settle lets its rebuild finish before the
    // file is read.
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(data_file(), mine);
}

// 7. The close button of a window with unsaved changes asks first.
TEST_F(LostWork, ClosingAWindowWithChangesAsksItsCancelQuestion) {
    write_data(sample_resume);
    start();
    auto* skills = edit_section<SimpleSectionEditor>(3);
    add_item(skills, "Nim");
    // No to the Cancel question keeps the window and its added item.
    prompts.answers.push_back(false);
    skills->close();
    settle();
    expect_boxes({"question: Cancel"});
    ASSERT_TRUE(skills->isVisible()) << "No keeps the window open";

    // Yes on the second close discards the window's changes; the boxes it raises are then thrown
    // away.
    prompts.answers.push_back(true);
    skills->close();
    settle();
    prompts.take();
    // Saving another section writes the whole document, which shows whether the closed window's
    // Nim had reached shared data.
    auto* competencies = edit_section<SimpleSectionEditor>(2);
    click_and_settle(competencies, "save_button");
    expect_boxes({"information: Saved"});
    EXPECT_EQ(data_file().find("Nim"), std::string::npos) << "the closed window's changes went with it";

    // The personal information editor also asks before it closes with an unsaved name, and No
    // keeps it open.
    auto* personal = edit_section<PersonalInfoEditor>(0);
    personal->name_field()->setText("Changed");
    prompts.answers.push_back(false);
    personal->close();
    settle();
    expect_boxes({"question: Cancel"});
    EXPECT_TRUE(personal->isVisible());
}
