#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "json/reader.h"
#include "json/utf8.h"
#include "json/writer.h"
#include "support/json_fixtures.h"

using quillory::json::Array;
using quillory::json::format_double;
using quillory::json::Integer;
using quillory::json::Object;
using quillory::json::Value;
using quillory::json::write_json;
using quillory::testing::parse_ok;

TEST(JsonWriter, LayoutMatchesTheFileForm) {
    // Empty arrays and objects stay on one line. Anything else puts each element on its own line,
    // indented four spaces per level, with no final line end.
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
    // Values held by pointer, as the master résumé's records are, write as one array.
    using Shared = std::vector<std::shared_ptr<Value>>;
    // A vector of shared pointers writes as an array, and a null pointer writes as null.
    EXPECT_EQ(write_json(Shared{}), "[]");
    const Shared shared{std::make_shared<Value>(value.as_array()->front()), nullptr};
    EXPECT_EQ(write_json(shared), write_json(Value(Array{value.as_array()->front(), Value()})));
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
    // Plain notation runs from 0.0001 up to 1e15, and exponent form starts at 1e-05 and at 1e+16.
    // The exponent has a sign and at least two digits, and whole values end in ".0".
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
    const char* source = "[1E2, 12345678901234567890123456789, -7, 2.5e-10, 1e22, NaN, -Infinity, 0.1]";
    const std::string written = write_json(parse_ok(source));
    EXPECT_EQ(written,
              "[\n    100.0,\n    12345678901234567890123456789,\n    -7,\n    2.5e-10,\n    1e+22,\n    NaN,\n"
              "    -Infinity,\n    0.1\n]");
    // Writing the read-back text gives the same text again, so each number's written form is
    // stable.
    EXPECT_EQ(write_json(parse_ok(written)), written);
}

TEST(JsonWriter, MembersAddedLaterGoAtTheEnd) {
    // Setting a new name appends it after the existing members. Setting "title" again changes its
    // value without moving it.
    Value record = parse_ok(R"({"title": "T", "content": []})");
    record.set("window_title", Value("Mine"));
    record.set("title", Value("U"));
    EXPECT_EQ(write_json(record), "{\n    \"title\": \"U\",\n    \"content\": [],\n    \"window_title\": \"Mine\"\n}");
}

TEST(JsonWriter, MalformedTextIsWrittenAsReplacementCharacters) {
    struct Case {
        std::string_view text;
        const char* written;
    };
    const Case cases[] = {
        {"\xff", R"("\ufffd")"},
        {"a\xe2\x82", R"("a\ufffd\ufffd")"},
        {"\xc0\xaf", R"("\ufffd\ufffd")"},
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
        // Surrogates stored as three bytes are how lone \ud800 escapes are kept.
        {"\xed\xa0\x80", R"("\ud800")"},
    };
    for (const Case& c : cases) EXPECT_EQ(write_json(Value(c.text)), c.written);
}

TEST(JsonWriter, OutputFarLongerThanItsSourceGrowsIntoPlace) {
    // Compact nesting written with indents, and letters that become \u escapes,
    // come to many times the size of their text.
    std::string source;
    std::string expected;
    constexpr int depth = 300;
    // At each level, "[1," (3 bytes) becomes "[\n" plus two indents of 4*(level+1) spaces plus
    // "1,\n". Each two-byte é becomes a six-byte escape, so the output far outgrows the source.
    for (int level = 0; level < depth; ++level) {
        source += "[1,";
        const std::string indent(4 * (level + 1), ' ');
        expected.append("[\n").append(indent).append("1,\n").append(indent);
    }
    source += "\"";
    expected += "\"";
    for (int i = 0; i < 100000; ++i) {
        source += "é";
        expected += "\\u00e9";
    }
    source += "\"";
    expected += "\"";
    for (int level = depth - 1; level >= 0; --level) {
        source += "]";
        expected.append("\n").append(std::string(4 * level, ' ')).append("]");
    }
    EXPECT_EQ(write_json(parse_ok(source)), expected);
}

TEST(JsonWriter, LongTextsWithEscapesAcrossTheWholeLength) {
    std::string text;
    std::string written = "\"";
    // Thirty thousand repeats put quotes, 0x7F bytes, and two- and four-byte characters at every
    // depth of a long text. The written form must read back to the same text.
    for (int i = 0; i < 30000; ++i) {
        text += "é\"x😀 plain words \x7f";
        written += "\\u00e9\\\"x\\ud83d\\ude00 plain words \\u007f";
    }
    written += "\"";
    EXPECT_EQ(write_json(Value(text)), written);
    EXPECT_EQ(*parse_ok(written).as_string(), text);
}

