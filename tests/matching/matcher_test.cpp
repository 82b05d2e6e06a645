#include "matching/matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "selection/assembly.h"
#include "support/json_fixtures.h"

using namespace quillory;
using matching::MatchResult;
using matching::MissingTerm;
using matching::RankedItem;
using matching::Span;
using matching::Tokenizer;

namespace {

// Eleven items. By eye: "Event sourcing" is the ad's rarest shared phrase;
// the project and the job that both name Kafka and PostgreSQL come next, in
// stored order; CI/CD counts on its own; "Kafka" alone is the commonest.
// Machine learning, gardening, knitting and baking share nothing.
const char* fixture = R"([
    {"title": "Personal Information", "content": ["Ann Example", "Portland"]},
    {"title": "Objective", "content": ["Build data platforms"]},
    {"title": "Core Competencies", "content": ["Machine learning", "Event sourcing", "Kafka", "CI/CD pipelines",
                                               "Gardening"]},
    {"title": "Technical Projects", "content": ["A Kafka connector for PostgreSQL", "A knitting pattern generator"]},
    {"title": "Professional Experience", "content": [
        {"subtitle": "Engineer, Acme", "date": "2020 Kafka", "details": ["Ran Kafka clusters and PostgreSQL databases"]},
        {"subtitle": "Baker, Crumbs", "details": ["Baked bread"]}]},
    {"title": "Education", "content": [["BSc Computer Science", "Distributed systems"]]},
    {"title": "Hobbies", "content": ["Sailing"]}
])";

const char* advertisement =
    "We use Kafka and PostgreSQL for event sourcing. Experience with CI/CD is a plus.\n"
    "Knowledge of Terraform and Terraform modules; a culture of learning.";

class Matching : public ::testing::Test {
protected:
    MatchResult match(std::string_view resume_text, std::string_view ad) {
        resume = quillory::testing::master_resume_of(resume_text);
        return matching::match_job_ad(tokenizer, resume, ad);
    }
    static std::vector<std::string> keys(const MatchResult& result) {
        std::vector<std::string> out;
        for (const RankedItem& item : result.items) out.push_back(item.key);
        return out;
    }
    // Every highlighted stretch of an item's text.
    static std::vector<std::string> highlighted(const RankedItem& item) {
        std::vector<std::string> out;
        for (const Span& span : item.highlights) out.push_back(item.text.substr(span.begin, span.end - span.begin));
        return out;
    }
    static double rarity(double items, double holding) { return std::log(1.0 + items / holding); }

    Tokenizer tokenizer = std::move(Tokenizer::create()).value();
    data::MasterResume resume;
};

using Words = std::vector<std::string>;

}  // namespace

TEST_F(Matching, RanksTheFixtureAsItReadsByEye) {
    const MatchResult result = match(fixture, advertisement);
    EXPECT_EQ(keys(result), (Words{"Event sourcing", "A Kafka connector for PostgreSQL", "Engineer, Acme",
                                   "CI/CD pipelines", "Kafka"}));
    ASSERT_EQ(result.items.size(), 5u);
    // Eleven items: "event" and "sourc" are held by one, PostgreSQL by two, Kafka by three (not by a date).
    EXPECT_DOUBLE_EQ(result.items[0].score, 2 * rarity(11, 1));
    EXPECT_DOUBLE_EQ(result.items[1].score, rarity(11, 3) + rarity(11, 2));
    EXPECT_DOUBLE_EQ(result.items[2].score, result.items[1].score);
    EXPECT_DOUBLE_EQ(result.items[3].score, rarity(11, 1));
    EXPECT_DOUBLE_EQ(result.items[4].score, rarity(11, 3));

    EXPECT_EQ(result.items[0].section, "Core Competencies");
    EXPECT_EQ(result.items[0].matched, (Words{"Event sourcing"}));
    EXPECT_EQ(highlighted(result.items[0]), (Words{"Event sourcing"}));
    EXPECT_EQ(result.items[2].section, "Professional Experience");
    EXPECT_EQ(result.items[2].text, "Engineer, Acme\nRan Kafka clusters and PostgreSQL databases");
    EXPECT_EQ(result.items[2].matched, (Words{"Kafka", "PostgreSQL"}));
    EXPECT_EQ(result.items[3].matched, (Words{"CI/CD"}));
    EXPECT_EQ(highlighted(result.items[3]), (Words{"CI/CD"}));
}

TEST_F(Matching, MissingTermsAreTheAdsWordsTheResumeHasNowhere) {
    const MatchResult result = match(fixture, advertisement);
    // "Experience" is a section title and "learning" a competency's word: both are in the résumé.
    const std::vector<std::pair<std::string, std::size_t>> expected{
        {"Terraform", 2}, {"use", 1}, {"Knowledge", 1}, {"modules", 1}, {"culture", 1}};
    std::vector<std::pair<std::string, std::size_t>> missing;
    for (const MissingTerm& term : result.missing) missing.emplace_back(term.term, term.count);
    EXPECT_EQ(missing, expected);

    // The form the ad uses most, the first of equals; a limit keeps the most frequent.
    const MatchResult forms = matching::match_job_ad(tokenizer, resume, "dbt DBT Dbt DBT snowflake", 1);
    ASSERT_EQ(forms.missing.size(), 1u);
    EXPECT_EQ(forms.missing[0].term, "DBT");
    EXPECT_EQ(forms.missing[0].count, 4u);
}

