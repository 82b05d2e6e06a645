// Remembered choices: every Generate remembers what made the résumé; Apply brings it back.
#include "selection/remembered_choices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui_fixture.h"
#include "resume/document_choice.h"
#include "support/accessibility.h"
#include "support/json_fixtures.h"

using namespace quillory;
using quillory::testing::GuiFixture;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::write_text;
namespace fs = std::filesystem;

namespace {

// Tests the remembered-choices line of the main window. Each Generate stores the current ticks,
// objective and document look as a named entry in applications.json beside data.json, and the list
// shows entries newest first. Apply restores the chosen entry and Forget removes one after a
// question. The Remembered fixture drives all of this through named widgets: generate types a name
// and clicks Generate, listed reads each entry's name from the list's item data, choose selects an
// entry by that data, and flag reads one subsection tick.
const char* sample = R"([
    {"title": "Personal Information", "content": ["Ann Lee", "ann@example.com"]},
    {"title": "Objective", "content": ["Lead teams", "Build tools"]},
    {"title": "Education", "content": [["BSc"], ["MSc"]]},
    {"title": "Core Competencies", "content": ["Go", "C++"]}
])";

class Remembered : public GuiFixture {
protected:
    // Two generate calls in a row each expect exactly one launcher call, so take_calls must hand
    // over and clear what it recorded.
    void generate(const QString& name) {
        auto* field = find<QLineEdit>("output_file_name");
        field->setText(name);
        QTest::mouseClick(find<QPushButton>("generate_resume_button"), Qt::LeftButton);
        EXPECT_EQ(launcher.take_calls().size(), 1u);
    }
    // Reads item data, not the shown text, so the comparisons are against the stored entry names
    // rather than whatever label the list displays.
    QStringList listed() const {
        QStringList names;
        auto* list = find<QComboBox>("remembered_list");
        for (int i = 0; i < list->count(); ++i) names << list->itemData(i).toString();
        return names;
    }
    void choose(const QString& name) {
        auto* list = find<QComboBox>("remembered_list");
        // findData gives -1 for a name that is not listed, which leaves the list with no current
        // entry instead of failing here.
        list->setCurrentIndex(list->findData(name));
    }
    QString status() const { return find<QLabel>("status_line")->text(); }
    bool flag(const char* title, const char* key) const {
        return gui->selection.subsection_vars.at({title, key})->get();
    }
    fs::path applications() const { return program() / "applications.json"; }
};

}  // namespace

TEST_F(Remembered, GenerateRemembersNewestFirstAndApplyBringsTheChoicesBack) {
    write_data(sample);
    auto& window = start();
    // With no entries yet, the list is empty and Apply stays disabled.
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(find<QPushButton>("apply_remembered_button")->isEnabled());

    // One item is unticked and another ticked, and a custom objective is typed, so each kind of
    // choice differs from what is set by hand later.
    window.selection.subsection_vars.at({"Education", "MSc"})->set(false);
    window.selection.subsection_vars.at({"Core Competencies", "Go"})->set(true);
    window.set_selected_objective("Custom");
    window.custom_objective_text->setText("Ship reliable software");
    // The padded name is stored and listed trimmed, as the checks below show.
    generate("  Acme  ");
    generate("Globex");
    EXPECT_EQ(listed(), (QStringList{"Globex", "Acme"}));
    // stored[1] is the entry generated first, so the file keeps the same newest-first order as the
    // list.
    const auto stored = selection::usable_entries(*parse_ok(read_text(applications())).as_array());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].name, "Acme");
    EXPECT_EQ(stored[1].custom_objective, "Ship reliable software");
    // data.json must still equal the sample byte for byte, so remembering writes only to
    // applications.json.
    EXPECT_EQ(read_text(program() / "data.json"), sample) << "never inside data.json";

    // A refresh keeps the choices; changed by hand, Apply restores Acme's.
    window.refresh_main_window();
    settle();
    // This is an ASSERT because, if the refresh had reset the tick, the later check that Apply
    // restores it would prove nothing.
    ASSERT_FALSE(flag("Education", "MSc"));
    window.selection.subsection_vars.at({"Education", "MSc"})->set(true);
    window.selection.subsection_vars.at({"Core Competencies", "Go"})->set(false);
    window.set_selected_objective("Lead teams");
    window.custom_objective_text->setText("");
    // The output name is changed too, because Apply also puts the entry's name back into the
    // output field.
    window.output_file_field->setText("something else");
    choose("Acme");
    QTest::mouseClick(find<QPushButton>("apply_remembered_button"), Qt::LeftButton);
    EXPECT_FALSE(flag("Education", "MSc"));
    EXPECT_TRUE(flag("Core Competencies", "Go"));
    EXPECT_EQ(window.selection.selected_objective, "Custom");
    EXPECT_EQ(window.custom_objective_text->text(), "Ship reliable software");
    EXPECT_EQ(window.output_file_field->text(), "Acme");
    EXPECT_TRUE(status().startsWith(QString::fromUtf8("Applied the choices remembered for \u201cAcme\u201d (")))
        << status().toStdString();
    // Applying raises no message box.
    EXPECT_TRUE(prompts.take().empty());
}

TEST_F(Remembered, ApplySaysHowManyRememberedItemsAreGone) {
    write_data(sample);
    auto& window = start();
    // The data is rewritten after Generate: some lines and the whole Core Competencies section are
    // dropped, and PhD is added. Apply then reports the missing ones as a count in the status.
    generate("Acme");
    write_data(R"([{"title": "Personal Information", "content": ["Ann Lee"]},
                   {"title": "Objective", "content": ["Lead teams"]},
                   {"title": "Education", "content": [["BSc"], ["PhD"]]}])");
    window.refresh_main_window();
    settle();
    QTest::mouseClick(find<QPushButton>("apply_remembered_button"), Qt::LeftButton);
    EXPECT_TRUE(status().endsWith(QStringLiteral(" 4 remembered sections or items no longer exist.")))
        << status().toStdString();
    // PhD was never in the entry, so Apply leaves its tick as it was rather than unticking
    // everything it did not remember.
    EXPECT_TRUE(flag("Education", "PhD")) << "an item added since keeps its default";
}

