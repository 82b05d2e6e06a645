#include "matching/tick_matches.h"

#include <gtest/gtest.h>

#include "selection/assembly.h"
#include "support/json_fixtures.h"

using namespace quillory;

namespace {

const char* resume_text = R"([
    {"title": "Objective", "content": ["Build Kafka platforms", "Something else"]},
    {"title": "Core Competencies", "content": ["Kafka", "Gardening", "Event sourcing", "Kafka"]},
    {"title": "Technical Projects", "content": ["Kafka connector", "Knitting patterns"]},
    {"title": "Professional Experience", "content": [{"subtitle": "Baker", "details": ["Baked bread"]},
                                                     {"subtitle": "Engineer", "details": ["Ran Kafka"]}]}
])";

bool flag(const selection::SelectionState& state, const std::string& title, const std::string& key) {
    return state.subsection_vars.at({title, key})->get();
}

}  // namespace

TEST(TickMatches, SetsMatchedCompetenciesAndProjectsClearsTheRestAndLeavesEverythingElse) {
    const data::MasterResume resume = quillory::testing::master_resume_of(resume_text);
    selection::SelectionState state = selection::default_selection(resume);
    state.subsection_vars.at({"Core Competencies", "Gardening"})->set(true);
    state.subsection_vars.at({"Professional Experience", "Baker"})->set(false);
    state.section_vars.at("Core Competencies")->set(false);
    state.selected_objective = "Something else";
    bool told = false;
    state.subsection_vars.at({"Technical Projects", "Kafka connector"})->watch([&](bool value) { told = value; });

    const auto result = matching::match_job_ad(resume, "Kafka and event sourcing");
    ASSERT_TRUE(result.ok());
    const matching::TickCount count = matching::tick_matches(*result, resume, state);

    EXPECT_EQ(count.ticked, 3u) << "the two Kafka competencies share one flag";
    EXPECT_EQ(count.cleared, 2u);
    EXPECT_TRUE(flag(state, "Core Competencies", "Kafka"));
    EXPECT_TRUE(flag(state, "Core Competencies", "Event sourcing"));
    EXPECT_FALSE(flag(state, "Core Competencies", "Gardening"));
    EXPECT_TRUE(flag(state, "Technical Projects", "Kafka connector"));
    EXPECT_FALSE(flag(state, "Technical Projects", "Knitting patterns"));
    EXPECT_TRUE(told) << "the check box watching the flag hears of it";
    // Untouched: the experience items, matched or not, the section flags and the objective.
    EXPECT_FALSE(flag(state, "Professional Experience", "Baker"));
    EXPECT_TRUE(flag(state, "Professional Experience", "Engineer"));
    EXPECT_FALSE(state.section_vars.at("Core Competencies")->get());
    EXPECT_EQ(state.selected_objective, "Something else");
}

TEST(TickMatches, PassesOverItemsThePanelHasNoFlagFor) {
    const data::MasterResume built = quillory::testing::master_resume_of(resume_text);
    selection::SelectionState state = selection::default_selection(built);
    const std::size_t flags = state.subsection_vars.size();

    // An editor has added a competency since the panel was built.
    const data::MasterResume edited = quillory::testing::master_resume_of(
        R"([{"title": "Core Competencies", "content": ["Kafka", "Kafka Streams"]}])");
    const auto result = matching::match_job_ad(edited, "Kafka Streams");
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result->items.size(), 2u);
    const matching::TickCount count = matching::tick_matches(*result, edited, state);
    EXPECT_EQ(count.ticked, 1u);
    EXPECT_EQ(state.subsection_vars.size(), flags) << "no flag is made up";
    EXPECT_FALSE(state.subsection_vars.contains({"Core Competencies", "Kafka Streams"}));
}
