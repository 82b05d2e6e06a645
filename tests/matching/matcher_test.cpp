/*
 * Tests match_job_ad end to end: résumé JSON is parsed into a MasterResume, matched against ad
 * text, and the MatchResult gives ranked résumé items (key, section, text, matched words,
 * highlight spans, strength, score), missing terms with importance and count, and the language the
 * ad was read in. The Matching fixture builds one tokenizer for the whole test and keeps the last
 * parsed résumé in a member, because some tests use that résumé after match returns, either to
 * call match_job_ad with a limit or to build the selection panel from it. RankingCase tables pair
 * a résumé and an ad with the key that must rank first and one that must not be listed. Other
 * tests cover strength, missing terms in several languages, items of odd JSON shape, and empty,
 * junk, repeated and very large ads.
 */
#include "matching/matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/master_resume.h"
#include "selection/assembly.h"
#include "support/json_fixtures.h"

using namespace quillory;
using matching::MatchResult;
using matching::MissingTerm;
using matching::RankedItem;
using matching::Span;
using matching::Strength;
using matching::Tokenizer;

namespace {

// By eye: "Event sourcing" is what the ad asks for, whole; Kafka and CI/CD
// are named once each; the Kafka project shares two tools, which the
// experience shows put to work, and says little besides; machine learning,
// gardening, knitting and baking share nothing but everyday words, if that.
const char* fixture = R"j([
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
])j";

// Terraform is named twice here and appears nowhere in the fixture, which is why later tests
// expect it as the first missing term whenever this ad is matched.
const char* advertisement =
    "We use Kafka and PostgreSQL for event sourcing. Experience with CI/CD is a plus.\n"
    "Knowledge of Terraform and Terraform modules; a culture of learning.";

class Matching : public ::testing::Test {
protected:
    // The parsed résumé goes into the member before matching, so a test can read it after match
    // returns; the limit call in the missing-skills test and default_selection in the keys test
    // both rely on this.
    MatchResult match(std::string_view resume_text, std::string_view ad) {
        resume = quillory::testing::master_resume_of(resume_text);
        return matching::match_job_ad(tokenizer, resume, ad);
    }
    // Keys come out in ranked order, so comparing with a list checks both which items matched and
    // their order.
    static std::vector<std::string> keys(const MatchResult& result) {
        std::vector<std::string> out;
        for (const RankedItem& item : result.items) out.push_back(item.key);
        return out;
    }
    // Missing terms come out in result order, which the missing-skills test shows to be by
    // importance, highest first.
    static std::vector<std::string> missing(const MatchResult& result) {
        std::vector<std::string> out;
        for (const MissingTerm& term : result.missing) out.push_back(term.term);
        return out;
    }
    // Returns the first item with the key, or null when no item has it.
    static const RankedItem* find(const MatchResult& result, std::string_view key) {
        const auto found = std::find_if(result.items.begin(), result.items.end(),
                                        [&](const RankedItem& item) { return item.key == key; });
        return found == result.items.end() ? nullptr : &*found;
    }
    // The index of the first item with the key; an absent key gives items.size(), which ranks
    // below every listed item, so a rank comparison involving an absent key does not fail on its
    // own.
    static std::size_t rank(const MatchResult& result, std::string_view key) {
        const auto found = std::find_if(result.items.begin(), result.items.end(),
                                        [&](const RankedItem& item) { return item.key == key; });
        return static_cast<std::size_t>(found - result.items.begin());
    }
    static bool has(const std::vector<std::string>& list, std::string_view word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    }
    // Every highlighted stretch of an item's text.
    static std::vector<std::string> highlighted(const RankedItem& item) {
        std::vector<std::string> out;
        for (const Span& span : item.highlights) out.push_back(item.text.substr(span.begin, span.end - span.begin));
        return out;
    }

    // Built once per test with create's default arguments and used for every match call in that
    // test.
    Tokenizer tokenizer = std::move(Tokenizer::create()).value();
    data::MasterResume resume;
};

using Words = std::vector<std::string>;

