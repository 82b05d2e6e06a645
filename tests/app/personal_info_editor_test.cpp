/*
 * Tests the personal information editor in two settings: on its own, on a FakeEditorHost that
 * keeps the document in memory, and opened from the main window's section row through GuiFixture.
 * Helpers build a two-record document with the personal record first, find popups by object name,
 * and drive Add, Edit and Remove by clicking. Each test changes the name field and details list,
 * then checks the data file text, the record held in memory, the boxes shown and how many editors
 * stay open. Answers to boxes must be queued in prompts before the click that asks, and
 * prompts.take() drains what was recorded, so each check sees only boxes shown since the last
 * take.
 */
#include "editors/personal_info_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "data/section.h"
#include "editors/line_popup.h"
#include "gui_fixture.h"
#include "json/writer.h"
#include "support/accessibility.h"
#include "support/editor_actions.h"
#include "support/fake_disk.h"
#include "support/fake_editor_host.h"
#include "support/json_fixtures.h"
#include "ui/widgets.h"

using namespace quillory;
using namespace quillory::testing;
using editors::LinePopup;
using editors::PersonalInfoEditor;

namespace {

// A personal information record with `content` (JSON text, or nothing for a
// record without one) between two records the editor must leave as they are.
std::string resume_text(const std::string& content) {
    // An empty argument drops the member, so resume_text("") gives a record with no "content" key.
    // Any other text is spliced in raw and must be valid JSON for parse_ok to accept it.
    const std::string member = content.empty() ? "" : ", \"content\": " + content;
    // Content sits between window_title and note, so the tests can check that the members around
    // it survive a Save unchanged.
    return R"([{"title": "Personal Information", "window_title": "Job Hunt")" + member +
           R"(, "note": "kept"}, {"title": "Skills", "content": ["C++"]}])";
}

// The file the program writes for that document.
std::string stored_with(const std::string& content) { return json::write_json(parse_ok(resume_text(content))); }

// The newest popup of that name the editor has open.
LinePopup* popup(PersonalInfoEditor* editor, const char* name) {
    // Takes the last match, which the tests treat as the most recently opened popup of that name
    // when several are open. Returns nullptr when none is open.
    const auto popups = editor->findChildren<LinePopup*>(QString::fromLatin1(name));
    return popups.isEmpty() ? nullptr : popups.last();
}

// Types `text` into the popup's field, after what it holds, and presses its button.
void type_and_press(LinePopup* popup, const QString& text) {
    // keyClicks inserts at the cursor, so text already in the field stays. edit() clears first,
    // while EditPopupWritesIntoTheRowItRemembers relies on this to turn "a" into "a1".
    QTest::keyClicks(popup->field(), text);
    click(popup, "popup_button");
}

QStringList details(const PersonalInfoEditor* editor) { return entries(editor->details_list()); }

// Add needs no selection; the new detail goes to the end of the list.
void add(PersonalInfoEditor* editor, const QString& text) {
    click(editor, "add_button");
    type_and_press(popup(editor, "add_detail_popup"), text);
}
// Selects `row`, opens its edit popup and replaces the popup's text with `text`.
void edit(PersonalInfoEditor* editor, int row, const QString& text) {
    // The row is selected first because Edit with no selection shows "No detail selected." and
    // opens no popup, which would leave opened null.
    select_row(editor->details_list(), row);
    click(editor, "edit_button");
    LinePopup* opened = popup(editor, "edit_detail_popup");
    // The edit popup opens holding the row's current text, so it is cleared to replace that text
    // rather than append to it.
    opened->field()->clear();
    type_and_press(opened, text);
}

// The editor on its own, on a host with the document in memory.
class PersonalInfoEditorTest : public ::testing::Test {
protected:
    // Reads `document_text` and opens the editor on the personal information record.
    PersonalInfoEditor* open(const std::string& document_text) {
        // The old host is released before the next is built, so each case in a loop starts from a
        // fresh document. prompts is kept across hosts, so tests drain it with take().
        host.reset();
        host = std::make_unique<FakeEditorHost>(document_text, prompts);
        return press_edit_section();
    }
    // Index 0 is the personal information record, first in every resume_text document; calling
    // this again opens a second, separate editor on it.
    PersonalInfoEditor* press_edit_section() { return host->open<PersonalInfoEditor>(0); }
    // Editors that are still open once closed windows have gone.
    qsizetype open_editors() const { return host->open_windows<PersonalInfoEditor>().size(); }
    std::string data_file() const { return host->data_text(); }
    // Serialises the in-memory record's content with the same writer used for the file, so the
    // comparison ignores how the expected literal was spaced. content_of is dereferenced without a
    // check, so it is only called on records that have content.
    std::string record_content() const { return json::write_json(*data::content_of(*host->document().records()[0])); }

