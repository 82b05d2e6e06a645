/*
 * Checks move_element on a four-element JSON array of one-letter strings: letters builds the
 * array, move_element reorders it, and joined reads it back as one string for comparison.
 */
#include "editors/move_element.h"

#include <gtest/gtest.h>

#include <string>

#include "json/value.h"

namespace quillory::editors {
namespace {

json::Array letters(const std::string& text) {
    json::Array array;
    for (char c : text) {
        array.emplace_back(std::string(1, c));
    }
    return array;
}

// Assumes every element is a string, since it dereferences as_string without checking.
std::string joined(const json::Array& array) {
    std::string text;
    for (const json::Value& value : array) {
        text += *value.as_string();
    }
    return text;
}

struct MoveCase {
    int from;
    int to;
    const char* expected;
};

TEST(MoveElementTest, TakesOutAtFromAndInsertsAtTo) {
    // Example: {0, 2} takes A out of ABCD, leaving BCD, then inserts it at index 2, giving BCAD.
    // Indices of 4 or -1 leave the order unchanged.
    const MoveCase cases[] = {
        {0, 2, "BCAD"}, {2, 0, "CABD"}, {0, 3, "BCDA"}, {3, 0, "DABC"}, {1, 2, "ACBD"},
        {2, 1, "ACBD"}, {1, 1, "ABCD"}, {4, 0, "ABCD"}, {0, 4, "ABCD"}, {-1, 2, "ABCD"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        json::Array array = letters("ABCD");
        move_element(array, c.from, c.to);
        EXPECT_EQ(joined(array), c.expected);
    }
}

}  // namespace
}  // namespace quillory::editors
