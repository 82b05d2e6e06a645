/*
 * Every row pairs a stored contact token with its expected link, so each suite that reads the
 * table checks the same cases. PrintTo gives GoogleTest the scenario to show for a parameterized
 * case rather than the token, whose bytes may not print readably.
 */
#pragma once

// Contact tokens as stored (untrimmed) and the link each becomes: the table
// that both the link rule's tests and the .docx contact line's tests read.
#include <optional>
#include <ostream>
#include <string>

namespace quillory::testing {

struct TokenRow {
    // Names the case in test output through PrintTo; it points at a string literal, which lives
    // for the whole run.
    const char* scenario;
    std::string token;                  // as stored: untrimmed
    std::optional<std::string> target;  // nullopt: a plain run
};

// clang-format off
inline const TokenRow token_rows[] = {
    {"EmailBeatsWebTest", "ada@example.com", "mailto:ada@example.com"},
    {"TenDigitsWithDotsArePhone", "555.123.4567", "tel:5551234567"},
    {"LabelBeforeNumberStillPhone", "Mobile: 555 123-4567", "tel:5551234567"},
    {"ElevenDigitsWithSpaceArePlain", "+1 555 123 4567", std::nullopt},
    {"ElevenDigitsWithDotsAreWeb", "1.555.123.4567", "http://1.555.123.4567"},
    {"AbbreviationIsWeb", "U.S.", "http://U.S."},
    {"PlusInLocalPartIsWebNotMail", "ada+cv@example.com", "http://ada+cv@example.com"},
    {"DotlessDomainWithDotElsewhereIsWeb", "ada.l@localhost", "http://ada.l@localhost"},
    {"DotlessAddressIsPlain", "ada@localhost", std::nullopt},
    {"WwwInMixedCaseWithSpacesIsWeb", "WwW.Example.com/my cv", "http://WwW.Example.com/my cv"},
    {"CapitalHttpsIsItsOwnTarget", "HTTPS://Example.com/CV", "HTTPS://Example.com/CV"},
    {"CityIsPlain", "London", std::nullopt},
    {"DotAndSpaceWithoutPrefixArePlain", "St. Louis, MO", std::nullopt},
    {"ArabicIndicDigitsKeptInTarget", "\xD9\xA5\xD9\xA5\xD9\xA5 \xD9\xA1\xD9\xA2\xD9\xA3 \xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7",
     "tel:\xD9\xA5\xD9\xA5\xD9\xA5\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7"},
    {"SuperscriptDigitCounts", "555-123-456\xE2\x81\xB7", "tel:555123456\xE2\x81\xB7"},
    {"CircledDigitsCount", "\xE2\x91\xA0\xE2\x91\xA1\xE2\x91\xA2 123 4567", "tel:\xE2\x91\xA0\xE2\x91\xA1\xE2\x91\xA2" "1234567"},
    {"FractionIsNoDigit", "555-123-456\xC2\xBD", std::nullopt},
    {"HttpLettersAloneKeepTheToken", "httpbin.org", "httpbin.org"},
    {"SurroundingWhiteSpaceIsTrimmed", "  ada@example.com \t", "mailto:ada@example.com"},
    {"TabIsNoSpaceForWebTest", "Site:\texample.org", "http://Site:\texample.org"},
    {"GreekMailIsMail", "\xCE\xB1\xCE\xB4\xCE\xB1@\xCF\x80\xCE\xB1\xCF\x81\xCE\xAC\xCE\xB4\xCE\xB5\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1.gr",
     "mailto:\xCE\xB1\xCE\xB4\xCE\xB1@\xCF\x80\xCE\xB1\xCF\x81\xCE\xAC\xCE\xB4\xCE\xB5\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1.gr"},
    {"CombiningMarkIsNoWordCharacter", "jose\xCC\x81@example.com", "http://jose\xCC\x81@example.com"},
    {"RomanNumeralIsWordCharacter", "\xE2\x85\xAB@example.com", "mailto:\xE2\x85\xAB@example.com"},
    {"HyphenAfterLastDotIsNoMail", "ada@example.co-uk", "http://ada@example.co-uk"},
    {"DomainStartingWithItsLastDotIsNoMail", "ada@.com", "http://ada@.com"},
    {"XmlSpecialCharactersInTarget", "a&b.example/?q=\"x\"&n=<1>", "http://a&b.example/?q=\"x\"&n=<1>"},
    {"EmptyTokenIsPlain", "   ", std::nullopt},
};
// clang-format on

inline void PrintTo(const TokenRow& row, std::ostream* out) { *out << row.scenario; }

}  // namespace quillory::testing
