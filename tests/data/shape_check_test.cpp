/*
 * Tests check_shape, which takes a parsed document, or records held in memory, and returns
 * human-readable problems in document order, or an empty list when the shape is acceptable.
 * Records and items are numbered from 1, and once a record has a string title it is named in the
 * message. Each content item is judged by the section kind that the exact title selects. Tests
 * pass named cases to expect_cases, which compares the whole problem list exactly.
 */
#include "data/shape_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "json/reader.h"
#include "support/json_fixtures.h"

using namespace quillory::base;
using namespace quillory::data;
using namespace quillory::json;
using quillory::testing::parse_ok;

namespace {

// name labels a failing case, document is the JSON text to parse, and problems is the expected
// list in order.
struct Case {
    const char* name;
    const char* document;
    std::vector<std::string> problems;
};

void expect_cases(const std::vector<Case>& cases) {
    // The case name is streamed into the failure output so a mismatch shows which case broke.
    for (const Case& c : cases) EXPECT_EQ(check_shape(parse_ok(c.document)), c.problems) << c.name;
}

}  // namespace

// Extra keys are ignored at every level and empty strings are accepted. A plain section such as
// Certifications may mix strings and subtitle objects, and a settings key on a record after the
// first is not checked.
TEST(ShapeCheck, WellFormedDocumentsHaveNoProblems) {
    expect_cases({
        {"empty document", "[]", {}},
        {"every kind with its items, and extra keys anywhere",
         R"([
            {"title": "Personal Information", "content": ["Ana Nuñez", "ana@example.com"],
             "window_title": "Mine", "window_width": 1200, "main_window_font_size": null, "note": {"x": [1]}},
            {"title": "Objective", "content": ["Build things", ""]},
            {"title": "Education", "content": [["B.Sc., Somewhere"], ["M.Sc.", "Thesis", "GPA"]]},
            {"title": "Professional Experience", "content": [
                {"subtitle": "Engineer, Acme", "date": "2020", "details": ["a", "b"], "tag": 7},
                {"subtitle": "Intern"}]},
            {"title": "Core Competencies", "content": []},
            {"title": "Technical Projects", "content": ["Parser"]},
            {"title": "Certifications", "content": ["Cert A", {"subtitle": "Cert B", "details": []}]}
         ])",
         {}},
        {"a settings key on a later record is carried, not judged",
         R"([{"title": "A", "content": []}, {"title": "B", "content": [], "window_title": 5}])",
         {}},
    });
}

// The top level must be an array, and a record that is not an object is named by its JSON type. A
// missing title and a missing content are both reported. When the title is not a string, content
// items are not judged, so the [1] raises nothing. window_title on the first record must be a
// string.
TEST(ShapeCheck, DocumentAndRecordProblemsNameTheRecord) {
    expect_cases({
        {"object at the top",
         R"({"title": "A", "content": []})",
         {"the top level is an object, not an array of sections"}},
        {"null at the top", "null", {"the top level is null, not an array of sections"}},
        {"records that are not objects",
         R"([1, "x", [], null, true])",
         {R"(record 1 is a number, not an object with "title" and "content")",
          R"(record 2 is a string, not an object with "title" and "content")",
          R"(record 3 is an array, not an object with "title" and "content")",
          R"(record 4 is null, not an object with "title" and "content")",
          R"(record 5 is a boolean, not an object with "title" and "content")"}},
        {"missing title and content",
         R"([{}])",
         {R"(record 1: "title" is missing)", R"(record 1: "content" is missing)"}},
        {"title of the wrong type, items not judged",
         R"([{"title": 3, "content": [1]}])",
         {R"(record 1: "title" is a number, not a string)"}},
        {"content of the wrong type",
         R"([{"title": "A", "content": []}, {"title": "Objective", "content": "x"}])",
         {R"(record 2 ("Objective"): "content" is a string, not an array)"}},
        {"window title on the first record",
         R"([{"title": "A", "content": [], "window_title": ["x"]}])",
         {R"(record 1 ("A"): "window_title" is an array, not a string)"}},
    });
}

