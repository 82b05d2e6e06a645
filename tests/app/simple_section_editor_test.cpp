/*
 * Tests the simple section editor, a window listing one record's content items with Add, Edit,
 * Remove, Save and Cancel, and the LinePopup it opens to edit one item's text. SimpleEditor opens
 * it on a FakeEditorHost holding the document in memory; SimpleEditorInMainWindow opens it through
 * a row's Edit Section button, so a Save writes data.json and rebuilds the rows. Each editor
 * changes its own working copy of the record, which Save commits to the document; tests read that
 * copy with items() and the list with entries(). Answers for message boxes are queued in
 * FakePrompts before a press and drained with boxes(), so every box shown is checked in order.
 */
#include "editors/simple_section_editor.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "data/item_text.h"
#include "editors/line_popup.h"
#include "gui_fixture.h"
#include "json/writer.h"
#include "support/accessibility.h"
#include "support/fake_disk.h"
#include "support/fake_editor_host.h"
#include "support/json_fixtures.h"

using namespace quillory;
using editors::LinePopup;
using editors::SimpleSectionEditor;
using quillory::testing::click;
using quillory::testing::drag;
using quillory::testing::FakeDisk;
using quillory::testing::FakeEditorHost;
using quillory::testing::FakePrompts;
using quillory::testing::GuiFixture;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::select_row;
using quillory::testing::settle;

namespace {

// An opened editor with the copy of the record it works on (valid while the editor is).
struct Opened {
    // Belongs to the editor's window; tests that close it check it through a QPointer instead.
    SimpleSectionEditor* editor;
    // Points at the editor's working copy, not the document's record, so it shows edits before any
    // Save.
    const json::Value* section;
};

// The record's content as compact JSON; "(none)" when it has none.
std::string items(const json::Value* section) {
    // Reads "content" only, so other fields of the record never show up here.
    const json::Value* content = section->find("content");
    return content ? data::display_text(*content) : "(none)";
}
QStringList entries(const SimpleSectionEditor* editor) { return quillory::testing::entries(editor->listbox()); }
QStringList selected(const SimpleSectionEditor* editor) {
    return quillory::testing::selected_entries(editor->listbox());
}
// Every box shown since the last look, as "kind: title: text".
QStringList boxes_shown(FakePrompts& prompts) {
    QStringList shown;
    // take() empties the list, so each call returns only the boxes shown since the previous call.
    for (const auto& box : prompts.take()) shown << box.kind + ": " + box.title + ": " + box.text;
    return shown;
}

void press(SimpleSectionEditor* editor, const char* button) { click(editor, button); }
void click_row(SimpleSectionEditor* editor, int row) { select_row(editor->listbox(), row); }

QList<LinePopup*> popups(const SimpleSectionEditor* editor) { return editor->findChildren<LinePopup*>(); }
// Presses "Add" or "Edit"; the popup that opened, or nullptr.
LinePopup* open_popup(SimpleSectionEditor* editor, const char* button) {
    // The popup count is taken before the press so a refused Edit, such as one with nothing
    // selected, gives nullptr rather than an older popup.
    const qsizetype before = popups(editor).size();
    press(editor, button);
    settle();
    const QList<LinePopup*> now = popups(editor);
    // The newest LinePopup child is taken as the one just opened.
    return now.size() > before ? now.last() : nullptr;
}
void done(LinePopup* popup) {
    QTest::mouseClick(popup->findChild<QPushButton*>("popup_button"), Qt::LeftButton);
    // Done is pressed with the mouse, then pending events run so the popup's closing and the list
    // update are done before the next check.
    settle();
}
void add(SimpleSectionEditor* editor, const QString& text) {
    LinePopup* popup = open_popup(editor, "add_button");
    // ASSERT inside a void helper only leaves this helper; the calling test carries on.
    ASSERT_NE(popup, nullptr);
    popup->field()->setText(text);
    done(popup);
}

// The editor on its own, on a host with the document in memory.
class SimpleEditor : public ::testing::Test {
protected:
    void load(std::string_view document) {
        // The previous host and its editors are destroyed before the next host is built, so a test
        // can open several documents in turn.
        host.reset();
        host = std::make_unique<FakeEditorHost>(document, prompts);
    }
    Opened open(int record) {
        // The record index counts from 0 in the document's record list.
        auto* editor = host->open<SimpleSectionEditor>(static_cast<std::size_t>(record));
        return {editor, &editor->working_record()};
    }
    Opened open_on(std::string_view document, int record = 0) {
        load(document);
        return open(record);
    }
    // The document's record.
    const json::Value* stored(int record) const { return host->document().records().at(record).get(); }
    std::string data_file() const { return host->data_text(); }
    QStringList boxes() { return boxes_shown(prompts); }