    void remove(PersonalInfoEditor* editor, int row) {
        select_row(editor->details_list(), row);
        // The answer is queued before the click because the confirmation box takes its reply from
        // prompts.answers when it is shown; true stands for Yes.
        prompts.answers.push_back(true);
        click(editor, "remove_button");
        // Besides checking the question, this drains prompts, so later checks start empty.
        expect_box("question", "Confirm", "Remove selected detail?");
    }
    void expect_box(const char* kind, const char* title, const char* text) {
        const auto boxes = prompts.take();
        // A failed ASSERT returns from this helper only, so the calling test carries on with its
        // other checks.
        ASSERT_EQ(boxes.size(), 1u) << "expected one box: " << text;
        EXPECT_EQ(boxes[0].kind, kind);
        EXPECT_EQ(boxes[0].title, title);
        EXPECT_EQ(boxes[0].text, text);
    }

    // Declared before host, so it is destroyed after it; the host is built with prompts and can
    // use it until the host itself goes.
    FakePrompts prompts;
    std::unique_ptr<FakeEditorHost> host;
};

}  // namespace

TEST_F(PersonalInfoEditorTest, OpensWithTheNameInTheFieldAndTheRestAsDetails) {
    struct Case {
        const char* content;  // "" for a record without content
        QString name;
        QStringList details;
    };
    // The first list element becomes the name exactly as stored, spaces kept, and the rest become
    // details. Content that is missing, empty or not a list gives a blank name and no details.
    // Elements that are not strings show as JSON text: null becomes the name "null" and the object
    // shows as written.
    const Case cases[] = {
        {"[]", "", {}},
        {"", "", {}},
        {R"({"name": "Ann"})", "", {}},
        {R"(["Ann Lee"])", "Ann Lee", {}},
        {R"([" Ann Lee ", " ann@example.com ", "555 0100"])", " Ann Lee ", {" ann@example.com ", "555 0100"}},
        {R"([null, 42, {"site": "ann.dev"}, ["a", 1], true])",
         "null",
         {"42", R"({"site": "ann.dev"})", R"(["a", 1])", "true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        PersonalInfoEditor* editor = open(resume_text(c.content));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->name_field()->text(), c.name);
        EXPECT_EQ(details(editor), c.details);
        // Opening shows no box, even for content the editor cannot split into name and details.
        EXPECT_TRUE(prompts.take().empty());
    }
}

TEST_F(PersonalInfoEditorTest, WindowLayoutNamesAndTabOrder) {
    PersonalInfoEditor* editor = open(resume_text(R"(["Ann", "ann@example.com"])"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    EXPECT_TRUE(editor->isWindow());
    EXPECT_EQ(editor->parentWidget(), host->main_window()) << "owned by the main window";
    EXPECT_EQ(editor->windowTitle(), "Edit Personal Information");
    // The window opens at a fixed 900 by 500.
    EXPECT_EQ(editor->size(), QSize(900, 500));
    EXPECT_EQ(editor->focusWidget(), editor->name_field());

    QStringList labels;
    for (auto* label : editor->findChildren<QLabel*>()) labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Name:", "Details:"}));
    // The field's width is worked out from 50 characters in its own font, so the pixel value
    // changes with the font while the rule stays the same.
    EXPECT_EQ(editor->name_field()->width(), ui::width_for_characters(editor->name_field(), 50));
    EXPECT_LT(editor->name_field()->x(), 20) << "the name field stands at the left";
    QListWidget* list = editor->details_list();
    EXPECT_GE(list->width(), ui::width_for_characters(list, 80));
    EXPECT_GT(list->width(), 800) << "the list fills the window's width";
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const int list_height = list->height();
    editor->resize(1000, 700);
    QApplication::processEvents();
    // Growing the window from 500 to 700 must give all 200 extra pixels to the list, so the other
    // rows keep their height.
    EXPECT_EQ(list->height(), list_height + 200) << "the list takes the spare height";

    // One row of buttons under the list, left to right, and Tab visits everything in the order shown.
    QStringList tab_order;
    // Walks the focus chain from the name field back around to it. Only widgets that accept Tab
    // and belong to this window are kept, so labels and other windows' widgets are skipped.
    QWidget* widget = editor->name_field();
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->window() == editor) tab_order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != editor->name_field());
    EXPECT_EQ(tab_order, (QStringList{"name_field", "details_list", "add_button", "edit_button", "remove_button",
                                      "save_button", "cancel_button"}));
    QStringList texts;
    int last_x = -1;
    // Each button must lie right of the one before and below the list's bottom edge, which places
    // them in one row under the list.
    for (const char* name : {"add_button", "edit_button", "remove_button", "save_button", "cancel_button"}) {
        auto* button = editor->findChild<QPushButton*>(name);
        texts << button->text();
        EXPECT_GT(button->x(), last_x);
        EXPECT_GT(button->y(), list->geometry().bottom());
        last_x = button->x();
    }
    EXPECT_EQ(texts, (QStringList{"Add", "Edit", "Remove", "Save", "Cancel"}));
    // Every control carries an accessible name; the list takes its name from its "Details:" label.
    EXPECT_EQ(quillory::testing::unnamed_controls(editor), QStringList());
    EXPECT_EQ(list->accessibleName(), "Details:");
}

TEST_F(PersonalInfoEditorTest, DetailPopupsLookAsTheyShould) {
    struct Case {
        const char* opener;
        const char* name;
        const char* title;
        const char* label;
        const char* text;
    };
    const Case cases[] = {
        {"add_button", "add_detail_popup", "Add Detail", "New Detail:", ""},
        {"edit_button", "edit_detail_popup", "Edit Detail", "Edit Detail:", "555 \"0100\""},
    };
    PersonalInfoEditor* editor = open(resume_text(R"(["Ann", "ann@example.com", "555 \"0100\""])"));
    select_row(editor->details_list(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(editor, c.opener);
        LinePopup* opened = popup(editor, c.name);
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
        EXPECT_EQ(opened->parentWidget(), editor) << "owned by the editor";
        EXPECT_EQ(opened->windowTitle(), c.title);
        // 400 wide, unless the 50-character field needs more in the font at hand.
        EXPECT_EQ(opened->size(), QSize(400, 150));
        EXPECT_EQ(opened->findChild<QLabel*>()->text(), c.label);
        EXPECT_EQ(opened->findChild<QPushButton*>("popup_button")->text(), "Save");
        EXPECT_EQ(opened->field()->text(), c.text);
        EXPECT_EQ(opened->focusWidget(), opened->field());
        EXPECT_EQ(quillory::testing::unnamed_controls(opened), QStringList());
    }
    // Opening either popup shows no box.
    EXPECT_TRUE(prompts.take().empty());
}

// Only Save writes. Details loaded from the file keep their spaces, while text entered through a
// popup is trimmed.
TEST_F(PersonalInfoEditorTest, ChangesReachTheFileOnlyAtSaveWhichCloses) {
    const std::string original = resume_text(R"(["  Ann Lee  ", " ann@example.com ", "555", "old.example.org"])");
    PersonalInfoEditor* editor = open(original);

    add(editor, "  github.com/ann  ");
    edit(editor, 1, "  555 0100 ");
    remove(editor, 2);
    drag(editor->details_list(), 2, 0);
    EXPECT_EQ(details(editor), (QStringList{"github.com/ann", " ann@example.com ", "555 0100"}));
    EXPECT_EQ(data_file(), original) << "nothing is written before Save";
    EXPECT_EQ(record_content(),
              json::write_json(parse_ok(R"(["  Ann Lee  ", " ann@example.com ", "555", "old.example.org"])")))
        << "the record is left alone before Save";
    // Popups are counted after settle(), so any popup closed by its Save is gone by then.
    settle();
    EXPECT_EQ(editor->findChildren<LinePopup*>().size(), 0) << "each popup closed on its Save";

    click(editor, "save_button");
    // On Save the name is trimmed and written back as the first element, ahead of the details.
    EXPECT_EQ(data_file(), stored_with(R"(["Ann Lee", "github.com/ann", " ann@example.com ", "555 0100"])"));
    EXPECT_TRUE(prompts.take().empty()) << "Save shows no box";
    EXPECT_EQ(open_editors(), 0);
    EXPECT_EQ(record_content(),
              json::write_json(parse_ok(R"(["Ann Lee", "github.com/ann", " ann@example.com ", "555 0100"])")));
}

// Saving with no edits still rewrites the file: it trims the name and leaves details and other
// content shapes as they are.
TEST_F(PersonalInfoEditorTest, SaveWithoutChangesRewritesTheFileTrimmingOnlyTheName) {
    struct Case {
        const char* content;
        const char* stored;
    };
    const Case cases[] = {
        {R"(["\t Ann \u00a0", "  kept as it is  ", " x "])", R"(["Ann", "  kept as it is  ", " x "])"},
        {"[]", R"([""])"},
        {R"("not a list")", R"("not a list")"},  // content of another shape is kept while nothing is edited
        {R"({"name": "Ann"})", R"({"name": "Ann"})"},
        {R"(["   "])", R"([""])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // The document is on one line, so that a rewrite shows.
        PersonalInfoEditor* editor = open(resume_text(c.content));
        click(editor, "save_button");
        EXPECT_EQ(data_file(), stored_with(c.stored));
        EXPECT_EQ(open_editors(), 0);
    }
    // A record with no content still gets none after a Save with no edits.
    click(open(resume_text("")), "save_button");
    EXPECT_EQ(data_file(), json::write_json(parse_ok(R"([{"title": "Personal Information", "window_title": "Job Hunt",
        "note": "kept"}, {"title": "Skills", "content": ["C++"]}])")))
        << "a record without content is left without while nothing is edited";

    // Once something is typed, the record takes a content of its own, after its other members.
    PersonalInfoEditor* editor = open(resume_text(R"("not a list")"));
    // Setting the name on content that is not a list makes Save store a list holding only the
    // trimmed name, ["Ann"].
    editor->name_field()->setText(" Ann ");
    click(editor, "save_button");
    EXPECT_EQ(data_file(), json::write_json(parse_ok(R"([{"title": "Personal Information", "window_title": "Job Hunt",
        "content": ["Ann"], "note": "kept"}, {"title": "Skills", "content": ["C++"]}])")));
}

// The name is cleared and retyped with surrounding spaces, so only its trim shows in the file. Add
// appends after "555", and the edit then replaces row 0, which is still "555".
TEST_F(PersonalInfoEditorTest, QuotesAndBackslashesAreTypedAndStoredAsTyped) {
    PersonalInfoEditor* editor = open(resume_text(R"(["Ann", "555"])"));
    editor->name_field()->clear();
    QTest::keyClicks(editor->name_field(), R"( Ann "The Coder" \ Lee )");
    add(editor, R"(C:\Users\ann "home")");
    edit(editor, 0, R"("555" \ 0100)");
    EXPECT_EQ(editor->name_field()->text(), R"( Ann "The Coder" \ Lee )");
    EXPECT_EQ(details(editor), (QStringList{R"("555" \ 0100)", R"(C:\Users\ann "home")"}));
    click(editor, "save_button");
    // In the file, quotes and backslashes appear with JSON escapes; in the widgets they show
    // exactly as typed.
    EXPECT_EQ(data_file(),
              stored_with(R"(["Ann \"The Coder\" \\ Lee", "\"555\" \\ 0100", "C:\\Users\\ann \"home\""])"));
}

// Spaces, a tab and the ideographic space U+3000 all count as empty.
TEST_F(PersonalInfoEditorTest, EmptyDetailsAreRefusedAndThePopupStays) {
    PersonalInfoEditor* editor = open(resume_text(R"(["Ann", "555"])"));
    for (const char* opener : {"add_button", "edit_button"}) {
        SCOPED_TRACE(opener);
        // Row 0 is selected so the Edit pass opens a popup; Add ignores the selection.
        select_row(editor->details_list(), 0);
        click(editor, opener);
        LinePopup* opened = editor->findChildren<LinePopup*>().last();
        opened->field()->setText(QString::fromUtf8(" \t\u3000 "));
        click(opened, "popup_button");
        expect_box("error", "Error", "Detail cannot be empty.");
        // After the refusal the popup stays open with the typed text, and the list is unchanged.
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->field()->text(), QString::fromUtf8(" \t\u3000 "));
        EXPECT_EQ(details(editor), QStringList{"555"});
        // Closed so the next pass checks its own newly opened popup.
        opened->close();
    }
}

TEST_F(PersonalInfoEditorTest, EditAndRemoveNeedASelectedDetail) {
    PersonalInfoEditor* editor = open(resume_text(R"(["Ann", "555", "ann@example.com"])"));
    for (const char* button : {"edit_button", "remove_button"}) {
        SCOPED_TRACE(button);
        click(editor, button);
        // Neither button acts without a selection, and neither opens a popup.
        expect_box("error", "Error", "No detail selected.");
    }
    EXPECT_EQ(editor->findChildren<LinePopup*>().size(), 0);

    select_row(editor->details_list(), 1);
    // false answers No, so the detail stays.
    prompts.answers.push_back(false);
    click(editor, "remove_button");
    expect_box("question", "Confirm", "Remove selected detail?");
    EXPECT_EQ(details(editor), (QStringList{"555", "ann@example.com"})) << "No keeps the detail";

    remove(editor, 1);
    EXPECT_EQ(details(editor), QStringList{"555"});
    // After a removal no row is selected, so a second Remove is refused.
    click(editor, "remove_button");
    expect_box("error", "Error", "No detail selected.");
    EXPECT_EQ(details(editor), QStringList{"555"}) << "the removed entry took the selection with it";
}

TEST_F(PersonalInfoEditorTest, CancelAndCloseLeaveRecordAndFileAlone) {
    // Each ending is tried on a fresh editor: the Cancel button or the window's close, each
    // answered Yes or No.
    enum class Ending { cancel_yes, cancel_no, close_yes, close_no };
    for (const Ending ending : {Ending::cancel_yes, Ending::cancel_no, Ending::close_yes, Ending::close_no}) {
        SCOPED_TRACE(static_cast<int>(ending));
        const std::string original = resume_text(R"(["Ann", "555", "ann@example.com"])");
        PersonalInfoEditor* editor = open(original);
        const std::string content_before = record_content();
        QTest::keyClicks(editor->name_field(), " Lee");
        add(editor, "github.com/ann");
        remove(editor, 0);
        drag(editor->details_list(), 1, 0);
        // A popup is left open to check that it outlives a No and closes with the editor on a Yes.
        click(editor, "add_button");  // a popup left open

        const bool yes = ending == Ending::cancel_yes || ending == Ending::close_yes;
        prompts.answers.push_back(yes);
        if (ending == Ending::close_yes || ending == Ending::close_no)
            editor->close();
        else
            click(editor, "cancel_button");
        // The close button asks what Cancel asks.
        expect_box("question", "Cancel", "Discard changes?");
        // Whatever the answer, neither the record in memory nor the file changes.
        EXPECT_EQ(record_content(), content_before);
        EXPECT_EQ(data_file(), original);
        if (!yes) {
            EXPECT_EQ(open_editors(), 1);
            EXPECT_EQ(editor->name_field()->text(), "Ann Lee");
            EXPECT_EQ(details(editor), (QStringList{"github.com/ann", "ann@example.com"}));
            EXPECT_NE(popup(editor, "add_detail_popup"), nullptr);
        } else {
            EXPECT_EQ(open_editors(), 0);
            // The popup is looked for under the main window, since on Yes the editor itself has
            // closed.
            EXPECT_TRUE(host->main_window()->findChildren<LinePopup*>().isEmpty()) << "its popups went with it";
        }
    }
}

TEST_F(PersonalInfoEditorTest, CancelAndCloseWithoutChangesCloseAtOnce) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "close button");
        PersonalInfoEditor* editor = open(resume_text(R"([" Ann ", "555"])"));
        // Typed and taken back: nothing to lose.
        QTest::keyClicks(editor->name_field(), "x");
        // Typing "x" and then Backspace leaves the field as it opened, and the test expects no
        // question for that.
        QTest::keyClick(editor->name_field(), Qt::Key_Backspace);
        if (cancel)
            click(editor, "cancel_button");
        else
            editor->close();
        EXPECT_EQ(open_editors(), 0);
        EXPECT_TRUE(prompts.take().empty());
    }
}