// A competency and a long item around the same ad: a table of résumés, each
// with what must come out on top and what must not be listed at all.
struct RankingCase {
    const char* what;
    const char* resume;
    const char* ad;
    const char* first;       // the key ranked first
    // Checked by its first character, so an empty string turns the check off.
    const char* not_listed;  // a key that must not be among the matches ("" for none)
};

}  // namespace

// The fixture and advertisement are matched as the comment above the fixture describes, and the
// ranking, strengths and highlights are checked against that reading.
TEST_F(Matching, RanksTheFixtureAsItReadsByEye) {
    const MatchResult result = match(fixture, advertisement);
    ASSERT_FALSE(result.items.empty());
    // What the experience backs first; then the skill the ad names whole, above the long item
    // that shares more words.
    EXPECT_EQ(result.items[0].key, "A Kafka connector for PostgreSQL");
    const RankedItem* whole = find(result, "Event sourcing");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->strength, Strength::strong);
    // Both the matched words and the highlighted stretch are exactly the competency, so the whole
    // phrase matched as one run.
    EXPECT_EQ(whole->matched, (Words{"Event sourcing"}));
    EXPECT_EQ(highlighted(*whole), (Words{"Event sourcing"}));
    // Event sourcing must rank above both the job, which shares two tools, and the CI/CD
    // competency, which the ad names once.
    EXPECT_LT(rank(result, "Event sourcing"), rank(result, "Engineer, Acme"));
    EXPECT_LT(rank(result, "Event sourcing"), rank(result, "CI/CD pipelines"));
    for (const char* shared : {"Kafka", "CI/CD pipelines", "A Kafka connector for PostgreSQL", "Engineer, Acme"})
        EXPECT_NE(find(result, shared), nullptr) << shared;
    // The Education item counts as an item keyed by its first string, and like the hobby and the
    // others it shares nothing with the ad beyond everyday words, if that.
    for (const char* nothing : {"Machine learning", "Gardening", "A knitting pattern generator", "Baker, Crumbs",
                                "Sailing", "BSc Computer Science"})
        EXPECT_EQ(find(result, nothing), nullptr) << nothing;
    // Best first, scores falling.
    for (std::size_t i = 1; i < result.items.size(); ++i) EXPECT_GE(result.items[i - 1].score, result.items[i].score);

    const RankedItem* job = find(result, "Engineer, Acme");
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->section, "Professional Experience");
    // An experience item is keyed by its subtitle, and its text is the subtitle and the details
    // joined by a newline; the date "2020 Kafka" does not appear in the text.
    EXPECT_EQ(job->text, "Engineer, Acme\nRan Kafka clusters and PostgreSQL databases");
    EXPECT_EQ(job->matched, (Words{"Kafka", "PostgreSQL"}));
    // The competency "CI/CD pipelines" matches only on "CI/CD", and only that stretch is
    // highlighted.
    EXPECT_EQ(find(result, "CI/CD pipelines")->matched, (Words{"CI/CD"}));
    EXPECT_EQ(highlighted(*find(result, "CI/CD pipelines")), (Words{"CI/CD"}));
    EXPECT_EQ(result.language, matching::Language::en);
}

