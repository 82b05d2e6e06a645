// The preview window and "Export PDF" from the main window.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui_fixture.h"
#include "resume/document_choice.h"
#include "support/accessibility.h"
#include "support/docx_reader.h"
#include "support/json_fixtures.h"

using namespace quillory;
using quillory::testing::FakeLauncher;
using quillory::testing::GuiFixture;
using quillory::testing::read_text;
using quillory::testing::write_text;
namespace fs = std::filesystem;

namespace {

// A small résumé shared by the tests that don't need their own data.
const char* sample = quillory::testing::small_resume;

class Preview : public GuiFixture {
protected:
    // Opens the preview from the main window's button and returns the window the GUI keeps in
    // preview_window.
    app::PreviewWindow& open() {
        QTest::mouseClick(find<QPushButton>("preview_button"), Qt::LeftButton);
        EXPECT_TRUE(gui->preview_window);
        return *gui->preview_window;
    }
    // The texts of the preview's body lines, in order.
    static std::vector<std::string> texts(const app::PreviewWindow& preview) {
        std::vector<std::string> lines;
        for (const render::Page& page : preview.pages().pages)
            for (const render::PageLine& line : page.lines)
                if (!line.in_header) lines.push_back(line.text);
        return lines;
    }
    static bool shows(const app::PreviewWindow& preview, const std::string& text) {
        const auto lines = texts(preview);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // Clears the output name field before typing, so only the given name is exported.
    void press_export(const QString& name) {
        auto* field = find<QLineEdit>("output_file_name");
        field->clear();
        QTest::keyClicks(field, name);
        QTest::mouseClick(find<QPushButton>("export_pdf_button"), Qt::LeftButton);
    }
    QString status() const { return find<QLabel>("status_line")->text(); }
};

}  // namespace

TEST_F(Preview, OpensOnTheCurrentChoicesWithEveryControlNamed) {
    write_data(sample);
    start();
    app::PreviewWindow& preview = open();
    // The body shows only the personal information and objective; the competencies are not ticked
    // yet.
    EXPECT_EQ(texts(preview), (std::vector<std::string>{"Ann Lee", "ann@example.com", "", "Objective", "Lead teams"}));
    EXPECT_EQ(preview.findChild<QLabel*>("page_count")->text(), "1 page");
    EXPECT_TRUE(quillory::testing::unnamed_controls(&preview).isEmpty())
        << quillory::testing::unnamed_controls(&preview).join(", ").toStdString();
    // The first line of page one is the header that texts() leaves out.
    EXPECT_EQ(preview.pages().pages.front().lines.front().text, "Ann Lee - Resume");

    // A second press shows the same window.
    QTest::mouseClick(find<QPushButton>("preview_button"), Qt::LeftButton);
    // A second press shows the existing window instead of opening another.
    EXPECT_EQ(gui->preview_window, &preview);
    EXPECT_EQ(root->findChildren<app::PreviewWindow*>().size(), 1);
}

TEST_F(Preview, ATickAnObjectiveOrTheCustomTextRedrawsThePageOnTheNextPass) {
    write_data(sample);
    start();
    struct Case {
        const char* change;
        std::function<void()> make;
        const char* now_shown;
    };
    // The cases run in order on one preview, so their effects build up. The last unticks the first
    // section's box, the personal information, which is checked after the loop.
    const Case cases[] = {
        {"a competency ticked",
         [&] {
             gui->selection.subsection_vars.at({"Core Competencies", "C++"})->set(true);
         },
         "C++."},
        {"an objective chosen", [&] { gui->set_selected_objective("Build tools"); }, "Build tools"},
        {"Custom chosen, still empty", [&] { gui->set_selected_objective("Custom"); }, ""},
        {"custom text typed", [&] { QTest::keyClicks(gui->custom_objective_text, "Ship it"); }, "Ship it"},
        {"a section unticked by its box",
         [&] { QTest::mouseClick(gui->scrollable_frame->findChild<QCheckBox*>("section_check"), Qt::LeftButton); },
         "Objective"},
    };
    app::PreviewWindow& preview = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The page image is taken before each change, so the test can check that the page was
        // redrawn.
        const QImage before = preview.page_image(0);
        c.make();
        // The change only asks for a refresh; the pages are laid out again when events are
        // processed.
        EXPECT_TRUE(preview.refresh_pending()) << "a refresh is asked for at once";
        QCoreApplication::processEvents();
        EXPECT_FALSE(preview.refresh_pending());
        EXPECT_TRUE(shows(preview, c.now_shown));
        EXPECT_NE(preview.page_image(0), before) << "the page looks different";
    }
    EXPECT_FALSE(shows(preview, "Ann Lee")) << "the personal information was unticked last";
}

