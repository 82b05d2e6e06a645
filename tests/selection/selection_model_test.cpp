/*
 * Checks how register_section turns each stored section into a SectionRow and registers its flags
 * in a shared SelectionState. A row carries the section flag, the item texts with their flags, and
 * whether item choices are shown. The state keeps section flags by title, item flags by title and
 * item key, and the selected objective. Rows and state hold the same flag handles, so building
 * again replaces them, while flags of items no longer present stay in the state. toggle_suboptions
 * then sets or clears a section's item flags.
 */
#include <gtest/gtest.h>

#include "data/master_resume.h"
#include "selection/selection_model.h"
#include "support/json_fixtures.h"

using namespace quillory;
using selection::SelectionState;
using json::Value;

namespace {

data::MasterResume document(std::string_view text) { return quillory::testing::master_resume_of(text); }

// Registers sections in document order into one state, so a later section with the same title or
// item key replaces the earlier flag in the maps.
std::vector<selection::SectionRow> build(const data::MasterResume& resume, SelectionState& state) {
    std::vector<selection::SectionRow> rows;
    for (const auto& record : resume) rows.push_back(selection::register_section(record, state));
    return rows;
}

// Reports a missing flag as a test failure and returns false rather than dereferencing the map's
// end.
bool item_flag(const SelectionState& state, const std::string& title, const std::string& key) {
    const auto found = state.subsection_vars.find({title, key});
    EXPECT_NE(found, state.subsection_vars.end()) << title << " / " << key;
    return found != state.subsection_vars.end() && found->second->get();
}

std::vector<std::string> texts(const selection::SectionRow& row) {
    std::vector<std::string> out;
    for (const auto& item : row.items) out.push_back(item.text);
    return out;
}

// Nine sections, one for each kind register_section treats differently, plus one with empty
// content and one with no content key.
const char* every_kind = R"([
    {"title": "Personal Information", "content": []},
    {"title": "Objective", "content": ["Lead", "Build"]},
    {"title": "Education", "content": [["BSc, Uni", "Honours"], ["MSc"]]},
    {"title": "Professional Experience", "content": [{"subtitle": "Dev, Acme"}, {"date": "2020"}]},
    {"title": "Core Competencies", "content": ["beta", "Alpha", "alpha"]},
    {"title": "Technical Projects", "content": ["Compiler", "Game"]},
    {"title": "Awards", "content": ["Prize", {"subtitle": "Fellowship", "details": []}, {"date": "x"}]},
    {"title": "Empty", "content": []},
    {"title": "No Content"}
])";

}  // namespace

TEST(SelectionDefaults, PerKind) {
    SelectionState state;
    const auto rows = build(document(every_kind), state);

    struct SectionCase {
        const char* title;
        bool flag;
    };
    // Personal Information starts ticked even with empty content, while the other empty section
    // and the one without content start unticked.
    for (const SectionCase& c : {SectionCase{"Personal Information", true}, SectionCase{"Objective", true},
                                 SectionCase{"Education", true}, SectionCase{"Core Competencies", true},
                                 SectionCase{"Empty", false}, SectionCase{"No Content", false}})
        EXPECT_EQ(state.section_vars.at(c.title)->get(), c.flag) << c.title;

    struct ItemCase {
        const char* title;
        const char* key;
        bool flag;
    };
    // Items are keyed by the first element of a list item, by a subtitle, or by a plain string,
    // and by No Title when an entry has no subtitle. Education, experience and award items start
    // ticked; competency and project items start unticked.
    for (const ItemCase& c : {ItemCase{"Education", "BSc, Uni", true}, ItemCase{"Education", "MSc", true},
                              ItemCase{"Professional Experience", "Dev, Acme", true},
                              ItemCase{"Professional Experience", "No Title", true},
                              ItemCase{"Core Competencies", "alpha", false}, ItemCase{"Technical Projects", "Game", false},
                              ItemCase{"Awards", "Prize", true}, ItemCase{"Awards", "Fellowship", true},
                              ItemCase{"Awards", "No Title", true}})
        EXPECT_EQ(item_flag(state, c.title, c.key), c.flag) << c.title << " / " << c.key;

    // The objective radio starts on the first alternative.
    EXPECT_EQ(state.selected_objective, "Lead");
    EXPECT_FALSE(rows[0].shows_items) << "personal information has no item choices";
    // An empty section still shows its item area, but a section without content does not.
    EXPECT_TRUE(rows[7].shows_items);
    EXPECT_FALSE(rows[8].shows_items);
    EXPECT_EQ(texts(rows[1]), (std::vector<std::string>{"Lead", "Build"}));
    EXPECT_EQ(texts(rows[3]), (std::vector<std::string>{"Dev, Acme", "No Title"}));
    // Twelve item flags: two education, two experience, three competencies with Alpha and alpha
    // kept apart, two projects and three awards. The objective and personal information register
    // none.
    EXPECT_EQ(state.subsection_vars.size(), 12u);
}

