#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "matching/language.h"

namespace quillory::matching {

// How a word is written: "kafka", "Kafka", "AWS", "BigQuery".
enum class Shape : std::uint8_t { lower, capitalised, upper, mixed };

// One word of a text as matching compares it.
struct Token {
    // Case-folded, stemmed and without accents ("pipelines" and "Pipeline"
    // both give "pipelin"); a technical term is compared as written, folded;
    // a number is its digits; a stop word is its folded form.
    std::string term;
    // The word's bytes in the text, with the punctuation that belongs to it ("C++", ".NET").
    std::size_t begin = 0;
    std::size_t end = 0;
    // Counts every word, stop words and numbers included; punctuation other
    // than a hyphen, and a line break, count as one more. Two tokens are
    // neighbours in a phrase when their positions differ by one.
    std::size_t position = 0;
    // Holds something other than letters ("c++", "ci/cd", "node.js", "p99"):
    // names one thing on its own, and is never stemmed.
    bool technical = false;
    // A stop word or an "&": never a term, kept so that a phrase can see the
    // words that join it ("chart of accounts", "Health & Safety").
    bool stop = false;
    // Digits only ("2391" in "City & Guilds 2391"): part of a name, never a term alone.
    bool number = false;
    // The first word of a sentence, a line or a list item, whose capital says nothing.
    bool sentence_start = false;
    // The first word of a line.
    bool line_start = false;
    // Written with an owner's "'s" ("Halvern's").
    bool possessive = false;
    // French elision before it ("d'équipe"): joins it to the word before as "de" would.
    bool elided = false;
    Shape shape = Shape::lower;

    bool is_term() const { return !stop && !number; }
    // Capitalised where a capital means a name: not at the start of a sentence.
    bool written_as_name() const {
        return shape == Shape::upper || shape == Shape::mixed || (shape == Shape::capitalised && !sentence_start);
    }
};

// Splits text into words by ICU's word rules, then keeps together what those
// rules take apart in technical terms: a "+" or "#" run after a word ("C++",
// "C#"), a dot before a word that starts after a space (".NET"), short parts
// and abbreviations joined by "/" or "&" ("CI/CD", "A/B", "R&D", "CM/ECF"),
// and form codes ("W-2", "I-9"). Words longer than 64 characters are left
// out, and so are numbers other than 1 to 6 plain digits or a version ("2.2").
// Words are stemmed by the language's Snowball stemmer. Not for use from two
// threads at once.
class Tokenizer {
public:
    // Fails when ICU's word rules or the language's stemmer cannot be loaded.
    static base::Result<Tokenizer> create(Language language = Language::en);

    Tokenizer(Tokenizer&&) noexcept;
    Tokenizer& operator=(Tokenizer&&) noexcept;
    ~Tokenizer();

    Language language() const;

    // Any bytes are accepted: a byte that does not belong to UTF-8 text
    // separates words as punctuation does.
    std::vector<Token> tokenize(std::string_view text);

    // The tokens that are terms, without stop words and numbers.
    std::vector<Token> terms(std::string_view text);

    // The same tokens as tokenize, a block of lines at a time, so that a long
    // text is read in little memory. `consume` may change the block's tokens;
    // they are gone after it returns.
    void tokenize_blocks(std::string_view text, const std::function<void(std::vector<Token>&)>& consume);

private:
    struct Engine;
    explicit Tokenizer(std::unique_ptr<Engine> engine);
    std::unique_ptr<Engine> engine_;
};

}  // namespace quillory::matching
