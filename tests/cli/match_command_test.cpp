/*
 * Runs the match command in process against a FakeDisk holding a resume and a job ad, and checks
 * its text report, its --json output and its refusals. SetUp writes both files, and match() builds
 * the command line with any extra flags after the two paths. The JSON test builds its expected
 * document from match_job_ad called directly, so the command's output is tied to the matcher's own
 * result rather than to fixed scores. The remaining tests cover text encoding, the ad size limit,
 * ads with no usable words, a byte-order mark and usage errors reported with exit_usage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "data/section.h"
#include "json/reader.h"
#include "json/utf8.h"
#include "json/writer.h"
#include "matching/matcher.h"
#include "run_command.h"
#include "support/fake_disk.h"

using quillory::json::Array;
using quillory::json::Object;
using quillory::json::Value;
using quillory::testing::CliOutcome;
using quillory::testing::FakeDisk;
using quillory::testing::run;

namespace {

// Four items: event sourcing and Kafka are what the ad asks for; the project says more than Kafka.
const char* resume = R"([
    {"title": "Personal Information", "content": ["Ann Lee"]},
    {"title": "Core Competencies", "content": ["Kafka", "Event sourcing", "Gardening"]},
    {"title": "Technical Projects", "content": ["Kafka connector"]}
])";
// Terraform appears only in the ad and in no resume item, so it is the one missing skill expected
// below.
const char* ad = "Requirements\n- Kafka and event sourcing\n- Terraform, Terraform.";

class CliMatch : public ::testing::Test {
protected:
    // Tests that need other contents call add_file again on the same path, and later runs read the
    // new text.
    void SetUp() override {
        disk.add_file("/w/data.json", resume);
        disk.add_file("/w/ad.txt", ad);
    }
    // The extra arguments go after both paths, as in "match DATA_FILE AD_FILE [--json]".
    CliOutcome match(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"match", "/w/data.json", "/w/ad.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args, disk);
    }

    FakeDisk disk;
};

}  // namespace

// Items are listed best first, and each is followed by the ad terms it matched. Gardening and the
// Personal Information item share no term with the ad, so they are not listed. The connector is
// ranked below the exact Kafka item and is marked "Some match".
TEST_F(CliMatch, PrintsTheRankingAndTheMissingSkills) {
    const CliOutcome outcome = match();
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
              "Items that match, best first:\n"
              "  Strong match  Core Competencies: Event sourcing\n"
              "                matched: Event sourcing\n"
              "  Strong match  Core Competencies: Kafka\n"
              "                matched: Kafka\n"
              "  Some match    Technical Projects: Kafka connector\n"
              "                matched: Kafka\n"
              "\n"
              "Skills the ad asks for that the resume lacks, most important first:\n"
              "  Terraform\n");
    // Matching must only read the disk.
    EXPECT_TRUE(disk.writes().empty()) << "matching writes nothing";
}

TEST_F(CliMatch, JsonHasTheAgreedFormInTheProgramsOwnWriting) {
    const CliOutcome outcome = match({"--json"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto parsed = quillory::json::parse_json(outcome.out);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // The output must be exactly what write_json gives for its own parse plus a newline, so the
    // command writes in the program's own layout.
    EXPECT_EQ(outcome.out, quillory::json::write_json(*parsed) + "\n");

    // The same as the matcher says, in the form scripts read: each item with its strength, each
    // missing skill with its importance.
    const auto direct = quillory::matching::match_job_ad(*quillory::data::parse_master_resume(resume), ad);
    ASSERT_TRUE(direct.ok());
    Array items;
    for (const auto& item : direct->items)
        items.push_back(Value(Object{{"section", Value(item.section)},
                                     {"key", Value(item.key)},
                                     {"score", Value(std::round(item.score * 1000) / 1000)},
                                     {"strength", Value(item.strength == quillory::matching::Strength::strong ? "strong" : "some")},
                                     {"matched", Value(Array{Value(item.matched.at(0))})}}));
    Array missing;
    for (const auto& term : direct->missing)
        missing.push_back(Value(Object{{"term", Value(term.term)},
                                       {"count", Value(static_cast<long long>(term.count))},
                                       {"importance", Value(term.importance)}}));
    EXPECT_EQ(*parsed, Value(Object{{"items", Value(std::move(items))}, {"missing", Value(std::move(missing))}}))
        << outcome.out;
    // There are three matched items and one missing term, Terraform, whose importance must be
    // above zero.
    ASSERT_EQ(direct->items.size(), 3u);
    EXPECT_EQ(direct->missing.size(), 1u);
    EXPECT_GT(direct->missing[0].importance, 0.0);
}

TEST_F(CliMatch, TextIsAlwaysUtf8AndJsonAlwaysAscii) {
    // A lone surrogate kept from a "\\ud800" escape in the data file.
    disk.add_file("/w/data.json", R"([{"title": "Core Competencies", "content": ["Kafka \ud800 streams"]}])");
    disk.add_file("/w/ad.txt", "We need Kafka streams.");
    const CliOutcome text = match();
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_FALSE(quillory::json::utf8::validate(text.out).has_value()) << text.out;
    // In the text report the surrogate is replaced by U+FFFD, the bytes EF BF BD, so the output
    // stays valid UTF-8.
    EXPECT_NE(text.out.find("Kafka \xEF\xBF\xBD streams"), std::string::npos) << text.out;

    const CliOutcome json = match({"--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // Every byte of the JSON output must be below 0x80, so non-ASCII text can only appear there as
    // escapes.
    EXPECT_TRUE(std::all_of(json.out.begin(), json.out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_TRUE(quillory::json::parse_json(json.out).ok());
}

TEST_F(CliMatch, RefusesAnAdOverFiveMegabytesNamingItsSize) {
    // The limit is 5 × 1024 × 1024 = 5242880 bytes. big is one byte over it. fits is 5242874
    // spaces plus the 5 bytes of "Kafka", which is 5242879 bytes, one under the limit.
    disk.add_file("/w/big.txt", std::string(5 * 1024 * 1024 + 1, 'a'));
    disk.add_file("/w/fits.txt", std::string(5 * 1024 * 1024 - 6, ' ') + "Kafka");
    const CliOutcome big = run({"match", "/w/data.json", "/w/big.txt"}, disk);
    EXPECT_EQ(big.status, quillory::cli::exit_usage);
    EXPECT_EQ(big.out, "");
    // The size of one byte over the limit is shown as 5.0 MB.
    EXPECT_EQ(big.err, "quillory-cli: /w/big.txt: The ad is 5.0 MB; matching takes ads of up to 5 MB. Keep only the "
                       "text of the ad and try again.\n");
    const CliOutcome fits = run({"match", "/w/data.json", "/w/fits.txt"}, disk);
    EXPECT_EQ(fits.status, 0) << fits.err;
}

TEST_F(CliMatch, AnAdWithoutWordsGivesAnEmptyResult) {
    // The three inputs are an empty ad, a byte-order mark alone, and text made only of words such
    // as "the", "and", "of" and a number. Per the expected output, each counts as an ad with no
    // words in both text and JSON form.
    for (const char* empty : {"", "\xEF\xBB\xBF", " \n the and of, 2024 "}) {
        disk.add_file("/w/ad.txt", empty);
        const CliOutcome text = match();
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.out, "The ad has no words to match.\n");
        const CliOutcome json = match({"--json"});
        // With no words, the JSON form still has both arrays, written empty as [].
        EXPECT_EQ(json.out, "{\n    \"items\": [],\n    \"missing\": []\n}\n");
    }
}

TEST_F(CliMatch, AByteOrderMarkIsNotPartOfTheFirstWord) {
    // If the mark stayed on the first word, that word would not be "Terraform" and would not be
    // reported as missing.
    disk.add_file("/w/ad.txt", "\xEF\xBB\xBFTerraform");
    const CliOutcome outcome = match();
    EXPECT_EQ(outcome.out,
              "No item of the resume matches the ad.\n\n"
              "Skills the ad asks for that the resume lacks, most important first:\n"
              "  Terraform\n");
}

TEST_F(CliMatch, RefusesWhatItCannotUseWithAClearLine) {
    // After "%PDF", byte 0xFF is at index 4, which is the position the expected message names.
    disk.add_file("/w/binary.pdf", "%PDF\xFF\xFE\x01junk");
    disk.add_file("/w/broken.json", "[{\"title\": ");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Cases with an empty err only check the "quillory-cli: " prefix. Their details are checked
    // after the loop.
    const Case cases[] = {
        {{"match", "/w/data.json"},
         "quillory-cli: match takes a DATA_FILE and an AD_FILE (see 'quillory-cli --help')\n"},
        {{"match", "/w/data.json", "/w/ad.txt", "/w/ad.txt"},
         "quillory-cli: match takes a DATA_FILE and an AD_FILE (see 'quillory-cli --help')\n"},
        {{"match", "--xml", "/w/data.json", "/w/ad.txt"}, ""},
        {{"match", "/w/data.json", "/w/binary.pdf"},
         "quillory-cli: /w/binary.pdf: this is not UTF-8 text (byte 0xff at position 4 cannot start a character); "
         "save the ad as plain UTF-8 text and try again\n"},
        {{"match", "/w/broken.json", "/w/ad.txt"}, ""},
        {{"match", "/w/data.json", "/w/none.txt"}, ""},
    };
    for (const Case& c : cases) {
        const CliOutcome outcome = run(c.args, disk);
        // Every refusal, a missing or unparsable file included, exits with exit_usage and prints
        // nothing on stdout.
        EXPECT_EQ(outcome.status, quillory::cli::exit_usage) << c.args.back();
        EXPECT_EQ(outcome.out, "");
        if (!c.err.empty()) EXPECT_EQ(outcome.err, c.err);
        else EXPECT_TRUE(outcome.err.starts_with("quillory-cli: ")) << outcome.err;
    }
    // The error for an unparsable data file names that file before the reason.
    EXPECT_NE(run({"match", "/w/broken.json", "/w/ad.txt"}, disk).err.find("/w/broken.json: "), std::string::npos);
    EXPECT_NE(run({"match", "/w/data.json", "/w/none.txt"}, disk).err.find("none.txt"), std::string::npos);
}

TEST(CliMatchUsage, TheHelpNamesTheCommand) {
    // The help must list the command with its arguments and the optional --json flag.
    EXPECT_NE(quillory::cli::usage_text().find("  match DATA_FILE AD_FILE [--json]\n"), std::string::npos);
}
