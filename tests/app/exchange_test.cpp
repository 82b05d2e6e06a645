// Import… and Export… in the main window: other formats in and out through the one document.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/import_report_window.h"
#include "docx/zip_writer.h"
#include "exchange/import.h"
#include "exchange/json_resume_export.h"
#include "exchange/window_settings.h"
#include "gui_fixture.h"
#include "json/writer.h"
#include "support/accessibility.h"
#include "support/archives.h"
#include "support/json_fixtures.h"

using namespace quillory;
using quillory::testing::FakeFileDialogs;
using quillory::testing::folder_files;
using quillory::testing::GuiFixture;
using quillory::testing::read_text;
using quillory::testing::write_text;
using quillory::testing::zip_of;
namespace fs = std::filesystem;

namespace {

// exchange_fixture("") yields the fixtures folder itself, and the paths below are joined onto it.
const fs::path fixtures = quillory::testing::exchange_fixture("");

// Laid out unlike the program's writing form, so that any rewrite of it shows.
const std::string mine =
    "[{\"title\": \"Personal Information\", \"content\": [\"Ann Lee\"],\n"
    "  \"window_title\": \"Mine\", \"window_width\": \"1100\", \"window_length\": \"720\"},\n"
    " {\"title\": \"Core Competencies\", \"content\": [\"Go\"]}]";

// This zips the fixture folder's files into the bytes of a LinkedIn-style archive, built fresh for
// each use.
std::string linkedin_archive() { return zip_of(folder_files(fixtures / "linkedin-complete")); }

class Exchange : public GuiFixture {
protected:
    void press(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    std::string data_file() const { return read_text(program() / "data.json"); }
    QString status() const { return find<QLabel>("status_line")->text(); }
    // This returns a listing of the history folder, or empty when none exists. Tests count its
    // newlines to count the files it keeps.
    std::string history() const {
        return fs::exists(program() / "history") ? quillory::testing::folder_listing(program() / "history") : "";
    }
    // This returns the newest report window, or nullptr when no import has opened one.
    app::ImportReportWindow* report() const {
        const auto windows = root->findChildren<app::ImportReportWindow*>();
        return windows.isEmpty() ? nullptr : windows.last();
    }
    // data.json as an import of `file` into `current` writes it.
    static std::string imported_form(const fs::path& file, const std::string& current) {
        const auto imported = exchange::import_resume(read_text(file));
        EXPECT_TRUE(imported) << imported.error();
        if (!imported) return {};
        return json::write_json(
            exchange::keep_window_settings(imported->resume, quillory::testing::master_resume_of(current)));
    }
};

}  // namespace

TEST_F(Exchange, ImportAsksThenReplacesTheResumeKeepingTheWindowSettingsAndReportsWhatItMade) {
    // Names that say nothing: the content tells the formats apart.
    write_text(dir / "resume.data", read_text(fixtures / "complete-resume.json"));
    write_text(dir / "archive.data", linkedin_archive());
    struct Case {
        const char* file;
        const char* format;
    };
    // The file names give nothing away, so each round proves the format is told by content. Data,
    // history and window are reset for every round.
    for (const Case& c : {Case{"resume.data", "JSON Resume file"}, Case{"archive.data", "LinkedIn data archive"}}) {
        SCOPED_TRACE(c.file);
        write_data(mine);
        fs::remove_all(program() / "history");
        root.reset();
        start();
        // The fake dialog will return this path, and the pushed true answers the question that
        // follows.
        file_dialogs.choose_to_open(dir / c.file);
        prompts.answers.push_back(true);
        press("import_button");

        const auto dialogs = file_dialogs.take();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].title, "Import R\u00e9sum\u00e9");
        // The fixture's home has no Downloads folder, so the dialog starts in home itself.
        EXPECT_EQ(dialogs[0].start, home()) << "no Downloads folder: the home folder";
        EXPECT_TRUE(dialogs[0].filters.startsWith("JSON Resume or LinkedIn data archive (*.json *.zip)"));
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, "question");
        EXPECT_EQ(boxes[0].title, "Import R\u00e9sum\u00e9");
        EXPECT_TRUE(boxes[0].text.startsWith(QString("The r\u00e9sum\u00e9 in \u201c") + c.file + "\u201d ("))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.endsWith(
            "sections) replaces your master r\u00e9sum\u00e9. Undo brings your current one back.\n\nImport it?"));

        // data.json now holds the imported résumé in written form, yet keeps the window settings
        // of mine, which is why the title below is still "Mine".
        EXPECT_EQ(data_file(), imported_form(dir / c.file, mine));
        const std::string kept = history();
        // One newline in the listing means exactly one file was kept: the replaced data.json.
        EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 1) << "the replaced file is kept";
        settle();
        EXPECT_EQ(section_rows().size(), static_cast<int>(gui->master_resume.size()));
        EXPECT_EQ(root->windowTitle(), "Mine");
        EXPECT_EQ(status(),
                  QString("Imported \u201c") + c.file + "\u201d; Undo brings the previous r\u00e9sum\u00e9 back.");

        app::ImportReportWindow* window = report();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), "Import Report");
        const auto imported = exchange::import_resume(read_text(dir / c.file));
        ASSERT_TRUE(imported);
        // Importing the same file again must give the same report, so the window's text is
        // compared with a fresh report_text().
        EXPECT_EQ(window->report_text().toStdString(), exchange::report_text(imported->report));
        EXPECT_TRUE(window->report_text().startsWith(QString("Imported from a ") + c.format + ":\n"));

        gui->undo();
        // mine is laid out unlike the writer's form, so a byte-for-byte match proves Undo restored
        // the kept file rather than rewriting it.
        EXPECT_EQ(data_file(), mine) << "Undo brings the previous file back byte for byte";
    }
}