// String kinds take only strings. An Education entry must be a non-empty array of strings, and its
// lines are numbered from 1. An Experience item must be an object with a string subtitle, a string
// date if present, and details as an array of strings. A plain section takes strings or subtitle
// objects, and "education" in lower case counts as plain.
TEST(ShapeCheck, ItemsAreJudgedByTheirSectionKind) {
    expect_cases({
        {"string kinds",
         R"([{"title": "Personal Information", "content": ["Name", 5551234567]},
             {"title": "Objective", "content": [{"subtitle": "x"}]},
             {"title": "Core Competencies", "content": ["C++", ["Qt"]]},
             {"title": "Technical Projects", "content": [null]}])",
         {R"(record 1 ("Personal Information"): item 2 is a number, not a string)",
          R"(record 2 ("Objective"): item 1 is an object, not a string)",
          R"(record 3 ("Core Competencies"): item 2 is an array, not a string)",
          R"(record 4 ("Technical Projects"): item 1 is null, not a string)"}},
        {"education entries",
         R"([{"title": "A", "content": []},
             {"title": "B", "content": []},
             {"title": "Education", "content": [["ok"], "B.Sc.", [], ["M.Sc.", 2019, "x", false]]}])",
         {R"(record 3 ("Education"): entry 2 is a string, not an array of strings)",
          R"(record 3 ("Education"): entry 3 is empty; it needs at least its title line)",
          R"(record 3 ("Education"): entry 4: line 2 is a number, not a string)",
          R"(record 3 ("Education"): entry 4: line 4 is a boolean, not a string)"}},
        {"experience items",
         R"([{"title": "Professional Experience", "content": [
                "Engineer",
                {"date": "2020"},
                {"subtitle": 1, "date": 2020},
                {"subtitle": "x", "details": "one line"},
                {"subtitle": "y", "details": ["a", {"b": 1}]}]}])",
         {R"(record 1 ("Professional Experience"): item 1 is a string, not an object with "subtitle")",
          R"(record 1 ("Professional Experience"): item 2: "subtitle" is missing)",
          R"(record 1 ("Professional Experience"): item 3: "subtitle" is a number, not a string)",
          R"(record 1 ("Professional Experience"): item 3: "date" is a number, not a string)",
          R"(record 1 ("Professional Experience"): item 4: "details" is a string, not an array of strings)",
          R"(record 1 ("Professional Experience"): item 5: "details" line 2 is an object, not a string)"}},
        {"plain section mixes strings and experience-shaped objects",
         R"([{"title": "Awards", "content": ["ok", {"subtitle": "ok"}, 3, {"details": []}, ["x"]]}])",
         {R"(record 1 ("Awards"): item 3 is a number, not a string or an object with "subtitle")",
          R"(record 1 ("Awards"): item 4: "subtitle" is missing)",
          R"(record 1 ("Awards"): item 5 is an array, not a string or an object with "subtitle")"}},
        {"kind is told by the exact title",
         R"([{"title": "education", "content": [["B.Sc."]]}])",
         {R"(record 1 ("education"): item 1 is an array, not a string or an object with "subtitle")"}},
    });
}

TEST(ShapeCheck, TitlesInMessagesStayOnOneReadableLine) {
    const std::string long_title(200, 'x');
    const std::string document = R"([{"title": ")" + long_title + R"(", "content": 1},
                                     {"title": "Line\nbreak \"q\" \\ \u00e9\ud800", "content": 1}])";
    EXPECT_EQ(check_shape(parse_ok(document)),
              (std::vector<std::string>{
                  "record 1 (\"" + std::string(60, 'x') + "...\"): \"content\" is a number, not an array",
                  "record 2 (\"Line\\u000abreak \\\"q\\\" \\\\ \u00e9\\ud800\"): \"content\" is a number, not an array",
              }));
}

// A null record is reported in the same words as a JSON null, and records are numbered the same
// way as in a parsed document.
TEST(ShapeCheck, RecordsHeldInMemoryAreCheckedAlike) {
    const MasterResume resume = {
        std::make_shared<Value>(parse_ok(R"({"title": "Objective", "content": [1]})")),
        nullptr,
    };
    EXPECT_EQ(check_shape(resume), (std::vector<std::string>{
                                       R"(record 1 ("Objective"): item 1 is a number, not a string)",
                                       R"(record 2 is null, not an object with "title" and "content")",
                                   }));
}