TEST_F(Preview, CopyAsTextPutsTheChosenPartsOnTheClipboardAndSaysSo) {
    write_data(sample);
    start();
    app::PreviewWindow& preview = open();
    auto* copy = preview.findChild<QPushButton*>("copy_text_button");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Copy as Text");
    auto* said = preview.findChild<QLabel*>("copy_text_status");
    QApplication::clipboard()->clear();
    QTest::mouseClick(copy, Qt::LeftButton);
    // The copied text is the body lines, each followed by a newline; the header is not included.
    EXPECT_EQ(QApplication::clipboard()->text(), "Ann Lee\nann@example.com\n\nObjective\nLead teams\n");
    EXPECT_EQ(said->text(), "Copied as plain text.");

    // What was copied was the résumé as it was: the note goes when it changes.
    gui->selection.subsection_vars.at({"Core Competencies", "C++"})->set(true);
    QCoreApplication::processEvents();
    // Ticking a competency clears the "Copied" note, and the next copy includes the new section.
    EXPECT_EQ(said->text(), "");
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Ann Lee\nann@example.com\n\nObjective\nLead teams\n\nCore Competencies\nC++.\n");
}

TEST_F(Preview, ManyChangesInOneHandlerMakeOneRefresh) {
    write_data(sample);
    start();
    app::PreviewWindow& preview = open();
    gui->selection.subsection_vars.at({"Core Competencies", "Go"})->set(true);
    gui->selection.subsection_vars.at({"Core Competencies", "C++"})->set(true);
    EXPECT_TRUE(preview.refresh_pending());
    // Both ticks leave a single pending refresh, and the layout stays as it was until events run.
    EXPECT_FALSE(shows(preview, "Go, C++.")) << "not yet laid out";
    QCoreApplication::processEvents();
    // Both ticked competencies share one line, in the order they were ticked.
    EXPECT_TRUE(shows(preview, "Go, C++."));
}

TEST_F(Preview, FollowsARefreshOfTheMainWindow) {
    write_data(sample);
    start();
    app::PreviewWindow& preview = open();
    write_data(R"([{"title": "Personal Information", "content": ["Bea Moss"]}])");
    // The file is rewritten and the main window refreshed from it, and the open preview picks up
    // the new name.
    gui->refresh_main_window();
    settle();
    EXPECT_TRUE(shows(preview, "Bea Moss"));
    EXPECT_FALSE(shows(preview, "Ann Lee"));
    // The rebuilt panel's ticks reach the preview too.
    gui->selection.section_vars.at("Personal Information")->set(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shows(preview, "Bea Moss"));
}

TEST_F(Preview, ZoomScalesThePagesWithinItsSteps) {
    write_data(sample);
    start();
    app::PreviewWindow& preview = open();
    EXPECT_EQ(preview.zoom(), 100);
    const int width = preview.page_image(0).width();
    QTest::mouseClick(preview.findChild<QPushButton*>("zoom_in_button"), Qt::LeftButton);
    EXPECT_EQ(preview.zoom(), 125);
    EXPECT_EQ(preview.findChild<QLabel*>("zoom_label")->text(), "125%");
    // 1.5 pixels of slack allow for rounding in the scaled page width.
    EXPECT_NEAR(preview.page_image(0).width(), width * 1.25, 1.5);
    for (int i = 0; i < 10; ++i) preview.zoom_out();
    // Ten steps out stop at 50 however many are asked for, and the zoom out button is then
    // disabled.
    EXPECT_EQ(preview.zoom(), 50);
    EXPECT_FALSE(preview.findChild<QPushButton*>("zoom_out_button")->isEnabled());
    EXPECT_TRUE(preview.findChild<QPushButton*>("zoom_in_button")->isEnabled());
}