TEST_F(PersonalInfoEditorTest, TwoEditorsOnOneSectionKeepTheirOwnState) {
    PersonalInfoEditor* first = open(resume_text(R"(["Ann", "555"])"));
    PersonalInfoEditor* second = press_edit_section();
    ASSERT_NE(first, second);
    first->name_field()->setText("Ann Lee");
    add(second, "ann@example.com");
    // Each editor keeps its own copy: the second still shows the name as loaded, and the first
    // does not see the second's new detail.
    EXPECT_EQ(second->name_field()->text(), "Ann");
    EXPECT_EQ(details(first), QStringList{"555"});

    click(first, "save_button");
    EXPECT_EQ(data_file(), stored_with(R"(["Ann Lee", "555"])"));
    ASSERT_EQ(open_editors(), 1);
    // The first editor's Save does not change what the second editor shows.
    EXPECT_EQ(details(second), (QStringList{"555", "ann@example.com"}));

    // The section changed since the second editor opened: its Save asks first.
    prompts.answers.push_back(false);
    click(second, "save_button");
    expect_box("question", "Section Changed",
               "\u201cPersonal Information\u201d was changed in another window after this editor opened. Save your "
               "version over it?");
    // A No to the overwrite question writes nothing.
    EXPECT_EQ(data_file(), stored_with(R"(["Ann Lee", "555"])")) << "No writes nothing";
    ASSERT_EQ(open_editors(), 1) << "and keeps the editor with its edits";
    EXPECT_EQ(details(second), (QStringList{"555", "ann@example.com"}));

    prompts.answers.push_back(true);
    click(second, "save_button");
    expect_box("question", "Section Changed",
               "\u201cPersonal Information\u201d was changed in another window after this editor opened. Save your "
               "version over it?");
    // A Yes writes the second editor's whole version, so the first editor's new name "Ann Lee"
    // goes back to "Ann".
    EXPECT_EQ(data_file(), stored_with(R"(["Ann", "555", "ann@example.com"])")) << "Yes writes its version";
    EXPECT_EQ(open_editors(), 0);
}