TEST_F(Exchange, CancellingTheDialogOrAnsweringNoChangesNothing) {
    write_data(mine);
    write_text(dir / "new.json", read_text(fixtures / "minimal-resume.json"));
    start();
    // std::nullopt makes the dialog return as cancelled. No question follows, since the first
    // take() only counts the dialog.
    file_dialogs.choose_to_open(std::nullopt);
    press("import_button");
    EXPECT_EQ(file_dialogs.take().size(), 1u);

    file_dialogs.choose_to_open(dir / "new.json");
    // The second attempt reaches the question and answers No. Afterwards there is no write, no
    // history and no report.
    prompts.answers.push_back(false);
    press("import_button");
    EXPECT_EQ(file_dialogs.take().size(), 1u);
    EXPECT_EQ(prompts.take().size(), 1u);
    EXPECT_EQ(data_file(), mine);
    EXPECT_EQ(history(), "");
    EXPECT_EQ(report(), nullptr);
}

TEST_F(Exchange, AFileThatCannotBeImportedIsSaidSoAndNothingChanges) {
    const std::string archive = linkedin_archive();
    write_text(dir / "notes.txt", "Jun Aoki, engineer");
    write_text(dir / "shape.json", R"({"basics": {"name": "Jun"}, "work": "Acme"})");
    write_text(dir / "other.zip", zip_of({{"photo.jpg", "\xFF\xD8\xFF"}}));
    // Dropping the last 30 bytes leaves the start of a real archive but cuts off its end.
    write_text(dir / "cut.zip", archive.substr(0, archive.size() - 30));
    write_text(dir / "own.json", "[]");
    write_text(dir / "huge.json", "{");
    // This is one byte over 50,000,000, which the message shows as 50.0 MB, and so just over the
    // limit. resize_file fills the rest without writing it.
    fs::resize_file(dir / "huge.json", 50'000'001);  // sparse: it takes no room on the disk
    struct Case {
        const char* file;
        QString reason;
    };
    const Case cases[] = {
        {"notes.txt", "it is neither a JSON Resume file (.json) nor a LinkedIn data archive (.zip)"},
        {"shape.json",
         "it is not a JSON Resume file of the expected shape: \"work\" is a string, not a list of objects"},
        {"other.zip",
         "this zip archive holds none of the files of a LinkedIn data archive (such as Profile.csv or "
         "Positions.csv)"},
        {"cut.zip", "the zip archive is damaged or incomplete (Not a zip archive)"},
        {"own.json",
         "it is a list of sections, as Quillory's own data file holds, not a JSON Resume file; a Quillory "
         "data file needs no import"},
        {"huge.json", "it is 50.0 MB (50,000,001 bytes); Quillory imports files of at most 50.0 MB"},
        {"missing.json",
         QString::fromStdString("No such file or directory: '" + (dir / "missing.json").string() + "'")},
    };
    write_data(mine);
    start();
    // One window serves every case, since each failure must leave it unchanged. Each round expects
    // exactly one dialog and one error box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        file_dialogs.choose_to_open(dir / c.file);
        press("import_button");
        EXPECT_EQ(file_dialogs.take().size(), 1u);
        const auto boxes = prompts.take();
        ASSERT_EQ(boxes.size(), 1u) << "no question, only the error";
        EXPECT_EQ(boxes[0].kind, "error");
        EXPECT_EQ(boxes[0].title, "Import Failed");
        EXPECT_EQ(boxes[0].text, QString("Could not import \u201c") + c.file + "\u201d: " + c.reason +
                                     "\n\nYour r\u00e9sum\u00e9 was not changed.");
    }
    EXPECT_EQ(data_file(), mine);
    EXPECT_EQ(history(), "");
    EXPECT_EQ(report(), nullptr);
}

