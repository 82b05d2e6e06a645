/*
 * GoogleTest suite that drives the structured section editor of a résumé document through a fake
 * host, fake message boxes and a fake disk, and checks what the user would see and what ends up
 * stored. Each test loads a JSON document into a new FakeEditorHost and opens the editor on one
 * record by index. It then finds child windows and fields by object name, types with real key
 * events and clicks buttons. Answers to question boxes must be queued in `prompts.answers` before
 * the click that asks, and `prompts.take()` drains the boxes shown since the last take. Results
 * are compared as list entries, as the content JSON of the working copy or the document, and as
 * the text of the data file.
 */
#include "editors/structured_section_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string_view>

#include "data/section.h"
#include "editors/line_popup.h"
#include "editors/structured_item_editor.h"
#include "json/writer.h"
#include "support/accessibility.h"
#include "support/editor_actions.h"
#include "support/fake_disk.h"
#include "support/fake_editor_host.h"
#include "support/fake_prompts.h"
#include "support/json_fixtures.h"

using namespace quillory;
using editors::LinePopup;
using editors::StructuredItemEditor;
using editors::StructuredSectionEditor;
using quillory::testing::click;
using quillory::testing::drag;
using quillory::testing::entries;
using quillory::testing::FakeDisk;
using quillory::testing::FakeEditorHost;
using quillory::testing::FakePrompts;
using quillory::testing::parse_ok;
using quillory::testing::select_row;
using quillory::testing::selected_entries;
using quillory::testing::settle;
using quillory::testing::written;

namespace {

// Fixture document: experience holds a full item with untrimmed details and an extra "team" key,
// an item with only a subtitle and one with only a date; education holds a two-line entry and an
// empty one, so each summary and load rule has an item to act on.
const char* sample = R"([
    {"title": "Personal Information", "content": ["Ann Lee"]},
    {"title": "Professional Experience", "content": [
        {"subtitle": "Dev", "date": "2020", "details": ["  Built things  ", "Led"], "team": "Core"},
        {"subtitle": "Intern"},
        {"date": "2018"}
    ]},
    {"title": "Education", "content": [["BSc", "Honours"], []]}
])";

// Positions of the experience and education records in `sample`, used both as record indexes and
// as the argument to `open_section`.
constexpr int experience_row = 1;
constexpr int education_row = 2;

// Serializes a value so it can be compared as text with the expected JSON passed through
// `written`.
std::string json_text(const json::Value& value) { return json::write_json(value); }

// The editor on its own, on a host with the document in memory. The main
// window's "Edit Section" buttons open it in the suites of the main window.
class StructuredEditor : public ::testing::Test {
protected:
    // The old host is destroyed before the new one is built, so its windows are gone before the
    // next document loads; `prompts` outlives both and is shared by every host a test creates.
    void load(std::string_view document) {
        host.reset();
        host = std::make_unique<FakeEditorHost>(document, prompts);
    }
    // Opens the editor on the record at `row`, as its "Edit Section" button does.
    StructuredSectionEditor* open_section(int row) {
        return host->open<StructuredSectionEditor>(static_cast<std::size_t>(row));
    }
    StructuredSectionEditor* open_experience() {
        load(sample);
        return open_section(experience_row);
    }
    const data::SectionPtr& document_record(int row) const {
        return host->document().records().at(static_cast<std::size_t>(row));
    }

    // The section as the user sees it: the copy an open editor works on, else the document's record.
    const json::Value& record(int row) const {
        // Starts from the document's record and lets any visible editor's working copy replace it.
        // The row is not matched against the editor, so the result is right only while at most one
        // editor is visible, which is why tests close editors before opening the next.
        const json::Value* shown = document_record(row).get();
        for (const StructuredSectionEditor* editor : host->main_window()->findChildren<StructuredSectionEditor*>())
            if (editor->isVisible()) shown = &editor->working_record();
        return *shown;
    }
    // Always reads the document's record, even while an editor is open, so tests can prove unsaved
    // edits never reached it.
    const json::Value& stored(int row) const { return *document_record(row); }
    std::string content_json(int row) const { return json_text(*data::content_of(record(row))); }