TEST_F(PersonalInfoEditorTest, EditPopupWritesIntoTheRowItRemembers) {
    PersonalInfoEditor* editor = open(resume_text(R"(["Ann", "a", "b", "c"])"));
    // Opened on "a"; a drag then puts "b" in its row.
    select_row(editor->details_list(), 0);
    click(editor, "edit_button");
    LinePopup* on_first_row = popup(editor, "edit_detail_popup");
    // Opened on "c"; removals then leave no third row.
    select_row(editor->details_list(), 2);
    click(editor, "edit_button");
    LinePopup* on_third_row = popup(editor, "edit_detail_popup");

    drag(editor->details_list(), 0, 1);
    EXPECT_EQ(details(editor), (QStringList{"b", "a", "c"}));
    type_and_press(on_first_row, "1");
    // The popup opened on row 0 keeps both that row and the text it opened with ("a"). After the
    // drag, row 0 held "b", and pressing Save writes "a1" over it.
    EXPECT_EQ(details(editor), (QStringList{"a1", "a", "c"}));

    remove(editor, 2);
    type_and_press(on_third_row, "2");
    // Row 2 no longer exists after the removal, so the popup shows an error and stays open.
    expect_box("error", "Error", "The selected item no longer exists.");
    EXPECT_EQ(details(editor), (QStringList{"a1", "a"}));
    EXPECT_TRUE(on_third_row->isVisible());

    click(editor, "save_button");
    EXPECT_EQ(data_file(), stored_with(R"(["Ann", "a1", "a"])"));
}