TEST_F(Remembered, ForgetAsksFirst) {
    write_data(sample);
    start();
    generate("Acme");
    generate("Globex");
    choose("Acme");
    // The first question is answered no and the second yes, so the unchanged list after the first
    // click shows that a refusal forgets nothing.
    prompts.answers = {false, true};
    QTest::mouseClick(find<QPushButton>("forget_remembered_button"), Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"Globex", "Acme"}));
    QTest::mouseClick(find<QPushButton>("forget_remembered_button"), Qt::LeftButton);
    // Both clicks raised a box. The first box's text names the chosen entry in curly quotes.
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].kind, "question");
    EXPECT_EQ(boxes[0].title, "Forget Remembered Choices");
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("Forget the choices remembered for \u201cAcme\u201d?"));
    EXPECT_EQ(listed(), QStringList{"Globex"});
    // After forgetting, the file holds one entry, not only the list.
    EXPECT_EQ(selection::usable_entries(*parse_ok(read_text(applications())).as_array()).size(), 1u);
}

TEST_F(Remembered, AnUnreadableFileNeverStopsStartUpAndIsKeptBeforeItIsReplaced) {
    write_data(sample);
    // A malformed applications.json is reported in the status at start-up but left untouched, and
    // the list starts empty.
    write_text(applications(), "\x01 not json");
    start();
    EXPECT_TRUE(status().contains(QStringLiteral("could not be read"))) << status().toStdString();
    EXPECT_TRUE(status().endsWith(QStringLiteral("the file is left as it is."))) << status().toStdString();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(read_text(applications()), "\x01 not json");

    // The first Generate, which must replace the file, first keeps the old content under a name
    // starting with applications.unreadable-.
    generate("Acme");
    EXPECT_TRUE(status().contains(QStringLiteral("so that file was kept as "))) << status().toStdString();
    std::string kept;
    // The kept file's full name is not fixed, so it is found by prefix. If none exists, kept stays
    // empty and the check below fails.
    for (const auto& entry : fs::directory_iterator(program()))
        if (entry.path().filename().string().starts_with("applications.unreadable-")) kept = read_text(entry.path());
    EXPECT_EQ(kept, "\x01 not json");
    EXPECT_EQ(listed(), QStringList{"Acme"});
}

TEST_F(Remembered, TheLineIsNamedForAssistiveTechnology) {
    write_data(sample);
    start();
    generate("Acme");
    // The window is shown before checking the list's accessible name and that no control anywhere
    // in it is left unnamed.
    root->show();
    EXPECT_EQ(find<QComboBox>("remembered_list")->accessibleName(), "Remembered:");
    EXPECT_EQ(quillory::testing::unnamed_controls(root.get()), QStringList());
}

TEST_F(Remembered, EachRemembersItsDesignAndPaperAndApplyingOneRestoresThem) {
    write_data(sample);
    auto& window = start();
    // The look is set before Generate so that it is stored with the entry, which is the only one.
    window.set_document_look({resume::Design::compact, resume::Paper::a4});
    generate("Acme");
    const auto stored = selection::usable_entries(*parse_ok(read_text(applications())).as_array());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].document, (resume::DocumentChoice{resume::Design::compact, resume::Paper::a4}));

    // Both the look and a tick change after Generate, so Apply has two kinds of choice to restore.
    window.set_document_look({resume::Design::classic, resume::Paper::letter});
    window.selection.subsection_vars.at({"Core Competencies", "Go"})->set(true);
    choose("Acme");
    QTest::mouseClick(find<QPushButton>("apply_remembered_button"), Qt::LeftButton);
    settle();
    EXPECT_EQ(window.document_look(), (resume::DocumentChoice{resume::Design::compact, resume::Paper::a4}));
    // Apply writes the look back into the first record of data.json, where design and paper are
    // stored by their display names.
    const json::Value first = parse_ok(read_text(program() / "data.json")).as_array()->front();
    EXPECT_EQ(*first.find("document_design"), json::Value("Compact")) << "the document holds them again";
    EXPECT_EQ(*first.find("paper_size"), json::Value("A4"));
    EXPECT_FALSE(flag("Core Competencies", "Go")) << "and the ticks are Acme's";
}

TEST_F(Remembered, AnEntryFromBeforeDesignsLeavesTheDesignAndPaperAsTheyAre) {
    write_data(sample);
    // The entry has no design or paper fields at all, so Apply must keep the current look and
    // still restore the entry's tick.
    write_text(applications(), R"([{"name": "Old", "generated": "2026-01-01 09:00:00", "sections": [],
                                   "items": [{"section": "Core Competencies", "key": "Go", "ticked": true}],
                                   "objective": "Build tools", "custom_objective": ""}])");
    auto& window = start();
    window.set_document_look({resume::Design::modern, resume::Paper::a4});
    choose("Old");
    QTest::mouseClick(find<QPushButton>("apply_remembered_button"), Qt::LeftButton);
    settle();
    EXPECT_EQ(window.document_look(), (resume::DocumentChoice{resume::Design::modern, resume::Paper::a4}));
    EXPECT_TRUE(flag("Core Competencies", "Go"));
    EXPECT_TRUE(status().startsWith("Applied the choices remembered for"));
}
