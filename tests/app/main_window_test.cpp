#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "app/widget_styles.h"
#include "gui_fixture.h"

using namespace quillory;
using quillory::testing::GuiFixture;
using quillory::testing::read_text;
using quillory::testing::write_text;

namespace {

std::string document_with_first_record(const std::string& settings) {
    return "[{\"title\": \"Personal Information\", \"content\": [\"Ann\"]" + settings +
           "}, {\"title\": \"Skills\", \"content\": [\"C++\"]}]";
}

std::string many_sections(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::string("{\"title\": \"S") + std::to_string(i) + "\", \"content\": []}";
    return text + "]";
}

void send_wheel(QWidget* window, int delta) {
    window->show();
    QWheelEvent event(QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->windowHandle(), &event);
}

}  // namespace

class StartUpSettings : public GuiFixture {};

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
        root.reset();
        write_data(document_with_first_record(c.settings));
        auto& window = start();
        EXPECT_EQ(root->windowTitle().toStdString(), c.title);
        EXPECT_EQ(root->size(), QSize(c.width, c.height));
        EXPECT_EQ(window.wrap_length, c.wrap);
        EXPECT_EQ(window.get_main_font_size(), c.font);
        EXPECT_EQ(QApplication::font("QLabel").pointSize(), c.font);
        EXPECT_EQ(QApplication::font("QRadioButton").pointSize(), c.font);
        EXPECT_EQ(window.output_file_field->font().pointSize(), c.font);
        EXPECT_TRUE(prompts.shown.empty());
    }
}

class MainWindow : public GuiFixture {};

TEST_F(MainWindow, BarsAndOneRowPerRecord) {
    write_data(document_with_first_record(""));
    start();
    QStringList top;
    for (auto* button : find<QWidget>("top_bar")->findChildren<QPushButton*>()) top << button->text();
    EXPECT_EQ(top, (QStringList{"Customize UI", "Browse Files", "Help", "Reset Data", "Advanced JSON Editor"}));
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
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(root->windowTitle(), "Quillory");
}

TEST_F(MainWindow, NeitherFileGivesEmptyWindowWithoutMessage) {
    start();
    EXPECT_TRUE(gui->master_resume.empty());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MainWindow, BrokenDataFileGivesOneErrorBoxAndNoRows) {
    const std::string broken = "[{\"title\": \"Objective\", \"content\": [\"a\",]}]";
    write_data(broken);
    write_text(program() / "default_data.json", document_with_first_record(""));
    start();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "error");
    EXPECT_EQ(prompts.shown[0].title, "Error");
    EXPECT_EQ(prompts.shown[0].text, "Could not load resume data: Expecting value: line 1 column 41 (char 40)");
    EXPECT_TRUE(section_rows().empty());
    EXPECT_NE(find<QWidget>("bottom_bar"), nullptr);
    EXPECT_EQ(read_text(program() / "data.json"), broken);
}

TEST_F(MainWindow, OddShapesNeverBreakStartUp) {
    for (const char* text : {"{}", "42", "null", "[1, \"two\", null, [], {}]", "[{\"title\": 5, \"content\": {}}]",
                             "[{\"title\": \"Education\", \"content\": [[], 3, {\"a\": 1}]}]"}) {
        SCOPED_TRACE(text);
        root.reset();
        prompts.shown.clear();
        write_data(text);
        start();
        EXPECT_NE(find<QWidget>("bottom_bar"), nullptr);
        EXPECT_EQ(read_text(program() / "data.json"), text);
    }
}

TEST_F(MainWindow, RefreshReloadsKeepsNameAndTitleAndRestoresSize) {
    write_data(document_with_first_record(R"(, "window_title": "First", "window_width": "900", "window_length": "600")"));
    auto& window = start();
    window.output_file_field->setText("Acme application");
    root->resize(1000, 1000);

    write_data("[{\"title\": \"Only\", \"content\": []}]");
    window.refresh_main_window();
    settle();
    EXPECT_EQ(root->windowTitle(), "First") << "a document without a title leaves the title as it was";
    EXPECT_EQ(root->size(), QSize(600, 700));
    EXPECT_EQ(section_rows().size(), 1);
    EXPECT_EQ(window.output_file_field->text(), "Acme application");
    EXPECT_EQ(window.output_file_name_var, "Acme application");

    write_data(document_with_first_record(R"(, "window_title": "Second", "window_width": "900", "window_length": "600")"));
    window.refresh_main_window();
    EXPECT_EQ(root->windowTitle(), "Second");
    EXPECT_EQ(root->size(), QSize(900, 600));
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
    std::filesystem::create_directories(program() / "data.json");  // a folder where the file should be
    write_text(program() / "default_data.json", document_with_first_record(""));
    auto& window = start();
    prompts.shown.clear();
    EXPECT_FALSE(window.write_master_resume());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, "Error");
    EXPECT_EQ(prompts.shown[0].text.toStdString(),
              "Could not write data.json: Is a directory: '" + (program() / "data.json").string() + "'");
}

