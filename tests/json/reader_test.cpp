/*
 * Tests the JSON reader through the parse_ok, parse_error and error_of helpers. It checks what
 * values come out of text: repeated object names, member order, special and huge numbers, escapes
 * and surrogates. It checks the exact wording and position of each error message. It also covers
 * how parse_json_file_text checks the bytes as UTF-8 and reads every kind of line end as LF, the
 * nesting limit, and how utf8::replace_bad_bytes turns bytes that are not UTF-8 into replacement
 * characters. The JsonReaderErrors suite takes its rows from a table of inputs and expected
 * messages, and error_row_name gives each row a readable name.
 */
#include "json/reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "json/utf8.h"
#include "json/writer.h"
#include "support/json_fixtures.h"
#include "support/result_checks.h"

using quillory::json::Array;
using quillory::json::parse_json;
using quillory::json::parse_json_file_text;
using quillory::json::Value;
using quillory::testing::error_of;
using quillory::testing::parse_error;
using quillory::testing::parse_ok;

// A repeated name keeps the place of its first occurrence but takes the value of its last one.
// Here "a" stays at index 0 with value 3, and the object has 2 members, not 3.
TEST(JsonReader, RepeatedNameKeepsFirstPositionAndLastValue) {
    const Value value = parse_ok(R"({"a": 1, "b": 2, "a": 3})");
    ASSERT_TRUE(value.is_object());
    const auto& members = *value.as_object();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].key, "a");
    EXPECT_EQ(members[0].value, Value(3));
    EXPECT_EQ(members[1].key, "b");
}

// The same rule with 40 distinct names k0..k39 followed by k3 again: the count stays 40, and k3
// keeps index 3 but now holds "last".
TEST(JsonReader, RepeatedNameInLargeObjectUsesSameRule) {
    std::string text = "{";
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += "\"k3\": \"last\"}";
    const Value value = parse_ok(text);
    ASSERT_EQ(value.as_object()->size(), 40u);
    EXPECT_EQ((*value.as_object())[3].key, "k3");
    EXPECT_EQ((*value.as_object())[3].value, Value("last"));
}

TEST(JsonReader, MembersKeepFileOrder) {
    const Value value = parse_ok(R"({"z": 1, "a": 2, "m": 3})");
    std::string order;
    for (const auto& member : *value.as_object()) order += member.key;
    EXPECT_EQ(order, "zam");
}

// NaN and the two Infinity words are accepted as reals. Integers too large for a machine word keep
// their digits as text, and "-0" as an integer keeps text "0" without its sign. Any exponent makes
// a real: 1e400 becomes infinity, 1e-400 becomes 0.0, and 4.9e-324 stays a nonzero real.
TEST(JsonReader, SpecialNumbersAndHugeIntegers) {
    EXPECT_TRUE(std::isnan(*parse_ok("NaN").as_real()));
    EXPECT_EQ(*parse_ok("Infinity").as_real(), INFINITY);
    EXPECT_EQ(*parse_ok("-Infinity").as_real(), -INFINITY);
    EXPECT_EQ(parse_ok("123456789012345678901234567890").as_integer()->text, "123456789012345678901234567890");
    EXPECT_EQ(parse_ok("-0").as_integer()->text, "0");
    EXPECT_EQ(*parse_ok("1E2").as_real(), 100.0);
    EXPECT_EQ(*parse_ok("1e400").as_real(), INFINITY);
    EXPECT_EQ(*parse_ok("-1e400").as_real(), -INFINITY);
    EXPECT_EQ(*parse_ok("1e-400").as_real(), 0.0);
    EXPECT_EQ(*parse_ok("4.9e-324").as_real(), 4.9e-324);
}

