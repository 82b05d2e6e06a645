#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "matching/language.h"
#include "matching/lexicon.h"
#include "matching/skills.h"
#include "matching/word_form.h"

namespace quillory::matching {

// How much a term says about a skill, from 0 (an everyday word) to 1 (a
// technology, tool, standard or certification), told by general word lists,
// the shipped skill list and the term's own shape.
struct Specificity {
    double as_word = 0;  // where it is written in lower case
    double as_name = 0;  // where it is written as a name: a capital mid-sentence, all capitals, "BigQuery"
    // A common word that is also the name of a listed skill ("Go", "Swift",
    // "Excel"): the two are different terms, and only the written form tells
    // which one is meant.
    bool two_senses = false;
    // Known to the word lists only as a place, a person or a people ("Lisbon", "German").
    bool proper_name = false;
    // On the shipped skill list.
    bool listed = false;
    // Asked for by jobs of every field: a language, office software, working in a team. It says
    // little about whether an item fits this job.
    bool general = false;
    // A day, a month, a time of day or a measure ("lbs"): when or how much, never what the job asks for.
    bool calendar = false;
    // Names a credential: a licence, a certificate, a registration, a card.
    bool credential = false;
};

class SpecificityTable {
public:
    SpecificityTable(Language language, const SkillList& skills);

    // `term` as the tokenizer gives it; `technical` as the token says.
    Specificity of(std::string_view term, bool technical) const;

    // The words a German compound is made of, as stems: its head, the last word ("verteil" in
    // "unterverteil", of "Unterverteilungen"), and what comes before it ("tour" in "tourenplan");
    // both empty for a word that is no compound of known words, and outside German.
    struct Parts {
        std::string head;
        std::string modifier;
    };
    Parts compound_parts(std::string_view term) const;
    const SkillList& skills() const { return skills_; }

private:
    Language language_;
    const Lexicon& lexicon_;
    const SkillList& skills_;
    // The language's words of each kind, by stem; made once for each language and then shared.
    struct WordSets {
        std::unordered_set<std::string> makers;  // "Apache", "Microsoft"
        std::unordered_set<std::string> general;
        std::unordered_set<std::string> calendar;
        std::unordered_set<std::string> credential;
    };
    static const WordSets& word_sets(Language language);

    mutable std::optional<Stemmer> stemmer_;  // for the words of German compounds
    const std::unordered_set<std::string>& makers_;
    const std::unordered_set<std::string>& general_;
    const std::unordered_set<std::string>& calendar_;
    const std::unordered_set<std::string>& credential_;
};

// All-capital abbreviations that name the employer's world, not a skill: "CV", "HR", "UK", "GmbH".
bool is_boilerplate_abbreviation(std::string_view term);

}  // namespace quillory::matching
