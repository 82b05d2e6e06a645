#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/result.h"
#include "data/section.h"
#include "data/value.h"
#include "matching/tokenizer.h"

namespace quillory::matching {

// Bytes [begin, end) of an item's text.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

// A résumé item that shares words with the advertisement.
struct RankedItem {
    std::string section;  // the section's title
    std::string key;      // the key text of its flag, as the selection panel keys it
    data::SectionKind kind = data::SectionKind::plain;
    std::string text;  // its words, as rankable_items gives them
    double score = 0;
    // The words and phrases that matched, as the item has them, each once, in the item's order.
    std::vector<std::string> matched;
    // Where every occurrence of them stands in `text`, in order, none overlapping.
    std::vector<Span> highlights;
};

// A word of the advertisement that the résumé holds nowhere.
struct MissingTerm {
    std::string term;  // as the advertisement writes it most often
    std::size_t count = 0;
};

struct MatchResult {
    // Best first; equal scores keep the résumé's order. Items that share nothing are left out.
    std::vector<RankedItem> items;
    // Most frequent first; equal counts keep the order the advertisement first uses them in.
    std::vector<MissingTerm> missing;
    std::size_t ad_words = 0;  // the advertisement's words that can match; 0 for an empty one
};

inline constexpr std::size_t default_missing_limit = 20;

// Ranks the résumé's items (see rankable_items) against a job advertisement.
// An item scores, for each term or phrase it shares with the advertisement,
// the term's rarity among the items, ln(1 + items / items holding it), summed
// over a phrase's terms, times 1 + ln(how often the advertisement uses it).
// Competencies of several words match as phrases: all their terms next to
// each other in the advertisement, in order; a technical term in them
// ("CI/CD pipelines") also matches on its own. Any bytes are accepted as the advertisement.
MatchResult match_job_ad(Tokenizer& tokenizer, const data::MasterResume& resume, std::string_view advertisement,
                         std::size_t missing_limit = default_missing_limit);

// The same with a tokenizer of its own; fails only when that cannot be made.
data::Result<MatchResult> match_job_ad(const data::MasterResume& resume, std::string_view advertisement,
                                       std::size_t missing_limit = default_missing_limit);

}  // namespace quillory::matching
