/*
 * Tests the value types. String must hold any bytes at any length and compare with C strings,
 * std::string and string_view. Array must edit, copy and move like a vector. Value must keep its
 * kind and content through copies, moves and assignments, including assignment from its own child.
 * Value's set, find and equality rules are checked too. Lengths are chosen on both sides of 15 and
 * 16 bytes, and test texts are made long where the test names ask for text living in a block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "json/value.h"

using quillory::json::Array;
using quillory::json::Integer;
using quillory::json::Member;
using quillory::json::Object;
using quillory::json::String;
using quillory::json::Value;

namespace {

// Concatenates an array's string elements, with "?" for any other kind, so an array's order can be
// checked as one word.
std::string joined(const Array& array) {
    std::string text;
    for (const Value& value : array) text += value.as_string() ? std::string(*value.as_string()) : "?";
    return text;
}

}  // namespace

TEST(String, KeepsTextOfEveryLengthAroundTheInlineLimit) {
    // Each length is checked through construction, copying, copy-assignment and move-assignment. A
    // String moved from must be left empty.
    for (const std::size_t length : {0, 1, 14, 15, 16, 17, 100, 70000}) {
        std::string text(length, 'x');
        for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
        const String string(text);
        EXPECT_EQ(string.size(), length);
        EXPECT_EQ(string.view(), text);
        const String copy = string;
        String moved = String(text);
        EXPECT_EQ(copy, string);
        EXPECT_EQ(moved, string);
        String assigned("short");
        assigned = moved;
        EXPECT_EQ(assigned.view(), text);
        assigned = std::move(moved);
        EXPECT_EQ(assigned.view(), text);
        EXPECT_TRUE(moved.empty());
    }
}

TEST(String, HoldsZeroBytesAndComparesWithEveryKindOfText) {
    // The zero byte counts in the size, so this three-byte text is not equal to "a".
    const String with_zero(std::string_view("a\0b", 3));
    EXPECT_EQ(with_zero.size(), 3u);
    EXPECT_NE(with_zero, "a");

    const String title = "Core Competencies";
    EXPECT_EQ(title, "Core Competencies");
    EXPECT_EQ("Core Competencies", title);
    EXPECT_EQ(title, std::string("Core Competencies"));
    EXPECT_EQ(title, std::string_view("Core Competencies"));
    EXPECT_NE(title, "Core competencies");
    // Ordering goes by bytes, so "Core Competencies" comes before "Education" and "Objective".
    // That same less-than lets String key a std::map.
    EXPECT_LT(title, String("Education"));
    EXPECT_LT(title, std::string("Objective"));
    EXPECT_EQ(std::string(title), "Core Competencies");

    // Usable as a key of an ordered map.
    std::map<String, int> counts{{"b", 2}, {"a", 1}};
    EXPECT_EQ(counts.begin()->first, "a");
}

TEST(String, SelfAssignmentAndSwapKeepTheText) {
    String long_text(std::string(40, 'L'));
    String short_text("s");
    // Assigning through a reference to itself must not lose a 40-byte text. Swap must also
    // exchange a long text with a short one.
    const String& same = long_text;
    long_text = same;
    EXPECT_EQ(long_text, std::string(40, 'L'));
    long_text.swap(short_text);
    EXPECT_EQ(long_text, "s");
    EXPECT_EQ(short_text, std::string(40, 'L'));
}

TEST(Sequence, GrowsInsertsAndErasesLikeAVector) {
    // Traced: B D, then A B D, A B C D, A B C D E. Erasing gives A C D E, then D E. One hundred
    // pushes give 102 elements, resize(3) gives D E x, and resize(5) adds nulls. After pop_back
    // leaves 4 elements, at(4) is out of range.
    Array array{"B", "D"};
    array.insert(array.begin(), Value("A"));
    array.insert(array.begin() + 2, Value("C"));
    array.insert(array.end(), Value("E"));
    EXPECT_EQ(joined(array), "ABCDE");
    array.erase(array.begin() + 1);
    EXPECT_EQ(joined(array), "ACDE");
    array.erase(array.begin(), array.begin() + 2);
    EXPECT_EQ(joined(array), "DE");
    for (int i = 0; i < 100; ++i) array.emplace_back("x");
    EXPECT_EQ(array.size(), 102u);
    array.resize(3);
    EXPECT_EQ(joined(array), "DEx");
    array.resize(5);
    EXPECT_TRUE(array[4].is_null());
    array.pop_back();
    EXPECT_EQ(array.size(), 4u);
    EXPECT_THROW(array.at(4), std::out_of_range);
    array.clear();
    EXPECT_TRUE(array.empty());
}

// Each push copies an element of the same array. When growing moves the storage, the argument
// still refers to the old place, so the copy must be taken before the move.
TEST(Sequence, PushingOneOfItsOwnElementsWhileGrowingCopiesIt) {
    Array array{"the first element, long enough to live in a block"};
    for (int i = 0; i < 20; ++i) array.push_back(array.front());
    EXPECT_EQ(array.size(), 21u);
    for (const Value& value : array) EXPECT_EQ(value, array.front());
    array.insert(array.begin() + 1, array.back());
    EXPECT_EQ(array[1], array.front());
}

// A copy is deep, so changing it leaves the original alone. A moved-from array is empty. A span
// over the array sees the very same elements, so storage is one contiguous run.
TEST(Sequence, CopiesAreIndependentAndMovesLeaveItEmpty) {
    Array original{"one", "two"};
    Array copy = original;
    copy[0] = Value("changed");
    EXPECT_EQ(joined(original), "onetwo");
    Array moved = std::move(original);
    EXPECT_TRUE(original.empty());
    EXPECT_EQ(joined(moved), "onetwo");
    original = moved;
    EXPECT_EQ(original, moved);
    EXPECT_NE(original, copy);
    // A span sees the same elements.
    const std::span<const Value> view(moved);
    EXPECT_EQ(view.size(), 2u);
    EXPECT_EQ(&view[1], &moved[1]);
}

// Every kind is copied, moved, and assigned over every other kind, both by copy and by move. A
// moved-from Value becomes null.
TEST(ValueModel, CopyMoveAndAssignmentKeepEveryType) {
    const Value values[] = {
        Value(), Value(true), Value(Integer{"123456789012345678901234567890"}), Value(-2.5),
        Value("a string long enough for a block of its own"), Value(Array{1, "two", Array{}}),
        Value(Object{{"k", Value(Object{{"nested", nullptr}})}}),
    };
    for (const Value& value : values) {
        Value copy = value;
        EXPECT_EQ(copy, value);
        Value moved = std::move(copy);
        EXPECT_EQ(moved, value);
        EXPECT_TRUE(copy.is_null());
        for (const Value& other : values) {
            Value target = other;
            target = value;
            EXPECT_EQ(target, value);
            Value from = value;
            target = other;
            target = std::move(from);
            EXPECT_EQ(target, value);
        }
    }
}

TEST(ValueModel, TakingThePlaceOfItsOwnParentKeepsTheChild) {
    Value outer(Array{Value(Array{"inner, long enough to live in a block"}), "sibling"});
    // The value assigned is a child of the target. It must be taken out before the target's old
    // content is released.
    outer = std::move((*outer.as_array())[0]);
    EXPECT_EQ(outer, Value(Array{"inner, long enough to live in a block"}));

    Value record(Object{{"content", Value(Array{"kept"})}});
    record = *record.find("content");
    EXPECT_EQ(record, Value(Array{"kept"}));
}

TEST(ValueModel, SetReplacesInPlaceOrAppends) {
    // set on a null Value makes it an object. Setting an existing name replaces the value in
    // place, so "title" stays first. find gives nullptr for a missing name.
    Value record;
    record.set("title", "T");
    record.set("content", Value(Array{}));
    record.set("title", "U");
    ASSERT_EQ(record.as_object()->size(), 2u);
    EXPECT_EQ((*record.as_object())[0], (Member{"title", "U"}));
    EXPECT_EQ(record.find("content")->type_name(), "an array");
    EXPECT_EQ(record.find("missing"), nullptr);
}

TEST(ValueModel, EqualityTreatsNanAsEqualAndKeepsTheSignOfZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Unlike double comparison, NaN equals NaN and 0.0 differs from -0.0. An integer never equals
    // a real or a string. Integers built from machine numbers keep decimal text.
    EXPECT_EQ(Value(nan), Value(nan));
    EXPECT_NE(Value(0.0), Value(-0.0));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(42).as_integer()->text, "42");
    EXPECT_EQ(Value(-7LL).as_integer()->text, "-7");
}
