/*
 * Tests the main window as the user meets it: start-up settings read from the first record, the
 * bars and section rows, rebuilding on refresh, load and save errors, packaged start-up, wheel
 * scrolling and section rows that arrive later from the event loop. The helpers build JSON
 * documents as plain strings. Each test writes a document with write_data, builds the window with
 * start(), then inspects root, the window object and the message boxes collected in prompts. Tests
 * that loop over cases call root.reset() first, so each case starts from a new window and not from
 * the state the previous case left.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "app/widget_styles.h"
#include "gui_fixture.h"
#include "support/accessibility.h"
#include "support/fake_disk.h"

using namespace quillory;
using quillory::testing::GuiFixture;
using quillory::testing::read_text;
using quillory::testing::write_text;

namespace {

// The settings text is spliced into the first record right after its content array, so it must be
// empty or begin with a comma, as in `, "window_width": "1200"`. A second record, "Skills", always
// follows, so every document built here gives two rows.
std::string document_with_first_record(const std::string& settings) {
    return "[{\"title\": \"Personal Information\", \"content\": [\"Ann\"]" + settings +
           "}, {\"title\": \"Skills\", \"content\": [\"C++\"]}]";
}

// A comma goes only before records after the first, so a count of 0 gives "[]" and 2 gives records
// titled S0 and S1, each with empty content.
std::string many_sections(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::string("{\"title\": \"S") + std::to_string(i) + "\", \"content\": []}";
    return text + "]";
}

void send_wheel(QWidget* window, int delta, int sideways = 0) {
    // The window is shown first because windowHandle() has no QWindow until the widget is shown,
    // and the event is sent to that QWindow.
    window->show();
    // The angle delta is (sideways, delta): x is horizontal and y is vertical. A negative y means
    // a turn toward the user, which the tests below expect to scroll down.
    QWheelEvent event(QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(sideways, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->windowHandle(), &event);
}

// A window of 400x300 pixels over 14 sections of six items, the objective
// section among the later ones, with a section to wrap and a text field.
std::string resume_longer_than_its_window() {
    // The first record fixes the window at 400x300, so most of the rows below start outside the
    // visible area.
    std::string text = R"([{"title": "Personal Information", "content": ["Ann"],
                            "window_width": "400", "window_length": "300"})";
    // Fourteen sections plus Personal Information make the 15 rows that the test of later rows
    // asserts, and the last generated title is S13.
    for (int i = 0; i < 14; ++i) {
        // Index 6 becomes Objective and index 11 becomes Core Competencies. Every other section is
        // named S followed by its index.
        const std::string title = i == 6 ? "Objective" : i == 11 ? "Core Competencies" : "S" + std::to_string(i);
        text += R"(, {"title": ")" + title + R"(", "content": [)";
        // Six items per section, titled "<section> item <k>". Item 2 gets a long tail so that it
        // must wrap at the 400-pixel width.
        for (int k = 0; k < 6; ++k)
            text += (k ? ", \"" : "\"") + title + " item " + std::to_string(k) +
                    (k == 2 ? " with a text long enough to wrap at the window's width and then some" : "") + "\"";
        text += "]}";
    }
    return text + "]";
}

// What Tab visits in the window, in order, by object name and text.
QStringList tab_stops(QWidget* window) {
    QStringList stops;
    // The walk starts at the widget after the window and stops when the focus chain comes back
    // round to the window.
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain()) {
        // Widgets that do not take Tab focus, and separate top-level windows, are not Tab stops of
        // this window.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->isWindow()) continue;
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        // A button is identified by its visible text and any other widget by its accessible name,
        // both prefixed with the object name.
        stops << widget->objectName() + ": " + (button ? button->text() : widget->accessibleName());
    }
    return stops;
}

// The main window's own parts: the children that are not windows of their own.
QStringList content_of(QWidget* root) {
    QStringList names;
    // children() lists direct children only, so this gives the window's top-level layout parts and
    // not their inner widgets.
    for (QObject* child : root->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Widgets opened with Qt::Window, such as an editor parented to the root, are skipped
        // because they are windows of their own.
        if (widget && !widget->isWindow()) names << widget->objectName();
    }
    return names;
}

}  // namespace

class StartUpSettings : public GuiFixture {};

// The defaults are 600x700, a wrap length of 500 and a 14-point font. The wrap length is the width
// less 100 and stops at 0: a width of 1200 gives 1100, a width of 50 gives 0. The width and length
// apply only as a pair, so a width alone keeps both defaults. Out-of-range sizes also keep both
// defaults. A numeric 400.7 is cut to 400, "1_000" is read as 1000 and spaces are trimmed. An
// empty or non-string title falls back to Quillory. A font size of 14.5, whether string or number,
// or null, keeps 14.
TEST_F(StartUpSettings, TitleSizeWrapAndFontFollowTheFirstRecord) {
    struct Case {
        const char* settings;
        const char* title;
        int width, height, wrap;
        int font;
    };
    const Case cases[] = {
        {"", "Quillory", 600, 700, 500, 14},
        {R"(, "window_title": "Job Hunt", "window_width": "1200", "window_length": "800", "main_window_font_size": "18")",
         "Job Hunt", 1200, 800, 1100, 18},
        {R"(, "window_width": "1200")", "Quillory", 600, 700, 500, 14},
        {R"(, "window_width": "50", "window_length": 400.7)", "Quillory", 50, 400, 0, 14},
        {R"(, "window_width": "1_000", "window_length": " 500 ")", "Quillory", 1000, 500, 900, 14},
        {R"(, "window_width": "-5", "window_length": "500")", "Quillory", 600, 700, 500, 14},
        {R"(, "window_width": "99999999", "window_length": "500")", "Quillory", 600, 700, 500, 14},
        {R"(, "window_title": "", "main_window_font_size": " 18 ")", "Quillory", 600, 700, 500, 18},
        {R"(, "window_title": 7, "main_window_font_size": "14.5")", "Quillory", 600, 700, 500, 14},
        {R"(, "main_window_font_size": 14.5)", "Quillory", 600, 700, 500, 14},
        {R"(, "main_window_font_size": null)", "Quillory", 600, 700, 500, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Destroys the window of the previous case so that start() reads this case's document into
        // a new one.
        root.reset();
        write_data(document_with_first_record(c.settings));
        auto& window = start();
        EXPECT_EQ(root->windowTitle().toStdString(), c.title);
        EXPECT_EQ(root->size(), QSize(c.width, c.height));
        EXPECT_EQ(window.wrap_length, c.wrap);
        EXPECT_EQ(window.get_main_font_size(), c.font);
        // The font size reaches the application-wide fonts for the QLabel and QRadioButton
        // classes, not just the main window.
        EXPECT_EQ(QApplication::font("QLabel").pointSize(), c.font);
        EXPECT_EQ(QApplication::font("QRadioButton").pointSize(), c.font);
        EXPECT_EQ(window.output_file_field->font().pointSize(), c.font);
        EXPECT_EQ(find<QComboBox>("remembered_list")->font().pointSize(), c.font) << "the lists beside the labels";
        // None of these odd or invalid settings may raise a message box; they fall back without
        // telling the user.
        EXPECT_TRUE(prompts.take().empty());
    }
}

class MainWindow : public GuiFixture {};

TEST_F(MainWindow, BarsAndOneRowPerRecord) {
    write_data(document_with_first_record(""));
    start();
    QStringList top;
    for (auto* button : find<QWidget>("top_bar")->findChildren<QPushButton*>()) top << button->text();
    // The top bar's buttons in left-to-right creation order, including the Unicode ellipsis in
    // Import and Export.
    EXPECT_EQ(top, (QStringList{"Customize UI", "Browse Files", "Help", "Reset Data", "Advanced JSON Editor",
                                "Import\u2026", "Export\u2026", "Undo", "Redo"}));
    // One row per record: Personal Information and Skills.
    EXPECT_EQ(section_rows().size(), 2);
    EXPECT_EQ(find<QLineEdit>("output_file_name")->text(), "Custom Resume");
    EXPECT_EQ(find<QPushButton>("generate_resume_button")->text(), "Generate Resume");
    EXPECT_TRUE(find<QWidget>("bottom_bar")->findChildren<QLabel*>().first()->text() == "Output File Name:");
}

TEST_F(MainWindow, EmptyDocumentShowsBarsAndNoRows) {
    write_data("[]");
    start();
    EXPECT_TRUE(section_rows().empty());
    EXPECT_NE(find<QWidget>("top_bar"), nullptr);
    EXPECT_NE(find<QWidget>("bottom_bar"), nullptr);
    EXPECT_TRUE(prompts.take().empty());
    EXPECT_EQ(root->windowTitle(), "Quillory");
}

// With neither a data file nor a default file, start-up gives an empty resume and stays silent.
TEST_F(MainWindow, NeitherFileGivesEmptyWindowWithoutMessage) {
    start();
    EXPECT_TRUE(gui->master_resume.empty());
    EXPECT_TRUE(prompts.take().empty());
}

TEST_F(MainWindow, BrokenDataFileGivesOneErrorBoxAndNoRows) {
    // The trailing comma after "a" makes the parser fail at the closing bracket. That is character
    // 40 counting from 0, reported as column 41 counting from 1.
    const std::string broken = "[{\"title\": \"Objective\", \"content\": [\"a\",]}]";
    write_data(broken);
    // A valid default file is present, yet a data file that exists but is broken is not replaced
    // by it: the window shows no rows.
    write_text(program() / "default_data.json", document_with_first_record(""));
    start();
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "error");
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].text, "Could not load resume data: Expecting value: line 1 column 41 (char 40)");
    EXPECT_TRUE(section_rows().empty());
    EXPECT_NE(find<QWidget>("bottom_bar"), nullptr);
    // A failed load leaves the broken file on disk byte for byte.
    EXPECT_EQ(read_text(program() / "data.json"), broken);
}

TEST_F(MainWindow, OddShapesNeverBreakStartUp) {
    // Shapes that are not a list, and lists whose members are not records of the expected form.
    for (const char* text : {"{}", "42", "null", "[1, \"two\", null, [], {}]", "[{\"title\": 5, \"content\": {}}]",
                             "[{\"title\": \"Education\", \"content\": [[], 3, {\"a\": 1}]}]"}) {
        SCOPED_TRACE(text);
        root.reset();
        write_data(text);
        start();
        (void)prompts.take();  // a load error box, for the shapes that are not a list
        EXPECT_NE(find<QWidget>("bottom_bar"), nullptr);
        // Start-up never rewrites the file, whatever its shape.
        EXPECT_EQ(read_text(program() / "data.json"), text);
    }
}

TEST_F(MainWindow, RefreshReloadsKeepsNameAndTitleAndRestoresSize) {
    write_data(document_with_first_record(R"(, "window_title": "First", "window_width": "900", "window_length": "600")"));
    auto& window = start();
    window.output_file_field->setText("Acme application");
    // A user resize, which the refresh below must undo.
    root->resize(1000, 1000);

    write_data("[{\"title\": \"Only\", \"content\": []}]");
    // The new document has no title and no size. The title stays "First", but the size falls back
    // to 600x700 and not to the earlier 900x600.
    window.refresh_main_window();
    settle();
    EXPECT_EQ(root->windowTitle(), "First") << "a document without a title leaves the title as it was";
    EXPECT_EQ(root->size(), QSize(600, 700));
    EXPECT_EQ(section_rows().size(), 1);
    // The output name typed by the user survives the rebuild in both the field and
    // output_file_name_var.
    EXPECT_EQ(window.output_file_field->text(), "Acme application");
    EXPECT_EQ(window.output_file_name_var, "Acme application");

    write_data(document_with_first_record(R"(, "window_title": "Second", "window_width": "900", "window_length": "600")"));
    // A document that does carry a title and a size applies both on refresh.
    window.refresh_main_window();
    EXPECT_EQ(root->windowTitle(), "Second");
    EXPECT_EQ(root->size(), QSize(900, 600));
}

TEST_F(MainWindow, RefreshReplacesTheWholeContentOfAShownWindow) {
    write_data(document_with_first_record(""));
    auto& window = start();
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    auto* editor = new QWidget(root.get(), Qt::Window);
    editor->show();

    write_data(R"([{"title": "Education", "content": [["BSc"]]},
                   {"title": "Projects", "content": ["A"]}, {"title": "Talks", "content": []}])");
    // Two refreshes with the event loop run between them. Leftovers of the first rebuild would
    // show up below as duplicate bars or sections.
    window.refresh_main_window();
    settle();
    window.refresh_main_window();
    settle();
    // Exactly three parts, in this order. Any widget kept from an earlier build would add a name
    // here.
    EXPECT_EQ(content_of(root.get()), (QStringList{"top_bar", "section_area", "bottom_bar"}));
    EXPECT_EQ(root->findChildren<QWidget*>("top_bar").size(), 1);
    EXPECT_EQ(root->findChildren<QWidget*>("section_area").size(), 1);
    QStringList titles;
    for (auto* box : root->findChildren<QCheckBox*>("section_check")) titles << box->text();
    EXPECT_EQ(titles, (QStringList{"Education", "Projects", "Talks"}));
    // The editor is a Qt::Window child of the root, so a rebuild that cleared every child would
    // close it.
    EXPECT_TRUE(editor->isVisible()) << "a refresh closed another window";
}

TEST_F(MainWindow, TheStoredSizeRulesEvenWhenTheContentWantsMore) {
    struct Case {
        const char* settings;
        QSize size;
    };
    // A width alone keeps the defaults, as at start-up. A 30-point font with a stored 650x400
    // still gives 650x400, and a tiny 120x90 is kept too.
    const Case cases[] = {
        {"", QSize(600, 700)},
        {R"(, "window_width": "650")", QSize(600, 700)},
        {R"(, "window_width": "650", "window_length": "400", "main_window_font_size": "30")", QSize(650, 400)},
        {R"(, "window_width": "120", "window_length": "90")", QSize(120, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        root.reset();
        write_data(document_with_first_record(c.settings));
        auto& window = start();
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        EXPECT_EQ(root->size(), c.size);
        // And again after a refresh, which sets the size anew.
        window.refresh_main_window();
        // Runs pending events so that any deferred layout or resize from the refresh happens
        // before the size is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(root->size(), c.size);
    }
    root.reset();
    write_data("[]");
    start();
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    // A document with no first record has no stored size and falls back to the default.
    EXPECT_EQ(root->size(), QSize(600, 700)) << "an empty document";
}

TEST_F(MainWindow, HugeFontSizesAreUsedAtACap) {
    write_data(document_with_first_record(R"(, "main_window_font_size": "5000")"));
    auto& window = start();
    // The stored value is reported as it is, while the fonts applied to widgets are held at 72
    // points.
    EXPECT_EQ(window.get_main_font_size(), 5000) << "the stored value is kept as it is";
    EXPECT_EQ(QApplication::font("QLabel").pointSize(), 72);
    EXPECT_EQ(window.output_file_field->font().pointSize(), 72);
}

// Every control of the bars lies whole inside the window, none on another, at the
// narrowest default width as at wide ones: the bars go on further lines instead.
TEST_F(MainWindow, BarControlsNeitherOverlapNorLeaveANarrowWindow) {
    struct Case {
        int width;
        int font;
        int top_lines;
    };
    // One line where everything fits; at the default 600 pixels the top bar needs two.
    const Case cases[] = {{600, 14, 2}, {600, 22, 0}, {1000, 14, 1}, {1000, 22, 0}, {1600, 14, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " px, font " << c.font);
        root.reset();
        write_data(document_with_first_record(", \"window_width\": \"" + std::to_string(c.width) +
                                              "\", \"window_length\": \"700\", \"main_window_font_size\": \"" +
                                              std::to_string(c.font) + "\""));
        start();
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        ASSERT_EQ(root->width(), c.width);

        QList<QWidget*> controls;
        for (const char* bar : {"top_bar", "bottom_bar"}) {
            // Collects the visible buttons, fields, lists and labels of both bars, at any depth
            // within each bar.
            for (QWidget* child : find<QWidget>(bar)->findChildren<QWidget*>())
                if (child->isVisible() && (qobject_cast<QPushButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                                           qobject_cast<QComboBox*>(child) || qobject_cast<QLabel*>(child)))
                    controls << child;
        }
        // A floor that fails the test if the search found too few controls for the checks below to
        // mean anything.
        ASSERT_GE(controls.size(), 17);
        QList<QRect> places;
        for (QWidget* control : controls) {
            // Positions are mapped into root coordinates so that controls from both bars are
            // compared in one frame.
            const QRect place(control->mapTo(root.get(), QPoint(0, 0)), control->size());
            EXPECT_GE(place.left(), 0) << control->objectName().toStdString();
            EXPECT_LE(place.right(), c.width - 1) << control->objectName().toStdString();
            // No control may be squeezed below the width its minimum size hint asks for.
            EXPECT_GE(place.width(), control->minimumSizeHint().width()) << control->objectName().toStdString();
            // Each control is checked against all the earlier ones, so every pair is tested once.
            for (int other = 0; other < places.size(); ++other)
                EXPECT_FALSE(place.intersects(places[other]))
                    << control->objectName().toStdString() << " on " << controls[other]->objectName().toStdString();
            places << place;
        }
        // The bars stay clear of the sections between them.
        const QRect sections(find<QWidget>("section_area")->mapTo(root.get(), QPoint(0, 0)),
                             find<QWidget>("section_area")->size());
        EXPECT_LE(find<QWidget>("top_bar")->geometry().bottom(), sections.top());
        EXPECT_GE(find<QWidget>("bottom_bar")->geometry().top(), sections.bottom());

        if (c.top_lines) {
            QSet<int> lines;
            // Buttons on one line share a y, so the number of distinct y values is the number of
            // lines the top bar uses.
            for (QPushButton* button : find<QWidget>("top_bar")->findChildren<QPushButton*>()) lines << button->y();
            EXPECT_EQ(lines.size(), c.top_lines);
        }
    }
}

TEST_F(MainWindow, AFailedSaveOverAnUnreadableFileStillSaysWhereTheCopyIs) {
    quillory::testing::FakeDisk disk;
    // The FakeDisk starts with only the home and program folders and an unreadable data file.
    disk.folders.insert({home(), program()});
    disk.add_file(program() / "data.json", "[oops]");
    auto& window = start(local(), disk);
    // The unparsable "[oops]" gives one load error at start-up.
    ASSERT_EQ(prompts.take().size(), 1u) << "the load error";

    // Makes the step that replaces data.json fail with the given system reason.
    disk.fail_at(quillory::testing::FakeDisk::Step::replace, "No space left on device", program() / "data.json");
    EXPECT_FALSE(window.write_master_resume());
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 2u);
    // The first box reports the failed write and the second says where the unreadable file was
    // copied.
    EXPECT_EQ(boxes[0].text, "Could not write data.json: No space left on device");
    EXPECT_EQ(boxes[1].title, "Copy Kept");
    // The path of the copy is the last line of the notice, and the copy holds the old unreadable
    // text.
    const std::string copy = boxes[1].text.section('\n', -1).toStdString();
    EXPECT_EQ(disk.text_of(copy), "[oops]");

    // The refresh that follows a failed save, and another failed save: no second copy, no second notice.
    window.refresh_main_window();
    ASSERT_EQ(prompts.take().size(), 1u) << "the load error again";
    disk.fail_at(quillory::testing::FakeDisk::Step::replace, "No space left on device", program() / "data.json");
    // After the refresh the file is still unreadable, but this failed save gives only the error
    // and no second Copy Kept notice.
    EXPECT_FALSE(window.write_master_resume());
    const auto again = prompts.take();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].title, "Error");
}

TEST_F(MainWindow, NewFontSizeReachesEveryOpenWindow) {
    write_data(document_with_first_record(""));
    auto& window = start();
    // An editor-like top-level window opened from the main window.
    auto* editor = new QWidget(root.get(), Qt::Window);
    auto* label = new QLabel("Title:", editor);
    auto* button = new QPushButton("Save", editor);
    editor->show();
    EXPECT_EQ(label->font().pointSize(), 14);

    write_data(document_with_first_record(R"(, "main_window_font_size": "22")"));
    window.refresh_main_window();
    EXPECT_EQ(label->font().pointSize(), 22);
    EXPECT_EQ(button->font().pointSize(), 22);
    EXPECT_TRUE(editor->isVisible()) << "a refresh closed an open window";
    EXPECT_EQ(editor->parent(), root.get());
}

TEST_F(MainWindow, WriteFailureShowsTheSystemReason) {
    // A directory sits where data.json should be, so both reading and writing it fail.
    std::filesystem::create_directories(program() / "data.json");  // a folder where the file should be
    write_text(program() / "default_data.json", document_with_first_record(""));
    auto& window = start();
    ASSERT_EQ(prompts.take().size(), 1u) << "the folder cannot be loaded either";
    EXPECT_FALSE(window.write_master_resume());
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].text.toStdString(),
              "Could not write data.json: Is a directory: '" + (program() / "data.json").string() + "'");
}

TEST_F(MainWindow, SavingOverAnUnreadableFileSaysWhereTheCopyIs) {
    write_data("[oops]");
    auto& window = start();
    ASSERT_EQ(prompts.take().size(), 1u) << "the load error";
    // Saving the empty resume over an unreadable file succeeds after copying the old file aside.
    ASSERT_TRUE(window.write_master_resume());
    const auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "information");
    EXPECT_EQ(boxes[0].title, "Copy Kept");
    const QString copy = boxes[0].text.section('\n', -1);
    // The copy lives beside data.json with a name starting "data.unreadable-". The path is read
    // from the last line of the notice.
    EXPECT_TRUE(copy.startsWith(QString::fromStdString((program() / "data.unreadable-").string()))) << copy.toStdString();
    EXPECT_EQ(read_text(copy.toStdString()), "[oops]");
    // The empty resume is then written as "[]".
    EXPECT_EQ(read_text(program() / "data.json"), "[]");
}

TEST_F(MainWindow, PackagedStartUpCreatesAppFolderAndMirrors) {
    // The packaged layout: the default file sits in resources and the user's data sits in the app
    // folder.
    write_text(resources() / "default_data.json", document_with_first_record(""));
    write_text(app_folder() / "data.json", "[{\"title\": \"Mine\", \"content\": []}]");
    start(packaged());
    // Start-up mirrors the app folder's data into resources/data.json and shows that data, not the
    // default.
    EXPECT_EQ(read_text(resources() / "data.json"), "[{\"title\": \"Mine\", \"content\": []}]");
    EXPECT_EQ(section_rows().size(), 1);
}

TEST_F(MainWindow, PackagedStartUpWithoutAppFolderCannotGoOn) {
    std::filesystem::create_directories(home());
    // A plain file named Documents blocks creating the app folder beneath it.
    write_text(home() / "Documents", "a file where the Documents folder should be");
    // posix_disk makes the real file system calls, so the system's reason ends up in the error.
    const auto started = try_start(packaged(), posix_disk);
    // try_start returns an error instead of a window when start-up cannot go on.
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(), "Quillory cannot create its folder: Not a directory: '" + app_folder().string() + "'");
}

class Wheel : public GuiFixture {};

TEST_F(Wheel, OneUnitPerTurnInTheGivenDirection) {
    write_data(many_sections(200));
    auto& window = start();
    root->show();
    QScrollBar* bar = window.scrollbar;
    ASSERT_GT(bar->maximum(), 0);
    // One unit is a tenth of the viewport's height. For a 300-pixel viewport, each turn moves the
    // bar 30.
    const int unit = window.section_area->unit();
    EXPECT_EQ(unit, window.section_area->viewport()->height() / 10);

    send_wheel(root.get(), -120);
    EXPECT_EQ(bar->value(), unit);
    // A zero vertical delta is treated as a turn downward.
    send_wheel(root.get(), 0);
    EXPECT_EQ(bar->value(), 2 * unit) << "a zero delta scrolls down";
    // The size of the delta does not matter: -1200 moves one unit, just like -120.
    send_wheel(root.get(), -1200);
    EXPECT_EQ(bar->value(), 3 * unit) << "one unit whatever the size of the delta";
    // Any positive delta, even 15, moves one unit up.
    send_wheel(root.get(), 15);
    EXPECT_EQ(bar->value(), 2 * unit);
}

TEST_F(Wheel, AnyWindowScrollsUntilPointerLeavesTheArea) {
    write_data(many_sections(200));
    auto& window = start();
    root->show();
    auto* editor = new QWidget(root.get(), Qt::Window);
    editor->resize(200, 200);
    QScrollBar* bar = window.scrollbar;

    // No Enter event has been sent, yet a turn over another window scrolls: the wheel is on from
    // start-up.
    send_wheel(editor, -120);
    EXPECT_EQ(bar->value(), window.section_area->unit()) << "a turn over another window scrolls from start-up on";

    QEvent leave(QEvent::Leave);
    // After the pointer leaves the section area, turns over other windows no longer scroll it.
    QApplication::sendEvent(window.section_area, &leave);
    send_wheel(editor, -120);
    EXPECT_EQ(bar->value(), window.section_area->unit());

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window.section_area, &enter);
    // Entering the area turns the wheel back on.
    send_wheel(root.get(), -120);
    EXPECT_EQ(bar->value(), 2 * window.section_area->unit());
}

TEST_F(Wheel, ARebuildKeepsTheWheelOffAndScrollsTheNewArea) {
    write_data(many_sections(200));
    auto& window = start();
    root->show();
    auto* editor = new QWidget(root.get(), Qt::Window);
    editor->resize(200, 200);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.section_area, &leave);

    // The refresh happens while the wheel is off, and the rebuilt area must inherit that state.
    window.refresh_main_window();
    send_wheel(editor, -120);
    EXPECT_EQ(window.scrollbar->value(), 0) << "the pointer left the area before the rebuild";

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window.section_area, &enter);
    // After Enter, the wheel drives the new area's scroll bar through window.scrollbar.
    send_wheel(root.get(), -120);
    EXPECT_EQ(window.scrollbar->value(), window.section_area->unit());
}

TEST_F(Wheel, SidewaysScrollingDoesNotMoveTheArea) {
    write_data(many_sections(200));
    auto& window = start();
    root->show();
    // Purely horizontal turns, in either direction, leave the vertical bar at 0.
    send_wheel(root.get(), 0, -120);
    send_wheel(root.get(), 0, 120);
    EXPECT_EQ(window.scrollbar->value(), 0);
    // A delta of (40, -120) is mostly vertical, so it scrolls one unit down.
    send_wheel(root.get(), -120, 40);
    EXPECT_EQ(window.scrollbar->value(), window.section_area->unit()) << "a mostly vertical turn still scrolls";
}

TEST_F(Wheel, EmptyDocumentWheelDoesNothingVisible) {
    write_data("[]");
    auto& window = start();
    root->show();
    send_wheel(root.get(), -120);
    // With no rows there is nothing to scroll, and the bar stays at 0.
    EXPECT_EQ(window.scrollbar->value(), 0);
}

TEST_F(MainWindow, RowsBelowTheWindowComeFromTheEventLoopInTheirPlace) {
    write_data(resume_longer_than_its_window());
    start();
    // The first build makes every row at once, and its tab order is the reference.
    const QStringList all_at_once = tab_stops(root.get());
    const int rows = static_cast<int>(section_rows().size());
    ASSERT_EQ(rows, 15);
    root.reset();
    settle();

    // From now on, rows past the objective section are added later by the event loop.
    rows_below_later = true;
    start();
    // Up to the objective section, whose choices are shared, the rows are there at once.
    const int rows_at_first = static_cast<int>(section_rows().size());
    // The objective's choices are shared across its rows, so every row up to and including the
    // objective exists at once. That is at least 8 of the 15 rows.
    EXPECT_GE(rows_at_first, 8);
    EXPECT_LT(rows_at_first, rows);
    // The test expects 7 objective radio buttons already present before the later rows come in.
    EXPECT_EQ(root->findChildren<QWidget*>(QStringLiteral("objective_radio")).size(), 7);
    // Lets the event loop add the remaining rows. They must land in their place, so the tab order
    // matches the full build.
    settle();
    EXPECT_EQ(section_rows().size(), rows);
    EXPECT_EQ(tab_stops(root.get()), all_at_once);

    // A later row's ticks reach the choices like any other's.
    QWidget* last = section_rows().back();
    auto* section_box = last->findChild<QCheckBox*>(QStringLiteral("section_check"));
    ASSERT_NE(section_box, nullptr);
    const std::size_t chosen = gui->selected_sections().size();
    // Clicks 4 pixels in from the left, at mid-height, on the check box of the last section, S13.
    QTest::mouseClick(section_box, Qt::LeftButton, {}, QPoint(4, section_box->height() / 2));
    EXPECT_FALSE(gui->selection.section_vars.at("S13")->get());
    // Unticking a section unticks every item in its row and removes one section from the
    // selection.
    for (QCheckBox* item : last->findChildren<QCheckBox*>(QStringLiteral("item_check")))
        EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(gui->selected_sections().size(), chosen - 1);
}

TEST_F(MainWindow, ARebuildBeforeTheLaterRowsCameLeavesThemOut) {
    write_data(resume_longer_than_its_window());
    rows_below_later = true;
    start();
    ASSERT_LT(section_rows().size(), 15);
    // The refresh builds all 15 rows at once.
    gui->refresh_main_window();
    EXPECT_EQ(section_rows().size(), 15);
    // The old rows are not deleted yet when the event loop first runs.
    QCoreApplication::processEvents();
    // Rows still pending from the first build must not add to the new rows when the event loop
    // runs.
    EXPECT_EQ(section_rows().size(), 15);
    // The choices stay with the rows on screen.
    auto* section_box = section_rows().back()->findChild<QCheckBox*>(QStringLiteral("section_check"));
    ASSERT_NE(section_box, nullptr);
    QTest::mouseClick(section_box, Qt::LeftButton, {}, QPoint(4, section_box->height() / 2));
    // The S13 flag follows the click on the row now on screen, so the new rows are bound to the
    // selection.
    EXPECT_FALSE(gui->selection.section_vars.at("S13")->get());
}

TEST_F(MainWindow, EveryControlIsNamedForAssistiveTechnology) {
    // One record of each section kind, so every kind of row control is checked for an accessible
    // name.
    write_data(R"([
        {"title": "Personal Information", "content": ["Ann"]},
        {"title": "Objective", "content": ["Lead teams", "Build tools"]},
        {"title": "Education", "content": [["BSc"]]},
        {"title": "Professional Experience", "content": [{"subtitle": "Dev"}]},
        {"title": "Core Competencies", "content": ["Go"]},
        {"title": "Technical Projects", "content": ["A compiler"]},
        {"title": "Talks", "content": ["On parsers"]}
    ])");
    start();
    root->show();
    // unnamed_controls lists the controls without a name, so an empty list means every control has
    // one.
    EXPECT_EQ(quillory::testing::unnamed_controls(root.get()), QStringList());
}
