/*
 * Checks how a panel's choices are remembered, reapplied to a later document, and stored as JSON
 * entries in a list. remember_choices reads section flags, item flags and objective state from a
 * SelectionState built on a résumé. apply_choices writes them into a fresh state for another
 * résumé and reports how many remembered flags found no match. to_value and from_value convert one
 * entry to and from JSON, and remember_first, forget and usable_entries keep a list of such
 * entries keyed by name.
 */
#include "selection/remembered_choices.h"

#include <gtest/gtest.h>

#include "json/writer.h"
#include "selection/assembly.h"
#include "support/json_fixtures.h"

using namespace quillory;
using quillory::testing::master_resume_of;
using quillory::testing::parse_ok;
using selection::RememberedChoices;
using selection::SelectionState;

namespace {

// Five sections, including competencies whose items start unticked and an empty section that
// starts unticked, so some remembered values differ from the defaults.
const char* when_generated = R"([
    {"title": "Personal Information", "content": ["Ann"]},
    {"title": "Objective", "content": ["Lead teams", "Build tools"]},
    {"title": "Education", "content": [["BSc"], ["MSc"]]},
    {"title": "Core Competencies", "content": ["Go", "C++", "Rust"]},
    {"title": "Talks", "content": []}
])";

// Reads one item flag; the pair must have been registered by default_selection.
bool item(const SelectionState& state, const char* title, const char* key) {
    return state.subsection_vars.at({title, key})->get();
}

// The choices of a panel on `when_generated` after the user unticked the MSc,
// ticked Go and Rust, ticked the empty Talks section and chose the second objective.
RememberedChoices remembered() {
    const auto resume = master_resume_of(when_generated);
    SelectionState state = selection::default_selection(resume);
    state.subsection_vars.at({"Education", "MSc"})->set(false);
    state.subsection_vars.at({"Core Competencies", "Go"})->set(true);
    state.subsection_vars.at({"Core Competencies", "Rust"})->set(true);
    state.section_vars.at("Talks")->set(true);
    state.selected_objective = "Build tools";
    // The arguments after the state are the entry name, the custom objective text and the time the
    // entry was generated, as the round-trip test below reads them back.
    return selection::remember_choices(resume, state, "Acme", "my own words", "2026-12-14 10:26:13");
}

}  // namespace

TEST(RememberedChoices, RememberEveryFlagThePanelShows) {
    const RememberedChoices choices = remembered();
    // Every section is listed in document order with its flag: Personal Information, Objective and
    // Education are on by default, and Talks was ticked.
    EXPECT_EQ(choices.sections, (std::vector<std::pair<std::string, bool>>{{"Personal Information", true},
                                                                           {"Objective", true},
                                                                           {"Education", true},
                                                                           {"Core Competencies", true},
                                                                           {"Talks", true}}));
    EXPECT_EQ(choices.items.size(), 5u) << "two degrees and three competencies; no objective or name flags";
    EXPECT_EQ(choices.objective, "Build tools");
    EXPECT_EQ(choices.custom_objective, "my own words");
}

TEST(RememberedChoices, ApplyingToTodaysDocument) {
    struct Case {
        const char* name;
        const char* today;
        std::size_t missing;
        std::optional<std::string> objective;
    };
    const Case cases[] = {
        {"the same document", when_generated, 0, "Build tools"},
        {"items added and removed since, objective renamed",
         R"([{"title": "Personal Information", "content": ["Ann"]},
             {"title": "Objective", "content": ["Lead teams well", "Build tools better"]},
             {"title": "Education", "content": [["BSc"], ["PhD"]]},
             {"title": "Core Competencies", "content": ["Go", "C++", "Zig"]}])",
         3, "Lead teams well"},
        {"no objective section any more", R"([{"title": "Education", "content": [["MSc"]]}])", 8, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto today = master_resume_of(c.today);
        SelectionState state = selection::default_selection(today);
        // missing counts remembered flags with no match today. In the second case these are Talks,
        // MSc and Rust, giving 3. In the third they are four sections plus BSc, Go, C++ and Rust,
        // giving 8. The objective comes back as today's first alternative once the remembered one
        // is gone, and as nullopt when there is no Objective section.
        const auto applied = selection::apply_choices(remembered(), today, state);
        EXPECT_EQ(applied.missing, c.missing);
        EXPECT_EQ(applied.objective, c.objective);
        // Only flags that still exist today are checked: the remembered unticked MSc and ticked Go
        // must be restored wherever they apply.
        if (state.subsection_vars.contains({"Education", "MSc"})) {
            EXPECT_FALSE(item(state, "Education", "MSc"));
        }
        if (state.subsection_vars.contains({"Core Competencies", "Go"})) {
            EXPECT_TRUE(item(state, "Core Competencies", "Go"));
        }
    }
    // Items added since keep their defaults.
    const auto today = master_resume_of(cases[1].today);
    // Items new since the entry keep their defaults: the PhD starts ticked as an Education item,
    // and Zig starts unticked as a competency.
    SelectionState state = selection::default_selection(today);
    selection::apply_choices(remembered(), today, state);
    EXPECT_TRUE(item(state, "Education", "PhD"));
    EXPECT_FALSE(item(state, "Core Competencies", "Zig"));
    EXPECT_FALSE(item(state, "Core Competencies", "C++")) << "remembered as unticked";
}

