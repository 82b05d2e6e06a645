/*
 * Drives the quillory-cli commands fmt, fmt --check and check through the run helper, which
 * returns the exit status and the text sent to standard output and standard error. Most cases use
 * real files in a fresh temporary folder, and two pass a FakeDisk instead. The cases pin the
 * written form byte for byte, one-line messages that give the place of an error, the exit statuses
 * 0, 1 and 2, and that a refused or failed command leaves the file byte-identical with no
 * temporary file beside it.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_command.h"
#include "support/fake_disk.h"
#include "support/json_fixtures.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using quillory::cli::usage_text;
using quillory::testing::CliOutcome;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::run;

namespace {

// Each test works in a fresh folder of its own, removed afterwards.
class Cli : public ::testing::Test {
protected:
    // Writing the same name again replaces the earlier bytes, so the cases in one test can reuse
    // data.json. The returned full path is what each command prints back before its verdict.
    std::string write(const std::string& name, std::string_view bytes) {
        quillory::testing::write_text(dir / name, bytes);
        return (dir / name).string();
    }
    static std::string read_bytes(const std::string& path) { return read_text(path); }
    // Names in the folder, to show that no temporary file was left behind.
    std::string listing() const { return quillory::testing::folder_listing(dir.path()); }

    quillory::testing::TempDir dir;
    // Declared after dir because members are initialised in declaration order. Binding this
    // reference first would refer to a TempDir not yet built.
    const fs::path& folder_ = dir.path();
};

}  // namespace

TEST_F(Cli, FmtRewritesAnyLayoutIntoTheWrittenFormAndIsIdempotent) {
    struct Case {
        const char* name;
        std::string input;
        std::string written;
    };
    const Case cases[] = {
        {"compact", R"([{"title":"Objective","content":["Ship it"],"extra":{}}])",
         "[\n"
         "    {\n"
         "        \"title\": \"Objective\",\n"
         "        \"content\": [\n"
         "            \"Ship it\"\n"
         "        ],\n"
         "        \"extra\": {}\n"
         "    }\n"
         "]"},
        {"line ends, tabs, raw and upper-case escapes, numbers, a repeated name",
         "[\r\n\t{\"title\": \"x\", \"n\": 1E2, \"z\": -0, \"big\": 123456789012345678901234567890,\r\n"
         "\t \"title\": \"Caf\xC3\xA9 \\u2013 \\uD83D\\uDE00 \\/\", \"content\": [ ]}\r\n]\r\n",
         "[\n"
         "    {\n"
         "        \"title\": \"Caf\\u00e9 \\u2013 \\ud83d\\ude00 /\",\n"
         "        \"n\": 100.0,\n"
         "        \"z\": 0,\n"
         "        \"big\": 123456789012345678901234567890,\n"
         "        \"content\": []\n"
         "    }\n"
         "]"},
        {"a final line end", "[]\n", "[]"},
        {"any JSON value, not only a document", "  0.00001 ", "1e-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = write("data.json", c.input);

        // The first run must rewrite and the second must find nothing to do, so the written form
        // is a fixed point of fmt.
        const CliOutcome first = run({"fmt", file});
        EXPECT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(first.out, file + ": reformatted\n");
        EXPECT_EQ(read_bytes(file), c.written);

        const CliOutcome second = run({"fmt", file});
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.out, file + ": already formatted\n");
        EXPECT_EQ(read_bytes(file), c.written);
        EXPECT_EQ(listing(), "data.json\n");
    }
}

TEST_F(Cli, FmtCheckReportsWithoutWriting) {
    struct Case {
        std::string input;
        int status;
        const char* verdict;
    };
    const Case cases[] = {
        {"[]", 0, "already formatted"},
        {"[\n    {\n        \"title\": \"A\",\n        \"content\": []\n    }\n]", 0, "already formatted"},
        {"[ ]", 1, "would be reformatted"},
        {"[]\n", 1, "would be reformatted"},
        {"[\"\\u00E9\"]", 1, "would be reformatted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string file = write("data.json", c.input);
        const CliOutcome result = run({"fmt", "--check", file});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, file + ": " + c.verdict + "\n");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(read_bytes(file), c.input);
    }
}

TEST_F(Cli, BrokenFileIsReportedWithItsPlaceAndLeftByteIdentical) {
    struct Case {
        const char* name;
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {"empty file", "", "Expecting value: line 1 column 1 (char 0)"},
        {"missing comma", "[\n    {\"title\": \"A\",\n     \"content\": [1 2]}\n]",
         "Expecting ',' delimiter: line 3 column 20 (char 40)"},
        {"trailing comma after non-ASCII text", "[\"caf\xC3\xA9\", tru]", "Expecting value: line 1 column 10 (char 9)"},
        {"byte-order mark", "\xEF\xBB\xBF[]", "Unexpected byte-order mark: line 1 column 1 (char 0)"},
        {"cut-short character", "[\"caf\xC3\"]",
         "The file is not valid UTF-8 text: byte 0x22 at position 6 is not a valid continuation"},
        {"nesting past the limit", std::string(2000, '[') + std::string(2000, ']'),
         "Nesting deeper than 1000 levels: line 1 column 1001 (char 1000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = write("data.json", c.input);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"fmt", file}, std::vector<std::string>{"fmt", "--check", file}}) {
            const CliOutcome result = run(args);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, file + ": " + c.message + "\n");
        }
        // check counts a parse failure as one more problem found, so the same message goes to
        // standard output, again with status 1.
        const CliOutcome checked = run({"check", file});
        EXPECT_EQ(checked.status, 1);
        EXPECT_EQ(checked.out, file + ": " + c.message + "\n");
        EXPECT_EQ(read_bytes(file), c.input);
        EXPECT_EQ(listing(), "data.json\n");
    }
}

namespace {

// A file in the written form, far longer than the pieces it is compared and written in.
std::string long_written_file() {
    // A comma goes before every record but the first, giving the exact written form of 20000
    // records with empty content, over a million bytes in all.
    std::string written = "[";
    for (int i = 0; i < 20000; ++i)
        written += std::string(i ? "," : "") + "\n    {\n        \"title\": \"Record " + std::to_string(i) +
                   "\",\n        \"content\": []\n    }";
    written += "\n]";
    return written;
}

}  // namespace

// Each disk step is failed in turn, both for a short input and for the long one. Both inputs need
// reformatting, so fmt always reaches the disk. Each failure must give status 2, the system's
// reason on standard error, and the input bytes still in place.
TEST_F(Cli, FmtThatCannotWriteSaysWhyAndKeepsTheFile) {
    using Step = quillory::testing::FakeDisk::Step;
    const std::pair<Step, const char*> steps[] = {
        {Step::create_temporary, "create_temporary"},
        {Step::write, "write"},
        {Step::flush, "flush"},
        {Step::replace, "replace"},
    };
    for (const std::string& input : {std::string("[ ]"), long_written_file() + "\n"}) {
        for (const auto& [step, step_name] : steps) {
            SCOPED_TRACE(std::to_string(input.size()) + " bytes, failing at " + step_name);
            quillory::testing::FakeDisk disk;
            disk.add_file("/work/data.json", input);
            disk.fail_at(step, "No space left on device");
            const CliOutcome result = run({"fmt", "/work/data.json"}, disk);
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "quillory-cli: could not rewrite /work/data.json: No space left on device\n");
            EXPECT_TRUE(disk.text_of("/work/data.json") == input);
        }
    }
}

TEST_F(Cli, LongFilesDifferingAnywhereAreRewrittenWhole) {
    const std::string written = long_written_file();
    // Between two records, where white space changes nothing but the layout.
    const std::size_t middle = written.find("\n    {\n        \"title\": \"Record 10000");
    struct Case {
        const char* name;
        std::string input;
    };
    // The last case drops the final six bytes (three indent spaces, the brace, a line end and the
    // bracket) and appends the brace, line end and bracket again. The last brace is left indented
    // by one space instead of four.
    const Case cases[] = {
        {"a final line end", written + "\n"},
        {"a space in the middle", written.substr(0, middle) + " " + written.substr(middle)},
        {"no indent at the end", written.substr(0, written.size() - 6) + "}\n]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = write("data.json", c.input);
        const CliOutcome checked = run({"fmt", "--check", file});
        EXPECT_EQ(checked.out, file + ": would be reformatted\n");
        // Compared as a whole: a failing comparison of two long texts would print both.
        EXPECT_TRUE(read_bytes(file) == c.input);

        // fmt must write the full written form wherever the single difference lay, whether
        // mid-file or at the very end.
        const CliOutcome formatted = run({"fmt", file});
        EXPECT_EQ(formatted.status, 0) << formatted.err;
        EXPECT_TRUE(read_bytes(file) == written);
        EXPECT_EQ(run({"fmt", "--check", file}).out, file + ": already formatted\n");
        EXPECT_EQ(listing(), "data.json\n");
    }
}

// Given a Leftovers pointer, run_cli hands back what it parsed. For each of the three commands
// that is one document, equal to parsing the input directly.
TEST_F(Cli, WhatACommandParsedIsLeftToTheCallerWhenAsked) {
    const std::string input = R"([{"title": "Objective", "content": ["Ship it"]}])";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"fmt", "--check", "/work/data.json"},
                                                 std::vector<std::string>{"fmt", "/work/data.json"},
                                                 std::vector<std::string>{"check", "/work/data.json"}}) {
        SCOPED_TRACE(args.front() + " " + args[1]);
        quillory::testing::FakeDisk disk;
        disk.add_file("/work/data.json", input);
        std::ostringstream out;
        std::ostringstream err;
        quillory::cli::Leftovers leftovers;
        quillory::cli::run_cli(args, disk, out, err, {}, &leftovers);
        ASSERT_EQ(leftovers.documents.size(), 1u) << err.str();
        EXPECT_EQ(leftovers.documents.front(), parse_ok(input));
    }
}

// 1000 levels is exactly within the limit, unlike the 2000-level case above. The result must parse
// back to the same value, and its layout is not compared.
TEST_F(Cli, NestingUpToTheLimitFormatsAndReadsBackEqual) {
    const std::string input = std::string(1000, '[') + "\"deep\"" + std::string(1000, ']');
    const std::string file = write("deep.json", input);
    const CliOutcome result = run({"fmt", file});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(parse_ok(read_bytes(file)), parse_ok(input));
}

// Records are numbered from 1 and named by their title when they have one. Record 4 has no title,
// so only its number shows. Problems go to standard output, with status 1 and the file unchanged.
TEST_F(Cli, CheckReportsEachShapeProblemOnItsOwnLineAndWritesNothing) {
    const std::string input = R"([{"title": "Personal Information", "content": ["Ana"], "window_title": 3},
        {"title": "Education", "content": [["B.Sc."], "M.Sc."]},
        {"title": "Professional Experience", "content": [{"subtitle": "Dev", "details": "x"}]},
        {"content": []}])";
    const std::string file = write("data.json", input);
    const CliOutcome result = run({"check", file});
    EXPECT_EQ(result.status, 1);
    std::string expected;
    for (const char* problem : {
             R"(record 1 ("Personal Information"): "window_title" is a number, not a string)",
             R"(record 2 ("Education"): entry 2 is a string, not an array of strings)",
             R"(record 3 ("Professional Experience"): item 1: "details" is a string, not an array of strings)",
             R"(record 4: "title" is missing)",
         })
        expected += file + ": " + problem + "\n";
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read_bytes(file), input);

    const std::string clean = R"([{"title":"Objective","content":["Ship it"]}])";
    write("data.json", clean);
    const CliOutcome ok = run({"check", file});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, file + ": ok\n");
    EXPECT_EQ(read_bytes(file), clean);
}

// With 250 numbers where strings belong, 100 problem lines are printed. A 101st line counts the
// remaining 250 - 100 = 150.
TEST_F(Cli, CheckShowsTheFirstHundredProblemsAndCountsTheRest) {
    std::string input = R"([{"title": "Objective", "content": [)";
    for (int i = 0; i < 250; ++i) input += i ? ",1" : "1";
    input += "]}]";
    const std::string file = write("data.json", input);
    const CliOutcome result = run({"check", file});
    EXPECT_EQ(result.status, 1);
    std::vector<std::string> lines;
    std::istringstream stream(result.out);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[99], file + R"(: record 1 ("Objective"): item 100 is a number, not a string)");
    EXPECT_EQ(lines[100], file + ": ... and 150 more problems");
}

// Argument mistakes end with the help hint, and a file that cannot be opened does not. Both exit 2
// with a single line on standard error and nothing on standard output.
TEST_F(Cli, UsageErrorsAndUnreadableFilesExitTwoWithOneLine) {
    const std::string file = write("data.json", "[]");
    const std::string missing = (folder_ / "missing.json").string();
    const std::string hint = " (see 'quillory-cli --help')\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"frobnicate", file}, "quillory-cli: unknown command 'frobnicate'" + hint},
        {{"fmt"}, "quillory-cli: fmt takes exactly one FILE" + hint},
        {{"check", file, file}, "quillory-cli: check takes exactly one FILE" + hint},
        {{"fmt", "--bogus", file}, "quillory-cli: fmt: unknown option '--bogus'" + hint},
        {{"check", "--check", file}, "quillory-cli: check: unknown option '--check'" + hint},
        {{"check", missing}, "quillory-cli: No such file or directory: '" + missing + "'\n"},
        {{"fmt", folder_.string()}, "quillory-cli: Is a directory: '" + folder_.string() + "'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CliOutcome result = run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
    EXPECT_EQ(read_bytes(file), "[]");
}

// Help anywhere prints the usage on standard output with status 0. No arguments at all sends the
// same text to standard error with status 2.
TEST_F(Cli, HelpAnswersWithTheUsageAndNoArgumentsIsAUsageError) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"fmt", "--help"}}) {
        const CliOutcome result = run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, usage_text());
    }
    const CliOutcome bare = run({});
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, usage_text());
    // The usage is where a script author learns the exit statuses.
    EXPECT_NE(usage_text().find("  2  usage error"), std::string::npos);
    EXPECT_NE(usage_text().find("fmt --check FILE"), std::string::npos);
}

// --version is honoured after any command, even the unknown build with its extra argument. --help
// wins when both are given, and after -- the word is only a file name.
TEST_F(Cli, VersionAnswersWithTheProjectVersionWhereverItStands) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"build", "x", "--version"}}) {
        const CliOutcome result = run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "quillory-cli " QUILLORY_PROJECT_VERSION "\n");
        EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(run({"--version", "--help"}).out, usage_text());
    const CliOutcome named = run({"check", "--", "--version"});
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.err, "quillory-cli: No such file or directory: '--version'\n");
    EXPECT_NE(usage_text().find("      --version "), std::string::npos);
}

TEST_F(Cli, DoubleDashLetsAFileNameStartWithADash) {
    write("-odd.json", "[ ]");
    const fs::path previous = fs::current_path();
    // The working folder is shared by the whole process, so it is changed only for the two runs,
    // which need the relative name, and then restored.
    fs::current_path(folder_);
    const CliOutcome checked = run({"fmt", "--check", "--", "-odd.json"});
    const CliOutcome help_named = run({"check", "--", "--help"});
    fs::current_path(previous);
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out, "-odd.json: would be reformatted\n");
    EXPECT_EQ(help_named.status, 2);
    EXPECT_EQ(help_named.err, "quillory-cli: No such file or directory: '--help'\n");
}

// The data file named by QUILLORY_DEFAULT_DATA_PATH must pass check with a single ok line and
// already be in the written form.
TEST(ShippedData, DefaultDataPassesCheckAndIsInTheWrittenForm) {
    const std::string file = QUILLORY_DEFAULT_DATA_PATH;
    const CliOutcome checked = run({"check", file});
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    EXPECT_EQ(checked.out, file + ": ok\n");
    const CliOutcome formatted = run({"fmt", "--check", file});
    EXPECT_EQ(formatted.status, 0) << formatted.out << formatted.err;
}
