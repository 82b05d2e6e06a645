#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/json_reader.h"
#include "data/json_writer.h"

using quillory::data::Array;
using quillory::data::format_double;
using quillory::data::Integer;
using quillory::data::MasterResume;
using quillory::data::Object;
using quillory::data::parse_json;
using quillory::data::Value;
using quillory::data::write_json;

namespace {

Value parse_ok(std::string_view text) {
    std::string error;
    auto value = parse_json(text, error);
    EXPECT_TRUE(value.has_value()) << error;
    // On a parse failure a default Value is returned, so the test goes on and fails at its own
    // checks instead of stopping.
    return value.value_or(Value{});
}

}  // namespace

TEST(JsonWriter, LayoutMatchesTheFileForm) {
    const Value value = parse_ok(R"([{"title": "A", "content": [], "extra": {}, "list": [1, true, null, "x"]}])");
    EXPECT_EQ(write_json(value),
              "[\n"
              "    {\n"
              "        \"title\": \"A\",\n"
              "        \"content\": [],\n"
              "        \"extra\": {},\n"
              "        \"list\": [\n"
              "            1,\n"
              "            true,\n"
              "            null,\n"
              "            \"x\"\n"
              "        ]\n"
              "    }\n"
              "]");
    // An empty MasterResume is written as "[]".
    EXPECT_EQ(write_json(MasterResume{}), "[]");
}

TEST(JsonWriter, StringsAreAsciiWithLowercaseEscapes) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"é", R"("\u00e9")"},
        {"•", R"("\u2022")"},
        {"😀", R"("\ud83d\ude00")"},
        {"\"\\/", R"("\"\\/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {" ~", R"(" ~")"},
        {"\xef\xbf\xbf", R"("\uffff")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(write_json(Value(c.text)), c.written) << c.text;
        // And back again to the very same text.
        EXPECT_EQ(*parse_ok(c.written).as_string(), c.text) << c.written;
    }
}

TEST(JsonWriter, DoublesInShortestRoundTripForm) {
    struct Case {
        double value;
        const char* written;
    };
    const Case cases[] = {
        {100.0, "100.0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {123.5, "123.5"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {1e100, "1e+100"},
        {0.1, "0.1"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {123456789.125, "123456789.125"},
        {-2.5e-7, "-2.5e-07"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_double(c.value), c.written);
}

TEST(JsonWriter, NumbersRoundTripExactly) {
    // 1E2 is read as a double and written as 100.0. The 29-digit integer, too large for 64 bits,
    // is written back digit for digit, and NaN and -Infinity are read as numbers.
    const char* source = "[1E2, 12345678901234567890123456789, -7, 2.5e-10, 1e22, NaN, -Infinity, 0.1]";
    const std::string written = write_json(parse_ok(source));
    EXPECT_EQ(written,
              "[\n    100.0,\n    12345678901234567890123456789,\n    -7,\n    2.5e-10,\n    1e+22,\n    NaN,\n"
              "    -Infinity,\n    0.1\n]");
    // Writing the parse of the written text gives the same text again.
    EXPECT_EQ(write_json(parse_ok(written)), written);
}

TEST(JsonWriter, MembersAddedLaterGoAtTheEnd) {
    Value record = parse_ok(R"({"title": "T", "content": []})");
    record.set("window_title", Value("Mine"));
    // Setting a member that already exists keeps its place, while window_title is new and goes
    // after content.
    record.set("title", Value("U"));
    EXPECT_EQ(write_json(record), "{\n    \"title\": \"U\",\n    \"content\": [],\n    \"window_title\": \"Mine\"\n}");
}