    FakePrompts prompts;
    std::unique_ptr<FakeEditorHost> host;
};

// The editor as the main window opens it, through its row's "Edit Section" button.
class SimpleEditorInMainWindow : public GuiFixture {
protected:
    Opened open(int record) {
        QTest::mouseClick(section_rows().at(record)->findChild<QPushButton*>("edit_section_button"), Qt::LeftButton);
        // The newest SimpleSectionEditor under the root is taken as the one the click opened.
        SimpleSectionEditor* editor = root->findChildren<SimpleSectionEditor*>().last();
        return {editor, &editor->working_record()};
    }
    Opened open_on(std::string_view document, int record = 0) {
        write_data(document);
        start();
        return open(record);
    }
    // Reads the record from the main window's master_resume, which a Save replaces.
    const json::Value* stored(int record) const { return gui->master_resume.at(record).get(); }
    QStringList boxes() { return boxes_shown(prompts); }
};

// Not titled Core Competencies, so its items keep file order at opening and after Add.
const char* plain = R"([{"title": "Skills", "content": ["C++", "Go", "Rust"]}])";
// Out of order on purpose, so a sort at opening shows up at once.
const char* competencies = R"([{"title": "Core Competencies", "content": ["b", "A", "a"]}])";

}  // namespace

TEST_F(SimpleEditor, WindowAndPopupsAreLaidOutNamedAndOwned) {
    auto [editor, section] = open_on(plain);
    EXPECT_EQ(editor->windowTitle(), "Edit Content for Skills");
    // The editor is a top-level window of the main window's, sized 900 by 500.
    EXPECT_EQ(editor->size(), QSize(900, 500));
    EXPECT_TRUE(editor->isWindow());
    EXPECT_EQ(editor->parentWidget(), host->main_window());
    EXPECT_EQ(editor->findChild<QLabel*>()->text(), "Drag and drop items to reorder them.");
    EXPECT_EQ(entries(editor), (QStringList{"C++", "Go", "Rust"}));
    EXPECT_EQ(editor->focusWidget(), editor->listbox());
    // No item is tracked when it opens, so Edit and Remove have nothing to act on yet.
    EXPECT_EQ(editor->current_index(), std::nullopt);
    EXPECT_TRUE(selected(editor).isEmpty());

    // One row of buttons under the list, left to right, Save and Cancel a group apart.
    QStringList order;
    int last_x = -1;
    // Each button must lie right of the previous one and below the list's bottom, so all five form
    // one row under it.
    for (const char* name : {"add_button", "edit_button", "remove_button", "save_button", "cancel_button"}) {
        auto* button = editor->findChild<QPushButton*>(name);
        order << button->text();
        const QPoint at = button->mapTo(editor, QPoint(0, 0));
        EXPECT_GT(at.x(), last_x) << name;
        EXPECT_GT(at.y(), editor->listbox()->geometry().bottom()) << name;
        last_x = at.x();
    }
    EXPECT_EQ(order, (QStringList{"Add", "Edit", "Remove", "Save", "Cancel"}));
    QStringList tab_order;
    QWidget* next = editor->listbox();
    // Goes once round the whole focus chain from the list, keeping only widgets of this window
    // that take Tab focus.
    do {
        if ((next->focusPolicy() & Qt::TabFocus) && next->window() == editor) tab_order << next->objectName();
        next = next->nextInFocusChain();
    } while (next != editor->listbox());
    EXPECT_EQ(tab_order,
              (QStringList{"item_list", "add_button", "edit_button", "remove_button", "save_button", "cancel_button"}));
    // Save sits inside the save_cancel_group widget, apart from Add, Edit and Remove.
    EXPECT_NE(editor->findChild<QWidget*>("save_cancel_group")->findChild<QPushButton*>("save_button"), nullptr);
    EXPECT_TRUE(quillory::testing::unnamed_controls(editor).isEmpty())
        << quillory::testing::unnamed_controls(editor).join(", ").toStdString();

    struct PopupCase {
        const char* button;
        const char* title;
        const char* text;
    };
    // Row 1 is "Go", so Edit opens on that text while Add opens empty.
    click_row(editor, 1);
    for (const PopupCase& c :
         {PopupCase{"add_button", "Add Item for Skills", ""}, PopupCase{"edit_button", "Edit Item for Skills", "Go"}}) {
        SCOPED_TRACE(c.button);
        LinePopup* popup = open_popup(editor, c.button);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->windowTitle(), c.title);
        EXPECT_EQ(popup->size(), QSize(400, 150));
        EXPECT_EQ(popup->parentWidget(), editor);
        EXPECT_EQ(popup->findChild<QLabel*>()->text(), "Item Content:");
        EXPECT_EQ(popup->findChild<QPushButton*>("popup_button")->text(), "Done");
        EXPECT_EQ(popup->field()->text(), c.text);
        EXPECT_EQ(popup->focusWidget(), popup->field());
        EXPECT_TRUE(quillory::testing::unnamed_controls(popup).isEmpty());
    }
    // Opening either popup shows no message box.
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SimpleEditor, OnlyTheCompetenciesSortAtOpeningCaseInsensitivelyAndStably) {
    struct Case {
        const char* title;
        const char* after_opening;
        QStringList shown;
    };
    // Only the exact title "Core Competencies" sorts; the lowercase title and "Skills" keep "b",
    // "A", "a". The sort ignores case and is stable, so "A" stays before "a".
    const Case cases[] = {{"Core Competencies", R"(["A", "a", "b"])", {"A", "a", "b"}},
                          {"core competencies", R"(["b", "A", "a"])", {"b", "A", "a"}},
                          {"Skills", R"(["b", "A", "a"])", {"b", "A", "a"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto [editor, section] =
            open_on(R"([{"title": ")" + std::string(c.title) + R"(", "content": ["b", "A", "a"]}])");
        // The working copy is already sorted before any button is pressed.
        EXPECT_EQ(items(section), c.after_opening) << "sorted in memory before any action";
        EXPECT_EQ(entries(editor), c.shown);
    }
}

TEST_F(SimpleEditor, CompetenciesSaveWritesTheSortedOrderAndCancelRestoresTheStoredOne) {
    auto [editor, section] = open_on(competencies);
    press(editor, "save_button");
    EXPECT_EQ(boxes(), (QStringList{"information: Saved: Changes saved successfully."}));
    // Saving with no other change writes the sorted order to the data.
    EXPECT_EQ(data_file(),
              json::write_json(parse_ok(R"([{"title": "Core Competencies", "content": ["A", "a", "b"]}])")));

    // The sort at opening is no change of the user's: Cancel closes at once, the record as stored.
    Opened again = open_on(competencies);
    ASSERT_EQ(items(again.section), R"(["A", "a", "b"])");
    QPointer<SimpleSectionEditor> alive = again.editor;
    // The sort made at opening is not a user change, so Cancel closes at once without asking.
    press(again.editor, "cancel_button");
    settle();
    EXPECT_TRUE(alive.isNull());
    // Cancel leaves the stored record in its file order.
    EXPECT_EQ(items(stored(0)), R"(["b", "A", "a"])");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SimpleEditor, DraggedCompetenciesOrderHoldsUntilTheNextDoneOrRemove) {
    const char* sorted = R"([{"title": "Core Competencies", "content": ["Apple", "Banana", "Cherry"]}])";
    struct Case {
        const char* then;
        const char* content_after;
    };
    for (const Case& c :
         {Case{"save", R"(["Banana", "Cherry", "Apple"])"}, Case{"add", R"(["Apple", "Banana", "Cherry", "Date"])"},
          Case{"remove", R"(["Apple", "Banana"])"}}) {
        SCOPED_TRACE(c.then);
        auto [editor, section] = open_on(sorted);
        // Dragging row 0 to row 2 moves "Apple" to the end; the moved item becomes the selected
        // and tracked one at index 2.
        drag(editor->listbox(), 0, 2);
        EXPECT_EQ(items(section), R"(["Banana", "Cherry", "Apple"])");
        EXPECT_EQ(entries(editor), (QStringList{"Banana", "Cherry", "Apple"}));
        EXPECT_EQ(selected(editor), QStringList{"Apple"});
        EXPECT_EQ(editor->current_index(), 2);

        const std::string then = c.then;
        // Save keeps the dragged order, while Add and Remove re-sort the list: Add puts "Date"
        // last in sorted order, and removing "Cherry" leaves "Apple", "Banana".
        if (then == "save") {
            press(editor, "save_button");
            EXPECT_EQ(boxes().size(), 1);
            EXPECT_EQ(data_file(),
                      json::write_json(parse_ok(std::string(R"([{"title": "Core Competencies", "content": )") +
                                                c.content_after + "}]")));
        } else if (then == "add") {
            add(editor, "Date");
        } else {
            click_row(editor, 1);  // Cherry
            prompts.answers.push_back(true);
            press(editor, "remove_button");
            EXPECT_EQ(boxes(), QStringList{"question: Confirm: Remove selected item?"});
        }
        // Save is checked on the stored record; Add and Remove only change the copy.
        EXPECT_EQ(items(then == "save" ? stored(0) : section), c.content_after);
    }
}

TEST_F(SimpleEditor, AfterDoneTheTrackedIndexStaysAndMayNameAnotherItem) {
    auto [editor, section] = open_on(R"([{"title": "Core Competencies", "content": ["apple", "banana", "cherry"]}])");
    click_row(editor, 0);
    LinePopup* popup = open_popup(editor, "edit_button");
    ASSERT_NE(popup, nullptr);
    popup->field()->setText("zebra");
    done(popup);
    EXPECT_TRUE(popups(editor).isEmpty()) << "Done closes the popup";
    // Renaming "apple" to "zebra" re-sorts the list to banana, cherry, zebra and clears the
    // selection, but index 0 stays tracked.
    EXPECT_EQ(items(section), R"(["banana", "cherry", "zebra"])");
    EXPECT_TRUE(selected(editor).isEmpty());
    EXPECT_EQ(editor->current_index(), 0);

    // Index 0 now holds another item after the re-sort; Edit and Remove act on it.
    popup = open_popup(editor, "edit_button");
    ASSERT_NE(popup, nullptr);
    // Index 0 now names "banana", so Edit opens on it and not on the edited item.
    EXPECT_EQ(popup->field()->text(), "banana");
    popup->close();
    settle();

    // The first Remove is answered No and the second Yes.
    prompts.answers = {false, true};
    press(editor, "remove_button");
    EXPECT_EQ(items(section), R"(["banana", "cherry", "zebra"])") << "answered No";
    EXPECT_EQ(editor->current_index(), 0);
    press(editor, "remove_button");
    EXPECT_EQ(items(section), R"(["cherry", "zebra"])");
    // A confirmed Remove clears the tracked index.
    EXPECT_EQ(editor->current_index(), std::nullopt);
    EXPECT_EQ(boxes(),
              (QStringList{"question: Confirm: Remove selected item?", "question: Confirm: Remove selected item?"}));

    // Nothing tracked after Remove, until an entry is selected again.
    EXPECT_EQ(open_popup(editor, "edit_button"), nullptr);
    press(editor, "remove_button");
    EXPECT_EQ(boxes(), (QStringList{"error: Error: No item selected for editing.",
                                    "error: Error: No item selected to remove."}));
    EXPECT_EQ(items(section), R"(["cherry", "zebra"])");
    click_row(editor, 1);
    // Selecting a row tracks its index again.
    EXPECT_EQ(editor->current_index(), 1);
}

TEST_F(SimpleEditor, EditShowsBackslashNAsASpaceAndDoneStoresTheFieldText) {
    // In the file text a stored backslash is written twice.
    auto [editor, section] = open_on(R"([{"title": "Skills", "content": ["one\\ntwo", "\\\\n", "a\\n\\nb", "n\\"]}])");
    struct Case {
        int row;
        const char* shown;
    };
    // Each backslash-n pair is shown as a space, read left to right: two backslashes then n shows
    // as one backslash and a space, and a backslash with nothing after it stays as it is.
    for (const Case& c : {Case{0, "one two"}, Case{1, "\\ "}, Case{2, "a  b"}, Case{3, "n\\"}}) {
        SCOPED_TRACE(c.row);
        click_row(editor, c.row);
        LinePopup* popup = open_popup(editor, "edit_button");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->field()->text(), c.shown);
        popup->close();  // closed without Done
        settle();
    }
    EXPECT_EQ(items(section), R"(["one\\ntwo", "\\\\n", "a\\n\\nb", "n\\"])") << "closing a popup changes nothing";

    click_row(editor, 0);
    done(open_popup(editor, "edit_button"));
    // Done stores the field as shown, so the stored backslash-n becomes a real space even though
    // the text was not touched.
    EXPECT_EQ(items(section), R"(["one two", "\\\\n", "a\\n\\nb", "n\\"])");
}

TEST_F(SimpleEditor, DoneTrimsTheEdgesAndRefusesEmptyText) {
    struct Case {
        const char* typed;
        const char* content_after;  // nullptr: refused
    };
    for (const Case& c :
         {Case{"  two  words \t", R"(["C++", "Go", "Rust", "two  words"])"},
          Case{"\u00a0x\u2003", R"(["C++", "Go", "Rust", "x"])"}, Case{"", nullptr}, Case{" \t\u3000 ", nullptr}}) {
        SCOPED_TRACE(c.typed);
        auto [editor, section] = open_on(plain);
        LinePopup* popup = open_popup(editor, "add_button");
        ASSERT_NE(popup, nullptr);
        popup->field()->setText(QString::fromUtf8(c.typed));
        done(popup);
        if (c.content_after) {
            EXPECT_EQ(items(section), c.content_after);
            EXPECT_TRUE(popups(editor).isEmpty());
            EXPECT_EQ(entries(editor).size(), 4);
        } else {
            EXPECT_EQ(boxes(), QStringList{"error: Error: Item content cannot be empty."});
            EXPECT_EQ(items(section), R"(["C++", "Go", "Rust"])");
            // A refused Done leaves the popup open with the text as typed, so it can be corrected.
            ASSERT_EQ(popups(editor).size(), 1) << "the popup stays open";
            EXPECT_EQ(popup->field()->text(), QString::fromUtf8(c.typed));
        }
    }
}

TEST_F(SimpleEditor, ItemFieldRefusesTypedQuotesAndReturnButKeepsSetText) {
    auto [editor, section] = open_on(plain);
    LinePopup* popup = open_popup(editor, "add_button");
    ASSERT_NE(popup, nullptr);
    QSignalSpy returns(popup->field(), &QLineEdit::returnPressed);
    // Typed quote marks and the backslash are dropped, and Return does not emit returnPressed, so
    // it cannot stand in for Done.
    QTest::keyClicks(popup->field(), R"(it's "odd" \ok)");
    QTest::keyClick(popup->field(), Qt::Key_Return);
    EXPECT_EQ(popup->field()->text(), "it's odd ok");
    EXPECT_EQ(returns.count(), 0);
    EXPECT_EQ(popups(editor).size(), 1) << "Return does not act as Done";
    EXPECT_EQ(items(section), R"(["C++", "Go", "Rust"])");

    // Pasted text is not judged key by key, and is stored as it came.
    popup->field()->setText(R"(say "hi" \o/)");
    done(popup);
    EXPECT_EQ(items(section), R"(["C++", "Go", "Rust", "say \"hi\" \\o/"])");
}

