/*
 * Tests how settings are read from the résumé document: converting a JSON value to an optional
 * 64-bit integer, handling digit strings of any length as plain text, reading the font size and
 * window title from the first record only, and mapping exact section titles to a SectionKind. Each
 * table case prints its input when it fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "data/section.h"
#include "data/settings.h"
#include "json/reader.h"
#include "support/json_fixtures.h"

using namespace quillory::base;
using namespace quillory::data;
using namespace quillory::json;
using quillory::testing::parse_ok;

// Strings are trimmed of Unicode white space, including no-break, ideographic and U+001F, and may
// carry one sign, single underscores between digits, and decimal digits from other scripts.
// Numbers are cut toward zero (14.9 gives 14, -14.9 gives -14), and true and false give 1 and 0.
// Out-of-range values, non-finite numbers, null, arrays and objects all give nothing.
TEST(Settings, IntegerConversionTable) {
    struct Case {
        const char* json;
        // Empty when the value must be rejected.
        std::optional<long long> expected;
    };
    const Case cases[] = {
        {R"("18")", 18},
        {R"("  18  ")", 18},
        {R"("\t18\n")", 18},
        {R"("-5")", -5},
        {R"("+7")", 7},
        {R"("1_000")", 1000},
        {R"("0014")", 14},
        {R"("\u0661\u0664")", 14},   // Arabic-Indic digits
        {R"("\u00a014\u3000")", 14},  // no-break and ideographic spaces
        {R"("\u001f14")", 14},        // separator control counts as white space
        {R"("")", std::nullopt},
        {R"("   ")", std::nullopt},
        {R"("14.5")", std::nullopt},
        {R"("14px")", std::nullopt},
        {R"("1e3")", std::nullopt},
        {R"("1__000")", std::nullopt},
        {R"("_1")", std::nullopt},
        {R"("1_")", std::nullopt},
        {R"("- 5")", std::nullopt},
        {R"("+")", std::nullopt},
        {R"("\u00b2")", std::nullopt},  // superscript two is a digit, not a decimal digit
        {R"("99999999999999999999")", std::nullopt},
        {"14", 14},
        {"14.9", 14},
        {"-14.9", -14},
        {"1E2", 100},
        {"true", 1},
        {"false", 0},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"-Infinity", std::nullopt},
        {"1e300", std::nullopt},
        {"123456789012345678901234567890", std::nullopt},
        {"null", std::nullopt},
        {"[14]", std::nullopt},
        {R"({"a": 14})", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(setting_to_integer(parse_ok(c.json)), c.expected) << c.json;
}

// Any run of digits is an integer, whatever its length: written plainly and
// compared by value, not cut to 64 bits.
TEST(Settings, IntegerTextOfAnyLength) {
    // plain is the canonical form, with sign and leading zeros dropped where they are redundant,
    // underscores removed and "-0" written as "0"; it is empty when the text is no integer.
    struct Case {
        const char* text;
        std::optional<std::string> plain;
    };
    const Case cases[] = {
        {"18", "18"},
        {" +0018 ", "18"},
        {"-5", "-5"},
        {"-0", "0"},
        {"000", "0"},
        {"1_000", "1000"},
        {"\u0661\u0664", "14"},
        {"99999999999999999999", "99999999999999999999"},
        {"-9223372036854775809", "-9223372036854775809"},
        {"00000000000000000000000000000072", "72"},
        {"", std::nullopt},
        {"14.5", std::nullopt},
        {"1__0", std::nullopt},
        {"+", std::nullopt},
        {"\u00b2", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each text is wrapped in quotes and passed through the JSON reader, so integer_text
        // receives the string in the form that a parsed document hands over.
        const std::string text(*parse_ok("\"" + std::string(c.text) + "\"").as_string());
        EXPECT_EQ(integer_text(text), c.plain) << c.text;
    }
    // The 64-bit reading keeps to what fits, also at its very ends.
    EXPECT_EQ(setting_to_integer(parse_ok(R"("-9223372036854775808")")), std::numeric_limits<long long>::min());
    EXPECT_EQ(setting_to_integer(parse_ok(R"("9223372036854775807")")), std::numeric_limits<long long>::max());
    EXPECT_EQ(setting_to_integer(parse_ok(R"("9223372036854775808")")), std::nullopt);

    struct Order {
        const char* a;
        const char* b;
        int sign;
    };
    const Order orders[] = {
        {"72", "72", 0}, {"73", "72", 1},   {"8", "72", -1}, {"100", "72", 1}, {"99999999999999999999", "1000", 1},
        {"-5", "8", -1}, {"-50", "-6", -1}, {"0", "-1", 1},  {"-1", "0", -1},  {"999", "1000", -1},
    };
    for (const Order& o : orders) {
        const int got = compare_integer_texts(o.a, o.b);
        // Only the sign of compare_integer_texts is checked, so any magnitude passes. "999"
        // against "1000" shows that the value is compared, not the characters, and that negative
        // values order below zero.
        EXPECT_EQ((got > 0) - (got < 0), o.sign) << o.a << " vs " << o.b;
    }
}

// The second record's font size and title are ignored until the swap puts it first. An empty
// résumé falls back to 14.
TEST(Settings, ReadFromTheFirstRecordOnly) {
    MasterResume resume;
    resume.push_back(std::make_shared<Value>(parse_ok(R"({"title": "A", "content": []})")));
    resume.push_back(std::make_shared<Value>(
        parse_ok(R"({"title": "B", "content": [], "main_window_font_size": "20", "window_title": "B's"})")));
    EXPECT_EQ(main_font_size(resume), 14);
    EXPECT_EQ(stored_window_title(resume), std::nullopt);

    std::swap(resume[0], resume[1]);
    EXPECT_EQ(main_font_size(resume), 20);
    EXPECT_EQ(stored_window_title(resume), "B's");
    EXPECT_EQ(main_font_size(MasterResume{}), 14);
}

TEST(Settings, EmptyOrNonStringTitleIsNoTitle) {
    // An empty string, a number and null all count as no stored title.
    for (const char* record : {R"({"window_title": ""})", R"({"window_title": 5})", R"({"window_title": null})"}) {
        MasterResume resume{std::make_shared<Value>(parse_ok(record))};
        EXPECT_EQ(stored_window_title(resume), std::nullopt) << record;
    }
}

// Titles match exactly and case-sensitively: a lower-case title, a trailing space or an unknown
// title all give plain.
TEST(Sections, KindByExactTitle) {
    EXPECT_EQ(kind_of_title("Personal Information"), SectionKind::personal_information);
    EXPECT_EQ(kind_of_title("personal information"), SectionKind::plain);
    EXPECT_EQ(kind_of_title("Objective"), SectionKind::objective);
    EXPECT_EQ(kind_of_title("Education"), SectionKind::education);
    EXPECT_EQ(kind_of_title("Professional Experience"), SectionKind::experience);
    EXPECT_EQ(kind_of_title("Core Competencies"), SectionKind::competencies);
    EXPECT_EQ(kind_of_title("Technical Projects"), SectionKind::projects);
    EXPECT_EQ(kind_of_title("Technical Projects "), SectionKind::plain);
    EXPECT_EQ(kind_of_title("Certifications"), SectionKind::plain);
}
