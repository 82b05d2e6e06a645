/*
 * Checks how split_arguments sorts words by an OptionSpec into operands, flags, and option values;
 * the one-line errors for an unknown option, a missing value, or a repeated option; and looking up
 * a value by its option name.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/result_checks.h"

using quillory::cli::OptionSpec;
using quillory::cli::split_arguments;

TEST(SplitArguments, OptionsAreToldApartFromOperands) {
    const OptionSpec options{.flags = {"--check", "--all"}, .with_value = {"-o"}};
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> operands;
        std::set<std::string, std::less<>> flags;
        std::map<std::string, std::string, std::less<>> values;
    };
    // Cases worth noting: a repeated flag is kept once in the set; an option taking a value
    // swallows the next word even when it looks like a flag ("-o --check"); a lone "-" is an
    // operand; after "--" every word is an operand, flags and "-o" included.
    const Case cases[] = {
        {{"a.json"}, {"a.json"}, {}, {}},
        {{"--check", "a.json"}, {"a.json"}, {"--check"}, {}},
        {{"a.json", "--check", "--check"}, {"a.json"}, {"--check"}, {}},
        {{"a.json", "-o", "out.docx", "--all"}, {"a.json"}, {"--all"}, {{"-o", "out.docx"}}},
        {{"-o", "--check", "a.json"}, {"a.json"}, {}, {{"-o", "--check"}}},
        {{"-", "--", "--check", "-o"}, {"-", "--check", "-o"}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto split = split_arguments(c.args, options);
        ASSERT_TRUE(split) << split.error();
        EXPECT_EQ(split->operands, c.operands);
        EXPECT_EQ(split->flags, c.flags);
        EXPECT_EQ(split->values, c.values);
    }
}

TEST(SplitArguments, MistakesAreNamedInOneLine) {
    const OptionSpec options{.flags = {"--check"}, .with_value = {"-o"}};
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A repeated flag is accepted above, but a second "-o" is refused, even though both of its
    // values are present.
    const Case cases[] = {
        {{"--chek", "a.json"}, "unknown option '--chek'"},
        {{"a.json", "-o"}, "option '-o' needs a value"},
        {{"-o", "x.docx", "-o", "y.docx"}, "option '-o' is given twice"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quillory::testing::error_of(split_arguments(c.args, options)), c.error);
    }
}

TEST(SplitArguments, ValueOfAnOptionIsFoundByName) {
    const auto split = split_arguments({"-o", "out.docx"}, {.with_value = {"-o"}});
    ASSERT_TRUE(split) << split.error();
    ASSERT_NE(split->value("-o"), nullptr);
    EXPECT_EQ(*split->value("-o"), "out.docx");
    // value() gives nullptr for an option that was not given, here one that is not even in the
    // spec.
    EXPECT_EQ(split->value("--all"), nullptr);
}