// Each popup keeps the index, or the add, it was opened for: Done in any order writes each to its
// own place, and Add appends at the end since Skills does not sort.
TEST_F(SimpleEditor, EachPopupKeepsWhatItWasOpenedFor) {
    auto [editor, section] = open_on(plain);
    click_row(editor, 0);
    LinePopup* first = open_popup(editor, "edit_button");
    click_row(editor, 2);
    LinePopup* third = open_popup(editor, "edit_button");
    LinePopup* added = open_popup(editor, "add_button");
    ASSERT_TRUE(first && third && added);
    added->field()->setText("Zig");
    first->field()->setText("C");
    third->field()->setText("Rust 2");
    done(added);
    done(first);
    done(third);
    EXPECT_EQ(items(section), R"(["C", "Go", "Rust 2", "Zig"])");
    EXPECT_EQ(entries(editor), (QStringList{"C", "Go", "Rust 2", "Zig"}));
}

TEST_F(SimpleEditor, SectionWithoutItemsOpensEmptyAndAddMakesTheArray) {
    struct Case {
        const char* record;
        const char* after_cancel;
    };
    // Records with empty, missing or non-list content, and a bare number: all open with an empty
    // list.
    for (const Case& c : {Case{R"({"title": "Skills", "content": []})", R"({"title": "Skills", "content": []})"},
                          Case{R"({"title": "Skills"})", R"({"title": "Skills"})"},
                          Case{R"({"title": "Skills", "content": "loose", "x": 1})",
                               R"({"title": "Skills", "content": "loose", "x": 1})"},
                          Case{"5", "5"}}) {
        SCOPED_TRACE(c.record);
        auto [editor, section] = open_on("[" + std::string(c.record) + "]");
        EXPECT_TRUE(entries(editor).isEmpty());
        EXPECT_EQ(open_popup(editor, "edit_button"), nullptr);
        press(editor, "remove_button");
        EXPECT_EQ(boxes(), (QStringList{"error: Error: No item selected for editing.",
                                        "error: Error: No item selected to remove."}));
        // Until Add, the copy stays exactly as the record was.
        EXPECT_EQ(data::display_text(*section), data::display_text(parse_ok(c.record))) << "nothing made yet";

        add(editor, "first");
        // Add makes a one-item content array in the copy.
        EXPECT_EQ(items(section), R"(["first"])");
        EXPECT_EQ(entries(editor), QStringList{"first"});

        prompts.answers.push_back(true);
        press(editor, "cancel_button");
        // Cancel after a change asks first, and after Yes confirms with a second box.
        EXPECT_EQ(boxes().size(), 2);
        settle();
        // The stored record is unchanged, with no content array made for it.
        EXPECT_EQ(data::display_text(*stored(0)), data::display_text(parse_ok(c.after_cancel)));
    }
}