TEST_F(Matching, TheItemsThatFitComeFirstAndEverydayWordsMatchNothing) {
    // Each case isolates one reading rule; the description in `what` is streamed with every
    // failure so the failing case names itself.
    const RankingCase cases[] = {
        {"everyday words do not lift a hobby project over the competency the ad names",
         R"j([{"title": "Core Competencies", "content": ["Kafka"]},
             {"title": "Technical Projects", "content": ["A reading group that builds model ships from source drawings, written up at the end of each season"]}])j",
         "You will build our event model on Kafka. Source code is written in the open, reading it end to end is part "
         "of the job.",
         "Kafka", "A reading group that builds model ships from source drawings, written up at the end of each season"},
        {"a long experience item does not win by its length",
         R"j([{"title": "Core Competencies", "content": ["PostgreSQL", "Terraform"]},
             {"title": "Professional Experience", "content": [{"subtitle": "Engineer, Acme", "details": [
                 "Built services for the platform team with the product managers and wrote reports every week for the finance team, who use our data, and kept PostgreSQL running"]}]}])j",
         "Our platform team builds services with product managers and finance. You know PostgreSQL well and write "
         "reports every week.",
         "PostgreSQL", ""},
        {"a competency of several words matches on its distinctive word",
         R"j([{"title": "Core Competencies", "content": ["Apache Airflow", "Gardening"]}])j",
         "Experience with Airflow is essential.", "Apache Airflow", "Gardening"},
        {"Go the language is not the verb go", R"j([{"title": "Core Competencies", "content": ["Go", "Rust"]}])j",
         "We go fast and you will go far. Our services are written in Rust.", "Rust", "Go"},
        {"an abbreviation in brackets counts with the words it stands for",
         R"j([{"title": "Core Competencies", "content": ["Advanced Life Support (ALS)", "Phlebotomy"]}])j",
         "You hold a current Advanced Life Support certificate.", "Advanced Life Support (ALS)", "Phlebotomy"},
        {"the same word in another form matches",
         R"j([{"title": "Core Competencies", "content": ["Regulatory compliance", "Gardening"]}])j",
         "You keep the payment platform compliant.", "Regulatory compliance", "Gardening"},
        {"a French ad is read with French stems: plural and singular meet",
         R"j([{"title": "Core Competencies", "content": ["Gestion des réservations", "Randonnée"]}])j",
         "Vous assurez la gestion de la réservation et vous êtes le relais entre la clientèle et les services.",
         "Gestion des réservations", "Randonnée"},
        {"a skill named in other words of its family matches",
         R"j([{"title": "Core Competencies", "content": ["Critical care nursing", "Gardening"]}])j",
         "You will look after patients in our Intensive Care Unit.", "Critical care nursing", "Gardening"},
        {"a skill of the field comes before a language every field asks for",
         R"j([{"title": "Core Competencies", "content": ["Conversational Spanish", "Wound care"]}])j",
         "Requirements\n- Conversational Spanish\n- Wound care for surgical patients", "Wound care", ""},
        {"a German compound matches another that shares its telling word",
         R"j([{"title": "Core Competencies", "content": ["Zählerschränke und Unterverteilungen", "Gartenarbeit"]}])j",
         "Sie errichten Energieverteilungen in unseren Gewerbeobjekten und prüfen die Anlagen.",
         "Zählerschränke und Unterverteilungen", "Gartenarbeit"},
        {"everyday words in a list are no pair: commas part them",
         R"j([{"title": "Core Competencies", "content": ["Staff scheduling and training", "Night audit"]}])j",
         "What you will do\n- Hire, train, schedule and coach the desk team.\n- Close the night audit.",
         "Night audit", "Staff scheduling and training"},
        {"a form code stays one word, its plural the same",
         R"j([{"title": "Core Competencies", "content": ["Year-end W-2 processing", "Gardening"]}])j",
         "You prepare the W-2s every January.", "Year-end W-2 processing", "Gardening"},
        {"a competency the experience shows put to work comes before one it does not",
         R"j([{"title": "Core Competencies", "content": ["Terraform", "Kubernetes"]},
             {"title": "Professional Experience", "content": [{"subtitle": "Engineer", "details": ["Ran Kubernetes clusters"]}]}])j",
         "You know Terraform and Kubernetes.", "Kubernetes", ""},
    };
    for (const RankingCase& c : cases) {
        const MatchResult result = match(c.resume, c.ad);
        ASSERT_FALSE(result.items.empty()) << c.what;
        EXPECT_EQ(result.items[0].key, c.first) << c.what;
        // Cases with an empty not_listed check only which key comes first.
        if (*c.not_listed) {
            EXPECT_EQ(find(result, c.not_listed), nullptr) << c.what;
        }
    }
    // Where the ad writes Go as a name, it is the language.
    EXPECT_EQ(keys(match(R"j([{"title": "Core Competencies", "content": ["Go"]}])j", "Our backend is written in Go.")),
              (Words{"Go"}));
    // A French ad and a French competency give fr as the result's language, so stems and stop
    // words came from French.
    EXPECT_EQ(
        match(R"j([{"title": "Core Competencies", "content": ["Gestion des réservations"]}])j",
              "Vous assurez la gestion de la réservation et vous êtes le relais entre la clientèle et les services.")
            .language,
        matching::Language::fr);
}

