// Opening a window and saving it without an edit leaves data.json byte for
// byte as it was, whatever characters and shapes the file holds.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>

#include "editors/advanced_json_editor.h"
#include "editors/customize_ui_window.h"
#include "editors/exact_text.h"
#include "editors/line_popup.h"
#include "editors/personal_info_editor.h"
#include "editors/simple_section_editor.h"
#include "editors/structured_item_editor.h"
#include "editors/structured_section_editor.h"
#include "gui_fixture.h"
#include "json/writer.h"
#include "support/json_fixtures.h"

using namespace quillory;
using quillory::testing::click_and_settle;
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
   "content": ["A\u00a0B\u2028C\u2029D\ud800E)" + forty_thousand + R"(", "\ufeffmail@example.com", {"kind": "object detail"}, ")" +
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

// Fixture for the keep-every-byte tests; it adds lookups for the newest editor window and the
// shared "Saved" check to the main-window fixture.
class KeepsEveryCharacter : public GuiFixture {
protected:
    // Returns the last match of a recursive findChildren, which these tests treat as the window
    // opened most recently; it returns null when no such child exists, so a failed open shows up
    // at the caller.
    template <class T>
    T* newest(QWidget* in) const {
        const QList<T*> found = in->findChildren<T*>();
        return found.isEmpty() ? nullptr : found.last();
    }
    // Clicks the Edit button of the row at `row` in the main panel and lets the event loop run, so
    // the section's editor exists when this returns.
    void edit_section(int row) { click_and_settle(section_rows().at(row), "edit_section_button"); }
    static void select_row(QListWidget* list, int row) { list->setCurrentRow(row); }
    // The "Saved" box of the simple and structured editors.
    void saved() {
        // take() hands back the boxes shown so far and empties the list, so the check at the end
        // of each case sees only boxes that appeared after this one.
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.front().title, "Saved");
    }
};

using Action = std::function<void(KeepsEveryCharacter&)>;

}  // namespace