TEST(RememberedChoices, RepeatedKeysShareOneFlagAsThePanelDoes) {
    const auto resume = master_resume_of(R"([{"title": "Education", "content": [["BSc"], ["BSc"]]}])");
    SelectionState state = selection::default_selection(resume);
    // Two identical degrees share one flag, so only one item is remembered, applying finds it, and
    // both items drop out together.
    state.subsection_vars.at({"Education", "BSc"})->set(false);
    const RememberedChoices choices = selection::remember_choices(resume, state, "x", "", "");
    EXPECT_EQ(choices.items.size(), 1u);
    SelectionState fresh = selection::default_selection(resume);
    EXPECT_EQ(selection::apply_choices(choices, resume, fresh).missing, 0u);
    EXPECT_TRUE(selection::collect_selected_sections(resume, fresh, "")[0].content.empty());
}

TEST(RememberedChoices, TheStoredFormReadsBackAndOddEntriesArePassedOver) {
    const RememberedChoices choices = remembered();
    // to_value followed by from_value must give back every field of the entry.
    const auto back = selection::from_value(selection::to_value(choices));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Acme");
    EXPECT_EQ(back->generated, "2026-12-14 10:26:13");
    EXPECT_EQ(back->sections, choices.sections);
    EXPECT_EQ(back->items, choices.items);
    EXPECT_EQ(back->objective, choices.objective);
    EXPECT_EQ(back->custom_objective, choices.custom_objective);

    // from_value rejects anything that is not an object with a string name.
    for (const char* odd : {"3", "null", "[]", R"({"generated": "2026"})", R"({"name": 7})"})
        EXPECT_FALSE(selection::from_value(parse_ok(odd))) << odd;
    // A readable name is enough. A section entry is kept only with a string title and a boolean
    // ticked, so the 5 and B, which lacks ticked, are dropped. A non-list items value becomes
    // empty, and a non-string objective becomes an empty string.
    const auto partial = selection::from_value(parse_ok(
        R"({"name": "P", "sections": [{"title": "A", "ticked": false}, 5, {"title": "B"}],
            "items": "not a list", "objective": 3})"));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->sections, (std::vector<std::pair<std::string, bool>>{{"A", false}}));
    EXPECT_TRUE(partial->items.empty());
    EXPECT_EQ(partial->objective, "");
}

TEST(RememberedChoices, TheDesignAndPaperAreRememberedAndEntriesFromBeforeThemHaveNone) {
    const auto resume = master_resume_of(when_generated);
    // The last argument gives the design and paper to store with the entry.
    const RememberedChoices choices =
        selection::remember_choices(resume, selection::default_selection(resume), "Acme", "", "2026-12-14 10:26:13",
                                    {resume::Design::compact, resume::Paper::a4});
    const json::Value stored = selection::to_value(choices);
    // Design and paper are stored under their display names.
    EXPECT_EQ(*stored.find("design"), json::Value("Compact"));
    EXPECT_EQ(*stored.find("paper"), json::Value("A4"));
    EXPECT_EQ(selection::from_value(stored)->document,
              (resume::DocumentChoice{resume::Design::compact, resume::Paper::a4}));

    struct Case {
        const char* entry;
        std::optional<resume::DocumentChoice> document;
    };
    // Reading accepts a lower-case design name. A missing paper reads as letter and a missing
    // design as classic. Unknown names give a default-constructed DocumentChoice, and an entry
    // with neither key has no document choice at all.
    const Case cases[] = {
        {R"({"name": "Old"})", std::nullopt},
        {R"({"name": "Old", "design": "modern"})",
         resume::DocumentChoice{resume::Design::modern, resume::Paper::letter}},
        {R"({"name": "Old", "paper": "A4"})", resume::DocumentChoice{resume::Design::classic, resume::Paper::a4}},
        {R"({"name": "Old", "design": "Rococo", "paper": "B5"})", resume::DocumentChoice{}},
    };
    for (const Case& c : cases) EXPECT_EQ(selection::from_value(parse_ok(c.entry))->document, c.document) << c.entry;
    EXPECT_EQ(selection::to_value(*selection::from_value(parse_ok(R"({"name": "Old"})"))).find("design"), nullptr)
        << "written back without one";
}

TEST(RememberedChoices, RememberingAgainReplacesAndPutsFirstForgettingRemoves) {
    // The list mixes two entries with a value that is not an entry, which every operation must
    // leave in place.
    json::Array list{parse_ok(R"({"name": "Old", "generated": "1"})"), parse_ok("42"),
                     parse_ok(R"({"name": "Acme", "generated": "2"})")};
    // Remembering under an existing name removes the old entry and inserts the new one at the
    // front. The size stays 3, and the order becomes the new entry, Old, then 42.
    selection::remember_first(list, remembered());
    ASSERT_EQ(list.size(), 3u);
    // usable_entries skips values that do not read as entries, so the 42 never appears in it.
    EXPECT_EQ(selection::usable_entries(list).front().name, "Acme");
    EXPECT_EQ(selection::usable_entries(list).front().generated, "2026-12-14 10:26:13");
    EXPECT_EQ(selection::usable_entries(list)[1].name, "Old");
    EXPECT_EQ(list[2], parse_ok("42")) << "an entry of another shape stays as it was";
    // forget reports whether an entry with that name was removed, so a second call finds none.
    EXPECT_TRUE(selection::forget(list, "Old"));
    EXPECT_FALSE(selection::forget(list, "Old"));
    EXPECT_EQ(list.size(), 2u);
}