// The brackets in the Kubernetes competency list details the ad never mentions; it must still be
// strong, while the project sentence that names Kubernetes once among unrelated words is only some
// and ranks below it.
TEST_F(Matching, StrongMatchesAreThoseTheAdAsksForWhole) {
    const char* resume_text = R"j([
        {"title": "Core Competencies", "content": ["PCI DSS", "Kubernetes (EKS, Helm charts, Istio service mesh)", "Team player"]},
        {"title": "Technical Projects", "content": ["A sourdough calculator that also tracks my running with a small Kubernetes cluster at home"]}
    ])j";
    const char* ad =
        "Requirements\n"
        "- Production experience with Kubernetes\n"
        "- You keep our card data environment compliant with PCI DSS\n";
    const MatchResult result = match(resume_text, ad);
    // The details in brackets take nothing from what the ad asks for.
    const char* kubernetes = "Kubernetes (EKS, Helm charts, Istio service mesh)";
    ASSERT_NE(find(result, kubernetes), nullptr);
    EXPECT_EQ(find(result, kubernetes)->strength, Strength::strong);
    ASSERT_NE(find(result, "PCI DSS"), nullptr);
    EXPECT_EQ(find(result, "PCI DSS")->strength, Strength::strong);
    const RankedItem* project =
        find(result, "A sourdough calculator that also tracks my running with a small Kubernetes cluster at home");
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->strength, Strength::some) << "one tool among much else";
    EXPECT_GT(rank(result, project->key), rank(result, kubernetes));
}

// Missing terms come only from what the ad asks for: multi-word skills stay whole, and neither
// their single words nor the employer's name, place, offer, or the skills the résumé already holds
// are listed.
TEST_F(Matching, MissingSkillsAreWhatTheAdAsksForNeverTheEmployerOrItsOffer) {
    const char* ad =
        "Senior Data Engineer\n"
        "Brightwell Grocers \xE2\x80\x94 Harrowgate (hybrid)\n"
        "\n"
        "About Brightwell\n"
        "Brightwell Grocers runs 140 stores. Brightwell's customers handle their money with us, and today we write the "
        "next chapter.\n"
        "\n"
        "Requirements\n"
        "- Strong SQL and experience with BigQuery or Redshift\n"
        "- Data quality tests with Great Expectations\n"
        "- Our card data stays compliant with PCI DSS\n"
        "- Services in Java with Spring Boot\n"
        "\n"
        "What we offer\n"
        "- A salary of 70,000, a pension, a bonus and private health insurance\n"
        "- Free parking in Harrowgate and a cycle-to-work scheme\n";
    const MatchResult result = match(R"j([{"title": "Core Competencies", "content": ["SQL", "Java"]}])j", ad);
    const Words terms = missing(result);
    for (const char* skill : {"BigQuery", "Redshift", "Great Expectations", "PCI DSS", "Spring Boot"})
        EXPECT_TRUE(has(terms, skill)) << skill;
    for (const char* not_a_skill :
         {"Brightwell", "Brightwell Grocers", "Grocers", "Harrowgate", "salary", "pension", "bonus", "parking",
          "insurance", "stores", "money", "handle", "Today", "write", "SQL", "Java", "Great", "Spring", "Boot"})
        EXPECT_FALSE(has(terms, not_a_skill)) << not_a_skill;
    // Most important first, each with its importance; one said once counts as one said once.
    for (std::size_t i = 1; i < result.missing.size(); ++i)
        EXPECT_GE(result.missing[i - 1].importance, result.missing[i].importance);
    // Every missing term has an importance in the range (0, 1] and a count of at least one.
    for (const MissingTerm& term : result.missing) {
        EXPECT_GT(term.importance, 0.0);
        EXPECT_LE(term.importance, 1.0);
        EXPECT_GE(term.count, 1u);
    }

    // The form the ad writes most, the first of equals; a limit keeps the most important.
    const MatchResult forms =
        matching::match_job_ad(tokenizer, resume, "Requirements: dbt DBT Dbt DBT, and Snowflake", 1);
    ASSERT_EQ(forms.missing.size(), 1u);
    EXPECT_EQ(forms.missing[0].term, "DBT");
    EXPECT_EQ(forms.missing[0].count, 4u);
}