TEST(SelectionDefaults, CompetenciesSortedByLowerCaseCodePointsStably) {
    struct Case {
        std::vector<const char*> stored;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"beta", "Alpha", "alpha"}, {"Alpha", "alpha", "beta"}},
        {{"alpha", "ALPHA", "Alpha"}, {"alpha", "ALPHA", "Alpha"}},
        {{"Éclair", "zebra", "eclair"}, {"eclair", "zebra", "Éclair"}},  // é sorts after z by code point
        {{"b", "İx", "ia"}, {"b", "ia", "İx"}},                         // İ lowers to i + combining dot
        {{"SQL", "sql server", "Python"}, {"Python", "SQL", "sql server"}},
    };
    // Texts compare by lower-cased code points, and equal lower-case forms keep their stored
    // order, as the second case shows. A prefix sorts before its longer text.
    for (const Case& c : cases) {
        std::string text = R"([{"title": "Core Competencies", "content": [)";
        // The array text is joined by hand without escaping, so no case may contain a quote or
        // backslash.
        for (std::size_t i = 0; i < c.stored.size(); ++i) text += (i ? ", \"" : "\"") + std::string(c.stored[i]) + "\"";
        SelectionState state;
        const auto rows = build(document(text + "]}]"), state);
        EXPECT_EQ(texts(rows[0]), c.shown);
    }
}

TEST(SelectionDefaults, ObjectiveWithoutAlternativesKeepsTheValue) {
    SelectionState state;
    // A value set before building survives when the Objective has no alternatives to pick from.
    state.selected_objective = "Earlier choice";
    const auto rows = build(document(R"([{"title": "Objective", "content": []}])"), state);
    EXPECT_EQ(state.selected_objective, "Earlier choice");
    EXPECT_TRUE(rows[0].shows_items) << "the Custom line is still shown";
    // With no alternatives the Objective section starts unticked.
    EXPECT_FALSE(state.section_vars.at("Objective")->get());
}

TEST(SectionToggle, ClearsAndSetsItemsExceptCompetenciesAndProjectsWhenTicked) {
    SelectionState state;
    build(document(every_kind), state);
    state.subsection_vars.at({"Education", "MSc"})->set(false);
    state.subsection_vars.at({"Core Competencies", "beta"})->set(true);

    selection::toggle_suboptions(state, "Education", false);
    EXPECT_FALSE(item_flag(state, "Education", "BSc, Uni"));
    selection::toggle_suboptions(state, "Education", true);
    EXPECT_TRUE(item_flag(state, "Education", "MSc")) << "ticking sets items the user had cleared";

    selection::toggle_suboptions(state, "Core Competencies", false);
    EXPECT_FALSE(item_flag(state, "Core Competencies", "beta"));
    // For competencies and projects, unticking still clears items, but ticking leaves each item as
    // it was. So beta stays off, and among projects Game stays on while Compiler stays off.
    selection::toggle_suboptions(state, "Core Competencies", true);
    EXPECT_FALSE(item_flag(state, "Core Competencies", "beta"));
    state.subsection_vars.at({"Technical Projects", "Game"})->set(true);
    selection::toggle_suboptions(state, "Technical Projects", true);
    EXPECT_TRUE(item_flag(state, "Technical Projects", "Game"));
    EXPECT_FALSE(item_flag(state, "Technical Projects", "Compiler"));

    EXPECT_TRUE(item_flag(state, "Awards", "Prize")) << "other sections are untouched";
    EXPECT_EQ(state.selected_objective, "Lead");
}

