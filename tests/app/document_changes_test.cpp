// The main window follows the document, whoever changed it: the user's
// choices and place survive every kind of rebuild, and a change another
// program makes to data.json is taken in while no window holds changes.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "editors/advanced_json_editor.h"
#include "editors/customize_ui_window.h"
#include "editors/line_popup.h"
#include "editors/simple_section_editor.h"
#include "gui_fixture.h"
#include "json/writer.h"
#include "support/json_fixtures.h"

using namespace quillory;
using editors::AdvancedJsonEditor;
using editors::CustomizeUiWindow;
using editors::LinePopup;
using editors::SimpleSectionEditor;
using quillory::testing::click_and_settle;
using quillory::testing::GuiFixture;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::write_text;

namespace {

// Objective, competencies and skills, then enough plain sections to scroll.
std::string long_resume(const char* skills = R"(["Rust", "Zig"])") {
    // The skills argument is spliced into the text unquoted, so it must itself be JSON array text
    // such as the default. The document has four leading sections and thirty extras, 34 in all,
    // which is the row count checked in ABrokenOrMissingFileIsNeverTakenIn.
    std::string text = R"([{"title": "Personal Information", "content": ["Ann Lee"], "window_width": "700",
        "window_length": "400"},
        {"title": "Objective", "content": ["Lead teams", "Build tools"]},
        {"title": "Core Competencies", "content": ["Go", "C++"]},
        {"title": "Skills", "content": )" +
                       std::string(skills) + "}";
    // The thirty one-item "Extra i" sections give the panel enough height that its scrollbar has a
    // range, which the rebuild test asserts with scrolled > 0.
    for (int i = 0; i < 30; ++i) text += R"(, {"title": "Extra )" + std::to_string(i) + R"(", "content": ["x"]})";
    return text + "]";
}

class DocumentChanges : public GuiFixture {
protected:
    // Row 3 is Skills, counting Personal Information, Objective, Core Competencies, Skills from 0.
    // last() takes the editor this click just opened, not an older one still alive.
    SimpleSectionEditor* edit_skills() {
        QTest::mouseClick(section_rows().at(3)->findChild<QPushButton*>("edit_section_button"), Qt::LeftButton);
        return root->findChildren<SimpleSectionEditor*>().last();
    }
    // The popup is found under the editor, and last() picks the one add_button just opened. It is
    // confirmed with popup_button so the item lands in the editor's unsaved list.
    void add_item(SimpleSectionEditor* editor, const QString& text) {
        click_and_settle(editor, "add_button");
        auto* popup = editor->findChildren<LinePopup*>().last();
        popup->field()->setText(text);
        click_and_settle(popup, "popup_button");
    }
    // at() throws for a (title, key) pair that has no flag, so an item missing after a rebuild
    // fails the test instead of reading as unticked.
    bool ticked(const std::string& title, const std::string& key) const {
        return gui->selection.subsection_vars.at({title, key})->get();
    }
    // The choices a user makes while tailoring an application.
    void choose() {
        gui->selection.subsection_vars.at({"Core Competencies", "Go"})->set(true);
        gui->set_selected_objective("Build tools");
        gui->custom_objective_text->setText("Typed by hand");
        // Skills starts ticked, so this click turns the whole section off. expect_chosen checks
        // both the section flag and its Rust item as false.
        section_rows().at(3)->findChild<QCheckBox*>("section_check")->click();
        gui->output_file_field->setText("For Acme");
        // Half the maximum need not be a reachable value, so callers read back the value the
        // scrollbar actually took.
        gui->scrollbar->setValue(gui->scrollbar->maximum() / 2);
    }
    // The same choices, found again on the rebuilt panel.
    void expect_chosen(int scrolled) {
        EXPECT_TRUE(ticked("Core Competencies", "Go"));
        EXPECT_FALSE(ticked("Core Competencies", "C++"));
        EXPECT_EQ(gui->selection.selected_objective, "Build tools");
        EXPECT_EQ(gui->custom_objective_text->text(), "Typed by hand");
        EXPECT_FALSE(gui->selection.section_vars.at("Skills")->get());
        EXPECT_FALSE(ticked("Skills", "Rust"));
        EXPECT_EQ(gui->output_file_field->text(), "For Acme");
        // The scroll place must come back exactly, not merely stay nonzero.
        EXPECT_EQ(gui->scrollbar->value(), scrolled);
        // The check boxes show the flags.
        QStringList shown;
        for (auto* box : section_rows().at(2)->findChildren<QCheckBox*>("item_check"))
            shown << (box->isChecked() ? "x" : "-");
        EXPECT_EQ(shown, (QStringList{"-", "x"})) << "C++, Go";
    }
};

}  // namespace

