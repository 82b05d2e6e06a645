// What of a stored text a résumé shows, in every format.
#include "resume/printable_text.h"

#include <gtest/gtest.h>

namespace quillory::resume {
namespace {

// Each case pairs stored bytes with the exact text printable_text must give. Tab, newline and
// carriage return survive. The lone-surrogate case gains replacement characters, and the other
// changed cases lose the bytes their names describe.
TEST(PrintableText, ControlsAndWhatXmlCannotHoldGoALoneSurrogateShowsAsAReplacement) {
    struct Case {
        const char* name;
        std::string stored;
        std::string shown;
    };
    // The C0 case is built with an explicit length of five because it holds a NUL byte, which
    // would end a plain string literal early.
    const Case cases[] = {
        {"plain text and its white space", "Ada\tLovelace\nLondon\r", "Ada\tLovelace\nLondon\r"},
        {"C0 controls", std::string("a\0b\x01\x1F", 5) + "c", "abc"},
        {"DEL and C1 controls",
         "a\x7F"
         "b\xC2\x80\xC2\x9F"
         "c",
         "abc"},
        {"a lone surrogate read from an escape",
         "a\xED\xA0\x80"
         "b\xED\xBF\xBF",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
        {"the two noncharacters XML refuses",
         "a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF",
         "ab"},
        {"bytes that are not UTF-8",
         "a\xFF"
         "b\xE2\x82"
         "c\xC0\xAF",
         "abc"},
        {"everything else stays", "\xC3\xA9 \xE2\x80\xA2 \xF0\x9F\x98\x80 \xEF\xBF\xBD \xEF\xB7\x90",
         "\xC3\xA9 \xE2\x80\xA2 \xF0\x9F\x98\x80 \xEF\xBF\xBD \xEF\xB7\x90"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printable_text(c.stored), c.shown) << c.name;
        // is_printable must be true exactly when printable_text returns the text unchanged, so
        // only the first and last cases count as printable.
        EXPECT_EQ(is_printable(c.stored), c.stored == c.shown) << c.name;
    }
}

}  // namespace
}  // namespace quillory::resume
