/*
 * Runs the command-line program's build and applications commands end to end through run(), which
 * hands back exit status, standard output and standard error. Each test writes a résumé JSON into
 * a temporary folder, runs a command, and checks what was written (a .docx read back as body
 * paragraphs, raw PDF bytes, or exact text), the one-line messages, and exit status 2 on failure.
 * The later tests start the built program as a separate process instead: they see which shared
 * libraries it loads, how a lone copy without its modules behaves, and what happens under an
 * address-space limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "cli/cli.h"
#include "platform/installation.h"
#include "run_command.h"
#include "support/docx_reader.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using quillory::testing::CliOutcome;
using quillory::testing::DocxReader;
using quillory::testing::read_text;
using quillory::testing::run;
using quillory::testing::TempDir;
using quillory::testing::write_text;

namespace {

// Reads the whole .docx into memory and returns the text of each body paragraph in turn, so a
// check can ask whether a line appears anywhere in the document.
std::vector<std::string> paragraph_texts(const fs::path& docx) { return DocxReader(read_text(docx)).body_texts(); }

// Matches a whole paragraph exactly: "C++" does not match the paragraph "Go, C++.".
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Five sections that exercise the defaults: personal details, two objectives of which only the
// first is passed, two sections whose items the default build leaves out, and a section with no
// content.
const char* resume = R"([
    {"title": "Personal Information", "content": ["Ann Lee", "ann@example.com"]},
    {"title": "Objective", "content": ["First aim", "Second aim"]},
    {"title": "Core Competencies", "content": ["Go", "C++"]},
    {"title": "Technical Projects", "content": ["A compiler"]},
    {"title": "Empty", "content": []}
])";

}  // namespace

TEST(CliBuild, WritesWhatAFreshMainWindowWouldSelect) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    const fs::path output = dir / "out.docx";
    const CliOutcome outcome = run({"build", (dir / "data.json").string(), "-o", output.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Resume saved as " + output.string() + "\n");
    EXPECT_EQ(outcome.err, "");
    const auto texts = paragraph_texts(output);
    EXPECT_TRUE(contains(texts, "Ann Lee"));
    EXPECT_TRUE(contains(texts, "First aim"));
    EXPECT_FALSE(contains(texts, "Second aim"));
    // Checking for the heading shows that the whole section was dropped, not just its items.
    EXPECT_FALSE(contains(texts, "Core Competencies")) << "competencies start unticked: the section is left out";
    EXPECT_FALSE(contains(texts, "A compiler"));
    EXPECT_FALSE(contains(texts, "Empty")) << "a section without content starts unticked";
}

TEST(CliBuild, AllTicksEveryItem) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    const fs::path output = dir / "all.docx";
    ASSERT_EQ(run({"build", "--all", (dir / "data.json").string(), "-o", output.string()}).status, 0);
    const auto texts = paragraph_texts(output);
    // With --all the competencies come out as one joined paragraph ending in a full stop, which is
    // why the whole line is matched rather than "C++" alone.
    EXPECT_TRUE(contains(texts, "Go, C++."));
    EXPECT_TRUE(contains(texts, "A compiler"));
    EXPECT_FALSE(contains(texts, "Empty")) << "a section with nothing in it has no heading, ticked or not";
    EXPECT_TRUE(contains(texts, "First aim")) << "one objective, as the main window passes";
}

TEST(CliBuild, UnusableInputOrOutputIsOneLineAndNonZero) {
    TempDir dir;
    write_text(dir / "broken.json", "[{\"title\": ]");
    write_text(dir / "object.json", "{\"title\": \"x\"}");
    write_text(dir / "data.json", resume);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The failures: malformed JSON (the message quotes the parser's line, column and character
    // offset), a top level that is an object rather than a list, a .docx and a .pdf aimed at a
    // folder that does not exist, no -o at all, and a data file that does not exist.
    const Case cases[] = {
        {{"build", (dir / "broken.json").string(), "-o", (dir / "x.docx").string()},
         "quillory-cli: " + (dir / "broken.json").string() + ": Expecting value: line 1 column 12 (char 11)\n"},
        {{"build", (dir / "object.json").string(), "-o", (dir / "x.docx").string()},
         "quillory-cli: " + (dir / "object.json").string() +
             ": The file does not hold a list of sections: its top level is an object\n"},
        {{"build", (dir / "data.json").string(), "-o", (dir / "missing" / "x.docx").string()}, ""},
        {{"build", (dir / "data.json").string(), "-o", (dir / "missing" / "x.pdf").string()}, ""},
        {{"build", (dir / "data.json").string()}, ""},
        {{"build", (dir / "nowhere.json").string(), "-o", (dir / "x.docx").string()}, ""},
    };
    for (const Case& c : cases) {
        const CliOutcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2) << c.args[1];
        EXPECT_EQ(outcome.out, "") << c.args[1];
        // Counting newlines holds every case to one line, including those whose wording is left
        // unchecked because the expected text is empty.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        if (!c.err.empty()) {
            EXPECT_EQ(outcome.err, c.err);
        }
    }
    // x.docx is the output named by the first two cases; neither failed run may create it.
    EXPECT_FALSE(fs::exists(dir / "x.docx"));
}

TEST(CliBuild, AnOutputNameEndingInPdfWritesThePdfOfTheSameSelection) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    // An upper-case extension picks PDF as well, so the suffix is compared without regard to case.
    for (const char* name : {"out.pdf", "OUT.PDF"}) {
        const fs::path output = dir / name;
        const CliOutcome outcome = run({"build", (dir / "data.json").string(), "-o", output.string()});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "PDF saved as " + output.string() + "\n");
        EXPECT_EQ(outcome.err, "");
        const std::string pdf = read_text(output);
        EXPECT_TRUE(pdf.starts_with("%PDF-")) << name;
        // The title is found by a plain byte search, so it must appear uncompressed in the file.
        EXPECT_NE(pdf.find("Ann Lee - Resume"), std::string::npos) << "the document's title";
    }
    // Only the data file and the two PDFs are listed, which shows that no .docx was written
    // alongside them.
    EXPECT_EQ(quillory::testing::folder_listing(dir.path()), "OUT.PDF\ndata.json\nout.pdf\n") << "no .docx beside it";
}

TEST(CliBuild, AnOutputNameEndingInTxtOrMdWritesTextToPasteOfTheSameSelection) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    // Plain text for the default selection: the personal lines, a blank line, then the section
    // heading followed by its lines.
    const std::string chosen_text = "Ann Lee\nann@example.com\n\nObjective\nFirst aim\n";
    // In Markdown the name becomes a level-one heading, the address becomes a mailto link, and
    // each section gets a level-two heading with a blank line after it.
    const std::string chosen_markdown =
        "# Ann Lee\n\n[ann@example.com](mailto:ann@example.com)\n\n## Objective\n\nFirst aim\n";
    struct Case {
        const char* name;
        bool all;
        std::string said;
        std::string written;
    };
    // Both .md and .markdown pick Markdown, and case is ignored for .txt. With --all the
    // competencies stay one joined line, and project items become "- " list entries in both
    // formats.
    const Case cases[] = {
        {"out.txt", false, "Text saved as ", chosen_text},
        {"OUT.TXT", true, "Text saved as ",
         chosen_text + "\nCore Competencies\nGo, C++.\n\nTechnical Projects\n- A compiler\n"},
        {"out.md", false, "Markdown saved as ", chosen_markdown},
        {"out.markdown", true, "Markdown saved as ",
         chosen_markdown + "\n## Core Competencies\n\nGo, C++.\n\n## Technical Projects\n\n- A compiler\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path output = dir / c.name;
        std::vector<std::string> args{"build", (dir / "data.json").string(), "-o", output.string()};
        if (c.all) args.push_back("--all");
        const CliOutcome outcome = run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.said + output.string() + "\n");
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(read_text(output), c.written);
    }
    EXPECT_EQ(quillory::testing::folder_listing(dir.path()), "OUT.TXT\ndata.json\nout.markdown\nout.md\nout.txt\n");

    // A missing folder for text output reports "could not write <path>: " followed by a reason
    // whose wording is left unchecked, and exits with status 2.
    const CliOutcome nowhere = run({"build", (dir / "data.json").string(), "-o", (dir / "missing" / "x.txt").string()});
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_TRUE(nowhere.err.starts_with("quillory-cli: could not write " + (dir / "missing" / "x.txt").string() + ": "))
        << nowhere.err;
    EXPECT_EQ(std::count(nowhere.err.begin(), nowhere.err.end(), '\n'), 1) << nowhere.err;
}

TEST(CliBuild, RememberedChoicesMakeTheResumeAndAreListed) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    // Two remembered entries. The first carries section and item ticks and names the second
    // objective. The second names the objective "Custom" and puts the text in custom_objective.
    write_text(dir / "applications.json", R"([
        {"name": "Acme", "generated": "2026-12-14 10:26:13",
         "sections": [{"title": "Technical Projects", "ticked": false}, {"title": "Empty", "ticked": true}],
         "items": [{"section": "Core Competencies", "key": "C++", "ticked": true}],
         "objective": "Second aim", "custom_objective": ""},
        {"name": "Older", "generated": "2026-12-01 09:00:00", "sections": [], "items": [],
         "objective": "Custom", "custom_objective": "My own aim"}])");
    const fs::path output = dir / "acme.docx";
    // --choices picks the entry by name, and its ticks replace the defaults. Projects are switched
    // off, the one ticked competency appears alone as "C++.", and the second objective is used in
    // place of the first.
    const CliOutcome acme = run({"build", (dir / "data.json").string(), "--choices", "Acme", "-o", output.string()});
    ASSERT_EQ(acme.status, 0) << acme.err;
    const auto texts = paragraph_texts(output);
    EXPECT_TRUE(contains(texts, "Second aim"));
    EXPECT_TRUE(contains(texts, "C++."));
    EXPECT_FALSE(contains(texts, "Technical Projects"));
    // A ticked section with no content still prints nothing, just as with --all.
    EXPECT_FALSE(contains(texts, "Empty")) << "ticked, but nothing in it";

    const CliOutcome older = run({"build", (dir / "data.json").string(), "--choices", "Older", "-o", output.string()});
    ASSERT_EQ(older.status, 0) << older.err;
    // The objective "Custom" makes the build use the custom_objective text rather than any
    // objective from the résumé.
    EXPECT_TRUE(contains(paragraph_texts(output), "My own aim"));

    // The list gives each remembered entry as its name, a tab and its generated stamp, one line
    // per entry, in the order the file holds them.
    const CliOutcome listed = run({"applications", (dir / "data.json").string()});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, "Acme\t2026-12-14 10:26:13\nOlder\t2026-12-01 09:00:00\n");

    // By default the applications file is read from beside the data file; --applications points to
    // a file elsewhere.
    fs::rename(dir / "applications.json", dir / "elsewhere.json");
    const CliOutcome moved =
        run({"applications", (dir / "data.json").string(), "--applications", (dir / "elsewhere.json").string()});
    EXPECT_EQ(moved.out, listed.out);
    // With no applications file beside the data file, standard output is empty.
    EXPECT_EQ(run({"applications", (dir / "data.json").string()}).out, "") << "no file: nothing remembered";
}

// Choices remembered before the résumé changed still make it from what is
// left, and the command says, as the desktop application does, how many are gone.
TEST(CliBuild, RememberedChoicesThatNoLongerExistAreCountedOnStandardError) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    // None gone ticks only things that exist. One gone ticks a section that is absent. Three gone
    // ticks that same absent section, two absent items and one item that exists.
    write_text(dir / "applications.json", R"([
        {"name": "None gone", "generated": "", "sections": [{"title": "Empty", "ticked": true}],
         "items": [{"section": "Core Competencies", "key": "C++", "ticked": true}],
         "objective": "First aim", "custom_objective": ""},
        {"name": "One gone", "generated": "", "sections": [{"title": "Hobbies", "ticked": true}], "items": [],
         "objective": "First aim", "custom_objective": ""},
        {"name": "Three gone", "generated": "", "sections": [{"title": "Hobbies", "ticked": true}],
         "items": [{"section": "Core Competencies", "key": "Rust", "ticked": true},
                   {"section": "Core Competencies", "key": "C++", "ticked": true},
                   {"section": "Languages", "key": "Welsh", "ticked": true}],
         "objective": "First aim", "custom_objective": ""}])");
    // A count of 1 uses singular wording and 3 uses plural; with nothing missing, standard error
    // stays empty and the status is still 0.
    const struct {
        const char* name;
        std::string err;
    } cases[] = {
        {"None gone", ""},
        {"One gone", "quillory-cli: 1 remembered section or item no longer exists.\n"},
        {"Three gone", "quillory-cli: 3 remembered sections or items no longer exist.\n"},
    };
    for (const auto& [name, err] : cases) {
        const fs::path output = dir / "out.docx";
        // Removed first, so that each case checks the file its own run wrote, not the one left by
        // the previous case.
        fs::remove(output);
        const CliOutcome outcome =
            run({"build", (dir / "data.json").string(), "--choices", name, "-o", output.string()});
        EXPECT_EQ(outcome.status, 0) << name;
        EXPECT_EQ(outcome.err, err) << name;
        EXPECT_EQ(outcome.out, "Resume saved as " + output.string() + "\n") << name;
        // Only One gone lacks the C++ tick, so it alone has no "C++." paragraph; in Three gone the
        // missing entries are skipped and the one that exists still applies.
        EXPECT_EQ(contains(paragraph_texts(output), "C++."), std::string(name) != "One gone") << name;
    }
}

// One line is one entry, whatever a hand-edited file puts into a name: the
// characters that would split it are escaped, and so is the escape character.
TEST(CliApplications, EachEntryStaysOneLineWhateverItsName) {
    // Each stored string is JSON source text: "\t" there decodes to a real tab, which the listing
    // writes back as a backslash and "t". A real backslash (stored as "\\") is listed doubled, a
    // NUL is listed as backslash-0, and non-ASCII text passes through unchanged.
    const struct {
        std::string stored;  // as JSON writes it
        std::string listed;
    } cases[] = {
        {"plain name", "plain name"},
        {R"(tab\there)", R"(tab\there)"},
        {R"(two\nlines)", R"(two\nlines)"},
        {R"(carriage\rreturn)", R"(carriage\rreturn)"},
        {R"(nul\u0000byte)", R"(nul\0byte)"},
        {R"(back\\slash\\t)", R"(back\\slash\\t)"},
        {"ünïcödé", "ünïcödé"},
    };
    std::string stored = "[";
    std::string listed;
    for (const auto& [name, listed_name] : cases) {
        if (stored.size() > 1) stored += ",";
        // The generated stamp also holds a JSON-escaped tab. Once the listing escapes it, each
        // line should contain exactly one real tab: the separator between name and stamp.
        stored += R"({"name": ")" + name + R"(", "generated": "2026-12-14\t10:26:13", "sections": [], "items": [],)" +
                  R"( "objective": "", "custom_objective": ""})";
        listed += listed_name + "\t2026-12-14\\t10:26:13\n";
    }
    stored += "]";
    TempDir dir;
    write_text(dir / "data.json", resume);
    write_text(dir / "applications.json", stored);
    const CliOutcome outcome = run({"applications", (dir / "data.json").string()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, listed);
    // One newline and one tab per entry show that no escaped character slipped through as a line
    // break or a field separator.
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), std::size(cases));
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\t'), std::size(cases));
}

TEST(CliBuild, RememberedChoicesThatCannotBeUsedAreOneLine) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    write_text(dir / "applications.json", "[]");
    write_text(dir / "broken.json", "[");
    const std::string data_file = (dir / "data.json").string();
    const std::string out_file = (dir / "x.docx").string();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // A name with no remembered entry (the message names the applications file searched), --all
    // together with --choices, and a broken applications file given explicitly. Each exits with
    // status 2 and exactly this message.
    const Case cases[] = {
        {{"build", data_file, "--choices", "Nobody", "-o", out_file},
         "quillory-cli: no choices are remembered under 'Nobody' in " + (dir / "applications.json").string() + "\n"},
        {{"build", data_file, "--choices", "Acme", "--all", "-o", out_file},
         "quillory-cli: build takes --all or --choices, not both (see 'quillory-cli --help')\n"},
        {{"applications", data_file, "--applications", (dir / "broken.json").string()},
         "quillory-cli: " + (dir / "broken.json").string() + ": Expecting value: line 1 column 2 (char 1)\n"},
    };
    for (const Case& c : cases) {
        const CliOutcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, c.err);
    }
    // None of the failed builds may create their output file.
    EXPECT_FALSE(fs::exists(dir / "x.docx"));
}

// Which design and paper a .docx is in, told by its page width and the size of its "Normal" style.
std::string look_of(const fs::path& docx) {
    const DocxReader reader(read_text(docx));
    // The paper is read from the page width in the body's section properties: 11906 maps to A4 and
    // 12240 to Letter.
    const int width =
        reader.root("word/document.xml").child("w:body").child("w:sectPr").child("w:pgSz").attribute("w:w").as_int();
    // The design is read from the font size of the Normal style, since the three designs give it
    // different values (22, 21 and 19).
    const int size = reader.root("word/styles.xml")
                         .find_child_by_attribute("w:style", "w:styleId", "Normal")
                         .child("w:rPr")
                         .child("w:sz")
                         .attribute("w:val")
                         .as_int();
    // Any other size or width gives "?", which no case expects, so an unknown look fails the
    // comparison.
    const std::string design = size == 22 ? "Classic" : size == 21 ? "Modern" : size == 19 ? "Compact" : "?";
    return design + (width == 11906 ? " A4" : width == 12240 ? " Letter" : " ?");
}

TEST(CliBuild, DesignAndPaperComeFromTheCommandLineElseTheRememberedChoicesElseTheDataFile) {
    TempDir dir;
    write_text(dir / "plain.json", resume);
    // chosen.json stores a design and a paper with its section; plain.json has neither and falls
    // back to Classic Letter.
    write_text(dir / "chosen.json", R"([{"title": "Personal Information", "content": ["Ann Lee"],
        "document_design": "Modern", "paper_size": "A4"}])");
    // The second entry remembers no design or paper, so a build with its choices falls through to
    // what the data file says.
    write_text(dir / "applications.json", R"([
        {"name": "Acme", "sections": [], "items": [], "objective": "", "custom_objective": "",
         "design": "Compact", "paper": "Letter"},
        {"name": "Older", "sections": [], "items": [], "objective": "", "custom_objective": ""}])");
    struct Case {
        std::vector<std::string> options;
        const char* data;
        const char* look;
    };
    // Precedence is command line, then remembered choices, then data file, and each option
    // overrides only its own half. For example, "--paper LETTER" with chosen.json keeps Modern
    // from the file, while "--choices Acme" with "--design classic" keeps the remembered Letter
    // only until "--paper a4" replaces it. Option values match without regard to case.
    const Case cases[] = {
        {{}, "plain.json", "Classic Letter"},
        {{}, "chosen.json", "Modern A4"},
        {{"--design", "compact"}, "chosen.json", "Compact A4"},
        {{"--paper", "LETTER"}, "chosen.json", "Modern Letter"},
        {{"--choices", "Acme"}, "chosen.json", "Compact Letter"},
        {{"--choices", "Older"}, "chosen.json", "Modern A4"},
        {{"--choices", "Acme", "--design", "classic", "--paper", "a4"}, "chosen.json", "Classic A4"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"build", (dir / c.data).string(), "-o", (dir / "out.docx").string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliOutcome outcome = run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(look_of(dir / "out.docx"), c.look) << c.data << " " << ::testing::PrintToString(c.options);
    }
    // The PDF takes the same choice.
    const CliOutcome pdf = run({"build", (dir / "chosen.json").string(), "-o", (dir / "out.pdf").string()});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    // With no option given, the PDF's page box must be the A4 size that chosen.json asks for.
    EXPECT_NE(read_text(dir / "out.pdf").find("/MediaBox [ 0 0 595.3 841.9 ]"), std::string::npos) << "A4";
}

TEST(CliBuild, ADesignOrPaperItDoesNotKnowIsAUsageError) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    const std::string data = (dir / "data.json").string();
    const std::string out = (dir / "x.docx").string();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // An unknown design or paper lists the accepted names. A --design with no value gives the
    // splitter's "needs a value" error. All three carry the help pointer, exit with status 2,
    // print nothing on standard output, and write no file.
    const Case cases[] = {
        {{"build", data, "-o", out, "--design", "Baroque"},
         "quillory-cli: build: unknown design 'Baroque' (Classic, Modern or Compact) (see 'quillory-cli --help')\n"},
        {{"build", data, "-o", out, "--paper", "a5"},
         "quillory-cli: build: unknown paper 'a5' (letter or a4) (see 'quillory-cli --help')\n"},
        {{"build", data, "-o", out, "--design"},
         "quillory-cli: build: option '--design' needs a value (see 'quillory-cli --help')\n"},
    };
    for (const Case& c : cases) {
        const CliOutcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_FALSE(fs::exists(dir / "x.docx"));
}

// The program itself loads the page renderer from its module only for a PDF.
// The files the dynamic loader mapped while the program ran `args`, linked or
// loaded on demand, one a line, as it reports them with LD_DEBUG=files.
std::string libraries_loaded(const std::string& program, const std::vector<std::string>& args, const fs::path& log) {
    ::setenv("LD_DEBUG", "files", 1);
    // LD_DEBUG is set in this process only around the run, so the child inherits it; it is unset
    // afterwards so later runs are not traced. The loader's report ends up in the log that is read
    // next.
    const auto status = quillory::testing::run_program(program, args, log.string());
    ::unsetenv("LD_DEBUG");
    EXPECT_TRUE(status) << status.error();
    std::string loaded;
    std::istringstream lines(read_text(log));
    for (std::string line; std::getline(lines, line);) {
        // Lines without "file=" are skipped. The name starts five characters past "file=" and runs
        // to the next space, or to the end of the line if no space follows. Repeated names are
        // kept.
        const auto at = line.find("file=");
        if (at == std::string::npos) continue;
        const auto end = line.find(' ', at);
        loaded += line.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5) + '\n';
    }
    return loaded;
}

TEST(CliProgram, LoadsTheCommandLibrariesOnlyForTheCommandsThatNeedThem) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    const std::string program = QUILLORY_CLI_PROGRAM;
    const std::string data = (dir / "data.json").string();
    // The libraries that the command modules pull in, plus the commands module itself.
    const std::vector<std::string> heavy = {"libicuuc",   "libzip", "libcrypto",           "libpugixml",
                                            "libstemmer", "libcsv", "quillory-commands.so"};
    // --help, --version and "fmt --check" must run without mapping any of them.
    for (const std::vector<std::string>& light :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
          std::vector<std::string>{"fmt", "--check", data}}) {
        const std::string loaded = libraries_loaded(program, light, dir / "log");
        // libstdc++ is mapped on every run, so finding it shows that the loader report was
        // captured; an empty log would otherwise pass every absence check.
        EXPECT_NE(loaded.find("libstdc++"), std::string::npos) << loaded;  // the report was read
        for (const std::string& library : heavy)
            EXPECT_EQ(loaded.find(library), std::string::npos) << light[0] << ": " << loaded;
    }
    // check does need the heavy part: the Unicode library and the commands module both show up.
    const std::string loaded = libraries_loaded(program, {"check", data}, dir / "log");
    for (const char* library : {"libicuuc", "quillory-commands.so"})
        EXPECT_NE(loaded.find(library), std::string::npos) << loaded;

    // A copy of the program with no modules beside it still answers those
    // itself, and says why it cannot run the others.
    const fs::path lone = dir / "bin" / "quillory-cli";
    fs::create_directories(lone.parent_path());
    // The copy sits alone in a fresh bin folder, with no module folder beside it.
    fs::copy_file(program, lone);
    for (const std::vector<std::string>& light :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"fmt", data}}) {
        const auto status = quillory::testing::run_program(lone.string(), light, (dir / "log").string());
        ASSERT_TRUE(status) << status.error();
        EXPECT_EQ(*status, 0) << read_text(dir / "log");
    }
    // check cannot run there: it exits with status 2 and prints a message that names the command
    // and the module file it lacks.
    const auto status = quillory::testing::run_program(lone.string(), {"check", data}, (dir / "log").string());
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(*status, 2);
    const std::string said = read_text(dir / "log");
    // rfind from position 0 returning 0 means the message starts with this text; the reason after
    // it is left unchecked.
    EXPECT_EQ(said.rfind("quillory-cli: the check command is not available: ", 0), 0u) << said;
    EXPECT_NE(said.find("quillory-commands.so"), std::string::npos) << said;
}

TEST(CliProgram, LoadsThePdfModuleOnlyForAPdfAndSaysSoWhenItIsMissing) {
    TempDir dir;
    write_text(dir / "data.json", resume);
    const std::string program = QUILLORY_CLI_PROGRAM;
    std::string pdf = (dir / "cv.pdf").string();
    auto status = quillory::testing::run_program(program, {"build", (dir / "data.json").string(), "-o", pdf},
                                                 (dir / "log").string());
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(*status, 0) << read_text(dir / "log");
    EXPECT_EQ(read_text(pdf).substr(0, 5), "%PDF-");

    // A copy of the program with its commands but no PDF module beside it
    // still builds a .docx, and says why it cannot make a PDF.
    const fs::path lone = dir / "bin" / "quillory-cli";
    fs::create_directories(lone.parent_path());
    fs::copy_file(program, lone);
    // module_folder is joined onto the copy's folder, and lexically_normal puts the result in
    // plain form before it is created.
    const fs::path modules = (lone.parent_path() / quillory::platform::module_folder).lexically_normal();
    fs::create_directories(modules);
    // Only the commands module is copied, not the PDF module, so a .docx can still be built but a
    // PDF cannot.
    fs::copy_file(QUILLORY_COMMANDS_MODULE, modules / "quillory-commands.so");
    status = quillory::testing::run_program(lone.string(),
                                            {"build", (dir / "data.json").string(), "-o", (dir / "cv.docx").string()},
                                            (dir / "log").string());
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(*status, 0) << read_text(dir / "log");
    status = quillory::testing::run_program(lone.string(),
                                            {"build", (dir / "data.json").string(), "-o", (dir / "other.pdf").string()},
                                            (dir / "log").string());
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(*status, 2);
    const std::string said = read_text(dir / "log");
    // The message must start with the usual "could not write" prefix followed by the PDF reason;
    // the text after that is left unchecked.
    EXPECT_EQ(
        said.rfind("quillory-cli: could not write " + (dir / "other.pdf").string() + ": PDF output is not available: ",
                   0),
        0u)
        << said;
    EXPECT_FALSE(fs::exists(dir / "other.pdf"));
}

// Under a memory limit, running out of it while setting the pages is a
// failure like any other: one line, exit status 2, no file.
TEST(CliProgram, RunningOutOfMemoryForAPdfIsOneLineAndNoFile) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "a sanitizer build reserves terabytes of address space: no address-space limit can hold it";
#endif
    const std::string prlimit = QUILLORY_PRLIMIT;
    // A configured path ending in "-NOTFOUND" means the tool was not found when the build was
    // configured, so the test stops here.
    ASSERT_FALSE(prlimit.empty() || prlimit.ends_with("-NOTFOUND")) << "prlimit (util-linux) was not found";
    TempDir dir;
    write_text(dir / "small.json", resume);
    std::string many = R"([{"title": "Personal Information", "content": ["Ann Lee")";
    // One personal section with twenty thousand addresses after the name, which makes the PDF far
    // larger than the small one.
    for (int i = 0; i < 20000; ++i) many += ", \"user" + std::to_string(i) + "@example.com\"";
    write_text(dir / "many.json", many + "]}]");
    // Runs the program under prlimit with an address-space limit given in megabytes and converted
    // to bytes. It returns the exit status, or -1 if the run itself could not be made.
    const auto limited = [&](int megabytes, const char* data, const fs::path& pdf) {
        const auto status =
            quillory::testing::run_program(prlimit,
                                           {"--as=" + std::to_string(megabytes * 1024 * 1024), "--",
                                            QUILLORY_CLI_PROGRAM, "build", (dir / data).string(), "-o", pdf.string()},
                                           (dir / "log").string());
        EXPECT_TRUE(status) << status.error();
        return status ? *status : -1;
    };
    // The least address space in which the small résumé's PDF is made, in steps of 32 MB.
    int limit = 64;
    while (limit < 1024 && limited(limit, "small.json", dir / "small.pdf") != 0) limit += 32;
    // Reaching 1024 means no limit tried was enough; the log from the last attempt shows why.
    ASSERT_LT(limit, 1024) << read_text(dir / "log");
    // The 20,000 links need some hundred megabytes more.
    EXPECT_EQ(limited(limit + 32, "many.json", dir / "many.pdf"), 2);
    // Running out of memory gives one fixed line on the log, and no PDF is left behind.
    EXPECT_EQ(read_text(dir / "log"), "quillory-cli: could not write " + (dir / "many.pdf").string() +
                                          ": not enough memory to lay out the PDF\n");
    EXPECT_FALSE(fs::exists(dir / "many.pdf"));
}