    // Both the section editor's list and the item editor's details list are found by object name;
    // the default name is the section editor's list.
    static QListWidget* list_of(QWidget* window, const char* name = "item_list") {
        return window->findChild<QListWidget*>(QString::fromLatin1(name));
    }

    // The open window of that kind that `owner` opened last; closed ones wait for deletion and are passed over.
    template <class Window>
    static Window* open_window(QWidget* owner) {
        // Only direct children are searched, and the last visible one in child order wins. A
        // window closed but not yet deleted is still a child, so the visibility check is what
        // skips it.
        Window* found = nullptr;
        for (Window* window : owner->findChildren<Window*>(Qt::FindDirectChildrenOnly))
            if (window->isVisible()) found = window;
        return found;
    }
    static StructuredItemEditor* item_editor(QWidget* editor) { return open_window<StructuredItemEditor>(editor); }
    static LinePopup* detail_popup(QWidget* item) { return open_window<LinePopup>(item); }

    // Clears the field, then types through key events, so any input filter on the field applies;
    // pasted text takes a different path in the quotes test.
    static void type_into(QWidget* window, const char* field, const QString& text) {
        auto* line = window->findChild<QLineEdit*>(QString::fromLatin1(field));
        // A missing field fails the test, but ASSERT here returns only from this helper, not from
        // the calling test.
        ASSERT_NE(line, nullptr) << field;
        line->clear();
        QTest::keyClicks(line, text);
    }
    static QString text_of(QWidget* window, const char* field) {
        return window->findChild<QLineEdit*>(QString::fromLatin1(field))->text();
    }
    // "Add Detail", the text typed, "Done".
    void add_detail(StructuredItemEditor* item, const QString& text) {
        click(item, "add_detail_button");
        LinePopup* popup = detail_popup(item);
        ASSERT_NE(popup, nullptr);
        type_into(popup, "popup_field", text);
        click(popup, "popup_button");
        settle();
    }

    void expect_box(const char* kind, const char* title, const char* text) {
        // `take` empties the queue, so each call checks only the boxes shown since the previous
        // check, and exactly one must have appeared.
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u) << "expected the box: " << text;
        EXPECT_EQ(boxes[0].kind, kind);
        EXPECT_EQ(boxes[0].title, title);
        EXPECT_EQ(boxes[0].text, text);
    }
    void expect_error(const char* text) { expect_box("error", "Error", text); }

    // Declared before `host` so it is destroyed after it; the host is given `prompts` when it is
    // built.
    FakePrompts prompts;
    std::unique_ptr<FakeEditorHost> host;
};

}  // namespace

TEST_F(StructuredEditor, SummaryLinesFollowTheShapeOfEachItem) {
    struct Case {
        const char* title;
        const char* item;
        const char* line;
    };
    // Each case pairs a section title with a single item and the summary line expected for it.
    // Experience objects show "subtitle (date)" with "No Title" for a missing subtitle and empty
    // parentheses for a missing date. Education arrays of strings show their first string. Any
    // other shape shows "No Title" alone. White space and quotes are shown as stored.
    const Case cases[] = {
        {"Professional Experience", R"({"subtitle": "Dev", "date": "2020"})", "Dev (2020)"},
        {"Professional Experience", R"({"subtitle": "Dev"})", "Dev ()"},
        {"Professional Experience", R"({"date": "2020"})", "No Title (2020)"},
        {"Professional Experience", R"({"subtitle": " Say \"hi\" \\ ", "date": ""})", " Say \"hi\" \\  ()"},
        {"Professional Experience", R"("a line of text")", "No Title"},
        {"Professional Experience", R"(["Dev", "2020"])", "No Title"},
        {"Education", R"(["BSc", "Honours"])", "BSc"},
        {"Education", R"([" BSc "])", " BSc "},
        {"Education", R"([])", "No Title"},
        {"Education", R"("BSc")", "No Title"},
        {"Education", R"({"subtitle": "BSc"})", "No Title"},
        {"Education", R"(["BSc", 5])", "No Title"},
    };
    // One section per case, each opened by its id.
    std::string sections;
    // Builds one section per case, so section i holds case i. For two cases the string reads
    // `[{"title": "…", "content": [A]}, {"title": "…", "content": [B]}` before the closing bracket
    // is added.
    for (const Case& c : cases)
        sections += std::string(sections.empty() ? "[" : ", ") + R"({"title": ")" + c.title + R"(", "content": [)" +
                    c.item + "]}";
    load(sections + "]");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.item);
        auto* editor = host->open<StructuredSectionEditor>(i);
        EXPECT_EQ(entries(list_of(editor)), QStringList{QString::fromUtf8(c.line)});
        // Closed before the next opens, so `record` and `open_window` never see two editors.
        editor->close();
    }
}