TEST_F(SimpleEditor, RecordItemsAreListedMovedAndRemovedButNotEdited) {
    auto [editor, section] =
        open_on(R"([{"title": "Talks", "content": ["Intro", {"subtitle": "Dev", "details": ["a"]}, [1, "b"], 42]}])");
    // Items that are objects, arrays or numbers are listed as compact JSON text.
    EXPECT_EQ(entries(editor), (QStringList{"Intro", R"({"subtitle": "Dev", "details": ["a"]})", R"([1, "b"])", "42"}));

    for (int row : {1, 2}) {
        click_row(editor, row);
        EXPECT_EQ(open_popup(editor, "edit_button"), nullptr);
        // Objects and arrays cannot be edited here; the error points to the Advanced JSON Editor.
        EXPECT_EQ(boxes(),
                  QStringList{"error: Error: This item has fields of its own; edit it in the Advanced JSON Editor."});
    }
    // They can still be dragged: the object moves to index 0, which becomes the tracked one.
    drag(editor->listbox(), 1, 0);
    EXPECT_EQ(items(section), R"([{"subtitle": "Dev", "details": ["a"]}, "Intro", [1, "b"], 42])");
    EXPECT_EQ(editor->current_index(), 0);
    prompts.answers.push_back(true);
    press(editor, "remove_button");
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(items(section), R"(["Intro", [1, "b"], 42])");

    // A lone number is plain text to edit, and comes back as text.
    click_row(editor, 2);
    LinePopup* popup = open_popup(editor, "edit_button");
    ASSERT_NE(popup, nullptr);
    // A lone number opens as its digits and, after Done, is stored as the string "42".
    EXPECT_EQ(popup->field()->text(), "42");
    done(popup);
    EXPECT_EQ(items(section), R"(["Intro", [1, "b"], "42"])");
}