TEST_F(DocumentChanges, EveryKindOfRebuildKeepsTheChoicesAndThePlace) {
    struct Case {
        const char* name;
        std::function<void()> rebuild;
        // The Save case shows one box and the Reset case two, the second of which is answered by
        // the pushed true.
        int prompts;  // boxes the rebuild shows
    };
    const Case cases[] = {
        {"an editor's Save",
         [this] {
             auto* editor = edit_skills();
             add_item(editor, "Nim");
             click_and_settle(editor, "save_button");
         },
         1},
        {"Customize UI",
         [this] {
             gui->open_ui_settings_editor();
             auto* window = root->findChildren<CustomizeUiWindow*>().last();
             window->title_field()->setText("Applications");
             window->width_field()->setText("1000");
             window->save_ui_settings();
         },
         0},
        {"the Advanced JSON Editor",
         [this] {
             gui->open_editor_window();
             auto* editor = root->findChildren<AdvancedJsonEditor*>().last();
             // The new text differs from the loaded document only by "Nim" in Skills, so every
             // choice made on the old panel still has a place to land.
             editor->text_widget()->setPlainText(QString::fromStdString(long_resume(R"(["Rust", "Zig", "Nim"])")));
             editor->save_changes();
         },
         0},
        {"Reset Data",
         [this] {
             write_text(program() / "default_data.json", long_resume(R"(["Rust", "Zig", "Nim"])"));
             // This is the answer for the reset's confirmation question.
             prompts.answers.push_back(true);
             gui->reset_to_default();
         },
         2},
        {"Undo", [this] { gui->undo(); }, 0},
        {"a change made outside",
         [this] {
             write_text(program() / "data.json", long_resume(R"(["Rust", "Zig", "Nim"])"));
             gui->check_disk();
         },
         0},
        {"a refresh", [this] { gui->refresh_main_window(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old window goes first so nothing is still bound to the folder that is then wiped and
        // refilled with fresh data.
        root.reset();
        std::filesystem::remove_all(program());
        write_data(long_resume());
        start();
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        if (std::string(c.name) == "Undo") {
            // Something to undo, made before the choices.
            auto* editor = edit_skills();
            add_item(editor, "Nim");
            click_and_settle(editor, "save_button");
            prompts.take();
        }
        choose();
        const int scrolled = gui->scrollbar->value();
        ASSERT_GT(scrolled, 0);
        // A QPointer turns null when its widget is deleted. A null pointer after the rebuild
        // therefore proves the old frame was destroyed, not reused.
        QPointer<QWidget> old_frame = gui->scrollable_frame;
        c.rebuild();
        // settle() lets deferred deletions and the queued rebuild run before anything is checked.
        settle();
        EXPECT_EQ(prompts.take().size(), static_cast<std::size_t>(c.prompts));
        EXPECT_TRUE(old_frame.isNull()) << "the panel was built anew";
        expect_chosen(scrolled);
    }
}

// The editor holds an unsaved "Nim" while another program rewrites data.json. The check must leave
// the panel alone and say nothing, and only after the editor closes may it reload.
TEST_F(DocumentChanges, AnOutsideChangeIsReloadedOnlyWhileNoWindowHoldsChanges) {
    write_data(long_resume());
    start();
    auto* editor = edit_skills();
    add_item(editor, "Nim");
    write_text(program() / "data.json", long_resume(R"(["Written elsewhere"])"));
    gui->check_disk();
    settle();
    EXPECT_EQ(gui->selection.subsection_vars.count({"Skills", "Written elsewhere"}), 0u)
        << "not reloaded over the editor";
    EXPECT_TRUE(gui->status_line->text().isEmpty());

    // Once the editor is gone (its changes discarded), the change is taken in.
    prompts.answers.push_back(true);
    // Closing the editor with unsaved changes asks one question. The true pushed above answers it,
    // discarding the changes.
    editor->close();
    EXPECT_EQ(prompts.take().size(), 1u);
    settle();
    // The file is checked again here, because the earlier check skipped it rather than leaving a
    // reload pending.
    gui->check_disk();
    settle();
    EXPECT_EQ(gui->selection.subsection_vars.count({"Skills", "Written elsewhere"}), 1u);
    EXPECT_EQ(gui->status_line->text(), "data.json changed on disk and was reloaded.");
}

// The status line names the reason, and the panel keeps all 34 rows of the last good document.
TEST_F(DocumentChanges, ABrokenOrMissingFileIsNeverTakenIn) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> outside;
        const char* status;
    };
    const Case cases[] = {
        {"half written", [](const std::filesystem::path& file) { write_text(file, R"([{"title": )"); },
         "data.json changed on disk but was not reloaded: Expecting value: line 1 column 12 (char 11)"},
        {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); },
         "data.json changed on disk but was not reloaded: the file is no longer there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.reset();
        write_data(long_resume());
        start();
        c.outside(program() / "data.json");
        gui->check_disk();
        settle();
        EXPECT_EQ(gui->status_line->text(), c.status);
        EXPECT_EQ(section_rows().size(), 34);
    }
}