TEST_F(StructuredEditor, AddedExperienceItemIsSavedAsSubtitleDateDetails) {
    StructuredSectionEditor* editor = open_experience();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Edit Content for Professional Experience");
    EXPECT_EQ(entries(list_of(editor)), (QStringList{"Dev (2020)", "Intern ()", "No Title (2018)"}));

    // The item editor opens empty with an "Add" title. The title, dates and new details are typed
    // with surrounding spaces that must be trimmed on Done.
    click(editor, "add_button");
    StructuredItemEditor* item = item_editor(editor);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->windowTitle(), "Add Item for Professional Experience");
    EXPECT_EQ(text_of(item, "title_field"), "");
    EXPECT_EQ(list_of(item, "details_list")->count(), 0);
    type_into(item, "title_field", "  Lead  ");
    type_into(item, "dates_field", " 2021 - 2023 ");
    add_detail(item, "  Shipped v2 ");
    add_detail(item, "Hired four");
    EXPECT_EQ(entries(list_of(item, "details_list")), (QStringList{"Shipped v2", "Hired four"}));
    click(item, "done_button");
    settle();
    EXPECT_EQ(item_editor(editor), nullptr) << "Done closes the item editor";
    EXPECT_EQ(entries(list_of(editor)).last(), "Lead (2021 - 2023)");

    // A copy of the shared pointer keeps the old record alive, so the inequality after saving
    // shows the document took a new record rather than changing the old one.
    const data::SectionPtr before_save = document_record(experience_row);
    click(editor, "save_button");
    expect_box("information", "Saved", "Changes saved successfully.");
    settle();
    EXPECT_EQ(host->main_window()->findChild<StructuredSectionEditor*>(), nullptr) << "Save closes the editor";
    EXPECT_NE(document_record(experience_row), before_save) << "the document took the saved record";
    // Items the user did not touch keep their stored shape, including "team" and the missing keys.
    // The added item is written as subtitle, date and details in that order.
    EXPECT_EQ(host->data_text(), written(R"([
        {"title": "Personal Information", "content": ["Ann Lee"]},
        {"title": "Professional Experience", "content": [
            {"subtitle": "Dev", "date": "2020", "details": ["  Built things  ", "Led"], "team": "Core"},
            {"subtitle": "Intern"},
            {"date": "2018"},
            {"subtitle": "Lead", "date": "2021 - 2023", "details": ["Shipped v2", "Hired four"]}
        ]},
        {"title": "Education", "content": [["BSc", "Honours"], []]}
    ])"));
}

TEST_F(StructuredEditor, EditedExperienceItemKeepsOnlyItsThreeKeysAndItsStoredDetails) {
    StructuredSectionEditor* editor = open_experience();
    select_row(list_of(editor), 0);
    click(editor, "edit_button");
    StructuredItemEditor* item = item_editor(editor);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->windowTitle(), "Edit Item for Professional Experience");
    EXPECT_EQ(text_of(item, "title_field"), "Dev");
    EXPECT_EQ(text_of(item, "dates_field"), "2020");
    EXPECT_EQ(entries(list_of(item, "details_list")), (QStringList{"  Built things  ", "Led"}))
        << "stored lines are shown with their white space";
    // Dates of only spaces are trimmed to nothing and stored as an empty string. The new detail is
    // trimmed, while the two stored details keep their spaces because they were not retyped.
    type_into(item, "dates_field", "   ");
    add_detail(item, "  Mentored  ");
    click(item, "done_button");
    EXPECT_EQ(content_json(experience_row), written(R"([
        {"subtitle": "Dev", "date": "", "details": ["  Built things  ", "Led", "Mentored"]},
        {"subtitle": "Intern"},
        {"date": "2018"}
    ])"))
        << "the extra key is dropped, the empty dates stored as \"\"";
    EXPECT_EQ(entries(list_of(editor)).first(), "Dev ()");

    // An item without date or details opens with empty fields and gains them all.
    select_row(list_of(editor), 1);
    click(editor, "edit_button");
    item = item_editor(editor);
    EXPECT_EQ(text_of(item, "dates_field"), "");
    click(item, "done_button");
    // Done on an unchanged item still rewrites it, so the missing date and details come back as ""
    // and [].
    EXPECT_EQ(json_text((*data::content_of(record(experience_row)))[1]),
              written(R"({"subtitle": "Intern", "date": "", "details": []})"));
}

