#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "data/section.h"
#include "json/value.h"
#include "matching/language.h"
#include "matching/resume_items.h"
#include "matching/tokenizer.h"

namespace quillory::matching {

// Bytes [begin, end) of an item's text.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

// How well an item fits the ad, in words a person can act on. A strong match
// names what the ad asks for, well beside the best matches: at most a few
// competencies and projects are strong. Tick Matches ticks those.
enum class Strength { strong, some };

// A résumé item that shares more than everyday words with the advertisement.
struct RankedItem {
    std::string section;  // the section's title
    std::string key;      // the key text of its flag, as the selection panel keys it
    data::SectionKind kind = data::SectionKind::plain;
    std::string text;  // its words, as rankable_items gives them
    double score = 0;
    Strength strength = Strength::some;
    // The words and phrases that matched, as the item has them, each once, in the item's order.
    std::vector<std::string> matched;
    // Where every occurrence of them stands in `text`, in order, none overlapping.
    std::vector<Span> highlights;
};

// A skill the advertisement asks for that the résumé holds nowhere.
struct MissingTerm {
    std::string term;  // as the advertisement writes it most often; a skill of several words whole
    std::size_t count = 0;
    // From 0 to 1: how specific the term is, weighed by where the ad asks for
    // it (its requirements over what it says about the employer) and how often.
    double importance = 0;
};

struct MatchResult {
    // Best first; equal scores keep the résumé's order. Items that share
    // nothing, or only everyday words, are left out.
    std::vector<RankedItem> items;
    // Most important first; equal ones in the order the advertisement first uses them.
    std::vector<MissingTerm> missing;
    std::size_t ad_words = 0;  // the advertisement's words that can match; 0 for an empty one
    Language language = Language::en;
};

inline constexpr std::size_t default_missing_limit = 20;

// Longer ads are refused: no job ad comes near it, and matching stays quick and small.
inline constexpr std::size_t largest_ad_bytes = 5 * 1024 * 1024;

// Says why an ad of `bytes` bytes is refused, naming its size: "The ad is 7.3 MB; ...".
std::string ad_too_large(std::size_t bytes);

// Ranks the résumé's items (see rankable_items) against a job advertisement
// in its own language, told from its words. Each term the two share weighs by
// how specific it is (an everyday word next to nothing, a tool, standard or
// method the most), by where and how often the ad uses it and by its rarity
// among the items; words that stand side by side in both weigh more; an item
// scores by the sum, scaled by how much of the item the ad covers, so a long
// item does not win by its length. A word that is also a name ("Go",
// "Swift") matches only in the sense the ad writes it in. Missing terms are
// the skills the ad names that the résumé lacks: specific single words, names
// of several words, listed skills and compounds ("fraud detection"), never
// the employer's own names. `tokenizer` is switched to the ad's language when
// it has another one. Any bytes are accepted as the advertisement; the cost
// grows with its length and with the résumé's, no faster.
MatchResult match_job_ad(Tokenizer& tokenizer, const data::MasterResume& resume, std::string_view advertisement,
                         std::size_t missing_limit = default_missing_limit);

// The same with a tokenizer of its own; fails only when that cannot be made.
base::Result<MatchResult> match_job_ad(const data::MasterResume& resume, std::string_view advertisement,
                                       std::size_t missing_limit = default_missing_limit);

// The résumé's words, taken from it once, so that matching can run apart
// from the document (on another thread) while the document goes on changing.
struct ResumeWordsToMatch {
    std::vector<ResumeItem> items;  // as rankable_items gives them
    std::string other;              // as other_text gives it
};
ResumeWordsToMatch words_to_match(const data::MasterResume& resume);

// match_job_ad on words taken from a résumé; the same result.
MatchResult match_words(Tokenizer& tokenizer, ResumeWordsToMatch words, std::string_view advertisement,
                        std::size_t missing_limit = default_missing_limit);

// "strong" or "some", as quillory-cli writes it.
std::string_view strength_name(Strength strength);

}  // namespace quillory::matching
