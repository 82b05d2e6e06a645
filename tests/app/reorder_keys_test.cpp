/*
 * Checks that Alt+Up and Alt+Down move the selected entry one row in each reorderable list of the
 * section editors and the Customize UI window, keeping it selected. Saving must then store the
 * same order a drag gives. Before each test the fixture loads a four-section résumé. open_editor
 * clicks a section row's edit button and returns the window it opened, while stored_content and
 * stored_titles read data.json back after a save. The cases of the first test share state and run
 * in order, because the item-details case relies on the order the structured case saved.
 */
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "data/item_text.h"
#include "editors/customize_ui_window.h"
#include "editors/line_popup.h"
#include "editors/personal_info_editor.h"
#include "editors/simple_section_editor.h"
#include "editors/structured_item_editor.h"
#include "editors/structured_section_editor.h"
#include "gui_fixture.h"
#include "support/json_fixtures.h"

using namespace quillory;
using quillory::testing::click_and_settle;
using quillory::testing::entries;
using quillory::testing::GuiFixture;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::select_row;
using quillory::testing::selected_entries;

namespace {

// The row indexes used below follow this order: 0 personal information, 1 competencies, 2
// experience, 3 skills.
const char* resume = R"([
    {"title": "Personal Information", "content": ["Ann Lee", "ann@example.com", "555 0100", "ann.example.com"]},
    {"title": "Core Competencies", "content": ["Go", "Python", "Rust"]},
    {"title": "Professional Experience", "content": [
        {"subtitle": "Lead", "date": "2020", "details": ["planned", "shipped", "hired"]},
        {"subtitle": "Engineer", "date": "2018", "details": []}]},
    {"title": "Skills", "content": ["one", "two", "three"]}
])";

class ReorderKeys : public GuiFixture {
protected:
    void SetUp() override {
        write_data(resume);
        start();
    }
    template <class Window>
    Window* open_editor(int row) {
        QTest::mouseClick(section_rows().at(row)->findChild<QPushButton*>("edit_section_button"), Qt::LeftButton);
        // The last matching child is taken, which is the window this click opened when several of
        // that type exist.
        return root->findChildren<Window*>().last();
    }
    // The content of the stored record titled `title`, as compact JSON.
    std::string stored_content(std::string_view title) const {
        const json::Value stored = parse_ok(read_text(program() / "data.json"));
        for (const json::Value& record : *stored.as_array())
            if (*record.find("title")->as_string() == title) return data::display_text(*record.find("content"));
        // A missing title yields a marker that can never equal an expected content, so a failure
        // shows a readable value.
        return "(no such record)";
    }
    std::string stored_titles() const {
        const json::Value stored = parse_ok(read_text(program() / "data.json"));
        std::string titles;
        for (const json::Value& record : *stored.as_array())
            titles += std::string(*record.find("title")->as_string()) + ";";
        return titles;
    }
};

