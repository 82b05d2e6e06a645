#include <gtest/gtest.h>

#include <string>

#include "json/detail/byte_scan.h"

namespace byte_scan = quillory::json::byte_scan;
using byte_scan::Stop;

namespace {

// The answer byte by byte, to hold the block-wise scans against.
template <Stop stop>
const char* find_one_by_one(const char* p, const char* end) {
    while (p < end && !byte_scan::is_stop<stop>(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// Every start and end within `text`, so that each byte of interest falls at
// every place in a block, and blocks end early.
template <Stop stop>
void expect_same_stops(const std::string& text) {
    const char* data = text.data();
    for (std::size_t begin = 0; begin < text.size(); ++begin) {
        for (std::size_t end = begin; end <= text.size(); ++end) {
            const char* expected = find_one_by_one<stop>(data + begin, data + end);
            ASSERT_EQ(byte_scan::find<stop>(data + begin, data + end), expected)
                << "from " << begin << " to " << end << " in " << text;
            ASSERT_EQ((byte_scan::find<stop, byte_scan::Words>(data + begin, data + end)), expected)
                << "from " << begin << " to " << end << " in " << text;
        }
    }
}

}  // namespace

TEST(ByteScan, ClassifiesEachByte) {
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        const bool special = c < 0x20 || c == '"' || c == '\\';
        EXPECT_EQ(byte_scan::is_stop<Stop::string_text>(byte), special || c >= 0x80) << c;
        EXPECT_EQ(byte_scan::is_stop<Stop::escaped_text>(byte), special || c >= 0x7F) << c;
        EXPECT_EQ(byte_scan::is_stop<Stop::not_space>(byte), c != ' ' && c != '\t' && c != '\n' && c != '\r') << c;
    }
}

TEST(ByteScan, BlockScansAgreeWithAByteByByteScan) {
    // Each line is padded with plain text so that its special bytes land mid-block.
    const std::string plain = "plain text, nothing to see";
    const std::string texts[] = {
        plain + "\"" + plain,
        plain + "\\" + plain,
        plain + "\x01\x1f" + plain,
        plain + "\x7f" + plain,
        plain + "caf\xc3\xa9" + plain,
        "\xff" + plain,
        plain + "\x21\x20\x1f" + plain,  // bytes next to the bounds
        "        \n        \t\r  x     ",
        "    !   ",                      // a byte one above a space, after spaces
        "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80",
    };
    for (const std::string& text : texts) {
        expect_same_stops<Stop::string_text>(text);
        expect_same_stops<Stop::escaped_text>(text);
        expect_same_stops<Stop::not_space>(text);
    }
}
