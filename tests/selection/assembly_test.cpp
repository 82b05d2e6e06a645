/*
 * Checks how collect_selected_sections turns a master résumé, a SelectionState and a custom
 * objective text into the titled sections a résumé is made from. Each test builds the state with
 * default_selection. It then changes section flags, item flags keyed by section title and item
 * key, or the selected objective, and compares the whole result. Results and expectations both
 * pass through json::write_json, so only content and order matter, not the spacing of the
 * literals.
 */
#include "selection/assembly.h"

#include <gtest/gtest.h>

#include "data/master_resume.h"
#include "json/writer.h"
#include "selection/selection_model.h"
#include "support/json_fixtures.h"

using namespace quillory;
using selection::SelectionState;
using json::Value;

namespace {

using quillory::testing::parse_ok;

data::MasterResume document(std::string_view text) { return quillory::testing::master_resume_of(text); }

// The selected sections as one JSON text, for comparing whole results.
std::string as_json(const resume::SelectedSections& sections) {
    json::Array array;
    for (const auto& section : sections) {
        // Only title and content are written, so other fields of a stored section, such as the
        // window_title in the sample, never reach the comparison.
        Value record{json::Object{}};
        record.set("title", Value(section.title));
        record.set("content", Value(section.content));
        array.push_back(std::move(record));
    }
    return json::write_json(Value(std::move(array)));
}

std::string expected(std::string_view text) { return json::write_json(parse_ok(text)); }

void set_item(SelectionState& state, const std::string& title, const std::string& key, bool value) {
    state.subsection_vars.at({title, key})->set(value);
}

// Eight sections, one for each kind the selection treats differently, plus one with no items.
// Extra keys inside items show that items pass through whole.
const char* sample = R"([
    {"title": "Personal Information", "content": ["Ann Lee", "ann@example.com"], "window_title": "Mine"},
    {"title": "Objective", "content": ["Lead teams", "Build tools"]},
    {"title": "Education", "content": [["BSc", "Honours"], ["MSc"]]},
    {"title": "Professional Experience", "content": [{"subtitle": "Dev", "date": "2020", "extra": 1}, {"subtitle": "Ops"}]},
    {"title": "Core Competencies", "content": ["C++", "Go"]},
    {"title": "Technical Projects", "content": ["Compiler"]},
    {"title": "Awards", "content": ["Prize", {"subtitle": "Fellowship", "details": ["Two years"]}]},
    {"title": "Empty", "content": []}
])";

}  // namespace

TEST(Assembly, UntouchedPanelPassesTheDefaults) {
    const auto resume = document(sample);
    const SelectionState state = selection::default_selection(resume);
    // By default the objective keeps only its first alternative. Competencies and projects are
    // kept but empty because their items start unticked. The empty section is left out, and the
    // other sections pass whole, extra item keys included.
    EXPECT_EQ(as_json(selection::collect_selected_sections(resume, state, "")), expected(R"([
        {"title": "Personal Information", "content": ["Ann Lee", "ann@example.com"]},
        {"title": "Objective", "content": ["Lead teams"]},
        {"title": "Education", "content": [["BSc", "Honours"], ["MSc"]]},
        {"title": "Professional Experience", "content": [{"subtitle": "Dev", "date": "2020", "extra": 1}, {"subtitle": "Ops"}]},
        {"title": "Core Competencies", "content": []},
        {"title": "Technical Projects", "content": []},
        {"title": "Awards", "content": ["Prize", {"subtitle": "Fellowship", "details": ["Two years"]}]}
    ])"));
}