TEST_F(SimpleEditor, AnIndexThatNoLongerNamesAnItemIsReportedAndChangesNothing) {
    auto [editor, section] = open_on(R"([{"title": "Skills", "content": ["a", "b", "c", "d"]}])");
    click_row(editor, 3);
    LinePopup* popup = open_popup(editor, "edit_button");
    ASSERT_NE(popup, nullptr);
    // The popup is opened on index 3 first; then two confirmed Removes take "d" and "c".
    prompts.answers = {true, true};
    press(editor, "remove_button");
    click_row(editor, 2);
    press(editor, "remove_button");
    EXPECT_EQ(boxes().size(), 2);
    ASSERT_EQ(items(section), R"(["a", "b"])");

    popup->field()->setText("changed");
    // Done for index 3 now finds no item: it reports an error, changes nothing and leaves the
    // popup open with its text.
    done(popup);
    EXPECT_EQ(boxes(), QStringList{"error: Error: The selected item no longer exists."});
    EXPECT_EQ(items(section), R"(["a", "b"])");
    EXPECT_EQ(popups(editor).size(), 1) << "the popup keeps its text";
}

TEST_F(SimpleEditor, TwoEditorsOnOneSectionWorkOnCopiesAndTheLaterSaveAsks) {
    load(R"([{"title": "Skills", "content": ["a", "b", "c", "d"]}])");
    auto [first, first_copy] = open(0);
    auto [second, second_copy] = open(0);
    // Each editor has its own copy of the same record.
    ASSERT_NE(first_copy, second_copy);
    click_row(second, 3);
    prompts.answers.push_back(true);
    press(second, "remove_button");
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_EQ(items(first_copy), R"(["a", "b", "c", "d"])") << "the other editor's copy is its own";
    EXPECT_EQ(items(stored(0)), R"(["a", "b", "c", "d"])") << "and so is the document until Save";

    add(first, "e");
    press(second, "save_button");
    EXPECT_EQ(boxes(), QStringList{"information: Saved: Changes saved successfully."});
    // The second editor's Save commits its copy with "d" removed.
    EXPECT_EQ(items(stored(0)), R"(["a", "b", "c"])");

    // The first editor's record changed after it opened, so its Save asks; No keeps the other
    // version and Yes writes its own.
    for (const bool yes : {false, true}) {
        prompts.answers.push_back(yes);
        press(first, "save_button");
        QStringList expected{
            "question: Section Changed: \u201cSkills\u201d was changed in another window after this "
            "editor opened. Save your version over it?"};
        if (yes) expected << "information: Saved: Changes saved successfully.";
        EXPECT_EQ(boxes(), expected);
        EXPECT_EQ(items(stored(0)), yes ? R"(["a", "b", "c", "d", "e"])" : R"(["a", "b", "c"])");
    }
    // The file ends with the first editor's version: "a" to "d" plus its added "e".
    EXPECT_EQ(data_file(),
              json::write_json(parse_ok(R"([{"title": "Skills", "content": ["a", "b", "c", "d", "e"]}])")));
}

