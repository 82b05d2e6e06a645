/*
 * Checks that base::Result holds either a value or a failure reason, that a failure passes
 * unchanged into a result of another type, that it converts from a related value type, and that
 * reading the wrong side ends the process with a message naming what was misused.
 */
#include "base/result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using quillory::base::fail;
using quillory::base::Result;

namespace {

Result<int> half(int n) {
    // An odd number fails with its reason text; for 7 that text is "7 is odd", which the
    // expectations and the death messages below match exactly.
    if (n % 2) return fail(std::to_string(n) + " is odd");
    return n / 2;
}

Result<void> check_even(int n) {
    // A failure passes on unchanged as a result of another type.
    if (auto halved = half(n); !halved) return halved.failure();
    return {};
}

}  // namespace

TEST(Result, HoldsAValueOrTheReason) {
    EXPECT_EQ(half(8).value(), 4);
    EXPECT_EQ(half(7).error(), "7 is odd");
    EXPECT_EQ(half(7).value_or(-1), -1);
    EXPECT_TRUE(check_even(2));
    EXPECT_EQ(check_even(3).error(), "3 is odd");
}

TEST(Result, ConvertsFromARelatedValueType) {
    const Result<std::filesystem::path> path = std::string("/tmp/cv.docx");
    EXPECT_EQ(path->filename(), "cv.docx");
}

TEST(ResultDeathTest, MisuseIsCaughtRatherThanReadingMemoryThatHoldsNoValue) {
    EXPECT_DEATH((void)half(7).value(), "value\\(\\) of a failed result: 7 is odd");
    EXPECT_DEATH(check_even(3).value(), "value\\(\\) of a failed result: 3 is odd");
    EXPECT_DEATH((void)half(8).error(), "error\\(\\) of a result that holds a value");
}
