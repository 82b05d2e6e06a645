/*
 * Checks that tick_matches sets the item flags of a selection from a job-ad match. Strong matches
 * are turned on and the other competency and project items are turned off, while experience items,
 * section flags and the chosen objective stay as they were. The returned TickRecord lists what was
 * ticked, counts what was cleared and keeps each changed flag, which lets untick_again put it
 * back. Each test builds a resume from JSON, takes its default selection, runs match_job_ad on the
 * one ad below through match, and then ticks.
 */
#include "matching/tick_matches.h"

#include <gtest/gtest.h>

#include "data/master_resume.h"
#include "selection/assembly.h"
#include "support/json_fixtures.h"

using namespace quillory;

namespace {

// Kafka is listed twice among the competencies, so the ticked list must show one key for both;
// experience entries are keyed by their subtitle.
const char* resume_text = R"([
    {"title": "Objective", "content": ["Build Kafka platforms", "Something else"]},
    {"title": "Core Competencies", "content": ["Kafka", "Gardening", "Event sourcing", "Kafka", "Terraform on Azure"]},
    {"title": "Technical Projects", "content": ["Kafka connector", "Knitting patterns"]},
    {"title": "Professional Experience", "content": [{"subtitle": "Baker", "details": ["Baked bread"]},
                                                     {"subtitle": "Engineer", "details": ["Ran Kafka"]}]}
])";

// Kafka and event sourcing are what the job needs; of "Terraform on Azure" the ad names only the half.
const char* ad =
    "Requirements\n"
    "- Kafka in production, Kafka Streams and Kafka Connect\n"
    "- Event sourcing\n"
    "Nice to have\n"
    "- You may have seen Terraform once";

// Reads the current value of the flag keyed by section title and item key, the same key type that
// TickRecord.ticked reports.
bool flag(const selection::SelectionState& state, const std::string& title, const std::string& key) {
    return state.subsection_vars.at({title, key})->get();
}

// A failed match marks the test failed but hands back an empty MatchResult, so the calling test
// still runs to its end instead of dereferencing an error.
matching::MatchResult match(const data::MasterResume& resume) {
    auto result = matching::match_job_ad(resume, ad);
    EXPECT_TRUE(result.ok());
    return result.ok() ? *result : matching::MatchResult{};
}

}  // namespace

// Each flag set before ticking stands for a case. Gardening, ticked by hand, must be cleared.
// Baker, unticked, must stay so because experience is left alone. The section flag and the
// objective must survive. The watcher on Event sourcing records the last value it is told, which
// shows the change goes through the flag's set and reaches listeners.
TEST(TickMatches, TicksStrongMatchesClearsTheRestLeavesEverythingElseAndSaysWhat) {
    const data::MasterResume resume = quillory::testing::master_resume_of(resume_text);
    selection::SelectionState state = selection::default_selection(resume);
    state.subsection_vars.at({"Core Competencies", "Gardening"})->set(true);
    state.subsection_vars.at({"Professional Experience", "Baker"})->set(false);
    state.section_vars.at("Core Competencies")->set(false);
    state.selected_objective = "Something else";
    bool told = false;
    state.subsection_vars.at({"Core Competencies", "Event sourcing"})->watch([&](bool value) { told = value; });

    const matching::MatchResult result = match(resume);
    const matching::TickRecord record = matching::tick_matches(result, resume, state);

    // Kafka, which the experience shows put to work, before event sourcing; the connector project is
    // Kafka at work too.
    EXPECT_EQ(record.ticked, (std::vector<selection::ItemKey>{{"Core Competencies", "Kafka"},
                                                              {"Technical Projects", "Kafka connector"},
                                                              {"Core Competencies", "Event sourcing"}}))
        << "the strong matches, best first, the two Kafka competencies as one";
    // Three are cleared: Gardening, Terraform on Azure and Knitting patterns, the competency and
    // project items outside the strong matches.
    EXPECT_EQ(record.cleared, 3u);
    EXPECT_TRUE(flag(state, "Core Competencies", "Kafka"));
    EXPECT_TRUE(flag(state, "Core Competencies", "Event sourcing"));
    EXPECT_TRUE(flag(state, "Technical Projects", "Kafka connector"));
    EXPECT_FALSE(flag(state, "Core Competencies", "Terraform on Azure")) << "some match only";
    EXPECT_FALSE(flag(state, "Core Competencies", "Gardening"));
    EXPECT_FALSE(flag(state, "Technical Projects", "Knitting patterns"));
    EXPECT_TRUE(told) << "the check box watching the flag hears of it";
    // Untouched: the experience items, matched or not, the section flags and the objective.
    EXPECT_FALSE(flag(state, "Professional Experience", "Baker"));
    EXPECT_TRUE(flag(state, "Professional Experience", "Engineer"));
    EXPECT_FALSE(state.section_vars.at("Core Competencies")->get());
    EXPECT_EQ(state.selected_objective, "Something else");
}

// The snapshot is taken after the hand-made changes and is the state untick_again must restore;
// Gardening is ticked first so that tick_matches has something to clear and record.
TEST(TickMatches, UntickAgainPutsBackEveryFlagItChanged) {
    const data::MasterResume resume = quillory::testing::master_resume_of(resume_text);
    selection::SelectionState state = selection::default_selection(resume);
    state.subsection_vars.at({"Core Competencies", "Gardening"})->set(true);
    state.subsection_vars.at({"Technical Projects", "Knitting patterns"})->set(true);
    std::map<selection::ItemKey, bool> before;
    for (const auto& [key, value] : state.subsection_vars) before[key] = value->get();

    const matching::TickRecord record = matching::tick_matches(match(resume), resume, state);
    ASSERT_FALSE(record.changed.empty());
    EXPECT_EQ(matching::untick_again(record, state), record.changed.size());
    for (const auto& [key, value] : state.subsection_vars) EXPECT_EQ(value->get(), before[key]) << key.second;

    // A flag gone since (the panel was rebuilt without it) is passed over.
    state.subsection_vars.erase({"Core Competencies", "Gardening"});
    // Gardening, cleared by tick_matches, is in record.changed; with its flag erased the count
    // drops by exactly one and the call still restores the rest.
    EXPECT_EQ(matching::untick_again(record, state), record.changed.size() - 1);
}

// The match runs on a resume edited after the selection was built, so Kafka Streams matches
// without having a flag; tick_matches must skip it rather than add one.
TEST(TickMatches, PassesOverItemsThePanelHasNoFlagFor) {
    const data::MasterResume built = quillory::testing::master_resume_of(resume_text);
    selection::SelectionState state = selection::default_selection(built);
    const std::size_t flags = state.subsection_vars.size();

    // An editor has added a competency since the panel was built.
    const data::MasterResume edited = quillory::testing::master_resume_of(
        R"([{"title": "Core Competencies", "content": ["Kafka", "Kafka Streams"]}])");
    const matching::MatchResult result = match(edited);
    ASSERT_EQ(result.items.size(), 2u);
    const matching::TickRecord record = matching::tick_matches(result, edited, state);
    EXPECT_EQ(record.ticked, (std::vector<selection::ItemKey>{{"Core Competencies", "Kafka"}}));
    EXPECT_EQ(state.subsection_vars.size(), flags) << "no flag is made up";
    EXPECT_FALSE(state.subsection_vars.contains({"Core Competencies", "Kafka Streams"}));
}