TEST(SectionToggle, ReachesFlagsLeftFromEarlierBuilds) {
    SelectionState state;
    build(document(R"([{"title": "Education", "content": [["Old degree"]]}])"), state);
    build(document(R"([{"title": "Education", "content": [["New degree"]]}])"), state);
    // The second build adds the new degree's flag without removing the old one, and toggling
    // reaches both.
    selection::toggle_suboptions(state, "Education", false);
    EXPECT_FALSE(item_flag(state, "Education", "Old degree"));
    EXPECT_FALSE(item_flag(state, "Education", "New degree"));
}

TEST(SelectionDefaults, RebuildRestoresDefaultsAndReplacesFlags) {
    SelectionState state;
    const auto resume = document(every_kind);
    build(resume, state);
    const auto old_flag = state.subsection_vars.at({"Education", "MSc"});
    old_flag->set(false);
    state.section_vars.at("Objective")->set(false);
    state.selected_objective = "Custom";

    // Building again gives each key a new flag at its default and sets the Objective section and
    // radio back to their defaults. The handle taken earlier no longer reaches the state.
    build(resume, state);
    EXPECT_TRUE(item_flag(state, "Education", "MSc"));
    EXPECT_NE(state.subsection_vars.at({"Education", "MSc"}), old_flag);
    EXPECT_TRUE(state.section_vars.at("Objective")->get());
    EXPECT_EQ(state.selected_objective, "Lead");
}

TEST(SelectionDefaults, RepeatedKeysShareTheLaterFlag) {
    SelectionState state;
    const auto rows = build(document(R"([
        {"title": "Professional Experience", "content": [{"subtitle": "Dev"}, {"subtitle": "Dev"}]},
        {"title": "Skills", "content": ["A"]}, {"title": "Skills", "content": []}])"),
                            state);
    ASSERT_EQ(rows[0].items.size(), 2u);
    // Each item row gets its own flag, but the map keeps the later one, so the state reads the
    // second Dev row's check box.
    EXPECT_NE(rows[0].items[0].flag, rows[0].items[1].flag);
    EXPECT_EQ(state.subsection_vars.at({"Professional Experience", "Dev"}), rows[0].items[1].flag);
    // A repeated section title behaves the same way: the later, empty Skills row supplies the
    // flag, which starts unticked.
    EXPECT_EQ(state.section_vars.at("Skills"), rows[2].section_flag);
    EXPECT_FALSE(state.section_vars.at("Skills")->get()) << "the later row decides for both";
}

TEST(SelectionDefaults, OddShapesShowWhatCanBeShown) {
    SelectionState state;
    const auto rows = build(document(R"([
        {"content": ["no title"]},
        5,
        {"title": 7, "content": []},
        {"title": "Education", "content": [[], [3, "x"], "plain", {"a": 1}]},
        {"title": "Professional Experience", "content": ["text item", {"subtitle": 12}, null]},
        {"title": "Core Competencies", "content": [true, 1.5, ["x"]]},
        {"title": "Objective", "content": [42, "Lead"]},
        {"title": "Skills", "content": "not an array"}
    ])"),
                            state);
    // A row has a title only when the record is an object with a string title.
    EXPECT_FALSE(rows[0].has_title);
    EXPECT_FALSE(rows[1].has_title);
    EXPECT_FALSE(rows[2].has_title);
    // Education items show the first element of a non-empty list and otherwise the value itself.
    // Strings show bare, and other values show as JSON text.
    EXPECT_EQ(texts(rows[3]), (std::vector<std::string>{"[]", "3", "plain", R"({"a": 1})"}));
    // An experience item shows a plain string as itself, a non-string subtitle as JSON text, and
    // null as null.
    EXPECT_EQ(texts(rows[4]), (std::vector<std::string>{"text item", "12", "null"}));
    // Competency texts use JSON text for non-strings and are then sorted, so 1.5 and the list come
    // before true.
    EXPECT_EQ(texts(rows[5]), (std::vector<std::string>{"1.5", R"(["x"])", "true"}));
    // The first objective alternative is taken as text even when it is a number.
    EXPECT_EQ(state.selected_objective, "42");
    // Content that is not an array shows no items and leaves the section unticked.
    EXPECT_FALSE(rows[7].shows_items);
    EXPECT_FALSE(state.section_vars.at("Skills")->get());
}