TEST(Assembly, ChoicesShapeTheResult) {
    struct Case {
        const char* name;
        std::function<void(SelectionState&)> choose;
        std::string custom_text;
        const char* result;
    };
    const Case cases[] = {
        {"nothing ticked",
         [](SelectionState& s) {
             for (auto& [title, flag] : s.section_vars) flag->set(false);
         },
         "", "[]"},
        {"items picked and sections dropped",
         [](SelectionState& s) {
             // Dropping five sections leaves experience and competencies. Unticking Dev removes
             // that experience item, and ticking Go adds only Go, since competency items start
             // unticked.
             s.section_vars.at("Personal Information")->set(false);
             s.section_vars.at("Objective")->set(false);
             s.section_vars.at("Awards")->set(false);
             s.section_vars.at("Technical Projects")->set(false);
             s.section_vars.at("Education")->set(false);
             set_item(s, "Professional Experience", "Dev", false);
             set_item(s, "Core Competencies", "Go", true);
         },
         "",
         R"([{"title": "Professional Experience", "content": [{"subtitle": "Ops"}]},
             {"title": "Core Competencies", "content": ["Go"]}])"},
        {"custom objective is trimmed",
         [](SelectionState& s) {
             // Only the objective stays ticked. The Custom choice takes the custom text instead of
             // an alternative, trimmed at both ends, including the trailing U+3000, which is not
             // ASCII white space.
             for (auto& [title, flag] : s.section_vars) flag->set(title == "Objective");
             s.selected_objective = "Custom";
         },
         "  Ship it \u3000", R"([{"title": "Objective", "content": ["Ship it"]}])"},
        {"blank custom objective gives no element",
         [](SelectionState& s) {
             // Custom text that trims to nothing gives the objective no element at all, unlike an
             // empty radio value.
             for (auto& [title, flag] : s.section_vars) flag->set(title == "Objective");
             s.selected_objective = "Custom";
         },
         " \t ", R"([{"title": "Objective", "content": []}])"},
        {"the radio value passes unchanged, even when no longer an alternative",
         [](SelectionState& s) {
             for (auto& [title, flag] : s.section_vars) flag->set(title == "Objective");
             // A radio value that is not among the stored alternatives is still passed as the
             // objective's one element.
             s.selected_objective = "Gone";
         },
         "", R"([{"title": "Objective", "content": ["Gone"]}])"},
        {"an empty section ticked by the user",
         [](SelectionState& s) {
             // A section that starts unticked because it has no content still appears, empty, once
             // the user ticks it.
             for (auto& [title, flag] : s.section_vars) flag->set(title == "Empty");
         },
         "", R"([{"title": "Empty", "content": []}])"},
    };
    const auto resume = document(sample);
    for (const Case& c : cases) {
        // Each case starts from a fresh default state, so changes from one case never carry into
        // the next.
        SelectionState state = selection::default_selection(resume);
        c.choose(state);
        EXPECT_EQ(as_json(selection::collect_selected_sections(resume, state, c.custom_text)), expected(c.result)) << c.name;
    }
}

// An Objective with no alternatives leaves the radio value empty. Ticked anyway, the section holds
// one empty string rather than no element.
TEST(Assembly, ObjectiveNeverChosenGivesOneEmptyText) {
    const auto resume = document(R"([{"title": "Objective", "content": []}])");
    SelectionState state = selection::default_selection(resume);
    state.section_vars.at("Objective")->set(true);
    EXPECT_EQ(as_json(selection::collect_selected_sections(resume, state, "")),
              expected(R"([{"title": "Objective", "content": [""]}])"));
}

TEST(Assembly, ItemsAddedSinceTheBuildAreLeftOutUnlessAFlagExists) {
    // In the sample, index 2 is Education and index 3 is Professional Experience.
    auto resume = document(sample);
    const SelectionState state = selection::default_selection(resume);
    // An open editor adds items in place after the panel was built.
    resume[2]->find("content")->as_array()->push_back(parse_ok(R"(["PhD"])"));
    resume[3]->find("content")->as_array()->push_back(parse_ok(R"({"subtitle": "New job"})"));
    resume[3]->find("content")->as_array()->push_back(parse_ok(R"({"subtitle": "Ops", "date": "again"})"));
    // The PhD and the New job have no flag and are left out. The second Ops item matches the
    // existing Ops flag, which is ticked, so it goes in after the first.
    const auto sections = selection::collect_selected_sections(resume, state, "");
    EXPECT_EQ(json::write_json(Value(sections[2].content)), expected(R"([["BSc", "Honours"], ["MSc"]])"));
    EXPECT_EQ(json::write_json(Value(sections[3].content)),
              expected(R"([{"subtitle": "Dev", "date": "2020", "extra": 1}, {"subtitle": "Ops"},
                           {"subtitle": "Ops", "date": "again"}])"));
}

TEST(Assembly, RepeatedKeysGoInTogetherOrNotAtAll) {
    const auto resume = document(R"([{"title": "Professional Experience",
        "content": [{"subtitle": "Dev", "date": "1"}, {"subtitle": "Dev", "date": "2"}, {"date": "3"}]}])");
    SelectionState state = selection::default_selection(resume);
    // Both Dev items share one flag, so all three items go in by default, and unticking Dev
    // removes both.
    EXPECT_EQ(selection::collect_selected_sections(resume, state, "")[0].content.size(), 3u);
    set_item(state, "Professional Experience", "Dev", false);
    const auto sections = selection::collect_selected_sections(resume, state, "");
    EXPECT_EQ(json::write_json(Value(sections[0].content)), expected(R"([{"date": "3"}])"))
        << "an item without subtitle goes by its \"No Title\" check box";
}

TEST(Assembly, SelectEverythingTicksAllItems) {
    const auto resume = document(sample);
    SelectionState state = selection::default_selection(resume);
    selection::select_everything(state);
    const auto sections = selection::collect_selected_sections(resume, state, "");
    // After select_everything all eight sections come back, the empty one included, with both
    // competencies and the single project.
    ASSERT_EQ(sections.size(), 8u);
    EXPECT_EQ(sections[4].content.size(), 2u);
    EXPECT_EQ(sections[5].content.size(), 1u);
}
