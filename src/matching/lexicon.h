#pragma once

#include <string_view>
#include <vector>

#include "matching/language.h"

namespace quillory::matching {

// How common a word of another language's dictionary is that its thesaurus and everyday words leave aside.
inline constexpr int dictionary_commonness = 50;

// What general word lists say about a word.
struct WordFacts {
    // 0 when no list has it (a rare word, a name, a technical term); for
    // English the size of the smallest SCOWL list that has it, from 10 (the
    // commonest words) to 70; for another language the same sizes for its
    // everyday and general words, from 10 to 40, and dictionary_commonness for
    // any other word of its dictionary.
    int commonness = 0;
    // A word the lists have as a name, a place, a person or a people
    // ("London", "German"), or a common word that is also one ("Go", "Swift").
    bool also_a_name = false;
};

// The ordinary words of one language, looked up by stem (see Stemmer).
class Lexicon {
public:
    // Built at the first call for each language, then shared; safe from any thread.
    static const Lexicon& of(Language language);

    WordFacts find(std::string_view stem) const;
    // The facts of a listed stem that is the same word in another form: one that differs from
    // `stem` only in its last few letters ("situaco" for "situaca", "kolleginn" for "kollegin");
    // {} when there is none.
    WordFacts find_near(std::string_view stem) const;

private:
    explicit Lexicon(std::string_view entries);
    static WordFacts facts_of(std::string_view line);
    std::vector<std::string_view> lines_;  // sorted, as the table is
};

}  // namespace quillory::matching
