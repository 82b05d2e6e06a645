/*
 * Runs the import and export commands end to end in temporary folders, using fixtures for a JSON
 * Resume file and a LinkedIn data archive. Import is checked for several things: telling the
 * formats apart by content, reporting on standard output, keeping window settings and a history of
 * the file it replaces, and reading non-UTF-8 CSV as Latin-1. Export is checked for its mapping
 * report and for a round trip that imports back byte for byte. Every refused input or argument
 * must exit 2 with one line on standard error, leave existing files byte-identical and add no file
 * to the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/section.h"
#include "docx/zip_writer.h"
#include "exchange/json_resume_import.h"
#include "json/writer.h"
#include "run_command.h"
#include "support/archives.h"
#include "support/json_fixtures.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace quillory;
using quillory::testing::CliOutcome;
using quillory::testing::folder_files;
using quillory::testing::folder_listing;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::run;
using quillory::testing::TempDir;
using quillory::testing::write_text;
using quillory::testing::zip_of;

namespace {

// Shared by all tests below, which join fixture file and folder names onto it.
const fs::path fixtures = quillory::testing::exchange_fixture("");

// The linkedin-complete fixture folder, packed into zip bytes in memory on each call.
std::string linkedin_archive() { return zip_of(folder_files(fixtures / "linkedin-complete")); }

// A data file whose first record carries window settings.
constexpr const char* existing_data =
    "[{\"title\": \"Personal Information\", \"content\": [\"Old Name\"], \"window_title\": \"Mine\", "
    "\"window_width\": \"1100\", \"window_length\": \"720\", \"custom\": \"not a setting\"}]";

// Serialises the first element so that tests compare exact keys and their order through
// write_json. Anything but a non-empty array yields an empty string, which no expected record
// equals.
std::string first_record(const fs::path& data_file) {
    const json::Value document = parse_ok(read_text(data_file));
    return document.is_array() && !document.as_array()->empty() ? json::write_json(document.as_array()->front()) : "";
}

}  // namespace

// Both inputs are copied under .data names, so telling the formats apart cannot lean on the
// extension. Each import must name its format, list what it kept and what it left out, and end
// with the saved path.
TEST(CliImport, BothFormatsAreImportedWithTheReportOnStandardOutput) {
    TempDir dir;
    write_text(dir / "resume.data", read_text(fixtures / "complete-resume.json"));
    write_text(dir / "archive.data", linkedin_archive());
    // The names say nothing; the content tells the formats apart.
    for (const char* name : {"resume.data", "archive.data"}) {
        SCOPED_TRACE(name);
        const fs::path data_file = dir / (std::string(name) + ".json");
        const CliOutcome outcome = run({"import", (dir / name).string(), "-o", data_file.string()});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.out.starts_with(std::string("Imported from a ") + (name == std::string("resume.data")
                                                                                   ? "JSON Resume file:\n"
                                                                                   : "LinkedIn data archive:\n")))
            << outcome.out;
        EXPECT_NE(outcome.out.find("  Personal Information: "), std::string::npos);
        EXPECT_NE(outcome.out.find("Left out:\n"), std::string::npos);
        EXPECT_TRUE(outcome.out.ends_with("Master resume saved as " + data_file.string() + "\n"));
        // Written in the program's own form, so fmt has nothing to do.
        const CliOutcome formatted = run({"fmt", "--check", data_file.string()});
        EXPECT_EQ(formatted.status, 0) << formatted.out;
        EXPECT_EQ(run({"check", data_file.string()}).out, data_file.string() + ": ok\n");
    }
    // The command's output must equal, byte for byte, write_json of what import_json_resume makes
    // from the same fixture.
    const auto expected = exchange::import_json_resume(parse_ok(read_text(fixtures / "complete-resume.json")));
    ASSERT_TRUE(expected);
    EXPECT_EQ(read_text(dir / "resume.data.json"), json::write_json(expected->resume));
    // Only the two inputs and the two outputs exist. A new target leaves no temporary or history
    // files.
    EXPECT_EQ(folder_listing(dir.path()), "archive.data\narchive.data.json\nresume.data\nresume.data.json\n");
}

TEST(CliImport, AnExistingDataFileKeepsItsWindowSettings) {
    TempDir dir;
    write_text(dir / "data.json", existing_data);
    write_text(dir / "new.json", R"({"basics": {"name": "Jun Aoki"}})");
    const CliOutcome outcome = run({"import", (dir / "new.json").string(), "-o", (dir / "data.json").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The content takes the new name and the three window_ keys keep their values. The unrelated
    // custom key is dropped.
    EXPECT_EQ(first_record(dir / "data.json"),
              json::write_json(parse_ok(R"({"title": "Personal Information", "content": ["Jun Aoki"],
                                            "window_title": "Mine", "window_width": "1100", "window_length": "720"})")));
}

TEST(CliImport, TheDataFileItReplacesIsKeptInTheHistoryAndRestoreBringsItBack) {
    TempDir dir;
    write_text(dir / "data.json", existing_data);
    write_text(dir / "new.json", R"({"basics": {"name": "Jun Aoki"}})");
    const CliOutcome imported = run({"import", (dir / "new.json").string(), "-o", (dir / "data.json").string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(imported.out.ends_with("Master resume saved as " + (dir / "data.json").string() +
                                       "; the version it replaced is kept in " + (dir / "history").string() + "\n"))
        << imported.out;

    const CliOutcome listed = run({"history", (dir / "data.json").string()});
    ASSERT_EQ(listed.status, 0) << listed.err;
    ASSERT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1) << listed.out;
    // history prints one line per kept version, with the version's name before the first tab. One
    // replacement must give exactly one line.
    const std::string version = listed.out.substr(0, listed.out.find('\t'));
    ASSERT_EQ(run({"restore", (dir / "data.json").string(), version}).status, 0);
    // restore must bring back the replaced bytes exactly, layout included, not merely an equal
    // value.
    EXPECT_EQ(read_text(dir / "data.json"), existing_data) << "byte for byte";

    // A new data file replaces nothing, and keeps nothing.
    ASSERT_EQ(run({"import", (dir / "new.json").string(), "-o", (dir / "fresh.json").string()}).status, 0);
    EXPECT_EQ(run({"history", (dir / "fresh.json").string()}).out, "");
}

TEST(CliImport, CsvThatIsNotUtf8IsImportedAsLatin1AndSaidSo) {
    TempDir dir;
    // The literal is split after \xED because a hex escape swallows every hex digit that follows,
    // and the a would otherwise join it. Read as Latin-1, E9 and ED become é and í, as the
    // expected content shows.
    write_text(dir / "export.zip", zip_of({{"Profile.csv",
                                            "First Name,Last Name\nJos\xE9,Garc\xED"
                                            "a\n"}}));
    const CliOutcome outcome = run({"import", (dir / "export.zip").string(), "-o", (dir / "data.json").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("Notes:\n  Profile.csv is not UTF-8 text; it was read as Latin-1 (Windows-1252).\n"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(json::write_json(parse_ok(read_text(dir / "data.json")).as_array()->front()),
              json::write_json(parse_ok(R"({"title": "Personal Information", "content": ["Jos\u00e9 Garc\u00eda"]})")));
}

// Each unusable input gets its own reason, prefixed by its path except for the file that does not
// exist. Every case must exit 2 with nothing on standard output.
TEST(CliImport, InputThatCannotBeImportedLeavesTheDataFileByteIdentical) {
    TempDir dir;
    const std::string archive = linkedin_archive();
    write_text(dir / "notes.txt", "Jun Aoki, engineer");
    write_text(dir / "shape.json", R"({"basics": {"name": "Jun"}, "work": "Acme"})");
    write_text(dir / "other.zip", zip_of({{"photo.jpg", "\xFF\xD8\xFF"}}));
    write_text(dir / "cut.zip", archive.substr(0, archive.size() - 30));
    write_text(dir / "broken.json", "{\"basics\": ");
    write_text(dir / "own.json", "[]");
    // Sparse: a file of 50 MB and a byte that takes no room on the disk.
    write_text(dir / "huge.json", "{");
    // Here both the file size and the stated limit print as 50.0 MB. The exact byte count in
    // parentheses is what tells them apart.
    fs::resize_file(dir / "huge.json", 50'000'001);
    const std::string missing = (dir / "missing.json").string();
    const auto at = [&dir](const char* name) { return (dir / name).string(); };

    struct Case {
        const char* file;
        std::string err;
    };
    const Case cases[] = {
        {"notes.txt",
         at("notes.txt") + ": it is neither a JSON Resume file (.json) nor a LinkedIn data archive (.zip)"},
        {"shape.json", at("shape.json") + ": it is not a JSON Resume file of the expected shape: \"work\" is a "
                                          "string, not a list of objects"},
        {"other.zip", at("other.zip") + ": this zip archive holds none of the files of a LinkedIn data archive "
                                        "(such as Profile.csv or Positions.csv)"},
        {"cut.zip", at("cut.zip") + ": the zip archive is damaged or incomplete (Not a zip archive)"},
        {"broken.json", at("broken.json") + ": it is not valid JSON: Expecting value: line 1 column 12 (char 11)"},
        {"own.json", at("own.json") + ": it is a list of sections, as Quillory's own data file holds, not a JSON "
                                      "Resume file; a Quillory data file needs no import"},
        {"huge.json",
         at("huge.json") + ": it is 50.0 MB (50,000,001 bytes); Quillory imports files of at most 50.0 MB"},
        {"missing.json", "No such file or directory: '" + missing + "'"},
    };
    write_text(dir / "data.json", existing_data);
    // The listing is taken after data.json is written, so any history copy or temporary file an
    // import made would show up as an extra name.
    const std::string listing = folder_listing(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CliOutcome outcome = run({"import", at(c.file), "-o", at("data.json")});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "quillory-cli: " + c.err + "\n");
        EXPECT_EQ(read_text(dir / "data.json"), existing_data);
        EXPECT_EQ(folder_listing(dir.path()), listing) << "no file made, none left behind";
    }
}

TEST(CliImport, ADataFileThatCannotBeReadIsLeftAlone) {
    TempDir dir;
    write_text(dir / "new.json", R"({"basics": {"name": "Jun Aoki"}})");
    write_text(dir / "data.json", "[{\"title\": ");
    // A data file that cannot be parsed blocks the import, since its window settings cannot be
    // carried over, and it is left exactly as it was.
    const CliOutcome outcome = run({"import", (dir / "new.json").string(), "-o", (dir / "data.json").string()});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "quillory-cli: " + (dir / "data.json").string() +
                               ": Expecting value: line 1 column 12 (char 11); it was left as it is, as its window "
                               "settings could not be kept\n");
    EXPECT_EQ(read_text(dir / "data.json"), "[{\"title\": ");

    const fs::path no_folder = dir / "no such folder" / "data.json";
    // The target's folder does not exist. The reason after the path comes from the system, so only
    // the start of the line is compared.
    const CliOutcome unwritable = run({"import", (dir / "new.json").string(), "-o", no_folder.string()});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(unwritable.err.starts_with("quillory-cli: could not write " + no_folder.string() + ": "))
        << unwritable.err;
    EXPECT_EQ(unwritable.out, "") << "no report for an import that was not saved";
}

TEST(CliExport, WritesJsonResumeThatImportsBackToTheSameDataFile) {
    TempDir dir;
    write_text(dir / "data.json", read_text(QUILLORY_DEFAULT_DATA_PATH));
    // The shipped data is put in the written form first, because import writes that form. Only
    // then can back.json equal it byte for byte after the export and import round trip.
    ASSERT_EQ(run({"fmt", (dir / "data.json").string()}).status, 0);
    const CliOutcome exported = run({"export", (dir / "data.json").string(), "-o", (dir / "resume.json").string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "Exported " + (dir / "data.json").string() + " as JSON Resume to " +
                                (dir / "resume.json").string() +
                                ":\n"
                                "  Personal Information -> basics\n"
                                "  Objective -> basics\n"
                                "  Education -> education\n"
                                "  Professional Experience -> work\n"
                                "  Core Competencies -> skills\n"
                                "  Technical Projects -> projects\n"
                                "  Certifications and Community -> meta.quillory (JSON Resume has no place for it)\n"
                                "  2 items JSON Resume cannot hold exactly are kept as they are under meta.quillory\n");
    const json::Value document = parse_ok(read_text(dir / "resume.json"));
    ASSERT_TRUE(document.find("basics"));
    EXPECT_EQ(*document.find("basics")->find("name"), json::Value("Ren\u00e9e Castellanos"));

    const CliOutcome imported = run({"import", (dir / "resume.json").string(), "-o", (dir / "back.json").string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(read_text(dir / "back.json"), read_text(dir / "data.json"));
}

TEST(CliExport, UnusableInputOrOutputIsOneLineAndNothingIsWritten) {
    TempDir dir;
    write_text(dir / "data.json", "[]");
    write_text(dir / "broken.json", "[{");
    write_text(dir / "resume.json", "{\"keep\": true}");
    const auto at = [&dir](const char* name) { return (dir / name).string(); };
    const std::string hint = " (see 'quillory-cli --help')\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Argument mistakes carry the help hint. Refusals about the files themselves, such as writing
    // over the input or a broken data file, do not.
    const Case cases[] = {
        {{"export", at("data.json")}, "quillory-cli: export needs -o OUT.json" + hint},
        {{"export", "-o", at("resume.json")}, "quillory-cli: export takes exactly one DATA_FILE" + hint},
        {{"export", at("data.json"), "-o", at("data.json")},
         "quillory-cli: export would write over " + at("data.json") + " itself; choose another OUT.json\n"},
        {{"export", at("broken.json"), "-o", at("resume.json")},
         "quillory-cli: " + at("broken.json") +
             ": Expecting property name enclosed in double quotes: line 1 column 3 "
             "(char 2)\n"},
        {{"import", at("data.json")}, "quillory-cli: import needs -o DATA_FILE" + hint},
        {{"import", at("data.json"), at("broken.json"), "-o", at("x.json")},
         "quillory-cli: import takes exactly one FILE" + hint},
        {{"import", "--all", at("data.json"), "-o", at("x.json")},
         "quillory-cli: import: unknown option '--all'" + hint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const CliOutcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
    }
    EXPECT_EQ(read_text(dir / "data.json"), "[]");
    EXPECT_EQ(read_text(dir / "resume.json"), "{\"keep\": true}");
    // No case may create a file: the listing still holds only the three files written above.
    EXPECT_EQ(folder_listing(dir.path()), "broken.json\ndata.json\nresume.json\n");
}