TEST_F(SimpleEditor, ASectionRemovedElsewhereIsSavedBackAsANewSectionOnlyWhenAsked) {
    load(R"([{"title": "Talks", "content": ["x"]}, {"title": "Skills", "content": ["a"]},
                   {"title": "Hobbies", "content": []}])");
    auto [editor, copy] = open(1);
    add(editor, "b");
    // Another window writes the document without it.
    ASSERT_TRUE(host->document()
                    .commit("Save",
                            [](document::Draft& draft) {
                                // Records and ids are erased at the same index so they stay
                                // aligned.
                                draft.records.erase(draft.records.begin() + 1);
                                draft.ids.erase(draft.ids.begin() + 1);
                            })
                    .written());
    settle();
    const QString question =
        "question: Section Removed: \u201cSkills\u201d was removed in another window. Save it back as a new section?";
    QPointer<SimpleSectionEditor> alive = editor;
    prompts.answers.push_back(false);
    // Saving a record deleted elsewhere asks first; No adds nothing and keeps the editor open.
    press(editor, "save_button");
    EXPECT_EQ(boxes(), QStringList{question});
    EXPECT_EQ(host->document().records().size(), 2u);
    ASSERT_FALSE(alive.isNull());

    prompts.answers.push_back(true);
    press(editor, "save_button");
    EXPECT_EQ(boxes(), (QStringList{question, "information: Saved: Changes saved successfully."}));
    // Yes puts the record back at index 1, where it stood before.
    EXPECT_EQ(data_file(), json::write_json(parse_ok(R"([{"title": "Talks", "content": ["x"]},
                  {"title": "Skills", "content": ["a", "b"]}, {"title": "Hobbies", "content": []}])")))
        << "back where it stood";
}

