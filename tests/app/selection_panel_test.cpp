/*
 * Checks the main window's selection panel: how each section row's section box, item boxes, labels
 * and objective radios start, how they react to clicks and typing, and what a rebuild keeps. Each
 * test writes data.json, starts the window through GuiFixture, then finds widgets by object name
 * inside the rows that section_rows returns, indexed in the order of the data's records. The
 * sample records cover the kinds with their own rules: personal information with no item boxes,
 * objective alternatives with a repeated text, competencies that start clear and are listed
 * sorted, and an empty section that starts unticked.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "app/panel_widgets.h"
#include "gui_fixture.h"

using namespace quillory;
using quillory::testing::GuiFixture;

namespace {

// Objective repeats "Lead teams" to show that equal texts are chosen together, and has an
// alternative whose text is "Custom". One experience record has an ampersand in its subtitle; the
// other has no subtitle at all.
const char* sample = R"([
    {"title": "Personal Information", "content": []},
    {"title": "Objective", "content": ["Lead teams", "Custom", "Lead teams"]},
    {"title": "Education", "content": [["BSc"], ["MSc"]]},
    {"title": "Professional Experience", "content": [{"subtitle": "Dev & Ops"}, {"date": "2020"}]},
    {"title": "Core Competencies", "content": ["beta", "Alpha", "alpha"]},
    {"title": "Technical Projects", "content": ["A compiler for a small language, written over one long and rainy winter"]},
    {"title": "Empty", "content": []}
])";

class SelectionPanel : public GuiFixture {
protected:
    // Rows are indexed as the records stand in the data, so with the sample, 1 is Objective, 3 is
    // experience and 4 is competencies.
    QWidget* row(int index) const { return section_rows().at(index); }
    QCheckBox* section_box(int index) const { return row(index)->findChild<QCheckBox*>("section_check"); }
    QList<QCheckBox*> item_boxes(int index) const { return row(index)->findChildren<QCheckBox*>("item_check"); }
    // Always reads row 1, which is the Objective record only in the sample layout.
    QList<QRadioButton*> radios() const { return row(1)->findChildren<QRadioButton*>("objective_radio"); }
    // Checked flags in findChildren order, which the tests compare against whole expected vectors
    // so that order and count are both checked.
    static std::vector<bool> states(const QList<QCheckBox*>& boxes) {
        std::vector<bool> out;
        for (auto* box : boxes) out.push_back(box->isChecked());
        return out;
    }
    static std::vector<bool> states(const QList<QRadioButton*>& buttons) {
        std::vector<bool> out;
        for (auto* button : buttons) out.push_back(button->isChecked());
        return out;
    }
    // Collects the text of every label with the given object name under parent, in findChildren
    // order.
    static QStringList label_texts(QWidget* parent, const char* name) {
        QStringList out;
        for (auto* label : parent->findChildren<QLabel*>(name)) out << label->text();
        return out;
    }
};

}  // namespace

TEST_F(SelectionPanel, RowsStartWithTheDefaultsOfTheirKind) {
    write_data(sample);
    start();
    ASSERT_EQ(section_rows().size(), 7);
    std::vector<bool> sections;
    for (int i = 0; i < 7; ++i) sections.push_back(section_box(i)->isChecked());
    // Every section starts ticked except the last one, whose content is an empty list.
    EXPECT_EQ(sections, (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_TRUE(item_boxes(0).empty()) << "personal information has no item choices";
    EXPECT_EQ(states(item_boxes(2)), (std::vector<bool>{true, true}));
    // QCheckBox treats a single ampersand as a shortcut marker, so "&&" in the text is what
    // displays one literal ampersand.
    EXPECT_EQ(item_boxes(3)[0]->text(), "Dev && Ops") << "an ampersand is shown, not taken as a shortcut";
    EXPECT_EQ(item_boxes(3)[1]->text(), "No Title");
    // The competency items all start clear, unlike the education items above.
    EXPECT_EQ(states(item_boxes(4)), (std::vector<bool>{false, false, false}));
    // The sort ignores case and keeps equal keys in file order: "Alpha" and "alpha" compare equal
    // and keep their order, and "beta" moves after both.
    EXPECT_EQ(label_texts(row(4), "item_label"), (QStringList{"Alpha", "alpha", "beta"}));
    EXPECT_EQ(row(0)->findChildren<QPushButton*>("edit_section_button").size(), 1);
}

TEST_F(SelectionPanel, SectionToggleFollowsTheRule) {
    write_data(sample);
    start();
    // Clearing one item first shows that re-ticking the section does not restore the earlier mix
    // but sets every item.
    item_boxes(3)[0]->click();  // the user clears one experience item
    section_box(3)->click();
    EXPECT_EQ(states(item_boxes(3)), (std::vector<bool>{false, false}));
    section_box(3)->click();
    EXPECT_EQ(states(item_boxes(3)), (std::vector<bool>{true, true})) << "ticking sets every item again";

    item_boxes(4)[1]->click();
    section_box(4)->click();
    // Unticking competencies clears all items, but re-ticking it sets none of them: the kind's own
    // rule wins over the general one.
    EXPECT_EQ(states(item_boxes(4)), (std::vector<bool>{false, false, false}));
    section_box(4)->click();
    EXPECT_EQ(states(item_boxes(4)), (std::vector<bool>{false, false, false})) << "competencies stay clear";

    section_box(2)->click();
    // Section 2 is unticked first, so this checks that an item click leaves its section as it is.
    item_boxes(2)[0]->click();
    EXPECT_FALSE(section_box(2)->isChecked()) << "ticking an item never ticks its section";
}

TEST_F(SelectionPanel, LabelPressTogglesItsItemOnly) {
    write_data(sample);
    start();
    // Row 5's single project item starts clear, so the first left click ticks it.
    auto* label = row(5)->findChild<QLabel*>("item_label");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(item_boxes(5)[0]->isChecked());
    EXPECT_TRUE(section_box(5)->isChecked());
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(item_boxes(5)[0]->isChecked());
    // Only the left button toggles; a right click leaves the item clear.
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_FALSE(item_boxes(5)[0]->isChecked());
}

TEST_F(SelectionPanel, ObjectiveGroupChoosesByValue) {
    write_data(sample);
    auto& window = start();
    // Three alternatives ("Lead teams" twice, "Custom"), then the Custom line.
    ASSERT_EQ(radios().size(), 4);
    // Radios 0 and 2 share the text "Lead teams", so both are checked when that value is chosen;
    // radio 3 is the Custom line.
    EXPECT_EQ(states(radios()), (std::vector<bool>{true, false, true, false})) << "equal texts are chosen together";
    EXPECT_EQ(window.selection.selected_objective, "Lead teams");

    // Label 1 is the alternative whose text is "Custom"; choosing it also checks the Custom line,
    // since the choice is made by value.
    QTest::mouseClick(row(1)->findChildren<QLabel*>("objective_label")[1], Qt::LeftButton);
    EXPECT_EQ(window.selection.selected_objective, "Custom");
    EXPECT_EQ(states(radios()), (std::vector<bool>{false, true, false, true}));

    radios()[0]->click();
    EXPECT_EQ(states(radios()), (std::vector<bool>{true, false, true, false}));
    // A second click on a chosen radio must not clear it; the value stays "Lead teams".
    radios()[0]->click();
    EXPECT_TRUE(radios()[0]->isChecked()) << "clicking a chosen alternative keeps it chosen";
}

TEST_F(SelectionPanel, ARebuildKeepsEveryChoiceOfTheRowsThatAreStillThere) {
    write_data(sample);
    auto& window = start();
    // Five choices are made before the rebuild: the output name, an unticked section, the Custom
    // line, its typed text and one competency.
    window.output_file_field->setText("For Acme");
    section_box(2)->click();
    radios()[3]->click();
    window.custom_objective_text->setText("Typed");
    item_boxes(4)[0]->click();

    // The file now lacks the second degree and has a third competency.
    write_data(R"([
        {"title": "Personal Information", "content": []},
        {"title": "Objective", "content": ["Lead teams", "Custom", "Lead teams"]},
        {"title": "Education", "content": [["BSc"]]},
        {"title": "Professional Experience", "content": [{"subtitle": "Dev & Ops"}, {"date": "2020"}]},
        {"title": "Core Competencies", "content": ["beta", "Alpha", "alpha", "gamma"]},
        {"title": "Technical Projects", "content": ["A compiler for a small language, written over one long and rainy winter"]},
        {"title": "Empty", "content": []}
    ])");
    // The file is rewritten first and the rebuild then reads it back, so rows that remain must
    // carry over their choices.
    window.refresh_main_window();
    settle();
    EXPECT_FALSE(section_box(2)->isChecked());
    EXPECT_EQ(states(item_boxes(2)), (std::vector<bool>{false}));
    // The choice for the removed degree is kept in subsection_vars under the key of section title
    // and item text, though no row shows it.
    EXPECT_EQ(window.selection.subsection_vars.count({"Education", "MSc"}), 1u) << "left in the map, shown nowhere";
    // The new "gamma" starts clear as competencies do; the ticked "Alpha" keeps its state.
    EXPECT_EQ(states(item_boxes(4)), (std::vector<bool>{true, false, false, false})) << "gamma starts clear";
    EXPECT_EQ(window.selection.selected_objective, "Custom");
    EXPECT_EQ(states(radios()), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(window.custom_objective_text->text(), "Typed");
    EXPECT_EQ(window.output_file_field->text(), "For Acme");
}

TEST_F(SelectionPanel, TypingACustomObjectiveChoosesCustom) {
    write_data(sample);
    auto& window = start();
    EXPECT_EQ(window.selection.selected_objective, "Lead teams");
    // keyClicks types key by key, which counts as the user editing the field.
    QTest::keyClicks(window.custom_objective_text, "Ship it");
    EXPECT_EQ(window.selection.selected_objective, "Custom");
    EXPECT_EQ(states(radios()), (std::vector<bool>{false, true, false, true}));
    radios()[0]->click();
    // setText after choosing "Lead teams" must not switch back to Custom; only typed input does.
    window.custom_objective_text->setText("Set, not typed");
    EXPECT_EQ(window.selection.selected_objective, "Lead teams") << "only typing chooses";
}

TEST_F(SelectionPanel, LongLabelsWrapAtTheWrapLength) {
    write_data(R"([{"title": "Technical Projects", "content": ["Short", "A compiler for a small language, written over one long and rainy winter, with a test suite"]}, {"title": "x", "content": []}])");
    auto& window = start();
    // The other label is short, so the test can compare a wrapped label with an unwrapped one.
    ASSERT_EQ(window.wrap_length, 500);
    const auto labels = row(0)->findChildren<QLabel*>("item_label");
    EXPECT_FALSE(labels[0]->wordWrap());
    EXPECT_TRUE(labels[1]->wordWrap());
    EXPECT_EQ(labels[1]->width(), 500);
    // A wrapped label needs more height at width 500 than the single-line label's hint.
    EXPECT_GT(labels[1]->heightForWidth(500), labels[0]->sizeHint().height());

    // The only record now carries window_width "50"; the rebuild derives wrap_length 0 from it.
    write_data(R"([{"title": "Technical Projects", "content": ["A compiler for a small language, written over one long and rainy winter, with a test suite"], "window_width": "50", "window_length": "500"}])");
    window.refresh_main_window();
    settle();
    EXPECT_EQ(window.wrap_length, 0);
    EXPECT_FALSE(row(0)->findChild<QLabel*>("item_label")->wordWrap()) << "a wrap length of 0 leaves labels unwrapped";
}

TEST_F(SelectionPanel, OddRecordsStillBuildTheirRows) {
    // Four odd records: one with no title, a bare number, an Education record with mixed item
    // shapes, and a Skills record whose content is a string.
    write_data(R"([{"content": ["x"]}, 5, {"title": "Education", "content": [[], "plain", {"a": 1}]}, {"title": "Skills", "content": "text"}])");
    start();
    ASSERT_EQ(section_rows().size(), 4);
    // The untitled record still gets a row, but its section box cannot be used.
    EXPECT_FALSE(section_box(0)->isEnabled());
    // An empty array, a string and an object each still get an item box.
    EXPECT_EQ(item_boxes(2).size(), 3);
    EXPECT_TRUE(item_boxes(3).isEmpty());
    // None of these shapes raises a message box.
    EXPECT_TRUE(prompts.take().empty());
}

TEST_F(SelectionPanel, CustomObjectiveFieldRefusesQuotesAndBackslashes) {
    write_data(sample);
    auto& window = start();
    // Typed quote marks and backslashes are dropped key by key; the apostrophe is kept.
    QTest::keyClicks(window.custom_objective_text, "Lead \"the\" team\\s, it's fine");
    EXPECT_EQ(window.custom_objective_text->text(), "Lead the teams, it's fine");
}

TEST_F(SelectionPanel, ObjectiveGroupsShareOneChoice) {
    // Two Objective records: the first has two alternatives and the second one, so with their
    // Custom lines they show three and two radios.
    write_data(R"([{"title": "Objective", "content": ["First A", "First B"]},
                   {"title": "Objective", "content": ["Second A"]}])");
    auto& window = start();
    const auto first = row(0)->findChildren<QRadioButton*>("objective_radio");
    const auto second = row(1)->findChildren<QRadioButton*>("objective_radio");
    // The later group's first alternative ends up as the shared value at start.
    EXPECT_EQ(window.selection.selected_objective, "Second A");
    EXPECT_EQ(states(first), (std::vector<bool>{false, false, false})) << "the earlier group follows the shared value";
    EXPECT_EQ(states(second), (std::vector<bool>{true, false}));
    // Choosing "First B" in the first group clears every radio of the second, since both follow
    // one selected_objective.
    first[1]->click();
    EXPECT_EQ(states(second), (std::vector<bool>{false, false}));
}
