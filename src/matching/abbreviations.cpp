/*
 * Checks whether a bracketed capital abbreviation is made of the initials of the words just before
 * it. It walks back from the last initial to the first, and lets stop words that match no initial
 * pass.
 */
#include "matching/abbreviations.h"

#include <cctype>
#include <string>

namespace quillory::matching {

namespace {

char lower_ascii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::size_t expansion_start(std::span<const Token> tokens, std::size_t k, std::string_view text) {
    const Token& abbreviation = tokens[k];
    // The token must be all capitals and stand right after an opening bracket. The k == 0 test
    // also means the walk below always has a word to start from.
    if (abbreviation.shape != Shape::upper || k == 0 || abbreviation.begin == 0 || text[abbreviation.begin - 1] != '(')
        return std::string_view::npos;
    // The capitals are the initials; a plural "s" is not one ("EICRs").
    std::string letters;
    for (std::size_t at = abbreviation.begin; at < abbreviation.end; ++at)
        if (std::isupper(static_cast<unsigned char>(text[at]))) letters.push_back(lower_ascii(text[at]));
    // Only capitals count as letters, so "EICRs" gives "eicr", four letters.
    if (letters.size() < 2 || letters.size() > 8) return std::string_view::npos;

    std::size_t index = k;
    std::size_t letter = letters.size();
    while (letter > 0 && index > 0) {
        --index;
        const Token& word = tokens[index];
        // Words more than two positions apart break the chain.
        if (tokens[index + 1].position > word.position + 2) return std::string_view::npos;
        const char initial = lower_ascii(text[word.begin]);
        // Letters are matched from the last one back. For "Bill of Materials (BOM)", Materials
        // takes "m", "of" takes "o" and Bill takes "b", giving index 0. Any word whose initial
        // fits is taken, stop words included.
        if (initial == letters[letter - 1]) {
            --letter;
            continue;
        }
        if (!word.stop) return std::string_view::npos;  // a small word the initials pass over
    }
    // Running out of words before every letter is matched gives npos.
    return letter == 0 ? index : std::string_view::npos;
}

}  // namespace quillory::matching