TEST_F(StructuredEditor, EducationEntriesAreAddedAndEditedAsTitleAndLines) {
    load(sample);
    StructuredSectionEditor* editor = open_section(education_row);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Edit Content for Education");
    EXPECT_EQ(entries(list_of(editor)), (QStringList{"BSc", "No Title"}));

    select_row(list_of(editor), 0);
    click(editor, "edit_button");
    StructuredItemEditor* item = item_editor(editor);
    EXPECT_EQ(item->windowTitle(), "Edit Item for Education");
    // Education items have no dates field. The first array element is edited as the title, and the
    // remaining elements as details.
    EXPECT_EQ(item->findChild<QLineEdit*>("dates_field"), nullptr) << "education has no dates";
    EXPECT_EQ(text_of(item, "title_field"), "BSc");
    EXPECT_EQ(entries(list_of(item, "details_list")), QStringList{"Honours"});
    type_into(item, "title_field", "BSc Physics");
    click(item, "done_button");

    // The empty entry opens with empty fields; Done makes a proper entry of it.
    select_row(list_of(editor), 1);
    click(editor, "edit_button");
    item = item_editor(editor);
    EXPECT_EQ(text_of(item, "title_field"), "");
    EXPECT_EQ(list_of(item, "details_list")->count(), 0);
    type_into(item, "title_field", "Certificate");
    click(item, "done_button");

    click(editor, "add_button");
    item = item_editor(editor);
    EXPECT_EQ(item->windowTitle(), "Add Item for Education");
    type_into(item, "title_field", "MSc");
    add_detail(item, "Thesis on graphs");
    click(item, "done_button");

    EXPECT_EQ(content_json(education_row),
              written(R"([["BSc Physics", "Honours"], ["Certificate"], ["MSc", "Thesis on graphs"]])"));
    EXPECT_EQ(entries(list_of(editor)), (QStringList{"BSc Physics", "Certificate", "MSc"}));
    settle();
}

TEST_F(StructuredEditor, EditFollowsTheShownSelectionWhileRemoveFollowsTheLastUserChoice) {
    StructuredSectionEditor* editor = open_experience();
    QListWidget* list = list_of(editor);
    // With nothing chosen yet, Edit and Remove each show their own error and change nothing.
    click(editor, "edit_button");
    expect_error("No item selected for editing.");
    click(editor, "remove_button");
    expect_error("No item selected to remove.");

    // After "Add" the entry stays shown as selected: Edit opens it, Remove knows of no choice.
    select_row(list, 1);
    // After choosing row 1 and pressing Add, the list still shows Intern selected. Remove reports
    // no choice, yet Edit opens Intern, so the two buttons read different state.
    click(editor, "add_button");
    item_editor(editor)->close();
    settle();
    EXPECT_EQ(selected_entries(list), QStringList{"Intern ()"});
    click(editor, "remove_button");
    expect_error("No item selected to remove.");
    click(editor, "edit_button");
    StructuredItemEditor* item = item_editor(editor);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(text_of(item, "title_field"), "Intern");

    // After Done nothing is shown as selected, yet Remove still acts on the entry last chosen.
    select_row(list, 2);
    type_into(item, "title_field", "Junior Dev");
    click(item, "done_button");
    settle();
    EXPECT_TRUE(list->selectedItems().isEmpty());
    click(editor, "edit_button");
    expect_error("No item selected for editing.");

    // First Remove is answered No and leaves three items. The second is answered Yes and removes
    // "No Title (2018)". A third Remove finds no choice, so removal forgets it.
    prompts.answers = {false, true};
    click(editor, "remove_button");
    expect_box("question", "Confirm", "Remove selected item?");
    EXPECT_EQ(list->count(), 3) << "No removes nothing";
    click(editor, "remove_button");
    expect_box("question", "Confirm", "Remove selected item?");
    EXPECT_EQ(entries(list), (QStringList{"Dev (2020)", "Junior Dev ()"}));
    EXPECT_EQ(content_json(experience_row), written(R"([
        {"subtitle": "Dev", "date": "2020", "details": ["  Built things  ", "Led"], "team": "Core"},
        {"subtitle": "Junior Dev", "date": "", "details": []}
    ])"));
    click(editor, "remove_button");
    expect_error("No item selected to remove.");
}

