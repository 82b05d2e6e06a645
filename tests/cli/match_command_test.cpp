#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "data/json_reader.h"
#include "data/json_writer.h"
#include "run_command.h"
#include "support/fake_disk.h"

using quillory::data::Array;
using quillory::data::Object;
using quillory::data::Value;
using quillory::testing::CliOutcome;
using quillory::testing::FakeDisk;
using quillory::testing::run;

namespace {

// Four items: "event" and "sourc" are each held by one, Kafka by two.
const char* resume = R"([
    {"title": "Personal Information", "content": ["Ann Lee"]},
    {"title": "Core Competencies", "content": ["Kafka", "Event sourcing", "Gardening"]},
    {"title": "Technical Projects", "content": ["Kafka connector"]}
])";
const char* ad = "Kafka and event sourcing; Terraform, Terraform.";

class CliMatch : public ::testing::Test {
protected:
    void SetUp() override {
        disk.add_file("/w/data.json", resume);
        disk.add_file("/w/ad.txt", ad);
    }
    CliOutcome match(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"match", "/w/data.json", "/w/ad.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args, disk);
    }
    static std::string score(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%7.3f", value);
        return text;
    }

    FakeDisk disk;
};

}  // namespace

TEST_F(CliMatch, PrintsTheRankingAndTheMissingWords) {
    const CliOutcome outcome = match();
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
              "Items that match, best first:\n" +
                  score(2 * std::log(1 + 4.0)) + "  Core Competencies: Event sourcing\n"
                  "         matched: Event sourcing\n" +
                  score(std::log(1 + 4.0 / 2)) + "  Core Competencies: Kafka\n"
                  "         matched: Kafka\n" +
                  score(std::log(1 + 4.0 / 2)) + "  Technical Projects: Kafka connector\n"
                  "         matched: Kafka\n"
                  "\n"
                  "Words of the ad that the resume does not have, most frequent first:\n"
                  "  Terraform (2)\n");
    EXPECT_TRUE(disk.writes().empty()) << "matching writes nothing";
}

TEST_F(CliMatch, JsonHasTheAgreedFormInTheProgramsOwnWriting) {
    const CliOutcome outcome = match({"--json"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto parsed = quillory::data::parse_json(outcome.out);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(outcome.out, quillory::data::write_json(*parsed) + "\n");

    const auto item = [](const char* section, const char* key, double score, const char* matched) {
        return Value(Object{{"section", Value(section)},
                            {"key", Value(key)},
                            {"score", Value(std::round(score * 1000) / 1000)},
                            {"matched", Value(Array{Value(matched)})}});
    };
    const Value expected(Object{
        {"items", Value(Array{item("Core Competencies", "Event sourcing", 2 * std::log(5.0), "Event sourcing"),
                              item("Core Competencies", "Kafka", std::log(3.0), "Kafka"),
                              item("Technical Projects", "Kafka connector", std::log(3.0), "Kafka")})},
        {"missing", Value(Array{Value(Object{{"term", Value("Terraform")}, {"count", Value(2)}})})},
    });
    EXPECT_EQ(*parsed, expected) << outcome.out;
}

TEST_F(CliMatch, AnAdWithoutWordsGivesAnEmptyResult) {
    for (const char* empty : {"", "\xEF\xBB\xBF", " \n the and of, 2024 "}) {
        disk.add_file("/w/ad.txt", empty);
        const CliOutcome text = match();
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.out, "The ad has no words to match.\n");
        const CliOutcome json = match({"--json"});
        EXPECT_EQ(json.out, "{\n    \"items\": [],\n    \"missing\": []\n}\n");
    }
}

TEST_F(CliMatch, AByteOrderMarkIsNotPartOfTheFirstWord) {
    disk.add_file("/w/ad.txt", "\xEF\xBB\xBFTerraform");
    const CliOutcome outcome = match();
    EXPECT_EQ(outcome.out,
              "No item of the resume shares a word with the ad.\n\n"
              "Words of the ad that the resume does not have, most frequent first:\n"
              "  Terraform (1)\n");
}

TEST_F(CliMatch, RefusesWhatItCannotUseWithAClearLine) {
    disk.add_file("/w/binary.pdf", "%PDF\xFF\xFE\x01junk");
    disk.add_file("/w/broken.json", "[{\"title\": ");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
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
        EXPECT_EQ(outcome.status, quillory::cli::exit_usage) << c.args.back();
        EXPECT_EQ(outcome.out, "");
        if (!c.err.empty()) EXPECT_EQ(outcome.err, c.err);
        else EXPECT_TRUE(outcome.err.starts_with("quillory-cli: ")) << outcome.err;
    }
    EXPECT_NE(run({"match", "/w/broken.json", "/w/ad.txt"}, disk).err.find("/w/broken.json: "), std::string::npos);
    EXPECT_NE(run({"match", "/w/data.json", "/w/none.txt"}, disk).err.find("none.txt"), std::string::npos);
}

TEST(CliMatchUsage, TheHelpNamesTheCommand) {
    EXPECT_NE(quillory::cli::usage_text().find("  match DATA_FILE AD_FILE [--json]\n"), std::string::npos);
}