TEST(JsonWriter, RandomDocumentsSurviveARoundTrip) {
    // A fixed seed: every run checks the same thousand documents.
    std::uint64_t state = 20240601;
    const auto next = [&state](std::uint64_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the state's upper bits and reduces them modulo bound.
        return (state >> 33) % bound;
    };
    const auto random_text = [&] {
        std::string text;
        // Each character comes from one of six ranges picked at random: printable ASCII, control
        // bytes, and the ranges above them.
        for (std::uint64_t i = 0, length = next(40); i < length; ++i) {
            // No surrogates: a high one written before a low one reads back as one character.
            constexpr char32_t ranges[][2] = {{0x20, 0x7E}, {0, 0x1F},          {0x7F, 0x7FF},
                                              {0x800, 0xD7FF}, {0xE000, 0xFFFF}, {0x10000, 0x10FFFF}};
            const auto& range = ranges[next(6)];
            quillory::json::utf8::append(text, range[0] + static_cast<char32_t>(next(range[1] - range[0] + 1)));
        }
        return text;
    };
    std::function<Value(int)> random_value = [&](int depth) -> Value {
        // Past depth 4, only the leaf kinds 0 to 3 are drawn, so nesting stops growing. Above that
        // depth, cases 4 and 5 make arrays and case 6 makes an object.
        switch (depth > 4 ? next(4) : next(7)) {
            case 0: return Value(random_text());
            case 1: return Value(static_cast<long long>(next(1ULL << 62)) - (1LL << 61));
            case 2: {
                // The double comes from raw bits rather than from arithmetic.
                const std::uint64_t bits = (next(1ULL << 32) << 32) | next(1ULL << 32);
                double real;
                std::memcpy(&real, &bits, sizeof real);
                return Value(real);
            }
            case 3: return next(3) == 0 ? Value(nullptr) : Value(next(2) == 0);
            case 4:
            case 5: {
                Array array;
                for (std::uint64_t i = 0, n = next(6); i < n; ++i) array.push_back(random_value(depth + 1));
                return Value(std::move(array));
            }
            default: {
                Value object(Object{});
                for (std::uint64_t i = 0, n = next(6); i < n; ++i) object.set(random_text(), random_value(depth + 1));
                return object;
            }
        }
    };
    for (int round = 0; round < 1000; ++round) {
        const Value value = random_value(0);
        const std::string written = write_json(value);
        const Value read = parse_ok(written);
        // The equality compared here treats NaN as equal to NaN. Writing the read-back value must
        // also give the same text.
        EXPECT_EQ(read, value) << written;
        EXPECT_EQ(write_json(read), written);
    }
}

namespace {

// A document whose written form runs to many pieces, with one text longer than a piece.
Value long_document() {
    // Three thousand records give a written form of many pieces. The 300000-byte text at the end
    // is longer than one piece.
    Array records;
    for (int i = 0; i < 3000; ++i) {
        Value record(Object{});
        record.set("title", "Record " + std::to_string(i));
        record.set("content", Array{Value("caf\xC3\xA9 \"quoted\" \xF0\x9F\x98\x80"), Value(i), Value(i / 8.0)});
        records.push_back(std::move(record));
    }
    records.push_back(Value(std::string(300000, 'x')));
    return Value(std::move(records));
}

std::vector<std::string> pieces_of(const Value& value) {
    std::vector<std::string> pieces;
    // The callback returns true to ask for more. The call returns true only when the whole text
    // has been handed over.
    EXPECT_TRUE(quillory::json::write_json_pieces(value, [&pieces](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    }));
    return pieces;
}

}  // namespace

TEST(JsonWriter, PiecesJoinUpToTheWrittenText) {
    for (const Value& value : {Value(Array{}), parse_ok(R"({"a": [1, "b\u00e9"]})"), long_document()}) {
        const std::vector<std::string> pieces = pieces_of(value);
        std::string joined;
        for (const std::string& piece : pieces) {
            // No piece may be empty, and joined in order, the pieces must be exactly write_json's
            // text.
            EXPECT_FALSE(piece.empty());
            joined += piece;
        }
        // Compared as a whole: a failing comparison of two long texts would print both.
        EXPECT_TRUE(joined == write_json(value));
    }
    EXPECT_GT(pieces_of(long_document()).size(), 2u);
}

TEST(JsonWriter, PiecesStopWhenTheTakerSaysSo) {
    int calls = 0;
    // Refusing the first piece must end the writing: exactly one call, and a false result.
    const bool whole = quillory::json::write_json_pieces(long_document(), [&calls](std::string_view) {
        ++calls;
        return false;
    });
    EXPECT_FALSE(whole);
    EXPECT_EQ(calls, 1);
}

TEST(JsonWriter, WrittenFormIsRecognisedOnlyWhenExact) {
    const Value value = long_document();
    const std::string written = write_json(value);
    std::string crlf;
    for (const char c : written) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Changes the byte at `at` to 'x', or to 'y' if it already was 'x', so the text surely differs
    // at that byte.
    const auto changed_at = [&written](std::size_t at) {
        std::string text = written;
        text[at] = text[at] == 'x' ? 'y' : 'x';
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string_view line_end;
        bool expected;
    };
    const Case cases[] = {
        {"the written text", written, "\n", true},
        {"with CR LF line ends, read as such", crlf, "\r\n", true},
        {"with CR LF line ends, read as LF", crlf, "\n", false},
        {"with LF line ends, read as CR LF", written, "\r\n", false},
        {"a final line end more", written + "\n", "\n", false},
        {"the last byte missing", written.substr(0, written.size() - 1), "\n", false},
        {"empty", "", "\n", false},
        {"a byte changed near the start", changed_at(10), "\n", false},
        {"a byte changed in the middle", changed_at(written.size() / 2), "\n", false},
        {"a byte changed at the end", changed_at(written.size() - 2), "\n", false},
        {"CR LF with the last line end broken", crlf.substr(0, crlf.size() - 2) + "x]", "\r\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quillory::json::is_written_form(value, c.text, c.line_end), c.expected) << c.name;
}