TEST_F(Preview, ExportWritesTheTrimmedNameAsPdfBesideTheDocxAndOpensIt) {
    write_data(sample);
    start();
    // Leading spaces, trailing spaces and a tab are trimmed from the name before ".pdf" is added.
    press_export("  Acme Application \t");
    const fs::path expected = program() / "Acme Application.pdf";
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_TRUE(read_text(expected).starts_with("%PDF-"));
    // Exporting a PDF writes no Word file.
    EXPECT_FALSE(fs::exists(program() / "Acme Application.docx"));
    EXPECT_EQ(out.str(), "PDF saved as " + expected.string() + "\n");
    EXPECT_EQ(status().toStdString(), "PDF saved as " + expected.string());
    // The saved PDF is opened through the launcher with xdg-open and its path.
    EXPECT_EQ(launcher.take_calls(), (std::vector<FakeLauncher::Call>{{"xdg-open", {expected.string()}, {}}}));
    EXPECT_TRUE(prompts.take().empty());
}

TEST_F(Preview, ExportInPackagedModeWritesIntoTheAppFolder) {
    // In packaged mode the data comes from the resources' default_data.json, and the PDF goes into
    // the app folder.
    write_text(resources() / "default_data.json", sample);
    start(packaged());
    press_export("Custom Resume");
    EXPECT_TRUE(fs::exists(app_folder() / "Custom Resume.pdf"));
    EXPECT_EQ(launcher.take_calls().size(), 1u);
}

TEST_F(Preview, ExportFailuresAreReportedAndNothingIsOpened) {
    write_data(sample);
    start();
    fs::create_directories(program() / "Taken.pdf");  // a folder where the PDF should go
    press_export("Taken");
    const std::string printed = out.str();
    EXPECT_TRUE(printed.starts_with("Error exporting PDF: ")) << printed;
    // The failure is printed as exactly one line and shown on the status line, and nothing is
    // opened.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_TRUE(status().startsWith("Error exporting PDF: "));
    EXPECT_TRUE(launcher.take_calls().empty());

    out.str("");
    // The queued failure makes the launcher fail to open the file. The PDF is still saved, and the
    // status line reports both outcomes.
    launcher.run_outcomes.push_back(base::fail("No such file or directory"));
    press_export("Opened");
    const std::string path = (program() / "Opened.pdf").string();
    EXPECT_EQ(launcher.take_calls().size(), 1u);
    EXPECT_EQ(out.str(), "PDF saved as " + path + "\n");
    EXPECT_EQ(
        status().toStdString(),
        "PDF saved as " + path + ", but it could not be opened: Could not start xdg-open: No such file or directory");
}

TEST_F(Preview, DesignAndPaperShowTheDocumentsAndAreNamedByTheirLabels) {
    write_data(R"([{"title": "Personal Information", "content": ["Ann Lee"], "document_design": "Compact",
                   "paper_size": "A4"}])");
    start();
    app::PreviewWindow& preview = open();
    auto* design = preview.findChild<QComboBox*>("design_choice");
    auto* paper = preview.findChild<QComboBox*>("paper_choice");
    ASSERT_TRUE(design && paper);
    EXPECT_EQ(design->currentText(), "Compact");
    EXPECT_EQ(paper->currentText(), "A4");
    EXPECT_EQ(design->accessibleName(), "Design:");
    EXPECT_EQ(paper->accessibleName(), "Paper:");
    // Three designs and two paper sizes are offered.
    EXPECT_EQ(design->count(), 3);
    EXPECT_EQ(paper->count(), 2);
    // A4 is 595.3 points wide.
    EXPECT_NEAR(preview.pages().geometry.width, 595.3, 0.1);
}