TEST_F(StructuredEditor, DraggingMovesTheLiveItemAndRemoveThenTakesTheMovedOne) {
    StructuredSectionEditor* editor = open_experience();
    QListWidget* list = list_of(editor);
    // Dragging row 0 to row 2 moves the item in the working copy too. The current index follows
    // the moved item to 2, so Remove deletes Dev.
    drag(list, 0, 2);
    EXPECT_EQ(entries(list), (QStringList{"Intern ()", "No Title (2018)", "Dev (2020)"}));
    EXPECT_EQ(content_json(experience_row), written(R"([
        {"subtitle": "Intern"},
        {"date": "2018"},
        {"subtitle": "Dev", "date": "2020", "details": ["  Built things  ", "Led"], "team": "Core"}
    ])"));
    EXPECT_EQ(editor->current_index(), 2);
    EXPECT_EQ(selected_entries(list), QStringList{"Dev (2020)"});

    prompts.answers = {true};
    click(editor, "remove_button");
    expect_box("question", "Confirm", "Remove selected item?");
    EXPECT_EQ(entries(list), (QStringList{"Intern ()", "No Title (2018)"}));
}

TEST_F(StructuredEditor, DetailWorkWithoutDoneLeavesTheSectionAsItWas) {
    StructuredSectionEditor* editor = open_experience();
    const std::string before = content_json(experience_row);
    select_row(list_of(editor), 0);
    click(editor, "edit_button");
    StructuredItemEditor* item = item_editor(editor);
    QListWidget* details = list_of(item, "details_list");

    // With no detail chosen, editing and removing details both give the same error.
    click(item, "edit_detail_button");
    expect_error("No detail selected.");
    click(item, "remove_detail_button");
    expect_error("No detail selected.");

    add_detail(item, "Third");
    click(item, "add_detail_button");
    LinePopup* popup = detail_popup(item);
    EXPECT_EQ(popup->windowTitle(), "Add Detail");
    // A detail of spaces and a tab is rejected after trimming, and the popup stays open for
    // another try.
    type_into(popup, "popup_field", " \t ");
    click(popup, "popup_button");
    expect_error("Detail cannot be empty.");
    EXPECT_TRUE(popup->isVisible());
    popup->close();

    select_row(details, 0);
    click(item, "edit_detail_button");
    popup = detail_popup(item);
    EXPECT_EQ(popup->windowTitle(), "Edit Detail");
    // The edit popup shows the stored detail untrimmed.
    EXPECT_EQ(text_of(popup, "popup_field"), "  Built things  ");
    type_into(popup, "popup_field", " Built tools ");
    click(popup, "popup_button");
    settle();
    EXPECT_EQ(detail_popup(item), nullptr);

    // Details are now Built tools, Led and Third. Dragging row 2 to row 0 puts Third first.
    drag(details, 2, 0);
    EXPECT_EQ(entries(details), (QStringList{"Third", "Built tools", "Led"}));

    select_row(details, 2);
    // No keeps the three details, and Yes then removes Led, the detail at row 2.
    prompts.answers = {false, true};
    click(item, "remove_detail_button");
    expect_box("question", "Confirm", "Remove selected detail?");
    EXPECT_EQ(details->count(), 3);
    click(item, "remove_detail_button");
    expect_box("question", "Confirm", "Remove selected detail?");
    EXPECT_EQ(entries(details), (QStringList{"Third", "Built tools"}));

    // A title of spaces blocks Done and leaves the item editor open with its details as they were.
    type_into(item, "title_field", "  ");
    click(item, "done_button");
    expect_error("Title cannot be empty.");
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(entries(details), (QStringList{"Third", "Built tools"}));

    // Closing the item editor without Done drops every detail change, so the section still matches
    // its state when it was opened.
    item->close();
    settle();
    EXPECT_EQ(content_json(experience_row), before);
    EXPECT_EQ(entries(list_of(editor)).first(), "Dev (2020)");
}