// The number tells OSHA 30 from the résumé's OSHA 10, so it is missing; shifts, days, times,
// people, job titles, an email, a language level and a market are never listed.
TEST_F(Matching, MissingSkillsAreNeverWhenWhereOrWhomAndANumberTellsANameApart) {
    const MatchResult result =
        match(R"j([{"title": "Core Competencies", "content": ["OSHA 10", "Forklift operation"]}])j",
              "Requirements\n"
              "- OSHA 30 and forklift operation\n"
              "- Work the 2nd shift, Monday to Friday, 2 p.m. to 10 p.m., reporting to the Shift Supervisor\n"
              "- Train new hires with a mentor\n"
              "- A year as a Sales Development Representative (SDR); our SDRs book meetings in Salesloft\n"
              "- Readiness to be fluent in our dispatch tool from week one; Portuguese at B1 or better\n"
              "- Experience selling to home-service businesses, ideally in the wellness industry\n"
              "How to apply\n"
              "Send your résumé to jobs@halvern.example");
    const std::vector<std::string> terms = missing(result);
    EXPECT_TRUE(has(terms, "OSHA 30")) << "OSHA 10 is another course";
    EXPECT_TRUE(has(terms, "Salesloft"));
    for (const char* never : {"2nd", "Monday", "Friday", "p.m", "Shift Supervisor", "mentor", "jobs@halvern.example",
                              "Sales Development Representative (SDR)", "SDR", "SDRs", "week one", "B1", "home-service businesses", "wellness industry"})
        EXPECT_FALSE(has(terms, never)) << never;
}

// A degree named with its abbreviation is kept whole as a missing term, while schooling,
// accreditation and citizenship words appear inside no missing term at all.
TEST_F(Matching, MissingSkillsAreNotWhereOneStudiedNorWhoMayApply) {
    const MatchResult result =
        match(R"j([{"title": "Core Competencies", "content": ["Case management"]}])j",
              "Requirements\n"
              "- High school diploma; a degree in social work or a related field\n"
              "- Graduate of a CSWE-accredited program, or a Master of Social Work (MSW)\n"
              "- Australian citizenship\n"
              "- Experience with medication synchronization programs\n"
              "- Trauma-Focused CBT\n");
    const Words terms = missing(result);
    for (const char* skill : {"Master of Social Work (MSW)", "medication synchronization programs", "Trauma-Focused CBT"})
        EXPECT_TRUE(has(terms, skill)) << skill;
    for (const std::string& term : terms)
        for (const char* word : {"diploma", "related field", "accredited", "citizenship"})
            EXPECT_EQ(term.find(word), std::string::npos) << term;
}

// An abbreviation in brackets belongs to its long name: a résumé holding "AWS" leaves "Amazon Web
// Services (AWS)" unlisted, and a résumé without it lists the long name but not "AWS" on its own.
TEST_F(Matching, AnAbbreviationTheResumeHasIsNotMissingUnderItsLongName) {
    const char* ad = "Requirements: you know Amazon Web Services (AWS) well, and AWS Lambda in particular.";
    EXPECT_FALSE(has(missing(match(R"j([{"title": "Core Competencies", "content": ["AWS"]}])j", ad)),
                     "Amazon Web Services (AWS)"));
    const Words lacking = missing(match(R"j([{"title": "Core Competencies", "content": ["Azure"]}])j", ad));
    EXPECT_TRUE(has(lacking, "Amazon Web Services (AWS)"));
    EXPECT_FALSE(has(lacking, "AWS")) << "the abbreviation is part of the whole";
}

