// Which contact tokens become links, and to what.
#include "resume/contact_links.h"

#include <gtest/gtest.h>

#include <string>

#include "data/unicode_text.h"
#include "support/contact_token_rows.h"

namespace quillory::resume {
namespace {

using testing::TokenRow;
using testing::token_rows;

class TokenTable : public ::testing::TestWithParam<TokenRow> {};

TEST_P(TokenTable, TargetFollowsTheTokenRule) {
    const TokenRow& row = GetParam();
    EXPECT_EQ(link_target(quillory::data::trim(row.token)), row.target);
}

INSTANTIATE_TEST_SUITE_P(ContactTokens, TokenTable, ::testing::ValuesIn(token_rows),
                         [](const ::testing::TestParamInfo<TokenRow>& info) {
                             return std::string(info.param.scenario);
                         });

TEST(ContactTokenTests, PhoneCountsDecimalAndDigitTypesOnly) {
    EXPECT_TRUE(is_phone("0123456789"));
    EXPECT_FALSE(is_phone("012345678"));
    EXPECT_FALSE(is_phone("01234567890"));
    EXPECT_TRUE(is_phone("call 01-23-45-67-89 today"));
    // Full-width digits are decimal digits of another block.
    EXPECT_TRUE(
        is_phone("\xEF\xBC\x90\xEF\xBC\x91\xEF\xBC\x92"
                 "3456789"));
    // Roman numerals have a numeric value but are not digits.
    EXPECT_FALSE(
        is_phone("\xE2\x85\xA0"
                 "123456789"));
}

TEST(ContactTokenTests, InvalidTextNeverMatchesAndNeverFails) {
    const std::string broken = "ada\xFF@example.com";
    EXPECT_FALSE(is_email(broken));
    EXPECT_TRUE(is_url(broken));
    EXPECT_FALSE(is_email(std::string("ada\xED\xA0\x80@example.com")));
    EXPECT_FALSE(is_email(std::string("ada@example.\xE2\x82")));              // cut short
    EXPECT_EQ(quillory::data::trim("\xC2\xA0\xE2\x80\x83 x \xE3\x80\x80"), "x");  // no-break, em and ideographic spaces
}

}  // namespace
}  // namespace quillory::resume