// Each reorderable list, keyboard only: select, Alt+Down or Alt+Up, and the
// window's own way of storing the result. The entry stays selected and the
// stored order is the one a one-row drag gives.
TEST_F(ReorderKeys, AltUpAndAltDownReorderEveryKindOfList) {
    struct Case {
        const char* name;
        // Opens the window, selects and moves; returns the list it moved in.
        std::function<QListWidget*()> move;
        QStringList shown;  // the list's entries after the move
        QString kept_selected;
        // Stores what the window holds; returns what data.json then says.
        std::function<std::string()> store;
        std::string stored;
    };
    // The move lambdas fill these pointers and the store lambdas of the same case read them later
    // in the loop.
    editors::PersonalInfoEditor* personal = nullptr;
    editors::SimpleSectionEditor* simple = nullptr;
    editors::StructuredSectionEditor* structured = nullptr;
    editors::StructuredItemEditor* item = nullptr;
    editors::CustomizeUiWindow* customize = nullptr;
    const Case cases[] = {
        {"personal information details",
         [&] {
             personal = open_editor<editors::PersonalInfoEditor>(0);
             select_row(personal->details_list(), 0);
             // The first shown row is the email, not the name, and the stored content keeps the
             // name first, so the name line is held outside this list.
             QTest::keyClick(personal->details_list(), Qt::Key_Down, Qt::AltModifier);
             return personal->details_list();
         },
         {"555 0100", "ann@example.com", "ann.example.com"},
         "ann@example.com",
         [&] {
             click_and_settle(personal, "save_button");
             return stored_content("Personal Information");
         },
         R"(["Ann Lee", "555 0100", "ann@example.com", "ann.example.com"])"},
        {"simple section items",
         [&] {
             simple = open_editor<editors::SimpleSectionEditor>(3);
             select_row(simple->listbox(), 2);
             // Row 2 moves up to row 1, and current_index follows the moved entry.
             QTest::keyClick(simple->listbox(), Qt::Key_Up, Qt::AltModifier);
             EXPECT_EQ(simple->current_index(), 1);
             return simple->listbox();
         },
         {"one", "three", "two"},
         "three",
         [&] {
             click_and_settle(simple, "save_button");
             // The single message box of the save is taken here so it does not carry into the next
             // case.
             EXPECT_EQ(prompts.take().size(), 1u);  // "Saved"
             return stored_content("Skills");
         },
         R"(["one", "three", "two"])"},
        {"competencies, whose moved order holds until the next sort",
         [&] {
             simple = open_editor<editors::SimpleSectionEditor>(1);
             select_row(simple->listbox(), 0);
             QTest::keyClick(simple->listbox(), Qt::Key_Down, Qt::AltModifier);
             // Two moves take Go from first to last, and that order survives the save even though
             // competencies otherwise sort.
             QTest::keyClick(simple->listbox(), Qt::Key_Down, Qt::AltModifier);
             return simple->listbox();
         },
         {"Python", "Rust", "Go"},
         "Go",
         [&] {
             click_and_settle(simple, "save_button");
             EXPECT_EQ(prompts.take().size(), 1u);  // "Saved"
             return stored_content("Core Competencies");
         },
         R"(["Python", "Rust", "Go"])"},
        {"structured section items",
         [&] {
             structured = open_editor<editors::StructuredSectionEditor>(2);
             auto* list = structured->findChild<QListWidget*>("item_list");
             select_row(list, 1);
             // The item moves with its whole record, details included, as the stored JSON below
             // shows.
             QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
             EXPECT_EQ(structured->current_index(), 0);
             return list;
         },
         {"Engineer (2018)", "Lead (2020)"},
         "Engineer (2018)",
         [&] {
             click_and_settle(structured, "save_button");
             EXPECT_EQ(prompts.take().size(), 1u);  // "Saved"
             return stored_content("Professional Experience");
         },
         R"([{"subtitle": "Engineer", "date": "2018", "details": []}, )"
         R"({"subtitle": "Lead", "date": "2020", "details": ["planned", "shipped", "hired"]}])"},
        {"details of an item",
         [&] {
             structured = open_editor<editors::StructuredSectionEditor>(2);
             // The case before has stored the positions in their new order.
             select_row(structured->findChild<QListWidget*>("item_list"), 1);
             click_and_settle(structured, "edit_button");
             item = structured->findChild<editors::StructuredItemEditor*>();
             auto* list = item->findChild<QListWidget*>("details_list");
             select_row(list, 2);
             // Moves hired from row 2 to row 1, above shipped.
             QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
             return list;
         },
         {"planned", "hired", "shipped"},
         "hired",
         [&] {
             // Done hands the details back to the section editor, and only its save writes
             // data.json, so both clicks are needed.
             click_and_settle(item, "done_button");
             click_and_settle(structured, "save_button");
             EXPECT_EQ(prompts.take().size(), 1u);  // "Saved"
             return stored_content("Professional Experience");
         },
         R"([{"subtitle": "Engineer", "date": "2018", "details": []}, )"
         R"({"subtitle": "Lead", "date": "2020", "details": ["planned", "hired", "shipped"]}])"},
        {"sections of Customize UI",
         [&] {
             QTest::mouseClick(find<QPushButton>("customize_ui_button"), Qt::LeftButton);
             customize = root->findChildren<editors::CustomizeUiWindow*>().last();
             // Row 3 is Skills, which moves up twice to sit after Personal Information. The store
             // reads titles because this window orders sections, not content.
             select_row(customize->section_list(), 3);
             QTest::keyClick(customize->section_list(), Qt::Key_Up, Qt::AltModifier);
             QTest::keyClick(customize->section_list(), Qt::Key_Up, Qt::AltModifier);
             return customize->section_list();
         },
         {"Personal Information", "Skills", "Core Competencies", "Professional Experience"},
         "Skills",
         [&] {
             click_and_settle(customize, "save_button");
             return stored_titles();
         },
         "Personal Information;Skills;Core Competencies;Professional Experience;"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the case in any failure message.
        SCOPED_TRACE(c.name);
        QListWidget* list = c.move();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(entries(list), c.shown);
        EXPECT_EQ(selected_entries(list), QStringList({c.kept_selected}));
        EXPECT_EQ(c.store(), c.stored);
    }
}

// The competencies re-sort at the next refresh after a key move, as after a drag.
TEST_F(ReorderKeys, CompetenciesMovedByKeySortAgainAtTheNextDone) {
    auto* editor = open_editor<editors::SimpleSectionEditor>(1);
    select_row(editor->listbox(), 0);
    QTest::keyClick(editor->listbox(), Qt::Key_Down, Qt::AltModifier);
    // One move puts Go second, out of alphabetical order.
    EXPECT_EQ(entries(editor->listbox()), QStringList({"Python", "Go", "Rust"}));

    // Adding an item through the popup triggers the re-sort: C lands first and Go goes back before
    // Python.
    click_and_settle(editor, "add_button");
    auto* popup = editor->findChildren<editors::LinePopup*>().last();
    popup->field()->setText("C");
    click_and_settle(popup, "popup_button");
    EXPECT_EQ(entries(editor->listbox()), QStringList({"C", "Go", "Python", "Rust"}));
}

}  // namespace