TEST_F(Matching, EachLanguageHasItsOwnStopWordsAndStems) {
    struct Case {
        const char* ad;
        matching::Language language;
        const char* competency;
        const char* skill;  // what the résumé lacks
    };
    const Case cases[] = {
        {"Vous maîtrisez les réservations et le yield management ; une expérience de la gestion des réclamations.",
         matching::Language::fr, "Gestion des réclamations", "yield management"},
        {"Sie haben Erfahrung in der Kommissionierung und Kenntnisse im Versand von Gefahrgut nach ADR.",
         matching::Language::de, "Kommissionierung", "ADR"},
        {"Buscamos una persona con experiencia en posicionamiento SEO y en Salesforce Marketing Cloud para la empresa.",
         matching::Language::es, "Posicionamiento SEO", "Salesforce Marketing Cloud"},
        {"Procuramos enfermeiros com experiência em ventilação mecânica e em terapêutica endovenosa para a unidade.",
         matching::Language::pt, "Terapêutica endovenosa", "ventilação mecânica"},
    };
    for (const Case& c : cases) {
        // The competency is pasted between quotes; none of the competencies hold a quote or
        // backslash, so the result is valid JSON.
        const std::string resume_text =
            std::string(R"([{"title": "Core Competencies", "content": [")") + c.competency + R"("]}])";
        const MatchResult result = match(resume_text, c.ad);
        EXPECT_EQ(result.language, c.language) << c.ad;
        // The ad's language is detected, the one competency is the only key, and a skill the
        // résumé lacks is listed as missing.
        EXPECT_EQ(keys(result), (Words{c.competency})) << c.ad;
        EXPECT_TRUE(has(missing(result), c.skill)) << c.ad;
        // The language's own function words are never missing skills.
        for (const MissingTerm& term : result.missing)
            for (const char* function_word : {"les", "une", "der", "und", "una", "para", "com", "em"})
                EXPECT_NE(term.term, function_word) << c.ad;
    }
}

// Items of every shape must come out with keys that the selection panel uses. Judging by the keys
// expected, an item held in an array gets its JSON text as key, an object without a subtitle its
// JSON, a numeric subtitle its digits, and a section without a title "No Title"; the test also
// demands exactly twelve items from the sections and nothing from entries outside them.
TEST_F(Matching, KeysAreThoseOfThePanelWhateverTheItemsShape) {
    const char* odd = R"j([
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
    ])j";
    const MatchResult result = match(odd, "Kafka");
    // default_selection reads the résumé member that match stored, so the panel is built from the
    // same parse the items came from.
    const selection::SelectionState panel = selection::default_selection(resume);
    ASSERT_EQ(result.items.size(), 12u) << "every item holding the word, and nothing outside the items";
    // Every item's section and key pair must be one the panel holds.
    for (const RankedItem& item : result.items)
        EXPECT_TRUE(panel.subsection_vars.contains({item.section, item.key})) << item.section << " / " << item.key;
    for (const char* key : {R"(["Kafka"])", "Kafka contractor", "No Title", "7", R"({"name": "Kafka Streams"})"})
        EXPECT_NE(find(result, key), nullptr) << key;
}

// In a prose ad the skills come from sentences that ask for them; the employer's name, its award,
// the places it buys from, its own products, the pay share and the email are never missing terms.
TEST_F(Matching, AProseAdAsksForSkillsInItsSentencesAndItsEmployerNamesAreNone) {
    const char* ad =
        "Chef de Partie\n"
        "The Gannet & Thistle, Edinburgh\n"
        "\n"
        "The Gannet & Thistle has a Bib Gourmand. We buy fish daily from boats landing at Eyemouth and Pittenweem, "
        "and our Sunday Fish Club sells out most weeks. Kestrel also runs BackStrong, our cookery class.\n"
        "You will teach two BackStrong classes a week. You should be confident with fish butchery and know your way "
        "around sous vide cooking, and you will need a working knowledge of Natasha's Law.\n"
        "We pay \xC2\xA3" "34,000 plus an equal share of the tronc.\n"
        "To apply, email your CV to kitchen@gannet.example.\n";
    const Words terms = missing(match(R"j([{"title": "Core Competencies", "content": ["Meat butchery"]}])j", ad));
    for (const char* skill : {"fish butchery", "sous vide cooking", "Natasha's Law"})
        EXPECT_TRUE(has(terms, skill)) << skill;
    for (const char* never : {"Bib Gourmand", "Eyemouth", "Pittenweem", "Sunday Fish Club", "BackStrong", "Gannet",
                              "tronc", "kitchen@gannet.example"})
        EXPECT_FALSE(has(terms, never)) << never;
}