TEST_F(MainWindow, SavingOverAnUnreadableFileSaysWhereTheCopyIs) {
    write_data("[oops]");
    auto& window = start();
    prompts.shown.clear();
    ASSERT_TRUE(window.write_master_resume());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "information");
    const QString copy = prompts.shown[0].text.section('\n', -1);
    EXPECT_TRUE(copy.startsWith(QString::fromStdString((program() / "data.unreadable-").string()))) << copy.toStdString();
    EXPECT_EQ(read_text(copy.toStdString()), "[oops]");
    EXPECT_EQ(read_text(program() / "data.json"), "[]");
}

TEST_F(MainWindow, PackagedStartUpCreatesAppFolderAndMirrors) {
    write_text(resources() / "default_data.json", document_with_first_record(""));
    write_text(app_folder() / "data.json", "[{\"title\": \"Mine\", \"content\": []}]");
    start(packaged());
    EXPECT_EQ(gui->persistent_data_path, app_folder() / "data.json");
    EXPECT_EQ(read_text(resources() / "data.json"), "[{\"title\": \"Mine\", \"content\": []}]");
    EXPECT_EQ(section_rows().size(), 1);
}

TEST_F(MainWindow, PackagedStartUpWithoutAppFolderCannotGoOn) {
    std::filesystem::create_directories(home());
    write_text(home() / "Documents", "a file where the Documents folder should be");
    EXPECT_THROW(start(packaged()), app::StartupError);
}

class Wheel : public GuiFixture {};

TEST_F(Wheel, OneUnitPerTurnInTheGivenDirection) {
    write_data(many_sections(200));
    auto& window = start();
    root->show();
    QScrollBar* bar = window.scrollbar;
    ASSERT_GT(bar->maximum(), 0);
    const int unit = window.canvas->unit();
    EXPECT_EQ(unit, window.canvas->viewport()->height() / 10);

    send_wheel(root.get(), -120);
    EXPECT_EQ(bar->value(), unit);
    send_wheel(root.get(), 0);
    EXPECT_EQ(bar->value(), 2 * unit) << "a zero delta scrolls down";
    send_wheel(root.get(), -1200);
    EXPECT_EQ(bar->value(), 3 * unit) << "one unit whatever the size of the delta";
    send_wheel(root.get(), 15);
    EXPECT_EQ(bar->value(), 2 * unit);

    window.on_mousewheel_mac(4);
    EXPECT_EQ(bar->value(), unit);
    window.on_mousewheel_mac(5);
    EXPECT_EQ(bar->value(), 2 * unit);
    window.on_mousewheel_mac(1);
    EXPECT_EQ(bar->value(), 2 * unit);
}

TEST_F(Wheel, AnyWindowScrollsUntilPointerLeavesTheArea) {
    write_data(many_sections(200));
    auto& window = start();
    root->show();
    auto* editor = new QWidget(root.get(), Qt::Window);
    editor->resize(200, 200);
    QScrollBar* bar = window.scrollbar;

    send_wheel(editor, -120);
    EXPECT_EQ(bar->value(), window.canvas->unit()) << "a turn over another window scrolls from start-up on";

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.canvas, &leave);
    EXPECT_FALSE(window.mousewheel_bound());
    send_wheel(editor, -120);
    EXPECT_EQ(bar->value(), window.canvas->unit());

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window.canvas, &enter);
    send_wheel(root.get(), -120);
    EXPECT_EQ(bar->value(), 2 * window.canvas->unit());
}

TEST_F(Wheel, EmptyDocumentWheelDoesNothingVisible) {
    write_data("[]");
    auto& window = start();
    root->show();
    send_wheel(root.get(), -120);
    EXPECT_EQ(window.scrollbar->value(), 0);
}