TEST_F(SimpleEditorInMainWindow, SaveThroughTheEditSectionButtonWritesTheFileAndRebuildsTheMainWindow) {
    write_data(R"([
        {"title": "Personal Information", "content": ["Ann"], "window_title": "Jobs"},
        {"title": "Skills", "content": ["C++", "Go"], "note": "kept"}
    ])");
    start();
    auto [editor, section] = open(1);
    // Row 1 is held in a QPointer, so the test can tell when the rows are rebuilt.
    QPointer<QWidget> old_row = section_rows().at(1);
    add(editor, "Rust");
    click_row(editor, 0);
    LinePopup* popup = open_popup(editor, "edit_button");
    ASSERT_NE(popup, nullptr);
    popup->field()->setText("C++20");
    done(popup);
    QPointer<SimpleSectionEditor> alive = editor;
    press(editor, "save_button");
    settle();

    EXPECT_EQ(boxes(), QStringList{"information: Saved: Changes saved successfully."});
    // The record's other fields, such as "note", are written back unchanged.
    EXPECT_EQ(read_text(program() / "data.json"), json::write_json(parse_ok(R"([
        {"title": "Personal Information", "content": ["Ann"], "window_title": "Jobs"},
        {"title": "Skills", "content": ["C++20", "Go", "Rust"], "note": "kept"}
    ])")));
    EXPECT_TRUE(alive.isNull()) << "the editor closes";
    EXPECT_TRUE(old_row.isNull()) << "the main window was rebuilt";
    QStringList shown;
    // The rebuilt row shows the saved items.
    for (auto* box : section_rows().at(1)->findChildren<QCheckBox*>("item_check")) shown << box->text();
    EXPECT_EQ(shown, (QStringList{"C++20", "Go", "Rust"}));
}