// In an upper-case ad with short headings, each qualification stays whole, and none of its single
// words, the units, the headings or the days come out as missing terms.
TEST_F(Matching, ATerseAdsQualificationsStayWholeAndNoneOfItsOtherWordsAreSkills) {
    const char* ad =
        "CDL-A REGIONAL TANKER DRIVER \xE2\x80\x93 HOME DAILY\n"
        "\n"
        "THE JOB\n"
        "- Regional runs, 250 miles a day, loads up to 80,000 lbs.\n"
        "- Work with EMS crews and the terminal team on spills.\n"
        "MUST HAVE\n"
        "- Tanker endorsement.\n"
        "- TWIC card, or able to get one within 30 days.\n"
        "- Hazmat endorsement (or X on your license).\n"
        "PAY\n"
        "- \x24" "1,650 a week, paid by load and mile.\n"
        "APPLY\n"
        "Call recruiting Mon\xE2\x80\x93" "Fri.\n";
    const MatchResult result = match(R"j([{"title": "Core Competencies", "content": ["CDL Class A"]}])j", ad);
    const Words terms = missing(result);
    for (const char* skill : {"Tanker endorsement", "TWIC card", "Hazmat endorsement"})
        EXPECT_TRUE(has(terms, skill)) << skill;
    for (const char* never : {"Tanker", "TWIC", "X", "lbs", "PAY", "DAILY", "HOME", "Mon", "EMS crews", "week"})
        EXPECT_FALSE(has(terms, never)) << never;
}

// A missing skill keeps its version number, its slash, its small joining words and its leading
// adjective, in Spanish as in English.
TEST_F(Matching, AMissingSkillIsKeptWholeWithItsVersionItsSmallWordsAndItsAdjective) {
    struct Case {
        const char* ad;
        const char* skill;
    };
    const Case cases[] = {
        {"Requirements\n- Deep, practical knowledge of WCAG 2.2 and accessible design.", "WCAG 2.2"},
        {"Requirements\n- Experience filing in CM/ECF and PACER.", "CM/ECF"},
        {"Requirements\n- Training in Structured Decision Making, or willingness to complete it.",
         "Structured Decision Making"},
        {"Requirements\n- Experience with foreign currency translation for our European subsidiaries.",
         "foreign currency translation"},
        {"Requisitos\n- Experiencia en la preparación del Impuesto sobre Sociedades para el grupo y sus filiales.",
         "Impuesto sobre Sociedades"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(has(missing(match(R"j([{"title": "Core Competencies", "content": ["Excel"]}])j", c.ad)), c.skill))
            << c.ad;
}

// All eight competencies match; only three to five may be strong, and all of those first.
TEST_F(Matching, AtMostAFewCompetenciesAreStrongTheBestOnes) {
    const char* resume_text = R"j([{"title": "Core Competencies", "content": [
        "Kafka", "Terraform", "Kubernetes", "PostgreSQL", "Snowflake", "BigQuery", "Airflow", "dbt"]}])j";
    const MatchResult result =
        match(resume_text, "Requirements\n- Kafka, Terraform, Kubernetes and PostgreSQL\n- Snowflake, BigQuery, "
                           "Airflow and dbt\n");
    ASSERT_EQ(result.items.size(), 8u);
    std::size_t strong = 0;
    // The n-th strong item seen must stand at index n-1, so any item that is not strong placed
    // before a strong one fails the check.
    for (std::size_t i = 0; i < result.items.size(); ++i) {
        if (result.items[i].strength != Strength::strong) continue;
        ++strong;
        EXPECT_EQ(i + 1, strong) << "strong matches come first";
    }
    EXPECT_GE(strong, 3u);
    EXPECT_LE(strong, 5u);
}

