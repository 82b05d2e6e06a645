#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/result.h"

namespace quillory::matching {

// One word of a text as matching compares it.
struct Token {
    // Case-folded, without accents, and stemmed ("pipelines" and "Pipeline"
    // both give "pipelin"); a technical term is compared as written, folded.
    std::string term;
    // The word's bytes in the text, with the punctuation that belongs to it ("C++", ".NET").
    std::size_t begin = 0;
    std::size_t end = 0;
    // Counts every word, the stop words and numbers that are not tokens
    // included; punctuation other than a hyphen, and a line break, count as
    // one more. Two tokens are neighbours in a phrase when their positions differ by one.
    std::size_t position = 0;
    // Holds something other than letters ("c++", "ci/cd", "node.js", "p99"):
    // names one thing on its own, and is never stemmed.
    bool technical = false;
};

// Splits text into words by ICU's word rules, then keeps together what those
// rules take apart in technical terms: a "+" or "#" run after a word ("C++",
// "C#"), a dot before a word that starts after a space (".NET"), and short
// parts joined by "/" or "&" ("CI/CD", "A/B", "R&D"). Stop words, numbers and
// words longer than 64 characters are left out. Not for use from two threads at once.
class Tokenizer {
public:
    // Fails when ICU's word rules or the English stemmer cannot be loaded.
    static data::Result<Tokenizer> create();

    Tokenizer(Tokenizer&&) noexcept;
    Tokenizer& operator=(Tokenizer&&) noexcept;
    ~Tokenizer();

    // Any bytes are accepted: a byte that does not belong to UTF-8 text
    // separates words as punctuation does.
    std::vector<Token> tokenize(std::string_view text);

private:
    struct Engine;
    explicit Tokenizer(std::unique_ptr<Engine> engine);
    std::unique_ptr<Engine> engine_;
};

}  // namespace quillory::matching