TEST_F(SimpleEditorInMainWindow, CancelAndTheCloseButtonAskWhenThereAreChangesAndNeverWrite) {
    struct Case {
        const char* name;
        bool close_button;
        bool yes;
    };
    for (const Case& c : {Case{"Cancel, No", false, false}, Case{"Cancel, Yes", false, true},
                          Case{"close, No", true, false}, Case{"close, Yes", true, true}}) {
        SCOPED_TRACE(c.name);
        // Each case destroys the previous window before opening a fresh one on plain.
        root.reset();
        auto [editor, section] = open_on(plain);
        QPointer<QWidget> row = section_rows().at(0);
        QPointer<SimpleSectionEditor> alive = editor;
        add(editor, "Zig");
        // After Add the list is C++, Go, Rust, Zig; dragging row 0 to row 3 gives Go, Rust, Zig,
        // C++.
        drag(editor->listbox(), 0, 3);
        // An Add popup is left open to show that it closes with the editor.
        QPointer<LinePopup> popup = open_popup(editor, "add_button");
        prompts.answers.push_back(c.yes);
        if (c.close_button)
            editor->close();
        else
            press(editor, "cancel_button");
        const QString question =
            "question: Cancel: Are you sure you want to cancel? All unsaved changes will be discarded.";
        QStringList expected{question};
        // Only the Cancel button shows "Changes discarded." after Yes; the close button shows just
        // the question.
        if (c.yes && !c.close_button) expected << "information: Canceled: Changes discarded.";
        EXPECT_EQ(boxes(), expected);
        if (!c.yes) {
            // After No, the copy keeps the added and dragged items.
            EXPECT_EQ(items(section), R"(["Go", "Rust", "Zig", "C++"])");
        }
        settle();
        EXPECT_EQ(alive.isNull(), c.yes);
        EXPECT_EQ(popup.isNull(), c.yes) << "its popups go with it";
        EXPECT_EQ(items(stored(0)), R"(["C++", "Go", "Rust"])") << "the document never saw the changes";
        EXPECT_EQ(read_text(program() / "data.json"), plain) << "nothing is written";
        EXPECT_FALSE(row.isNull()) << "nor the main window rebuilt";
    }
}

TEST_F(SimpleEditor, WithoutChangesCancelAndTheCloseButtonCloseAtOnce) {
    for (const bool close_button : {false, true}) {
        auto [editor, section] = open_on(plain);
        // Adding "Zig" and then removing it leaves the copy equal to the stored record.
        add(editor, "Zig");
        click_row(editor, 3);
        prompts.answers.push_back(true);
        press(editor, "remove_button");
        EXPECT_EQ(boxes().size(), 1);
        QPointer<SimpleSectionEditor> alive = editor;
        if (close_button)
            editor->close();
        else
            press(editor, "cancel_button");
        settle();
        EXPECT_TRUE(alive.isNull());
        // No question is asked, since the copy matches the record again.
        EXPECT_TRUE(boxes().isEmpty()) << "an edit taken back is nothing to lose";
    }
}

TEST_F(SimpleEditorInMainWindow, FailedSaveKeepsTheEditorOpenWithEveryEditSoSaveCanBeRetried) {
    FakeDisk disk;
    // The home and program folders exist on the fake disk and data.json holds plain.
    disk.folders.insert({home(), program()});
    disk.add_file(program() / "data.json", plain);
    start(local(), disk);
    auto [editor, section] = open(0);
    QPointer<QWidget> row = section_rows().at(0);
    add(editor, "Zig");
    click_row(editor, 0);
    prompts.answers.push_back(true);
    press(editor, "remove_button");
    ASSERT_EQ(boxes().size(), 1);

    // Replacing data.json fails with this message on the next Save.
    disk.fail_at(FakeDisk::Step::replace, "No space left on device", program() / "data.json");
    QPointer<SimpleSectionEditor> alive = editor;
    press(editor, "save_button");
    settle();
    EXPECT_EQ(boxes(), QStringList{"error: Error: Could not write data.json: No space left on device"});
    ASSERT_FALSE(alive.isNull()) << "the editor stays open";
    EXPECT_FALSE(row.isNull()) << "the main window is not rebuilt";
    // The working copy keeps every edit: "C++" removed and "Zig" added.
    EXPECT_EQ(items(section), R"(["Go", "Rust", "Zig"])");
    // The file still holds the text it had before the failed Save.
    EXPECT_EQ(disk.text_of(program() / "data.json"), plain);

    // The second Save succeeds with the disk left as it is, then closes the editor and rebuilds
    // the rows.
    press(editor, "save_button");
    settle();
    EXPECT_EQ(boxes(), QStringList{"information: Saved: Changes saved successfully."});
    EXPECT_EQ(disk.text_of(program() / "data.json"),
              json::write_json(parse_ok(R"([{"title": "Skills", "content": ["Go", "Rust", "Zig"]}])")));
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(row.isNull());
}
