// Undo and Redo of every change to data.json, also after a restart.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "editors/advanced_json_editor.h"
#include "editors/customize_ui_window.h"
#include "editors/line_popup.h"
#include "editors/simple_section_editor.h"
#include "gui_fixture.h"
#include "json/writer.h"
#include "support/fake_disk.h"
#include "support/json_fixtures.h"

using namespace quillory;
using editors::AdvancedJsonEditor;
using editors::CustomizeUiWindow;
using editors::LinePopup;
using editors::SimpleSectionEditor;
using quillory::testing::click_and_settle;
using quillory::testing::FakeDisk;
using quillory::testing::GuiFixture;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::write_text;

namespace {

// Two sections and a final newline; an undo must give back these bytes exactly, final newline
// included.
const std::string original =
    "[{\"title\": \"Personal Information\", \"content\": [\"Ann\"], \"window_title\": \"Jobs\"},\n"
    " {\"title\": \"Core Competencies\", \"content\": [\"Go\"]}]\n";

class UndoRedo : public GuiFixture {
protected:
    QPushButton* undo_button() const { return find<QPushButton>("undo_button"); }
    QPushButton* redo_button() const { return find<QPushButton>("redo_button"); }
    // Adds `item` to the competencies through their editor and saves.
    void save_competency(const QString& item) {
        // Row 1 is Core Competencies; last() takes the editor this click just opened, not one left
        // from an earlier save.
        QTest::mouseClick(section_rows().at(1)->findChild<QPushButton*>("edit_section_button"), Qt::LeftButton);
        auto* editor = root->findChildren<SimpleSectionEditor*>().last();
        click_and_settle(editor, "add_button");
        auto* popup = editor->findChildren<LinePopup*>().last();
        popup->field()->setText(item);
        // Confirms the popup, adding the item to the editor's list before Save writes data.json.
        click_and_settle(popup, "popup_button");
        click_and_settle(editor, "save_button");
        EXPECT_EQ(prompts.take().size(), 1u) << "the Saved box";
    }
    // Reads the file from disk on each call, so checks compare the bytes actually written.
    std::string data_file() const { return read_text(program() / "data.json"); }
};

}  // namespace

TEST_F(UndoRedo, TheButtonsSitAtTheRightEndAndSayWhatTheyWouldDo) {
    write_data(original);
    start();
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    // Maps each button's origin into root coordinates, so buttons in different layouts can be
    // compared by x.
    const auto x_of = [&](const char* name) { return find<QPushButton>(name)->mapTo(root.get(), QPoint()).x(); };
    EXPECT_GT(x_of("undo_button"), x_of("advanced_editor_button"));
    EXPECT_GT(x_of("redo_button"), x_of("undo_button"));
    // Either the accessible name or, without one, the visible text must read Undo.
    EXPECT_EQ(undo_button()->accessibleName().isEmpty() ? undo_button()->text() : undo_button()->accessibleName(),
              "Undo");
    EXPECT_FALSE(undo_button()->isEnabled());
    EXPECT_FALSE(redo_button()->isEnabled());
    EXPECT_EQ(undo_button()->toolTip(), "Nothing to undo");
    EXPECT_EQ(redo_button()->toolTip(), "Nothing to redo");

    save_competency("Rust");
    ASSERT_TRUE(undo_button()->isEnabled());
    // The tooltip names the change that Undo would reverse.
    EXPECT_EQ(undo_button()->toolTip(), "Undo: Save of Core Competencies");
    EXPECT_FALSE(redo_button()->isEnabled());
    // Kept to show that Redo writes the saved version back byte for byte.
    const std::string saved = data_file();

    QTest::mouseClick(undo_button(), Qt::LeftButton);
    settle();
    EXPECT_EQ(data_file(), original) << "byte for byte";
    // One check box means the row was rebuilt with the single original item.
    EXPECT_EQ(section_rows().at(1)->findChildren<QCheckBox*>("item_check").size(), 1) << "rebuilt as after a Save";
    EXPECT_FALSE(undo_button()->isEnabled());
    ASSERT_TRUE(redo_button()->isEnabled());
    EXPECT_EQ(redo_button()->toolTip(), "Redo: Save of Core Competencies");

    QTest::mouseClick(redo_button(), Qt::LeftButton);
    settle();
    EXPECT_EQ(data_file(), saved);
    // Neither undo nor redo shows a box.
    EXPECT_TRUE(prompts.take().empty());
}