// Each case writes a document, starts the program, opens one kind of window, saves without an edit
// and then checks that data.json has not changed by a single byte.
TEST_F(KeepsEveryCharacter, OpenAndSaveWithoutAnEditLeavesDataJsonByteIdentical) {
    struct Case {
        const char* window;
        const std::string* document;  // nullptr: the shapes document
        std::function<void()> open_and_save;
    };
    // Both documents are parsed and rewritten in the program's own form first, so the expected
    // bytes are exactly what an unchanged save writes; comparing with the source text would fail
    // on spacing alone.
    const std::string written_shapes = json::write_json(parse_ok(shapes));
    const std::string written_characters = json::write_json(parse_ok(characters));
    // These lookups run again on each call, so after a popup closes or a window is rebuilt they
    // return whichever editor is newest at that moment.
    const auto personal = [&] { return newest<editors::PersonalInfoEditor>(root.get()); };
    const auto simple = [&] { return newest<editors::SimpleSectionEditor>(root.get()); };
    const auto structured = [&] { return newest<editors::StructuredSectionEditor>(root.get()); };
    const Case cases[] = {
        {"personal information", &written_characters,
         [&] {
             // The personal information editor shows no "Saved" box, unlike the simple and
             // structured editors; the empty-prompts check after the case depends on that.
             edit_section(0);
             click_and_settle(personal(), "save_button");
         }},
        {"personal information, each detail through Edit Detail", &written_characters,
         [&] {
             edit_section(0);
             // Rows 0 to 2 are the three details after the name: the mail address with its leading
             // U+FEFF, the object detail and the 40,000-character text.
             for (int row = 0; row < 3; ++row) {
                 select_row(personal()->details_list(), row);
                 click_and_settle(personal(), "edit_button");
                 // Confirms the popup with its text unchanged, so any character the popup's line
                 // edit alters, or any length limit it applies, would show up in the saved file.
                 click_and_settle(newest<editors::LinePopup>(personal()), "popup_button");
             }
             click_and_settle(personal(), "save_button");
         }},
        {"simple section", &written_characters,
         [&] {
             edit_section(1);
             click_and_settle(simple(), "save_button");
             saved();
         }},
        {"simple section, each item through Edit", &written_characters,
         [&] {
             edit_section(1);
             // The Skills section holds six items, so each of them goes through an Edit popup and
             // back.
             for (int row = 0; row < 6; ++row) {
                 select_row(simple()->listbox(), row);
                 click_and_settle(simple(), "edit_button");
                 click_and_settle(newest<editors::LinePopup>(simple()), "popup_button");
             }
             click_and_settle(simple(), "save_button");
             saved();
         }},
        {"structured section", &written_characters,
         [&] {
             edit_section(2);
             click_and_settle(structured(), "save_button");
             saved();
         }},
        {"structured section, the item and each detail line through their editors", &written_characters,
         [&] {
             edit_section(2);
             // Row 0 is the section's only item; its three detail lines are then confirmed one by
             // one in the item editor.
             select_row(structured()->findChild<QListWidget*>("item_list"), 0);
             click_and_settle(structured(), "edit_button");
             auto* item = newest<editors::StructuredItemEditor>(structured());
             for (int row = 0; row < 3; ++row) {
                 select_row(item->findChild<QListWidget*>("details_list"), row);
                 click_and_settle(item, "edit_detail_button");
                 click_and_settle(newest<editors::LinePopup>(item), "popup_button");
             }
             click_and_settle(item, "done_button");
             click_and_settle(structured(), "save_button");
             saved();
         }},
        {"Customize UI", &written_characters,
         [&] {
             click_and_settle(root.get(), "customize_ui_button");
             click_and_settle(newest<editors::CustomizeUiWindow>(root.get()), "save_button");
         }},
        {"Advanced JSON Editor", &written_characters,
         [&] {
             // Queues a Yes for the "Advanced Feature" question that appears before the raw editor
             // opens.
             prompts.answers.push_back(true);
             click_and_settle(root.get(), "advanced_editor_button");
             EXPECT_EQ(prompts.take().size(), 1u);  // "Advanced Feature"
             click_and_settle(newest<editors::AdvancedJsonEditor>(root.get()), "save_button");
         }},
        {"personal information of another shape", &written_shapes,
         [&] {
             edit_section(0);
             click_and_settle(personal(), "save_button");
         }},
        {"simple section of another shape", &written_shapes,
         [&] {
             edit_section(1);
             click_and_settle(simple(), "save_button");
             saved();
         }},
        {"structured sections of other shapes", &written_shapes,
         [&] {
             // In the shapes document, rows 2 and 3 are both structured sections; one holds a
             // string and the other a list of a list and a string. Each is saved in turn, and each
             // save shows its own "Saved" box.
             edit_section(2);
             click_and_settle(structured(), "save_button");
             saved();
             edit_section(3);
             click_and_settle(structured(), "save_button");
             saved();
         }},
        {"Advanced JSON Editor on other shapes", &written_shapes,
         [&] {
             prompts.answers.push_back(true);
             click_and_settle(root.get(), "advanced_editor_button");
             EXPECT_EQ(prompts.take().size(), 1u);  // "Advanced Feature"
             click_and_settle(newest<editors::AdvancedJsonEditor>(root.get()), "save_button");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Destroying the previous window and letting its deferred deletions run before the next
        // start keeps widgets from one case out of the lookups of the next.
        root.reset();
        settle();
        write_data(*c.document);
        start();
        c.open_and_save();
        EXPECT_TRUE(prompts.take().empty());
        const std::string after = read_text(program() / "data.json");
        // With four iterators, mismatch stops at the end of the shorter range; if `after` is a
        // prefix of the expected text, `at` equals its length and points at the first missing
        // byte.
        const auto differ = std::mismatch(after.begin(), after.end(), c.document->begin(), c.document->end());
        const std::size_t at = static_cast<std::size_t>(differ.first - after.begin());
        // The failure message shows up to 80 bytes of each text, starting 40 bytes before the
        // first difference, or at byte 0 when the difference comes earlier.
        EXPECT_TRUE(after == *c.document)
            << "data.json changed at byte " << at << ": now \"" << after.substr(at > 40 ? at - 40 : 0, 80)
            << "\", was \"" << c.document->substr(at > 40 ? at - 40 : 0, 80) << "\"";
    }
}

// An item whose subtitle and date are not text keeps them through its
// editor's Done while their fields are not edited; an edit makes them text.
TEST_F(KeepsEveryCharacter, AnUneditedItemKeepsASubtitleAndDateThatAreNotText) {
    // The subtitle is a number and the date is an object, so neither fits a text field.
    const std::string document = json::write_json(parse_ok(R"([{"title": "Professional Experience", "content": [
        {"subtitle": 5, "date": {"from": 2020}, "details": ["x"]}]}])"));
    for (const bool edit_title : {false, true}) {
        SCOPED_TRACE(edit_title ? "title edited" : "nothing edited");
        root.reset();
        settle();
        write_data(document);
        start();
        edit_section(0);
        auto* editor = newest<editors::StructuredSectionEditor>(root.get());
        select_row(editor->findChild<QListWidget*>("item_list"), 0);
        click_and_settle(editor, "edit_button");
        auto* item = newest<editors::StructuredItemEditor>(editor);
        // The title field edits the item's subtitle, as the expected text shows; the date remains
        // an object even in the pass where the subtitle becomes text.
        if (edit_title) item->findChild<QLineEdit*>("title_field")->setText("Lead");
        click_and_settle(item, "done_button");
        click_and_settle(editor, "save_button");
        saved();
        EXPECT_EQ(read_text(program() / "data.json"),
                  edit_title ? json::write_json(parse_ok(R"([{"title": "Professional Experience", "content": [
                                   {"subtitle": "Lead", "date": {"from": 2020}, "details": ["x"]}]}])"))
                             : document);
    }
}