TEST(JsonReader, EscapesDecodeToUtf8) {
    EXPECT_EQ(*parse_ok(R"("caf\u00e9 \u2022 \ud83d\ude00")").as_string(), "café • 😀");
    EXPECT_EQ(*parse_ok(R"("\"\\\/\b\f\n\r\t")").as_string(), "\"\\/\b\f\n\r\t");
    // Raw non-ASCII text passes through unchanged.
    EXPECT_EQ(*parse_ok("\"naïve ✓\"").as_string(), "naïve ✓");
}

// A lone high or low surrogate escape is not a character. It is kept so that the writer gives back
// the same escape, shown here inside the writer's four-space layout.
TEST(JsonReader, LoneSurrogateSurvivesRoundTrip) {
    const Value value = parse_ok(R"(["\ud800", "\udc00x"])");
    EXPECT_EQ(quillory::json::write_json(value), "[\n    \"\\ud800\",\n    \"\\udc00x\"\n]");
}

// One row of the error table: the input text and the exact message it must produce.
struct ErrorCase {
    const char* text;
    const char* message;
};

// Shown by the input, so a failing row says which text it was.
void PrintTo(const ErrorCase& row, std::ostream* out) { *out << testing::PrintToString(std::string(row.text)); }

// Named by the message's first words and the row's place: stable from build
// to build, where the row's bytes would not be.
std::string error_row_name(const testing::TestParamInfo<ErrorCase>& info) {
    // Builds a name from the letters and digits before the first colon, with the first letter of
    // each word in upper case. For example, row 3, "Expecting ',' delimiter: ...", becomes
    // "ExpectingDelimiter_3". The row index is needed because several rows share a message, such
    // as "Expecting value", and each name must differ.
    std::string name;
    bool word_start = true;
    for (const char* c = info.param.message; *c && *c != ':'; ++c) {
        const bool alnum = std::isalnum(static_cast<unsigned char>(*c)) != 0;
        if (alnum) name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        word_start = !alnum;
    }
    return name + "_" + std::to_string(info.index);
}

class JsonReaderErrors : public testing::TestWithParam<ErrorCase> {};