TEST_F(Exchange, TheReportCanBeReadAndCopiedFromTheKeyboard) {
    write_data(mine);
    write_text(dir / "resume.json", read_text(fixtures / "complete-resume.json"));
    start();
    file_dialogs.choose_to_open(dir / "resume.json");
    prompts.answers.push_back(true);
    press("import_button");
    file_dialogs.take();
    prompts.take();
    app::ImportReportWindow* window = report();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(quillory::testing::unnamed_controls(window), QStringList());
    auto* text = window->findChild<QPlainTextEdit*>("import_report_text");
    EXPECT_EQ(text->accessibleName(), "What was imported:");
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_TRUE(window->report_text().contains("Left out:\n"));

    // Tab: the report, Copy Report, Close, and round again.
    QStringList order;
    QWidget* next = text;
    // The loop walks the focus chain from the report text, skipping widgets that cannot take Tab
    // focus or are hidden in this window. steps counts only the stops kept, and the fourth shows
    // the chain wraps back to the text.
    for (int steps = 0; steps < 4; next = next->nextInFocusChain()) {
        if (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(window)) continue;
        order << next->objectName();
        ++steps;
    }
    EXPECT_EQ(order,
              (QStringList{"import_report_text", "copy_report_button", "close_report_button", "import_report_text"}));

    // The clipboard is cleared first so that equality afterwards proves the button wrote it.
    QApplication::clipboard()->clear();
    QTest::mouseClick(window->findChild<QPushButton*>("copy_report_button"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), window->report_text());
    EXPECT_EQ(window->findChild<QLabel*>("copy_report_status")->text(), "The report is on the clipboard.");
    // The guard turns null once the window is deleted, not merely hidden.
    QPointer<QWidget> guard(window);
    QTest::mouseClick(window->findChild<QPushButton*>("close_report_button"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(guard.isNull()) << "closed and gone";
}

TEST_F(Exchange, ExportWritesJsonResumeWhereTheUserChooses) {
    write_data(mine);
    start();
    file_dialogs.choose_to_save(dir / "out" / "ann.json");
    // The fake dialog only returns the path, so the target folder is made here, before the press
    // writes into it.
    fs::create_directories(dir / "out");
    press("export_button");
    const auto dialogs = file_dialogs.take();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, FakeFileDialogs::Kind::save);
    EXPECT_EQ(dialogs[0].title, "Export as JSON Resume");
    EXPECT_EQ(dialogs[0].start, program() / "resume.json") << "beside the r\u00e9sum\u00e9s Quillory writes";
    EXPECT_EQ(dialogs[0].filters, "JSON Resume (*.json)");
    EXPECT_EQ(dialogs[0].suffix, "json");
    EXPECT_EQ(read_text(dir / "out" / "ann.json"),
              json::write_json(exchange::export_json_resume(gui->master_resume).document));
    // What it wrote imports back to the same master résumé.
    const auto back = exchange::import_resume(read_text(dir / "out" / "ann.json"));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(json::write_json(back->resume), json::write_json(gui->master_resume));
    EXPECT_EQ(status(),
              QString::fromStdString("Exported as JSON Resume to " + (dir / "out" / "ann.json").string() + "."));
    EXPECT_EQ(data_file(), mine) << "the data file is only read";
    EXPECT_EQ(prompts.take().size(), 0u);
}

// Cancelling shows no box, which is why the take() after the second press finds only that press's
// one box.
TEST_F(Exchange, AnExportThatCannotBeWrittenIsSaidSo) {
    write_data(mine);
    start();
    file_dialogs.choose_to_save(std::nullopt);
    press("export_button");
    file_dialogs.take();

    // Choosing data.json itself is refused before anything is written.
    file_dialogs.choose_to_save(program() / "data.json");
    press("export_button");
    file_dialogs.take();
    auto boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Export Failed");
    EXPECT_EQ(boxes[0].text, "The export would write over data.json itself. Choose another file.");

    file_dialogs.choose_to_save(dir / "missing" / "ann.json");
    press("export_button");
    file_dialogs.take();
    boxes = prompts.take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Export Failed");
    EXPECT_TRUE(boxes[0].text.startsWith(
        QString::fromStdString("Could not write " + (dir / "missing" / "ann.json").string() + ": ")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(data_file(), mine);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}
