#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "matching/tokenizer.h"

namespace quillory::matching {

// Looks strings up by view, without making a string of the key.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The parts a job ad is made of, told by its headings, or sentence by sentence where it has none.
enum class AdPart : std::uint8_t { title, other, role, requirements, nice_to_have, company, benefits, apply };

// What part of the ad a heading opens, by the words ads use in headings, in the
// five languages; std::nullopt when the line is no heading of a known kind.
// `line` is lower case without accents.
std::optional<AdPart> heading_kind(std::string_view line);

// Whether a list marker opens the line before its first word: "- ", "• ", "1. ".
bool opens_list_item(std::string_view text, std::size_t first_word);

// The words of one language that tell what a sentence of an ad is about and
// where it names a skill it asks for, in the terms of that language's tokenizer.
class AdCues {
public:
    // Made at the first call for the tokenizer's language, then shared; safe from any thread once made.
    static const AdCues& of(Tokenizer& tokenizer);

    // What a sentence of text without headings is about: the employer ("we",
    // "our", the employer's name without a word to the reader, nor a skill
    // it names: "we use Kafka" is about the work), pay and benefits, how to
    // apply, or the job (it speaks to the reader); std::nullopt when it does
    // not tell. `employer` says whether a token names the employer, `skill`
    // whether it names a known skill; `raw` is the sentence's text, for
    // currency signs; `asks` whether it says it asks for a skill ("we expect
    // knowledge of").
    template <typename Employer, typename Skill>
    std::optional<AdPart> sentence_part(std::span<const Token> sentence, std::string_view raw,
                                        const Employer& employer, const Skill& skill, bool asks) const;

    // Marks the tokens where the ad says it asks for a skill: after "experience with",
    // "knowledge of", "Kenntnisse in", "maîtrise de" to the end of the clause, and the
    // words just before "required", "certification", "licence".
    void mark_asked(std::span<const Token> tokens, std::vector<bool>& asked) const;

    // Whether a word at the edge of a run of words is about how well or how long
    // ("strong", "solid", "experience", "years"), not part of the skill itself.
    bool is_qualifier(std::string_view term) const { return qualifiers_.contains(term); }

private:
    explicit AdCues(Tokenizer& tokenizer);
    enum class Talk : std::uint8_t { reader, employer, benefit, apply };
    // Cue phrases as sequences of terms, by their first term.
    std::unordered_map<std::string, std::vector<std::vector<std::string>>> before_;
    std::unordered_set<std::string> after_;  // one-term cues that follow the skill
    std::unordered_map<std::string, Talk> talk_;
    std::unordered_set<std::string> clause_breaks_;  // words that end what a cue asks for: "you", "which"
    std::unordered_set<std::string, StringHash, std::equal_to<>> qualifiers_;
    std::vector<std::string_view> money_;  // currency signs and codes as written
};

template <typename Employer, typename Skill>
std::optional<AdPart> AdCues::sentence_part(std::span<const Token> sentence, std::string_view raw,
                                            const Employer& employer, const Skill& skill, bool asks) const {
    bool reader = asks;
    bool we = false;
    bool named = false;
    bool benefit = false;
    bool apply = false;
    bool skilled = false;
    for (const Token& token : sentence) {
        if (const auto found = talk_.find(token.term); found != talk_.end()) {
            switch (found->second) {
                case Talk::reader:
                    reader = true;
                    break;
                case Talk::employer:
                    we = true;
                    break;
                case Talk::benefit:
                    benefit = true;
                    break;
                case Talk::apply:
                    apply = true;
                    break;
            }
        }
        if (token.is_term() && employer(token)) named = true;
        if (token.is_term() && skill(token)) skilled = true;
    }
    for (const std::string_view sign : money_)
        if (raw.find(sign) != std::string_view::npos) benefit = true;
    if (apply) return AdPart::apply;
    if (benefit) return AdPart::benefits;
    if (reader) return AdPart::role;
    if ((we || named) && !skilled) return AdPart::company;
    return std::nullopt;
}

}  // namespace quillory::matching