namespace {

class RawEditor : public KeepsEveryCharacter {
protected:
    // Queues Yes for the "Advanced Feature" question, clicks without settling and returns the
    // newest raw editor, or null if it did not open.
    editors::AdvancedJsonEditor* open_raw() {
        prompts.answers.push_back(true);
        QTest::mouseClick(find<QPushButton>("advanced_editor_button"), Qt::LeftButton);
        const auto boxes = prompts.take();
        EXPECT_EQ(boxes.size(), 1u);  // "Advanced Feature"
        return newest<editors::AdvancedJsonEditor>(root.get());
    }
    // Reads the text through exact_text so the checks compare the characters the widget holds.
    static QString shown(editors::AdvancedJsonEditor* editor) { return editors::exact_text(editor->text_widget()); }
    // Saving over a file that could not be read first keeps it beside, and says so.
    void kept_copy_told() {
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Copy Kept");
    }
};

}  // namespace

// Characters the text area's own plain text would change are shown and saved
// as the file has them, written raw by another program or by hand.
TEST_F(RawEditor, ShowsAndSavesRawCharactersAsTheFileHasThem) {
    const std::string file =
        "[{\"title\": \"Skills\", \"content\": [\"a\xC2\xA0"
        "b\", \"c\xE2\x80\xA8"
        "d\", "
        "\"e\xE2\x80\xA9"
        "f\", \"" +
        forty_thousand + "\"]}]";
    write_data(file);
    start();
    auto* editor = open_raw();
    ASSERT_NE(editor, nullptr);
    // What the editor shows must be exactly the file decoded as UTF-8. Opening it must neither
    // raise the not-UTF-8 notice nor count as an unsaved change.
    EXPECT_EQ(shown(editor), QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())));
    EXPECT_FALSE(editor->not_utf8_notice()->isVisible());
    EXPECT_FALSE(editor->has_unsaved_changes());

    click_and_settle(editor, "save_button");
    EXPECT_TRUE(prompts.take().empty()) << "a raw line or paragraph separator in a string is valid JSON";
    EXPECT_EQ(read_text(program() / "data.json"), json::write_json(parse_ok(file)))
        << "every character kept, written in the program's form";
}