// The whole message is compared, so wording, line, column and offset must all match.
TEST_P(JsonReaderErrors, DescribeWhatWasExpectedAndWhere) { EXPECT_EQ(parse_error(GetParam().text), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderErrors,
    testing::Values(ErrorCase{"", "Expecting value: line 1 column 1 (char 0)"},
                    ErrorCase{"   ", "Expecting value: line 1 column 4 (char 3)"},
                    ErrorCase{"[1,]", "Expecting value: line 1 column 4 (char 3)"},
                    ErrorCase{"[\n  1\n  2]", "Expecting ',' delimiter: line 3 column 3 (char 8)"},
                    ErrorCase{"{\"a\" 1}", "Expecting ':' delimiter: line 1 column 6 (char 5)"},
                    ErrorCase{"{\"a\": 1,}", "Expecting property name enclosed in double quotes: line 1 column 9 (char 8)"},
                    ErrorCase{"{'a': 1}", "Expecting property name enclosed in double quotes: line 1 column 2 (char 1)"},
                    ErrorCase{"[] []", "Extra data: line 1 column 4 (char 3)"},
                    ErrorCase{"\"abc", "Unterminated string starting at: line 1 column 1 (char 0)"},
                    ErrorCase{"\"a\tb\"", "Invalid control character at: line 1 column 3 (char 2)"},
                    ErrorCase{R"("\x")", "Invalid \\escape: line 1 column 2 (char 1)"},
                    ErrorCase{R"("\u12G4")", "Invalid \\uXXXX escape: line 1 column 3 (char 2)"},
                    ErrorCase{"nul", "Expecting value: line 1 column 1 (char 0)"},
                    ErrorCase{"nan", "Expecting value: line 1 column 1 (char 0)"},
                    ErrorCase{"-", "Expecting value: line 1 column 1 (char 0)"},
                    ErrorCase{"01", "Extra data: line 1 column 2 (char 1)"},
                    ErrorCase{"1.", "Extra data: line 1 column 2 (char 1)"},
                    // Columns and offsets count characters, not bytes.
                    ErrorCase{"[\"é€😀\" x]", "Expecting ',' delimiter: line 1 column 8 (char 7)"},
                    ErrorCase{"\xEF\xBB\xBF[]", "Unexpected byte-order mark: line 1 column 1 (char 0)"}),
    error_row_name);

// The file form checks UTF-8 before parsing and reports byte positions counted from 0. In the
// first input, the stray byte follows `["ok", "`, so it sits at position 8. In the second, the
// cut-short character is reported at position 4, the quote that cannot continue it. Only that part
// of its message is pinned.
TEST(JsonReader, InvalidUtf8IsAClearFailure) {
    EXPECT_EQ(error_of(parse_json_file_text("[\"ok\", \"\xff\"]")),
              "The file is not valid UTF-8 text: byte 0xff at position 8 cannot start a character");
    const std::string cut_short = error_of(parse_json_file_text("[\"\xe2\x82\"]"));
    EXPECT_NE(cut_short.find("position 4"), std::string::npos) << cut_short;
    // Surrogates encoded directly in the bytes are not UTF-8 either.
    EXPECT_FALSE(parse_json_file_text("\"\xed\xa0\x80\""));
    EXPECT_FALSE(parse_json_file_text("\"\xc0\xaf\""));
}

// A file that is not UTF-8 opens for repair with each bad byte as U+FFFD;
// good text, and good characters between bad bytes, stay as they are.
TEST(Utf8, BadBytesAreEachReplacedByOneReplacementCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
        bool replaced;
    };
    // The replacement character's bytes. Each bad byte gives one copy, so a cut-short two-byte
    // start gives two, and the three-byte surrogate form gives three.
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"good text", "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"]", "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"]",
         false},
        {"one stray byte", "[\"\xFF\"]", "[\"" + r + "\"]", true},
        {"Latin-1 text", "caf\xE9 na\xEFve", "caf" + r + " na" + r + "ve", true},
        {"a character cut short", "\xE2\x82", r + r, true},
        {"an encoded surrogate", "\xED\xA0\x80x", r + r + r + "x", true},
        {"an overlong slash", "\xC0\xAF", r + r, true},
        {"a good character after a bad byte", "\xFF\xC3\xA9", r + "\xC3\xA9", true},
        {"nothing", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag starts opposite to the expected answer, so the test passes only if
        // replace_bad_bytes writes it.
        bool replaced = !c.replaced;
        EXPECT_EQ(quillory::json::utf8::replace_bad_bytes(c.bytes, &replaced), c.text);
        EXPECT_EQ(replaced, c.replaced);
        // Whatever the input, the repaired text must pass validate, which returns no error value
        // for good UTF-8.
        EXPECT_FALSE(quillory::json::utf8::validate(quillory::json::utf8::replace_bad_bytes(c.bytes)).has_value());
    }
}

TEST(JsonReader, AnyLineEndsReadAsLf) {
    EXPECT_EQ(error_of(parse_json_file_text("[\r\n1\r2\n]")), "Expecting ',' delimiter: line 3 column 1 (char 4)");
    EXPECT_TRUE(parse_json_file_text("[\r\n1,\r2\n]"));
}

// The 1001st opening bracket, at char 1000, is the one refused, so an input 100000 brackets deep
// fails with a message. 1000 levels is the deepest accepted.
TEST(JsonReader, DeepNestingIsRefusedNotACrash) {
    std::string deep(100000, '[');
    EXPECT_EQ(error_of(parse_json(deep)), "Nesting deeper than 1000 levels: line 1 column 1001 (char 1000)");

    std::string allowed = std::string(1000, '[') + std::string(1000, ']');
    const auto parsed = parse_json(allowed);
    EXPECT_TRUE(parsed) << error_of(parsed);
}

