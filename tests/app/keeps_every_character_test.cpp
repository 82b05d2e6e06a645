// Opening a window and saving it without an edit leaves data.json byte for
// byte as it was, whatever characters and shapes the file holds.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "data/json_writer.h"
#include "editors/advanced_json_editor.h"
#include "editors/customize_ui_window.h"
#include "editors/line_popup.h"
#include "editors/personal_info_editor.h"
#include "editors/simple_section_editor.h"
#include "editors/structured_item_editor.h"
#include "editors/structured_section_editor.h"
#include "gui_fixture.h"
#include "support/json_fixtures.h"

using namespace quillory;
using quillory::testing::GuiFixture;
using quillory::testing::parse_ok;
using quillory::testing::read_text;

namespace {

const std::string forty_thousand(40'000, 'x');

// Every character the editors' widgets are known to change, in the middle of
// texts (white space at either end of a typed text is trimmed by design), in
// every place a window shows one: the name, details, items, titles, dates and
// detail lines, and the window title; a detail that is an object; a text
// longer than a line edit's default limit.
const std::string characters = R"([
  {"title": "Personal Information",
   "content": ["A\u00a0B\u2028C\u2029D\ud800E", "\ufeffmail@example.com", {"kind": "object detail"}, ")" +
                               forty_thousand + R"("],
   "window_title": "My\u00a0T\u2028i\u2029t\udc00le", "main_window_font_size": "14", "window_width": "1000",
   "window_length": "500"},
  {"title": "Skills", "content": ["a\u00a0b", "c\u2028d", "e\u2029f", "\ufeffg", "h\ud800i", ")" +
                               forty_thousand + R"("]},
  {"title": "Professional Experience", "content": [
     {"subtitle": "S\u00a0u\u2028b", "date": "2\ud8000", "details": ["x\u2029y", {"nested": true}, ")" +
                               forty_thousand + R"("]}]}
])";

// Content of other shapes than the sections' own: an object, a string, null.
const char* shapes = R"([
  {"title": "Personal Information", "content": {"name": "Ann", "mail": "ann@example.com"}, "note": [1, 2]},
  {"title": "Skills", "content": null},
  {"title": "Professional Experience", "content": "none yet"},
  {"title": "Education", "content": [["BSc", {"grade": "first"}], "not an entry"]}
])";

class KeepsEveryCharacter : public GuiFixture {
protected:
    template <class T>
    T* newest(QWidget* in) const {
        const QList<T*> found = in->findChildren<T*>();
        return found.isEmpty() ? nullptr : found.last();
    }
    static void click(QWidget* window, const char* button) {
        ASSERT_NE(window, nullptr);
        auto* found = window->findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
        settle();
    }
    void edit_section(int row) { click(section_rows().at(row), "edit_section_button"); }
    static void select_row(QListWidget* list, int row) {
        list->setCurrentRow(row);
    }
    // The "Saved" box of the simple and structured editors.
    void saved() {
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.front().title, "Saved");
    }
};

using Action = std::function<void(KeepsEveryCharacter&)>;

}  // namespace

TEST_F(KeepsEveryCharacter, OpenAndSaveWithoutAnEditLeavesDataJsonByteIdentical) {
    struct Case {
        const char* window;
        const std::string* document;  // nullptr: the shapes document
        std::function<void()> open_and_save;
    };
    const std::string written_shapes = data::write_json(parse_ok(shapes));
    const std::string written_characters = data::write_json(parse_ok(characters));
    const auto personal = [&] { return newest<editors::PersonalInfoEditor>(root.get()); };
    const auto simple = [&] { return newest<editors::SimpleSectionEditor>(root.get()); };
    const auto structured = [&] { return newest<editors::StructuredSectionEditor>(root.get()); };
    const Case cases[] = {
        {"personal information", &written_characters, [&] {
             edit_section(0);
             click(personal(), "save_button");
         }},
        {"personal information, each detail through Edit Detail", &written_characters, [&] {
             edit_section(0);
             for (int row = 0; row < 3; ++row) {
                 select_row(personal()->details_list(), row);
                 click(personal(), "edit_button");
                 click(newest<editors::LinePopup>(personal()), "popup_button");
             }
             click(personal(), "save_button");
         }},
        {"simple section", &written_characters, [&] {
             edit_section(1);
             click(simple(), "save_button");
             saved();
         }},
        {"simple section, each item through Edit", &written_characters, [&] {
             edit_section(1);
             for (int row = 0; row < 6; ++row) {
                 select_row(simple()->listbox(), row);
                 click(simple(), "edit_button");
                 click(newest<editors::LinePopup>(simple()), "popup_button");
             }
             click(simple(), "save_button");
             saved();
         }},
        {"structured section", &written_characters, [&] {
             edit_section(2);
             click(structured(), "save_button");
             saved();
         }},
        {"structured section, the item and each detail line through their editors", &written_characters, [&] {
             edit_section(2);
             select_row(structured()->findChild<QListWidget*>("item_list"), 0);
             click(structured(), "edit_button");
             auto* item = newest<editors::StructuredItemEditor>(structured());
             for (int row = 0; row < 3; ++row) {
                 select_row(item->findChild<QListWidget*>("details_list"), row);
                 click(item, "edit_detail_button");
                 click(newest<editors::LinePopup>(item), "popup_button");
             }
             click(item, "done_button");
             click(structured(), "save_button");
             saved();
         }},
        {"Customize UI", &written_characters, [&] {
             click(root.get(), "customize_ui_button");
             click(newest<editors::CustomizeUiWindow>(root.get()), "save_button");
         }},
        {"Advanced JSON Editor", &written_characters, [&] {
             prompts.answers.push_back(true);
             click(root.get(), "advanced_editor_button");
             EXPECT_EQ(prompts.take().size(), 1u);  // "Advanced Feature"
             click(newest<editors::AdvancedJsonEditor>(root.get()), "save_button");
         }},
        {"personal information of another shape", &written_shapes, [&] {
             edit_section(0);
             click(personal(), "save_button");
         }},
        {"simple section of another shape", &written_shapes, [&] {
             edit_section(1);
             click(simple(), "save_button");
             saved();
         }},
        {"structured sections of other shapes", &written_shapes, [&] {
             edit_section(2);
             click(structured(), "save_button");
             saved();
             edit_section(3);
             click(structured(), "save_button");
             saved();
         }},
        {"Advanced JSON Editor on other shapes", &written_shapes, [&] {
             prompts.answers.push_back(true);
             click(root.get(), "advanced_editor_button");
             EXPECT_EQ(prompts.take().size(), 1u);  // "Advanced Feature"
             click(newest<editors::AdvancedJsonEditor>(root.get()), "save_button");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        root.reset();
        settle();
        write_data(*c.document);
        start();
        c.open_and_save();
        EXPECT_TRUE(prompts.take().empty());
        const std::string after = read_text(program() / "data.json");
        const auto differ = std::mismatch(after.begin(), after.end(), c.document->begin(), c.document->end());
        const std::size_t at = static_cast<std::size_t>(differ.first - after.begin());
        EXPECT_TRUE(after == *c.document) << "data.json changed at byte " << at << ": now \""
                                          << after.substr(at > 40 ? at - 40 : 0, 80) << "\", was \""
                                          << c.document->substr(at > 40 ? at - 40 : 0, 80) << "\"";
    }
}