TEST_F(UndoRedo, TabReachesBothButtonsAfterTheOtherButtonsOfTheTopBar) {
    write_data(original);
    start();
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    save_competency("Rust");
    // Two saves then one undo leave both stacks non-empty, so both buttons are enabled and can
    // enter the tab order.
    save_competency("Zig");
    gui->undo();
    settle();
    ASSERT_TRUE(undo_button()->isEnabled() && redo_button()->isEnabled());
    QStringList order;
    QWidget* next = find<QPushButton>("customize_ui_button");
    // The advance sits in the for's increment, so `continue` still moves on; only enabled, visible
    // widgets that take tab focus are counted, until nine names are found.
    for (int steps = 0; steps < 9; next = next->nextInFocusChain()) {
        if (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible()) continue;
        order << next->objectName();
        ++steps;
    }
    EXPECT_EQ(order,
              (QStringList{"customize_ui_button", "browse_files_button", "help_button", "reset_data_button",
                           "advanced_editor_button", "import_button", "export_button", "undo_button", "redo_button"}));
}

TEST_F(UndoRedo, TheKeysOfTheMainWindowUndoAndRedo) {
    write_data(original);
    start();
    root->show();
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    save_competency("Rust");
    const std::string saved = data_file();
    // The editor that saved was the active window until it closed.
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    // Focus on another top-bar button shows the keys act on the window, whatever child has focus.
    find<QPushButton>("help_button")->setFocus();
    // Sent to the window handle, so the keys go through the window's own key handling.
    QTest::keyClick(root->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(data_file(), original);
    QTest::keyClick(root->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(data_file(), saved);
}

TEST_F(UndoRedo, EveryKindOfChangeCanBeUndoneAndRedone) {
    struct Case {
        const char* name;
        const char* tooltip;
        std::function<void()> change;
    };
    // Each case makes one kind of change and gives the tooltip Undo must then show.
    const Case cases[] = {
        {"an editor's Save", "Undo: Save of Core Competencies", [this] { save_competency("Rust"); }},
        {"Customize UI", "Undo: Customize UI",
         [this] {
             gui->open_ui_settings_editor();
             auto* window = root->findChildren<CustomizeUiWindow*>().last();
             window->font_size_field()->setText("18");
             window->save_ui_settings();
         }},
        {"the Advanced JSON Editor", "Undo: Save in the Advanced JSON Editor",
         [this] {
             gui->open_editor_window();
             auto* editor = root->findChildren<AdvancedJsonEditor*>().last();
             editor->text_widget()->setPlainText(R"([{"title": "Only"}])");
             editor->save_changes();
         }},
        {"Reset Data", "Undo: Reset Data",
         [this] {
             // Reset needs a yes; its two boxes are the confirmation and Success, and the status
             // line says the previous data is kept.
             prompts.answers.push_back(true);
             gui->reset_to_default();
             EXPECT_EQ(prompts.take().size(), 2u);
             EXPECT_EQ(gui->status_line->text(),
                       QString::fromUtf8("The previous r\u00e9sum\u00e9 is kept; Undo brings it back."));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.reset();
        // A fresh program folder per case, holding the original data and a default file that Reset
        // can copy.
        std::filesystem::remove_all(program());
        write_data(original);
        write_text(program() / "default_data.json", R"([{"title": "Shipped", "content": []}])");
        start();
        c.change();
        settle();
        const std::string changed = data_file();
        // Guards that the change really wrote data.json, or the undo check below would pass
        // trivially.
        ASSERT_NE(changed, original);
        EXPECT_EQ(undo_button()->toolTip(), c.tooltip);
        gui->undo();
        settle();
        EXPECT_EQ(data_file(), original);
        // Undo also reloads the two original sections.
        EXPECT_EQ(gui->master_resume.size(), 2u);
        gui->redo();
        settle();
        EXPECT_EQ(data_file(), changed);
        EXPECT_TRUE(prompts.take().empty());
    }
}

TEST_F(UndoRedo, AfterARestartUndoStepsBackThroughTheHistoryAndRedoForward) {
    write_data(original);
    start();
    // versions[0] is the original; versions[1] to [3] follow each of the three saves.
    std::vector<std::string> versions{original};
    for (const char* item : {"Rust", "Zig", "Nim"}) {
        save_competency(item);
        versions.push_back(data_file());
    }
    // Destroying the window and settling ends the first run; start() then begins a new one that
    // must read back the history kept on disk.
    root.reset();
    settle();

    start();
    ASSERT_TRUE(undo_button()->isEnabled()) << "the history of the last run";
    // After a restart the tooltip starts with "Undo: Change of " instead of "Undo: Save of Core
    // Competencies".
    EXPECT_TRUE(undo_button()->toolTip().startsWith("Undo: Change of ")) << undo_button()->toolTip().toStdString();
    // Three undos step from version 3 back to 2, 1 and 0, after which Undo is disabled.
    for (int step = 2; step >= 0; --step) {
        gui->undo();
        settle();
        EXPECT_EQ(data_file(), versions[static_cast<std::size_t>(step)]) << "step back to version " << step;
    }
    EXPECT_FALSE(undo_button()->isEnabled());
    // Three redos step forward to versions 1, 2 and 3 again.
    for (std::size_t step = 1; step <= 3; ++step) {
        gui->redo();
        settle();
        EXPECT_EQ(data_file(), versions[step]) << "forward to version " << step;
    }
    EXPECT_FALSE(redo_button()->isEnabled());
    EXPECT_TRUE(prompts.take().empty());
}

TEST_F(UndoRedo, AnUndoThatCannotBeWrittenLeavesEverythingWhereItWas) {
    FakeDisk disk;
    // The fake disk must hold home and the program folder as existing folders before data.json can
    // be placed in them.
    disk.folders.insert({home(), program()});
    disk.add_file(program() / "data.json", original);
    start(local(), disk);
    save_competency("Rust");
    const std::string saved = disk.text_of(program() / "data.json");

    // The fault is limited to replacing data.json, so only the undo's write fails.
    disk.fail_at(FakeDisk::Step::replace, "No space left on device", program() / "data.json");
    gui->undo();
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not write data.json: No space left on device");
    EXPECT_EQ(disk.text_of(program() / "data.json"), saved);
    // The entry stays on the undo stack and nothing moves to redo; the final undo then succeeds,
    // so the fault hit only the first attempt.
    EXPECT_TRUE(undo_button()->isEnabled()) << "still there to try again";
    EXPECT_FALSE(redo_button()->isEnabled());

    gui->undo();
    EXPECT_EQ(disk.text_of(program() / "data.json"), original);
}

TEST_F(UndoRedo, AChangeMadeOutsideAndReloadedCanBeUndone) {
    write_data(original);
    start();
    const std::string theirs = R"([{"title": "Theirs", "content": []}])";
    // The file changes behind the window's back; check_disk finds the change and reloads it as an
    // undoable step.
    write_text(program() / "data.json", theirs);
    gui->check_disk();
    settle();
    EXPECT_EQ(gui->status_line->text(), "data.json changed on disk and was reloaded.");
    EXPECT_EQ(undo_button()->toolTip(), "Undo: Change made outside Quillory");
    gui->undo();
    settle();
    EXPECT_EQ(data_file(), original);
    // Undoing the outside change keeps it as one history entry whose file still holds theirs.
    ASSERT_EQ(gui->document().history()->entries()->size(), 1u);
    EXPECT_EQ(read_text(gui->document().history()->entries()->front().path), theirs) << "theirs is kept";
}