TEST_F(Preview, ChoosingADesignOrPaperFromTheKeyboardChangesTheDocumentAtOnceAndKeepsTheTicks) {
    write_data(quillory::testing::small_resume);
    start();
    gui->selection.subsection_vars.at({"Core Competencies", "C++"})->set(true);
    gui->set_selected_objective("Build tools");
    app::PreviewWindow& preview = open();
    QCoreApplication::processEvents();
    // With the Classic design, page one starts with a header line.
    ASSERT_EQ(preview.pages().pages.front().lines.front().text, "Ann Lee - Resume") << "Classic: a header on page one";

    auto* design = preview.findChild<QComboBox*>("design_choice");
    design->setFocus();
    // Key_Down moves the choice from Classic to Modern, and the change applies at once.
    QTest::keyClick(design, Qt::Key_Down);
    settle();
    EXPECT_EQ(design->currentText(), "Modern");
    EXPECT_FALSE(preview.pages().pages.front().lines.front().in_header) << "shown at once: no header on page one";
    EXPECT_EQ(resume::document_choice(gui->master_resume).design, resume::Design::modern);
    const auto stored = quillory::testing::parse_ok(read_text(program() / "data.json"));
    // The choice is stored in the first record as document_design.
    EXPECT_EQ(*stored.as_array()->front().find("document_design"), json::Value("Modern"))
        << "saved in the first record";
    EXPECT_TRUE(gui->selection.subsection_vars.at({"Core Competencies", "C++"})->get()) << "the ticks stay";
    EXPECT_EQ(gui->selection.selected_objective, "Build tools");
    EXPECT_TRUE(shows(preview, "C++."));

    auto* paper = preview.findChild<QComboBox*>("paper_choice");
    paper->setFocus();
    // Key_Down moves the paper from Letter to A4, and the pages take the A4 height of 841.9
    // points.
    QTest::keyClick(paper, Qt::Key_Down);
    settle();
    EXPECT_EQ(paper->currentText(), "A4");
    EXPECT_NEAR(preview.pages().geometry.height, 841.9, 0.1);
    EXPECT_EQ(resume::document_choice(gui->master_resume),
              (resume::DocumentChoice{resume::Design::modern, resume::Paper::a4}));
    EXPECT_TRUE(prompts.take().empty());
}

TEST_F(Preview, UndoTakesADesignChoiceBackByteForByte) {
    write_data(quillory::testing::small_resume);
    start();
    const std::string before = read_text(program() / "data.json");
    app::PreviewWindow& preview = open();
    auto* design = preview.findChild<QComboBox*>("design_choice");
    design->setFocus();
    QTest::keyClick(design, Qt::Key_Down);
    settle();
    ASSERT_EQ(resume::document_choice(gui->master_resume).design, resume::Design::modern);
    auto* undo = find<QPushButton>("undo_button");
    // The undo button's tooltip names the change it would undo.
    EXPECT_EQ(undo->toolTip(), "Undo: Design Modern on Letter");

    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    // Undo restores data.json exactly to its bytes before the change, and the design box goes back
    // to Classic.
    EXPECT_EQ(read_text(program() / "data.json"), before);
    EXPECT_EQ(resume::document_choice(gui->master_resume).design, resume::Design::classic);
    EXPECT_EQ(design->currentText(), "Classic") << "the preview follows the document";
    EXPECT_TRUE(prompts.take().empty());
}

TEST_F(Preview, GenerateAndExportPdfUseTheChosenDesignAndPaper) {
    write_data(R"([{"title": "Personal Information", "content": ["Ann Lee"], "document_design": "Modern",
                   "paper_size": "A4"}, {"title": "Awards", "content": ["A prize"]}])");
    start();
    press_export("Chosen");
    // The PDF's page box is A4 in points.
    EXPECT_NE(read_text(program() / "Chosen.pdf").find("/MediaBox [ 0 0 595.3 841.9 ]"), std::string::npos);
    find<QLineEdit>("output_file_name")->setText("Chosen");
    QTest::mouseClick(find<QPushButton>("generate_resume_button"), Qt::LeftButton);
    const quillory::testing::DocxReader docx(read_text(program() / "Chosen.docx"));
    pugi::xml_node section = docx.root("word/document.xml").child("w:body").child("w:sectPr");
    // In the Word file, 11906 twips is the A4 page width.
    EXPECT_EQ(section.child("w:pgSz").attribute("w:w").as_int(), 11906);
    EXPECT_TRUE(section.child("w:titlePg")) << "Modern: no header on the first page";
    // The PDF and the Word file are each opened through the launcher, which makes two calls.
    EXPECT_EQ(launcher.take_calls().size(), 2u) << "each opened";
}