TEST_F(StructuredEditor, QuotesCannotBeTypedButPastedTextIsStoredAsPasted) {
    StructuredSectionEditor* editor = open_experience();
    click(editor, "add_button");
    StructuredItemEditor* item = item_editor(editor);
    click(item, "add_detail_button");
    LinePopup* popup = detail_popup(item);
    const std::pair<QWidget*, const char*> fields[] = {
        {item, "title_field"}, {item, "dates_field"}, {popup, "popup_field"}};
    for (const auto& [window, name] : fields) {
        SCOPED_TRACE(name);
        // Double quotes and backslashes are dropped while typing and the apostrophe stays, so
        // `it's "a\b"` shows as `it's ab` in all three fields.
        type_into(window, name, "it's \"a\\b\"");
        EXPECT_EQ(text_of(window, name), "it's ab");
    }

    // Ctrl+V bypasses that filter. The pasted quotes and backslash reach the stored item and the
    // summary line unchanged.
    QApplication::clipboard()->setText("Say \"hi\\\"");
    for (const auto& [window, name] : fields) {
        auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        field->clear();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    click(popup, "popup_button");
    settle();
    click(item, "done_button");
    EXPECT_EQ(json_text((*data::content_of(record(experience_row))).back()),
              written(R"({"subtitle": "Say \"hi\\\"", "date": "Say \"hi\\\"", "details": ["Say \"hi\\\""]})"));
    EXPECT_EQ(entries(list_of(editor)).last(), "Say \"hi\\\" (Say \"hi\\\")");
}

TEST_F(StructuredEditor, CancelAskedNoKeepsEverythingAndYesPutsTheOpeningContentBack) {
    StructuredSectionEditor* editor = open_experience();
    const std::string original = content_json(experience_row);
    const std::string file_before = host->data_text();
    select_row(list_of(editor), 1);
    // Answers in order: Yes to the removal, No to the first Cancel, Yes to the second.
    prompts.answers = {true, false, true};
    click(editor, "remove_button");
    expect_box("question", "Confirm", "Remove selected item?");
    select_row(list_of(editor), 0);
    click(editor, "edit_button");
    StructuredItemEditor* item = item_editor(editor);
    type_into(item, "title_field", "Engineer");
    click(item, "done_button");
    const std::string changed = content_json(experience_row);

    click(editor, "cancel_button");
    // Answering No keeps the editor open with every edit still in its copy.
    expect_box("question", "Cancel", "Are you sure you want to cancel? All unsaved changes will be discarded.");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(content_json(experience_row), changed);

    click(editor, "cancel_button");
    // Answering Yes shows the question and then a "Canceled" notice, puts the opening content back
    // and writes nothing to disk.
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Cancel");
    EXPECT_EQ(boxes[1].kind, "information");
    EXPECT_EQ(boxes[1].title, "Canceled");
    EXPECT_EQ(boxes[1].text, "Changes discarded.");
    settle();
    EXPECT_EQ(host->main_window()->findChild<StructuredSectionEditor*>(), nullptr);
    EXPECT_EQ(content_json(experience_row), original);
    EXPECT_EQ(host->data_text(), file_before) << "Cancel writes nothing";
}

TEST_F(StructuredEditor, SectionWithoutContentOpensEmptyAndCancelTakesTheAddedArrayAway) {
    load(R"([{"title": "Education", "note": "kept"}])");
    StructuredSectionEditor* editor = open_section(0);
    EXPECT_EQ(list_of(editor)->count(), 0);
    click(editor, "add_button");
    StructuredItemEditor* item = item_editor(editor);
    type_into(item, "title_field", "BSc");
    click(item, "done_button");
    // A record without content gets a content array appended after its existing keys. The "note"
    // key is kept.
    EXPECT_EQ(json_text(record(0)), written(R"({"title": "Education", "note": "kept", "content": [["BSc"]]})"));

    prompts.answers = {true};
    // One question and one notice are shown. Cancel removes the content key again rather than
    // leaving an empty array.
    click(editor, "cancel_button");
    EXPECT_EQ(prompts.take().size(), 2u);
    EXPECT_EQ(json_text(record(0)), written(R"({"title": "Education", "note": "kept"})"));
}

TEST_F(StructuredEditor, TheCloseButtonAsksWhenChangesWouldBeLostAndNeverWrites) {
    struct Case {
        const char* name;
        // The fields `reorder` and `type_detail` decide whether closing should ask. `yes` is the
        // answer given when it does.
        bool reorder;      // a change of the copy
        bool type_detail;  // typing in an item editor not yet Done
        bool yes;
    };
    const Case cases[] = {
        {"copy changed, No", true, false, false},
        {"copy changed, Yes", true, false, true},
        {"only an item editor typed in", false, true, true},
        {"nothing changed", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass loads the document again. The new host replaces the last one, and with it any
        // editor left open by a No answer.
        StructuredSectionEditor* editor = open_experience();
        const std::string file_before = host->data_text();
        if (c.reorder) drag(list_of(editor), 2, 0);
        select_row(list_of(editor), 0);
        click(editor, "edit_button");
        StructuredItemEditor* item = item_editor(editor);
        if (c.type_detail) type_into(item, "dates_field", "2020 - 2021");
        // A detail popup is opened in every case so the test can check that it closes along with
        // the editor.
        click(item, "add_detail_button");
        // QPointer becomes null once its widget is deleted, which `settle` allows to happen.
        QPointer<QWidget> item_window = item;
        QPointer<QWidget> popup = detail_popup(item);

        // Typing in an open item editor counts as a change even though the copy is untouched. When
        // nothing changed, no box appears and the editor just closes.
        const bool asks = c.reorder || c.type_detail;
        if (asks) prompts.answers.push_back(c.yes);
        editor->close();
        if (asks)
            expect_box("question", "Cancel", "Are you sure you want to cancel? All unsaved changes will be discarded.");
        settle();
        // When no question is asked, `yes` is true, so the editor is expected to close.
        const bool closed = c.yes;
        EXPECT_EQ(host->main_window()->findChild<StructuredSectionEditor*>() == nullptr, closed);
        EXPECT_EQ(item_window.isNull() && popup.isNull(), closed) << "the editor's own windows go with it";
        // Read through `stored`, so whether the editor closed or stayed, the document's record
        // keeps its loaded content.
        EXPECT_EQ(json_text(*data::content_of(stored(experience_row))), written(R"([
            {"subtitle": "Dev", "date": "2020", "details": ["  Built things  ", "Led"], "team": "Core"},
            {"subtitle": "Intern"},
            {"date": "2018"}
        ])"))
            << "the document never saw the changes";
        EXPECT_EQ(host->data_text(), file_before);
    }
}

TEST_F(StructuredEditor, IndexesThatNoLongerNameAnItemChangeNothing) {
    load(sample);
    StructuredSectionEditor* editor = open_section(experience_row);

    // An item editor opened on the last item, which is then removed.
    select_row(list_of(editor), 2);
    click(editor, "edit_button");
    StructuredItemEditor* item = item_editor(editor);
    type_into(item, "title_field", "Contractor");
    // Row 2 is chosen again before Remove, so the removal targets the item the open item editor is
    // working on.
    select_row(list_of(editor), 2);
    prompts.answers = {true};
    click(editor, "remove_button");
    expect_box("question", "Confirm", "Remove selected item?");
    const std::string after_removal = content_json(experience_row);

    // The item editor's index now points past the last item. Done shows an error, keeps the editor
    // open and leaves the content alone.
    click(item, "done_button");
    expect_error("The selected item no longer exists.");
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(content_json(experience_row), after_removal);

    // A detail popup whose line was removed meanwhile.
    item->close();
    select_row(list_of(editor), 0);
    click(editor, "edit_button");
    item = item_editor(editor);
    QListWidget* details = list_of(item, "details_list");
    select_row(details, 1);
    click(item, "edit_detail_button");
    LinePopup* popup = detail_popup(item);
    // The popup is opened on detail 1, and then that same detail is removed. Its Done must refuse
    // rather than write to another line.
    select_row(details, 1);
    prompts.answers = {true};
    click(item, "remove_detail_button");
    expect_box("question", "Confirm", "Remove selected detail?");
    type_into(popup, "popup_field", "Led a team");
    click(popup, "popup_button");
    expect_error("The selected item no longer exists.");
    EXPECT_EQ(entries(details), QStringList{"  Built things  "});
    settle();
}

TEST_F(StructuredEditor, FailedSaveKeepsTheEditorAndEveryEditForAnotherTry) {
    StructuredSectionEditor* editor = open_experience();
    select_row(list_of(editor), 1);
    prompts.answers = {true};
    click(editor, "remove_button");
    expect_box("question", "Confirm", "Remove selected item?");
    const data::SectionPtr live = document_record(experience_row);
    const std::string edited = content_json(experience_row);

    // Makes the replace step fail for the data file only, so the save fails after the write was
    // prepared.
    host->disk.fail_at(FakeDisk::Step::replace, "No space left on device", FakeEditorHost::data_path);
    click(editor, "save_button");
    expect_error("Could not write data.json: No space left on device");
    settle();
    EXPECT_TRUE(editor->isVisible());
    // On failure the document still holds the same record object, the editor keeps the copy with
    // the removal in it, and the file still holds the exact sample text.
    EXPECT_EQ(document_record(experience_row), live) << "the document kept its record";
    EXPECT_EQ(content_json(experience_row), edited);
    EXPECT_EQ(host->data_text(), sample);

    click(editor, "save_button");
    expect_box("information", "Saved", "Changes saved successfully.");
    // The second save succeeds. The file is parsed back to prove the removal reached disk.
    const auto saved = data::parse_master_resume(host->data_text());
    ASSERT_TRUE(saved);
    EXPECT_EQ(json_text(*data::content_of(*(*saved).at(experience_row))), edited);
    settle();
}

TEST_F(StructuredEditor, WindowsAreLaidOutNamedAndOwnedAsTheUserSeesThem) {
    StructuredSectionEditor* editor = open_experience();
    EXPECT_EQ(editor->parentWidget(), host->main_window());
    EXPECT_EQ(editor->size(), QSize(900, 500));
    EXPECT_EQ(editor->focusWidget(), list_of(editor));
    EXPECT_EQ(list_of(editor)->accessibleName(), "Drag and drop items to reorder them.");
    QStringList buttons;
    int last_x = -1;
    // Buttons are checked for both their labels and a strictly rising x position, so they must
    // stay in this left-to-right order.
    for (const char* name : {"add_button", "edit_button", "remove_button", "save_button", "cancel_button"}) {
        auto* button = editor->findChild<QPushButton*>(name);
        buttons << button->text();
        EXPECT_GT(button->x(), last_x) << name;
        last_x = button->x();
    }
    EXPECT_EQ(buttons, (QStringList{"Add", "Edit", "Remove", "Save", "Cancel"}));
    // Every control of each window must have an accessible name. An empty list means none is
    // missing.
    EXPECT_EQ(quillory::testing::unnamed_controls(editor), QStringList());

    select_row(list_of(editor), 0);
    click(editor, "edit_button");
    StructuredItemEditor* item = item_editor(editor);
    EXPECT_EQ(item->size(), QSize(500, 500));
    EXPECT_EQ(item->focusWidget(), item->findChild<QLineEdit*>("title_field"));
    EXPECT_EQ(item->findChild<QLineEdit*>("dates_field")->accessibleName(), "Dates:");
    EXPECT_EQ(list_of(item, "details_list")->accessibleName(), "Details:");
    EXPECT_EQ(quillory::testing::unnamed_controls(item), QStringList());

    click(item, "add_detail_button");
    LinePopup* popup = detail_popup(item);
    EXPECT_EQ(popup->windowTitle(), "Add Detail");
    EXPECT_EQ(popup->size(), QSize(400, 150));
    // The popup is owned by the item editor, which is how `detail_popup` finds it and why it
    // closes along with that editor.
    EXPECT_EQ(popup->parentWidget(), item);
    EXPECT_EQ(popup->field()->accessibleName(), "Detail:");
    EXPECT_EQ(quillory::testing::unnamed_controls(popup), QStringList());
}
