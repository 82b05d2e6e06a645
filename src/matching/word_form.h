#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "matching/language.h"

namespace quillory::matching {

// `folded` (case-folded UTF-8) without the accents of Latin, Greek and
// Cyrillic letters, so "résumé" meets "resume". Leaves other text as it is.
std::string without_accents(std::string_view folded);

// The Snowball stemmer of one language, as libstemmer has it. A word is
// stemmed with its accents, which the French, German, Spanish and Portuguese
// rules rely on, and compared without them; English words lose their accents
// first. Not for use from two threads at once.
class Stemmer {
public:
    // Fails when libstemmer has no stemmer for the language.
    static base::Result<Stemmer> create(Language language);

    Stemmer(Stemmer&&) noexcept;
    Stemmer& operator=(Stemmer&&) noexcept;
    ~Stemmer();

    // The stem of a case-folded word, without accents ("ventilações" gives
    // "ventilaco"). An unstemmable word (out of memory in libstemmer) is its own stem.
    std::string stem(std::string_view folded);

private:
    struct Engine;
    explicit Stemmer(std::unique_ptr<Engine> engine);
    std::unique_ptr<Engine> engine_;
};

// Any word as matching compares it: case-folded by Unicode's rules, then
// stemmed as above. For word lists read outside the tokenizer.
std::string comparable_stem(Stemmer& stemmer, std::string_view word);

}  // namespace quillory::matching