// The window's own save must not count as an outside change. A write-to-temporary-then-rename by
// another program must be caught, and caught twice, because the rename replaces the very file
// being watched.
TEST_F(DocumentChanges, TheFilesWatcherNoticesAChangeMadeOutsideButNotItsOwnWrites) {
    write_data(long_resume());
    start();
    // The helper polls every 20 ms for up to 5000 ms. It returns whether the wanted text arrived,
    // so a late or missing reload fails cleanly instead of hanging.
    const auto wait_for_status = [&](const QString& wanted) {
        QElapsedTimer waited;
        waited.start();
        while (gui->status_line->text() != wanted && waited.elapsed() < 5000) QTest::qWait(20);
        return gui->status_line->text() == wanted;
    };
    auto* editor = edit_skills();
    add_item(editor, "Nim");
    click_and_settle(editor, "save_button");
    EXPECT_EQ(prompts.take().size(), 1u);
    // This gives any watcher event from the window's own write time to arrive before the status is
    // judged empty.
    QTest::qWait(600);
    EXPECT_TRUE(gui->status_line->text().isEmpty()) << "its own write is no change from outside";

    // Twice: an outside program's rename replaces the file the watcher watched.
    for (const char* skills : {R"(["First"])", R"(["Second"])"}) {
        const auto temporary = program() / "data.json.tmp";
        write_text(temporary, long_resume(skills));
        std::filesystem::rename(temporary, program() / "data.json");
        // The status is cleared each round so that the wait sees this round's reload message, not
        // the one left by the previous round.
        gui->show_status({});
        ASSERT_TRUE(wait_for_status("data.json changed on disk and was reloaded.")) << skills;
    }
    // Finding "Second" proves the second rename, made after the first had replaced the watched
    // file, was also taken in.
    EXPECT_EQ(gui->selection.subsection_vars.count({"Skills", "Second"}), 1u);
}