TEST_F(PersonalInfoEditorTest, ElementsThatAreNotTextAreStoredBackUnlessEdited) {
    struct Case {
        const char* content;
        const char* stored;
        QString name;  // typed over the name field; a null string leaves it alone
    };
    // The drag takes the first detail to the end and the edit replaces the (new) second one.
    const Case cases[] = {
        {R"([{"first": "Ann"}, 12345678901234567890, "mail", [1.5, null], null])",
         R"([{"first": "Ann"}, "mail", "edited", null, 12345678901234567890])", QString()},
        {R"([7, "a", "b", "c"])", R"(["Ann", "b", "edited", "a"])", " Ann "},
        {R"([7, true, {"x": []}, false])", R"([7, {"x": []}, "edited", true])", "7"},
    };
    // Trace of the second case: 7 shows as the name "7" and the details are a, b, c. The drag
    // makes them b, c, a, the edit gives b, edited, a, and the typed " Ann " is stored trimmed. In
    // the third case the name is set to "7", the same as its shown text, and it is stored back as
    // the number 7. The large integer in the first case comes back exactly as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        PersonalInfoEditor* editor = open(resume_text(c.content));
        if (!c.name.isNull()) editor->name_field()->setText(c.name);
        drag(editor->details_list(), 0, editor->details_list()->count() - 1);
        edit(editor, 1, "edited");
        click(editor, "save_button");
        EXPECT_EQ(data_file(), stored_with(c.stored));
    }
}

