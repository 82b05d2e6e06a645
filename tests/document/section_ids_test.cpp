// Which record of a version read anew continues which record before it.
#include "document/section_ids.h"

#include <gtest/gtest.h>

#include "data/master_resume.h"
#include "document/version_changes.h"
#include "support/json_fixtures.h"

using namespace quillory;
using document::SectionId;
using quillory::testing::master_resume_of;

TEST(SectionIds, RecordsAreFoundAgainAfterAnyReload) {
    struct Case {
        const char* name;
        const char* after;
        std::vector<SectionId> ids;  // the ids before were 1, 2, 3, 4; new ones start at 10
    };
    // Four records, the third without a title; they carry ids 1 to 4 in this order.
    const char* before = R"([{"title": "A", "content": [1]}, {"title": "B", "content": [2]},
                             {"content": ["untitled"]}, {"title": "C", "content": [3]}])";
    // Every case expects the same outcomes. An unchanged record keeps its id wherever it moves. A
    // record keeps its id when only its content changed ("B" with [2, 2]) or only its title
    // ("B2"). The removed B's id 2 is not given to the added record, which takes 10. Two records
    // sharing one title get distinct ids.
    const Case cases[] = {
        {"unchanged", before, {1, 2, 3, 4}},
        {"reordered",
         R"([{"title": "C", "content": [3]}, {"content": ["untitled"]}, {"title": "A", "content": [1]},
                          {"title": "B", "content": [2]}])",
         {4, 3, 1, 2}},
        {"one changed and moved",
         R"([{"title": "B", "content": [2, 2]}, {"title": "A", "content": [1]},
                                      {"content": ["untitled"]}, {"title": "C", "content": [3]}])",
         {2, 1, 3, 4}},
        {"the untitled one changed after a reorder",
         R"([{"title": "C", "content": [3]}, {"title": "A", "content": [1]},
                                                        {"title": "B", "content": [2]}, {"content": ["changed"]}])",
         {4, 1, 2, 3}},
        {"one renamed",
         R"([{"title": "A", "content": [1]}, {"title": "B2", "content": [2]},
                            {"content": ["untitled"]}, {"title": "C", "content": [3]}])",
         {1, 2, 3, 4}},
        {"one removed, one added",
         R"([{"title": "A", "content": [1]}, {"content": ["untitled"]},
                                       {"title": "C", "content": [3]}, {"content": ["new"]}])",
         {1, 3, 4, 10}},
        {"two with one title", R"([{"title": "A", "content": [1]}, {"title": "A", "content": [1, 1]}])", {1, 2}},
    };
    const data::MasterResume old = master_resume_of(before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so the first new id in every case is 10.
        SectionId next = 10;
        EXPECT_EQ(document::carry_ids(old, {1, 2, 3, 4}, master_resume_of(c.after), next), c.ids);
    }
}

// describe_changes names changed sections by title and reports a pure reordering as "order of
// sections". It lists added sections before removed ones, with an untitled section shown as
// "(untitled)".
TEST(VersionChanges, SaysWhichSectionsChangedCameAndWent) {
    struct Case {
        const char* before;
        const char* after;
        const char* said;
    };
    // Case by case: the same titles in the same order give no change. Only B's content differing
    // names B. Swapping two sections is a reordering. In the last case B and the untitled section
    // are gone and C and D are new.
    const Case cases[] = {
        {R"([{"title": "A"}, {"title": "B"}])", R"([{"title": "A"}, {"title": "B"}])", "no change to the sections"},
        {R"([{"title": "A"}, {"title": "B", "content": []}])", R"([{"title": "A"}, {"title": "B", "content": [1]}])",
         "B"},
        {R"([{"title": "A"}, {"title": "B"}])", R"([{"title": "B"}, {"title": "A"}])", "order of sections"},
        {R"([{"title": "A"}, {"title": "B"}, {"content": []}])", R"([{"title": "A"}, {"title": "C"}, {"title": "D"}])",
         "C, D (added), (untitled) (removed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        EXPECT_EQ(document::describe_changes(
                      document::section_changes(master_resume_of(c.before), master_resume_of(c.after))),
                  c.said);
    }
}