// The competency's words are everyday, yet the ad holds the whole run, so it matches and is
// highlighted whole.
TEST_F(Matching, APhraseOfTheAdFoundWholeIsShownThoughItsWordsAreEveryday) {
    const MatchResult result = match(R"j([{"title": "Core Competencies", "content": ["Inspection and testing"]}])j",
                                     "Responsibilities\n- Complete periodic inspection and testing of installations.");
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0].matched, (Words{"Inspection and testing"}));
    EXPECT_EQ(highlighted(result.items[0]), (Words{"Inspection and testing"}));
}

// An empty ad gives no words, items or missing terms; an ad of only function words, a number and
// punctuation matches nothing; an empty résumé matches nothing yet still lists every skill of the
// ad as missing.
TEST_F(Matching, BadAdvertisementsGiveEmptyResults) {
    EXPECT_EQ(match(fixture, "").ad_words, 0u);
    EXPECT_TRUE(match(fixture, "").items.empty());
    EXPECT_TRUE(match(fixture, "").missing.empty());
    EXPECT_TRUE(match(fixture, "the and of, 2024 ... !!").items.empty());
    EXPECT_TRUE(match("[]", advertisement).items.empty());
    EXPECT_TRUE(has(missing(match("[]", advertisement)), "Terraform")) << "with no résumé, every skill is missing";

    std::string junk;
    // 200,000 bytes from a fixed formula; since 131 is odd, every 256 consecutive values of i give
    // each byte value once.
    for (int i = 0; i < 200'000; ++i) junk.push_back(static_cast<char>((i * 131 + 7) % 256));
    const MatchResult from_junk = match(fixture, junk + "\nWe need Kafka.");
    EXPECT_NE(find(from_junk, "Kafka"), nullptr) << "the real word after the junk still counts";

    std::string megabyte;
    while (megabyte.size() < 1'000'000) megabyte += std::string(advertisement) + "\n";
    const MatchResult big = match(fixture, megabyte);
    EXPECT_EQ(keys(big), keys(match(fixture, advertisement)));
    ASSERT_FALSE(big.missing.empty());
    EXPECT_EQ(big.missing[0].term, "Terraform");
}

TEST_F(Matching, HostileAdsGiveTheSameAnswerAsPlainOnes) {
    // One missing word in every mix of capitals: still one missing skill, counted every time.
    const std::string word = "terraformation";
    std::string variants = "Requirements\n";
    const std::size_t count = 20'000;
    for (std::size_t v = 0; v < count; ++v) {
        std::string form = word;
        // Bit k of v capitalises letter k of the fourteen-letter word; with v = 5, bits 0 and 2
        // give "TeRraformation". Values of v past 16,383 repeat earlier patterns.
        for (std::size_t k = 0; k < form.size(); ++k)
            if ((v >> (k % 14)) & 1u) form[k] = static_cast<char>(form[k] - 'a' + 'A');
        // Every tenth form ends its line, so the ad is lines of ten forms under one heading.
        variants += form + (v % 10 == 9 ? "\n" : " ");
    }
    const MatchResult many = match(fixture, variants);
    // All 20,000 forms fold into one missing term whose count is every occurrence.
    ASSERT_EQ(many.missing.size(), 1u);
    EXPECT_EQ(many.missing[0].count, count);

    // A competency of a thousand words against an ad that repeats it: it matches, wholly.
    std::string long_competency;
    // A thousand words cycling through seven forms, "stream0x" to "stream6x".
    for (int i = 0; i < 1000; ++i) long_competency += "stream" + std::to_string(i % 7) + "x ";
    const std::string resume_text =
        R"([{"title": "Core Competencies", "content": [")" + long_competency + R"(", "Gardening"]}])";
    std::string repeated;
    for (int i = 0; i < 50; ++i) repeated += long_competency + "\n";
    const MatchResult result = match(resume_text, repeated);
    // Only the long competency is listed, Gardening is not, and it is strong.
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0].strength, Strength::strong);
}
