/*
 * Turns the shipped skill list and related-term list into lookup tables, in the terms of one
 * tokenizer's language. Each line of `skill_list()` is tokenized. A single term goes into
 * `singles_` with a word or name kind, and a run of terms goes into `phrases_` under its first
 * term. Each line of `related_list()` is split on " | " into members that share one family number,
 * and these go into `relatives_` under their first term. `SkillList::of` builds one list per
 * language on first use and then shares it. `stands_at` tests whether a stored run of terms is
 * found in a token span.
 */
#include "matching/skills.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "matching/lexicon_data.h"

namespace quillory::matching {

// Reads the skill list one line at a time. Each line is one entry, and the families are read only
// after every entry has been stored.
SkillList::SkillList(Tokenizer& tokenizer) {
    const std::string_view list = skill_list();
    // `start = end + 1` steps over the newline. A last line without one sets `end` to the list's
    // size, so `start` passes the size and the loop ends.
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find('\n', start);
        if (end == std::string_view::npos) end = list.size();
        const std::vector<Token> tokens = tokenizer.tokenize(list.substr(start, end - start));
        start = end + 1;
        // An entry whose first or last token is not a term is dropped whole, as is an empty line.
        if (tokens.empty() || !tokens.front().is_term() || !tokens.back().is_term()) continue;
        bool joined = true;
        // Neighbouring tokens must have consecutive positions. With positions 4, 5, 7 the flag
        // ends false and the entry is dropped, so a stored phrase only holds tokens that stand
        // side by side.
        for (std::size_t k = 1; k < tokens.size(); ++k)
            joined = joined && tokens[k].position == tokens[k - 1].position + 1;
        if (!joined) continue;
        if (tokens.size() == 1) {
            // A lowercase token is listed as a word, and any other shape as a name.
            const Kind kind = tokens[0].shape == Shape::lower ? Kind::word : Kind::name;
            auto [found, added] = singles_.try_emplace(tokens[0].term, kind);
            // `try_emplace` keeps the first kind. A term listed as a name and later as a word
            // becomes a word; one listed as a word and later as a name stays a word.
            if (!added && kind == Kind::word) found->second = Kind::word;  // listed both ways: a word too
            continue;
        }
        std::vector<std::string> terms;
        for (const Token& token : tokens) terms.push_back(token.term);
        // Phrases are grouped under their first term so a caller only tries those that can start
        // at a token. Duplicate entries are kept.
        phrases_[terms.front()].push_back(std::move(terms));
    }
    read_families(tokenizer);
}

void SkillList::read_families(Tokenizer& tokenizer) {
    const std::string_view list = related_list();
    std::uint32_t family = 0;
    // `family` counts every line, blank ones included, so all members of one line share a number
    // and no two lines share one.
    for (std::size_t start = 0; start < list.size(); ++family) {
        std::size_t end = list.find('\n', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view line = list.substr(start, end - start);
        start = end + 1;
        while (!line.empty()) {
            const std::size_t bar = line.find(" | ");
            const std::string_view member = line.substr(0, bar);
            // With no bar left the whole rest is the member and `line` empties. "a | b" gives "a",
            // then "b", then stops.
            line = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 3);
            const std::vector<Token> tokens = tokenizer.tokenize(member);
            // `line` has already moved past this member, so skipping it goes on to the next one.
            if (tokens.empty() || !tokens.front().is_term() || !tokens.back().is_term()) continue;
            bool joined = true;
            for (std::size_t k = 1; k < tokens.size(); ++k)
                joined = joined && tokens[k].position == tokens[k - 1].position + 1;
            if (!joined) continue;
            Relative relative{{}, family};
            for (const Token& token : tokens) relative.terms.push_back(token.term);
            // A member is filed under its first term. One term may open members of several
            // families.
            std::vector<Relative>& from = relatives_[relative.terms.front()];
            // Two spellings of a member may give the same terms ("lab", "labs").
            if (std::none_of(from.begin(), from.end(), [&](const Relative& other) {
                    return other.family == family && other.terms == relative.terms;
                }))
                from.push_back(std::move(relative));
        }
    }
}

// Returns a shared empty vector for an unknown term, so callers can loop over the result without
// checking.
const std::vector<SkillList::Relative>& SkillList::relatives_from(std::string_view first) const {
    static const std::vector<Relative> none;
    const auto found = relatives_.find(first);
    return found == relatives_.end() ? none : found->second;
}

// Returns false for empty `terms` or a run that would pass the span's end. Terms {"chart", "of",
// "account"} at k, with tokens at positions 7, 8, 9 holding those terms, give true; positions 7,
// 9, 10 give false.
bool stands_at(std::span<const Token> tokens, std::size_t k, const std::vector<std::string>& terms) {
    if (terms.empty() || k + terms.size() > tokens.size()) return false;
    for (std::size_t j = 0; j < terms.size(); ++j)
        if (tokens[k + j].term != terms[j] || (j > 0 && tokens[k + j].position != tokens[k + j - 1].position + 1))
            return false;
    return true;
}

// One slot per language value, so the value must be below five. `call_once` builds each slot once,
// even with calls from several threads.
const SkillList& SkillList::of(Tokenizer& tokenizer) {
    static std::array<std::unique_ptr<SkillList>, 5> lists;
    static std::array<std::once_flag, 5> made;
    const auto k = static_cast<std::size_t>(tokenizer.language());
    // The first caller's tokenizer builds the list. Later calls for the same language get that
    // list whatever tokenizer they pass.
    std::call_once(made[k], [&] { lists[k].reset(new SkillList(tokenizer)); });
    return *lists[k];
}

// Returns `Kind::none` for a term listed neither way.
SkillList::Kind SkillList::single(std::string_view term) const {
    const auto found = singles_.find(term);
    return found == singles_.end() ? Kind::none : found->second;
}

const std::vector<std::vector<std::string>>& SkillList::phrases_from(std::string_view first) const {
    static const std::vector<std::vector<std::string>> none;
    const auto found = phrases_.find(first);
    return found == phrases_.end() ? none : found->second;
}

}  // namespace quillory::matching