// A byte-order mark is shown, and refused by the same check that refused it
// at start-up, until the user deletes it.
TEST_F(RawEditor, AByteOrderMarkIsShownAndRefusedUntilDeleted) {
    const std::string file = "\xEF\xBB\xBF[{\"title\": \"Skills\", \"content\": [\"C++\"]}]";
    write_data(file);
    start();
    // At start-up the byte-order mark was already refused with one box; this test checks its
    // wording against the editor's own refusal below.
    const auto at_start = prompts.take();
    ASSERT_EQ(at_start.size(), 1u);
    EXPECT_EQ(at_start[0].text, "Could not load resume data: Unexpected byte-order mark: line 1 column 1 (char 0)");

    auto* editor = open_raw();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(shown(editor).startsWith(QChar(0xFEFF)));
    click_and_settle(editor, "save_button");
    const auto refused = prompts.take();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].title, "JSON Error");
    EXPECT_EQ(refused[0].text, "Invalid JSON format:\nUnexpected byte-order mark: line 1 column 1 (char 0)");
    // A refused save leaves the file as it was, byte-order mark included.
    EXPECT_EQ(read_text(program() / "data.json"), file);

    // A new cursor starts at position 0, so deleteChar removes only the leading U+FEFF.
    QTextCursor cursor(editor->text_widget()->document());
    cursor.deleteChar();
    click_and_settle(editor, "save_button");
    // Because start-up could not read the file, the first successful save keeps a copy of the old
    // one and reports it.
    kept_copy_told();
    // substr(3) drops the three byte-order-mark bytes and leaves the JSON that the save wrote.
    EXPECT_EQ(read_text(program() / "data.json"), json::write_json(parse_ok(file.substr(3))));
}

// A file that is not UTF-8 opens for repair: each bad byte shows as U+FFFD,
// a line above the text says so, and a Save stores the replacement characters.
TEST_F(RawEditor, AFileThatIsNotUtf8OpensForRepair) {
    // Four bytes here cannot be read as UTF-8, and each of them turns into one U+FFFD in the view
    // below.
    const std::string file = "[{\"title\": \"Caf\xE9\", \"content\": [\"na\xEFve \xFF\xFE\"]}]";
    write_data(file);
    start();
    ASSERT_EQ(prompts.take().size(), 1u) << "start-up could not load it";

    auto* editor = open_raw();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(shown(editor),
              QString::fromUtf16(u"[{\"title\": \"Caf\uFFFD\", \"content\": [\"na\uFFFDve \uFFFD\uFFFD\"]}]"));
    // isVisibleTo checks visibility relative to the editor, so the result does not depend on
    // whether the top-level window was shown in the test run.
    EXPECT_TRUE(editor->not_utf8_notice()->isVisibleTo(editor));
    EXPECT_EQ(editor->not_utf8_notice()->text(),
              QString::fromUtf16(u"This file holds bytes that are not UTF-8 text; they are shown as \uFFFD. Saving "
                                 u"replaces them."));
    EXPECT_EQ(editor->text_widget()->accessibleDescription(), editor->not_utf8_notice()->text());
    EXPECT_EQ(read_text(program() / "data.json"), file) << "opening changes nothing";

    click_and_settle(editor, "save_button");
    kept_copy_told();
    EXPECT_EQ(read_text(program() / "data.json"),
              json::write_json(parse_ok(R"([{"title": "Caf\ufffd", "content": ["na\ufffdve \ufffd\ufffd"]}])")));
    // After the save the file holds only valid UTF-8, so the notice is hidden again.
    EXPECT_FALSE(editor->not_utf8_notice()->isVisibleTo(editor)) << "the file is text now";
    EXPECT_EQ(section_rows().size(), 1) << "and the main window shows it";
}