// The editor as the main window opens it from the section's row.
class PersonalInfoEditorInMainWindow : public GuiFixture {
protected:
    // Clicks the edit button of every section row whose checkbox reads "Personal Information",
    // then returns the newest such editor under the main window, or nullptr.
    PersonalInfoEditor* press_edit_section() {
        for (QWidget* row : section_rows()) {
            if (row->findChild<QCheckBox*>("section_check")->text() == "Personal Information") {
                QTest::mouseClick(row->findChild<QPushButton*>("edit_section_button"), Qt::LeftButton);
            }
        }
        const auto editors = root->findChildren<PersonalInfoEditor*>();
        return editors.isEmpty() ? nullptr : editors.last();
    }
    // Runs settle() first so editors that have closed are gone before they are counted.
    qsizetype open_editors() const {
        settle();
        return root->findChildren<PersonalInfoEditor*>().size();
    }
    void expect_box(const char* kind, const char* title, const char* text) {
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u) << "expected one box: " << text;
        EXPECT_EQ(boxes[0].kind, kind);
        EXPECT_EQ(boxes[0].title, title);
        EXPECT_EQ(boxes[0].text, text);
    }
};

TEST_F(PersonalInfoEditorInMainWindow, EditSectionOpensTheEditorAndSaveRebuildsTheWindow) {
    write_data(resume_text(R"(["Ann", "555"])"));
    start();
    // The row is kept to show that Save rebuilds the section rows rather than reusing them.
    QWidget* row_before = section_rows().first();
    PersonalInfoEditor* editor = press_edit_section();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), root.get()) << "owned by the main window";
    add(editor, "ann@example.com");
    click(editor, "save_button");
    EXPECT_EQ(read_text(program() / "data.json"), stored_with(R"(["Ann", "555", "ann@example.com"])"));
    EXPECT_EQ(open_editors(), 0);
    EXPECT_NE(section_rows().first(), row_before) << "the main window was rebuilt";
    // The main window's in-memory resume takes the saved content too.
    EXPECT_EQ(json::write_json(*data::content_of(*gui->master_resume[0])),
              json::write_json(parse_ok(R"(["Ann", "555", "ann@example.com"])")));
}