TEST_F(Matching, CompetenciesOfSeveralWordsMatchOnlyAsPhrases) {
    const char* resume_text = R"([{"title": "Core Competencies", "content": ["Machine learning", "Python"]}])";
    struct Case {
        const char* ad;
        bool matches;
    };
    const Case cases[] = {
        {"machine learning", true},     {"Machine-learning models", true}, {"machines that learned", false},
        {"machines learned", true},     {"learning machine", false},       {"machine and learning", false},
        {"a machine. Learning", false}, {"machine\nlearning", false},      {"a culture of learning", false},
    };
    for (const Case& c : cases) {
        const MatchResult result = match(resume_text, std::string(c.ad) + " with Python");
        EXPECT_EQ(keys(result).size(), c.matches ? 2u : 1u) << c.ad;
    }
    // Outside the competencies, every shared word counts.
    const MatchResult project = match(R"([{"title": "Technical Projects", "content": ["Machine learning for ships"]}])",
                                      "a culture of learning");
    EXPECT_EQ(keys(project), (Words{"Machine learning for ships"}));
    EXPECT_EQ(project.items[0].matched, (Words{"learning"}));
}

TEST_F(Matching, TheAdsRepetitionsWeighAndEqualScoresKeepStoredOrder) {
    const char* resume_text = R"([{"title": "Core Competencies", "content": ["Flink", "Rust", "Kafka", "Go"]}])";
    const MatchResult repeated = match(resume_text, "Kafka, Flink and Kafka");
    EXPECT_EQ(keys(repeated), (Words{"Kafka", "Flink"}));
    EXPECT_DOUBLE_EQ(repeated.items[0].score, rarity(4, 1) * (1 + std::log(2.0)));

    // Shown sorted in the panel, but ranked in the order the file keeps them.
    EXPECT_EQ(keys(match(resume_text, "Go, Rust, Kafka")), (Words{"Rust", "Kafka", "Go"}));
}

TEST_F(Matching, KeysAreThoseOfThePanelWhateverTheItemsShape) {
    const char* odd = R"([
        {"title": "Core Competencies", "content": ["Kafka", {"name": "Kafka Streams"}, 42, null, ["Kafka"]]},
        {"title": "Professional Experience", "content": ["Kafka contractor", {"details": ["Kafka"]}, {"subtitle": 7,
            "details": "Kafka"}, [["Kafka"]]]},
        {"title": "Education", "content": ["Kafka school", [], [3, "Kafka"], [{"x": "Kafka"}]]},
        {"title": "Hobbies", "content": [{"subtitle": "Kafka club"}, true, "Kafka reading"]},
        {"content": ["Kafka"]},
        {"title": "No Content", "contents": ["Kafka"]},
        {"title": "Not An Array", "content": "Kafka"},
        17,
        "Kafka"
    ])";
    const MatchResult result = match(odd, "Kafka");
    const selection::SelectionState panel = selection::default_selection(resume);
    ASSERT_EQ(result.items.size(), 11u) << "every item holding the word, and nothing outside the items";
    for (const RankedItem& item : result.items)
        EXPECT_TRUE(panel.subsection_vars.contains({item.section, item.key})) << item.section << " / " << item.key;
    // A competency of two words is a phrase, whatever its shape: "Kafka Streams" is not among them.
    EXPECT_EQ(keys(result)[1], R"(["Kafka"])");
    EXPECT_EQ(keys(result)[2], "Kafka contractor");
    EXPECT_EQ(keys(result)[3], "No Title");
    EXPECT_EQ(keys(result)[4], "7");
}

TEST_F(Matching, BadAdvertisementsGiveEmptyResults) {
    EXPECT_EQ(match(fixture, "").ad_words, 0u);
    EXPECT_TRUE(match(fixture, "").items.empty());
    EXPECT_TRUE(match(fixture, "").missing.empty());
    EXPECT_TRUE(match(fixture, "the and of, 2024 ... !!").items.empty());
    EXPECT_TRUE(match("[]", advertisement).items.empty());
    EXPECT_EQ(match("[]", advertisement).missing.size(), 12u) << "with no résumé, every word is missing";

    std::string junk;
    for (int i = 0; i < 200'000; ++i) junk.push_back(static_cast<char>((i * 131 + 7) % 256));
    const MatchResult from_junk = match(fixture, junk + " Kafka");
    const Words junk_keys = keys(from_junk);
    EXPECT_NE(std::find(junk_keys.begin(), junk_keys.end(), "Kafka"), junk_keys.end())
        << "the real word after the junk still counts";

    std::string megabyte;
    while (megabyte.size() < 1'000'000) megabyte += std::string(advertisement) + "\n";
    const MatchResult big = match(fixture, megabyte);
    EXPECT_EQ(keys(big), keys(match(fixture, advertisement)));
    ASSERT_FALSE(big.missing.empty());
    EXPECT_EQ(big.missing[0].term, "Terraform");
}