TEST(JsonReader, EscapedAndPlainNamesAreTheSameName) {
    const Value value = parse_ok(R"({"a": 1, "\u0061": 2, "b\n": 3, "b\u000A": 4})");
    ASSERT_EQ(value.as_object()->size(), 2u);
    EXPECT_EQ((*value.as_object())[0].key, "a");
    EXPECT_EQ((*value.as_object())[0].value, Value(2));
    EXPECT_EQ((*value.as_object())[1].key, "b\n");
    EXPECT_EQ((*value.as_object())[1].value, Value(4));
}

TEST(JsonReader, SurrogateEscapesPairOnlyWhenHighThenLow) {
    struct Case {
        const char* literal;
        const char* text;
    };
    const Case cases[] = {
        {R"("\uD83D\uDE00")", "😀"},
        {R"("\ud800\u0041")", "\xed\xa0\x80" "A"},
        {R"("\udc00\ud800")", "\xed\xb0\x80\xed\xa0\x80"},
        {R"("x\ud800")", "x\xed\xa0\x80"},
        {R"("\ud800\n")", "\xed\xa0\x80\n"},
        {R"("\ud800\ud800\udc00")", "\xed\xa0\x80\xf0\x90\x80\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(*parse_ok(c.literal).as_string(), c.text) << c.literal;
}

// Prefix lengths 0 to 39 move the piece across two 16-byte block bounds. The suffix length, length
// % 7, varies where the string ends.
TEST(JsonReader, StringsOfEveryLengthAroundTheScanBlocks) {
    // Escapes and characters beyond ASCII at every place of a 16-byte block.
    for (std::size_t length = 0; length < 40; ++length) {
        struct Piece {
            const char* literal;
            const char* text;
        };
        for (const Piece piece : {Piece{"\\n", "\n"}, Piece{"\\u00e9", "é"}, Piece{"é", "é"}, Piece{"€", "€"},
                                  Piece{"😀", "😀"}}) {
            const std::string before(length, 'x');
            const std::string after(length % 7, 'y');
            const std::string literal = std::string(1, '"').append(before).append(piece.literal).append(after) + '"';
            EXPECT_EQ(*parse_ok(literal).as_string(), before + piece.text + after) << literal;
        }
    }
}

// The inner object repeats k0 and the outer one repeats k19 and k1. Each repeat changes only its
// own object, so the inner k19 stays 19 and the outer object keeps 20 members.
TEST(JsonReader, RepeatedNamesInNestedLargeObjectsStayApart) {
    std::string inner = "{";
    for (int i = 0; i < 20; ++i) inner += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    inner += "\"k0\": \"inner\"}";
    std::string outer = "{";
    for (int i = 0; i < 20; ++i) outer += "\"k" + std::to_string(i) + "\": " + (i == 5 ? inner : "0") + ", ";
    outer += "\"k19\": \"outer\", \"k1\": \"outer\"}";
    const Value value = parse_ok(outer);
    ASSERT_EQ(value.as_object()->size(), 20u);
    EXPECT_EQ(*value.find("k19"), Value("outer"));
    EXPECT_EQ(*value.find("k1"), Value("outer"));
    const Value& nested = *value.find("k5");
    ASSERT_EQ(nested.as_object()->size(), 20u);
    EXPECT_EQ((*nested.as_object())[0].value, Value("inner"));
    EXPECT_EQ(*nested.find("k19"), Value(19));
}

TEST(JsonReader, LineEndsInsideStringsAreReportedOnTheLfText) {
    EXPECT_EQ(error_of(parse_json_file_text("[\r\n\"a\rb\"]")), "Invalid control character at: line 2 column 3 (char 4)");
    EXPECT_EQ(error_of(parse_json_file_text("[\r\n\"a\r\nb\"]")),
              "Invalid control character at: line 2 column 3 (char 4)");
    EXPECT_EQ(error_of(parse_json_file_text("{\r\r\"a\": [1,\r\n2,]}")), "Expecting value: line 4 column 3 (char 14)");
}
