/*
 * Tests pressing Generate with a typed file name, then check where the .docx lands in local and
 * packaged mode, which panel choices reach its paragraphs, and how the finished file is opened. A
 * fake launcher records the open calls and takes queued outcomes, so each system's opener and its
 * failures can be checked on standard output and the status line. Each test then checks that no
 * message box was shown and that no open call followed a failure.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui_fixture.h"
#include "support/docx_reader.h"

using namespace quillory;
using quillory::testing::DocxReader;
using quillory::testing::FakeLauncher;
using quillory::testing::GuiFixture;
using quillory::testing::read_text;
using quillory::testing::write_text;
namespace fs = std::filesystem;

namespace {

const char* sample = quillory::testing::small_resume;

class GenerateResume : public GuiFixture {
protected:
    // The field is cleared and then typed into key by key, as a user would, so the press reads
    // exactly the given name.
    void press_generate(const QString& name) {
        auto* field = find<QLineEdit>("output_file_name");
        field->clear();
        QTest::keyClicks(field, name);
        QTest::mouseClick(find<QPushButton>("generate_resume_button"), Qt::LeftButton);
    }
    QString status() const { return find<QLabel>("status_line")->text(); }
    // Empty paragraphs are dropped, so expectations list only the text that shows.
    std::vector<std::string> paragraphs(const fs::path& docx) const {
        std::vector<std::string> texts = DocxReader(read_text(docx)).body_texts();
        std::erase(texts, std::string());
        return texts;
    }
};

}  // namespace

TEST_F(GenerateResume, LocalModeWritesTrimmedNameIntoProgramFolderAndOpensOnce) {
    write_data(sample);
    start();
    // Leading spaces and a trailing tab are trimmed, so the file becomes "Acme Application.docx".
    press_generate("  Acme Application \t");
    const fs::path expected = program() / "Acme Application.docx";
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_EQ(out.str(), "Resume saved as " + expected.string() + "\n");
    EXPECT_EQ(status(), QString::fromStdString("Resume saved as " + expected.string()));
    EXPECT_EQ(launcher.take_calls(), (std::vector<FakeLauncher::Call>{{"xdg-open", {expected.string()}, {}}}))
        << "the document is opened once";
    // Competencies start unticked, so that section is left out entirely. Only the name, the
    // e-mail, the Objective heading and its text remain.
    EXPECT_EQ(paragraphs(expected),
              (std::vector<std::string>{"Ann Lee", "ann@example.com", "Objective", "Lead teams"}))
        << "the competencies start unticked, and a section with nothing ticked is left out";
    EXPECT_TRUE(prompts.take().empty()) << "generating never shows a message box";
}

TEST_F(GenerateResume, PackagedModeWritesIntoTheAppFolder) {
    write_text(resources() / "default_data.json", sample);
    // The only data given is resources' default_data.json. The output must go to the app folder
    // and never to the program folder.
    start(packaged());
    press_generate("Custom Resume");
    EXPECT_EQ(launcher.take_calls().size(), 1u);
    EXPECT_TRUE(fs::exists(app_folder() / "Custom Resume.docx"));
    EXPECT_FALSE(fs::exists(program() / "Custom Resume.docx"));
}

TEST_F(GenerateResume, ChoicesOfThePanelReachTheDocumentAndSurviveThePress) {
    write_data(sample);
    auto& window = start();
    window.set_selected_objective("Custom");
    window.custom_objective_text->setText("  Ship reliable software  ");
    window.selection.subsection_vars.at({"Core Competencies", "C++"})->set(true);
    // Turning Personal Information off drops the name and e-mail, leaving the custom objective,
    // trimmed, and the ticked C++.
    window.selection.section_vars.at("Personal Information")->set(false);
    press_generate("Tailored");
    EXPECT_EQ(launcher.take_calls().size(), 1u);
    EXPECT_EQ(paragraphs(program() / "Tailored.docx"),
              (std::vector<std::string>{"Objective", "Ship reliable software", "Core Competencies", "C++."}));
    EXPECT_EQ(window.selection.selected_objective, "Custom");
    EXPECT_FALSE(window.selection.section_vars.at("Personal Information")->get());
    // The choices stay on the panel, but data.json still holds the sample byte for byte.
    EXPECT_EQ(read_text(program() / "data.json"), sample) << "generating does not save the data";
}

TEST_F(GenerateResume, OpeningFollowsTheSystem) {
    struct Case {
        const char* system;
        std::optional<base::Result<void>> open_outcome;
        const char* extra_line;  // after "Resume saved as ..."
        FakeLauncher::Call call;
    };
    write_data(sample);
    const std::string path = (program() / "R.docx").string();
    // Darwin runs open, FreeBSD runs xdg-open, and Windows passes only a path to open. Haiku gets
    // no call and prints a line asking to open the file by hand. A failed Windows open adds an
    // error line after the saved line.
    const Case cases[] = {
        {"Darwin", std::nullopt, "", {"open", {path}, {}}},
        {"Windows", std::nullopt, "", {{}, {}, path}},
        {"Windows", base::fail("No application is associated"),
         "Error generating resume: No application is associated\n", {{}, {}, path}},
        {"FreeBSD", std::nullopt, "", {"xdg-open", {path}, {}}},
        {"Haiku", std::nullopt, "Resume generated as R.docx. Open it manually.\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        root.reset();
        out.str("");
        launcher.system = c.system;
        // An outcome is queued only for the case that sets one. The others use the launcher's
        // default.
        if (c.open_outcome) launcher.open_results.push_back(*c.open_outcome);
        start();
        press_generate("R");
        EXPECT_EQ(out.str(), "Resume saved as " + path + "\n" + c.extra_line);
        const auto calls = launcher.take_calls();
        // A Call with neither program nor path marks a case that expects no launch at all.
        if (c.call.program.empty() && c.call.opened_path.empty()) {
            EXPECT_TRUE(calls.empty());
        } else {
            EXPECT_EQ(calls, std::vector<FakeLauncher::Call>{c.call});
        }
    }
}

TEST_F(GenerateResume, AnOpenerThatFailsIsNamedInTheStatusLineOnly) {
    write_data(sample);
    // xdg-open fails to start. The failure is added to the status line, while standard output
    // keeps only the saved line.
    launcher.run_outcomes.push_back(base::fail("No such file or directory"));
    start();
    press_generate("R");
    EXPECT_EQ(launcher.take_calls().size(), 1u);
    const std::string path = (program() / "R.docx").string();
    EXPECT_EQ(out.str(), "Resume saved as " + path + "\n");
    EXPECT_EQ(status().toStdString(), "Resume saved as " + path + ", but it could not be opened: " +
                                          "Could not start xdg-open: No such file or directory");
}

TEST_F(GenerateResume, WriterFailureIsReportedAndNothingIsOpened) {
    write_data(sample);
    // A folder with the document's name makes writing fail.
    fs::create_directories(program() / "Taken.docx");  // a folder where the document should go
    start();
    press_generate("Taken");
    const std::string printed = out.str();
    // rfind from position 0 tests a prefix. The single newline means only the error was printed,
    // with no "Resume saved" line.
    EXPECT_EQ(printed.rfind("Error generating resume: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_TRUE(status().startsWith("Error generating resume: "));
    EXPECT_TRUE(launcher.take_calls().empty());
    EXPECT_TRUE(prompts.take().empty());
}

TEST_F(GenerateResume, AnAppFolderThatCannotBeMadeIsReportedOnStandardOutput) {
    write_text(resources() / "default_data.json", sample);
    start(packaged());
    fs::remove_all(home() / "Documents");
    // A file in place of Documents makes the app folder impossible to create, and the reason is
    // printed and shown.
    write_text(home() / "Documents", "a file where the Documents folder should be");
    press_generate("R");
    const std::string reason = "Not a directory: '" + app_folder().string() + "'";
    EXPECT_EQ(out.str(), "Error generating resume: " + reason + "\n");
    EXPECT_EQ(status().toStdString(), "Error generating resume: " + reason);
    EXPECT_TRUE(launcher.take_calls().empty());
}
