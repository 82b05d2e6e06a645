#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "matching/ad_parts.h"
#include "matching/term_weight.h"
#include "matching/tokenizer.h"

namespace quillory::matching {

using TermId = std::uint32_t;

inline constexpr TermId no_term = UINT32_MAX;

// How much what the part says counts for the applicant, from 1 (the
// requirements) down to what the employer says about itself and its offer.
double part_weight(AdPart part);
// The parts where an employer's, a product's or a place's name is no skill.
bool is_about_employer(AdPart part);

// The few written forms of a term or phrase, with how often each is used.
class Forms {
public:
    void add(std::string_view form);
    // The form used most often; the first of equals.
    std::string usual() const;

private:
    // Only the first few forms are kept: what is used most is among them, and
    // an ad of a thousand spellings of one word stays small.
    static constexpr std::size_t kept = 8;
    std::vector<std::pair<std::string, std::uint32_t>> forms_;
};

// What the ad says about one of its terms.
struct AdTerm {
    std::string term;
    std::uint32_t count = 0;
    std::uint32_t as_name = 0;  // written as a name where a capital means one
    std::uint32_t as_word = 0;  // written in lower case
    std::uint32_t as_abbreviation = 0;
    std::uint32_t capitalised = 0;       // with a capital that does not start a sentence, not all in capitals
    std::uint32_t outside_employer = 0;  // uses in the role, the requirements and the rest
    std::uint32_t asked = 0;             // uses where the ad says it asks for it: "experience with", "required"
    std::uint32_t alone = 0;             // uses between stop words and punctuation, with no other word to it
    std::uint32_t negated = 0;           // uses just after "no", "without", "sans", "ohne", "sin", "sem"
    bool in_title = false;
    bool in_company = false;  // used where the employer speaks of itself
    bool possessive = false;
    AdPart best_part = AdPart::apply;
    std::size_t first = 0;  // the ordinal of its first use among the ad's terms
    Specificity specificity;
    Forms forms;

    // The weight of the term as the ad uses it: as a name when it is written as one.
    double weight() const;
    // Whether the ad uses the sense of a two-sense term that `as_name` says.
    bool uses_sense(bool as_name) const;
};

// A run of words the ad may name one skill with: a name of several words
// ("Great Expectations", "City & Guilds 2391"), a listed skill ("chart of
// accounts"), a compound ending in a skill's head word ("fraud detection"),
// or the words the ad asks for whole, between the words around them ("tip
// credit" after "working knowledge of the").
struct AdPhrase {
    // An abbreviation in brackets after its words, "continuous renal replacement therapy (CRRT)", is `defined`;
    // a run of words that stands alone, between stop words and punctuation, is a `run`.
    enum class Kind : std::uint8_t { name, listed, compound, defined, run };
    std::vector<std::string> terms;  // every token's term, connectors and numbers included
    Kind kind = Kind::name;
    std::uint32_t count = 0;
    std::uint32_t outside_employer = 0;
    std::uint32_t asked = 0;  // uses where the ad says it asks for it
    bool in_title = false;
    bool in_company = false;
    bool possessive = false;
    AdPart best_part = AdPart::apply;
    std::size_t first = 0;
    Forms forms;
};

// Where the ad names a family of related terms, and by which members.
struct FamilyUse {
    std::uint32_t count = 0;
    AdPart best_part = AdPart::apply;
    std::vector<const SkillList::Relative*> members;
};

// A job ad read once, block by block: its language's terms with how and where
// the ad uses them, which terms stand side by side, and the phrases that may
// name skills. Its size grows with the ad's different words, not its length,
// and stops growing past a bound that only junk reaches.
class AdProfile {
public:
    static AdProfile read(Tokenizer& tokenizer, const SpecificityTable& table, std::string_view text);

    std::size_t term_count() const { return terms_.size(); }
    const AdTerm& term(TermId id) const { return terms_[id]; }
    TermId id_of(std::string_view term) const;
    // Whether the two terms stand next to each other, in this order, somewhere in the ad.
    bool side_by_side(TermId first, TermId second) const;
    // Whether they stand within a few words of each other, in either order ("plan and allocate labour").
    bool near(TermId first, TermId second) const;
    const std::map<std::vector<std::string>, AdPhrase>& phrases() const { return phrases_; }
    // A term of the ad that is the same word in another form: "compliant" for "compliance",
    // "analytical" for "analytics" (a long shared start that the stemmer keeps apart); no_term if none.
    TermId kin_of(std::string_view term) const;
    // A term of the ad that shares a word with a German compound, or is the compound of which the
    // term is a word: "Tachografendaten" for "Tachografen", "Energieverteilungen" for
    // "Unterverteilungen", "Tourenplanung" for "Tourenoptimierung"; no_term if none.
    TermId compound_kin_of(std::string_view term, const SpecificityTable& table) const;
    bool has_compounds() const { return !by_part_.empty(); }
    // Whether some phrase starts with the term: most words start none, and need not be looked up.
    bool starts_phrase(std::string_view term) const { return phrase_starts_.contains(term); }
    std::size_t words() const { return words_; }
    // How the ad names the family; nullptr when it does not.
    const FamilyUse* family(std::uint32_t family) const {
        const auto found = families_.find(family);
        return found == families_.end() ? nullptr : &found->second;
    }

private:
    friend class AdReader;
    std::vector<AdTerm> terms_;
    std::unordered_map<std::string, TermId, StringHash, std::equal_to<>> ids_;
    std::unordered_set<std::uint64_t> pairs_;
    std::unordered_set<std::uint64_t> near_;
    std::map<std::vector<std::string>, AdPhrase> phrases_;
    std::unordered_set<std::string_view> phrase_starts_;                  // views of the phrases' own first terms
    std::unordered_map<std::string_view, std::vector<TermId>> by_start_;  // long terms by their first letters
    std::unordered_map<std::string, TermId> by_part_;                     // German compounds by their words
    std::unordered_map<std::uint32_t, FamilyUse> families_;
    std::size_t words_ = 0;
};

}  // namespace quillory::matching