TEST_F(PersonalInfoEditorInMainWindow, AFailedWriteKeepsTheEditorAndEveryEditAndTheWindow) {
    FakeDisk disk;
    // The fake disk starts with only the home and program folders and data.json.
    disk.folders.insert({home(), program()});
    const std::string original = resume_text(R"(["Ann", "555"])");
    disk.add_file(program() / "data.json", original);
    start(local(), disk);
    PersonalInfoEditor* editor = press_edit_section();
    QWidget* row_before = section_rows().first();
    editor->name_field()->setText(" Ann Lee ");
    add(editor, "ann@example.com");

    // Makes replacing data.json fail, so the error shows while the file keeps its old text.
    disk.fail_at(FakeDisk::Step::replace, "No space left on device", program() / "data.json");
    click(editor, "save_button");
    expect_box("error", "Error", "Could not write data.json: No space left on device");
    EXPECT_EQ(disk.text_of(program() / "data.json"), original);
    ASSERT_EQ(open_editors(), 1);
    EXPECT_EQ(editor->name_field()->text(), " Ann Lee ");
    EXPECT_EQ(details(editor), (QStringList{"555", "ann@example.com"}));
    // After the failed write the section row is the same widget, so the window was not rebuilt.
    EXPECT_EQ(section_rows().first(), row_before) << "the main window is not rebuilt";

    // The second Save is expected to write, so the set failure applies to the first replace only.
    click(editor, "save_button");
    EXPECT_EQ(disk.text_of(program() / "data.json"), stored_with(R"(["Ann Lee", "555", "ann@example.com"])"));
    EXPECT_TRUE(prompts.take().empty());
    EXPECT_EQ(open_editors(), 0);
}
