#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "matching/tokenizer.h"

namespace quillory::matching {

// The shipped list of skills, tools, standards and qualifications
// (data/skills.txt), in the terms of one language's tokenizer.
class SkillList {
public:
    enum class Kind { none, word, name };

    // The list for the tokenizer's language, read with it at the first call
    // for that language and then shared; safe from any thread once made.
    static const SkillList& of(Tokenizer& tokenizer);

    // A skill of one term: listed as a word ("payroll") or as a name
    // ("Excel", "Go": a skill only where it is written as one).
    Kind single(std::string_view term) const;

    // The listed skills of several tokens that start with `first`, each as
    // its tokens' terms, connectors included ("chart", "of", "account").
    const std::vector<std::vector<std::string>>& phrases_from(std::string_view first) const;

    // One way of naming a skill or a line of work in a family of related terms
    // (data/related.txt): "critical care" in the family of "intensive care" and "ICU".
    struct Relative {
        std::vector<std::string> terms;  // its tokens' terms, connectors included
        std::uint32_t family = 0;
    };
    // The members of the families that start with `first`.
    const std::vector<Relative>& relatives_from(std::string_view first) const;

private:
    explicit SkillList(Tokenizer& tokenizer);
    void read_families(Tokenizer& tokenizer);
    // Looked up by view, without making a string of the key.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <typename Value>
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    Map<std::vector<Relative>> relatives_;
    Map<Kind> singles_;
    Map<std::vector<std::vector<std::string>>> phrases_;
};

// Whether `terms` stand at tokens[k] and after it, word for word and side by side.
bool stands_at(std::span<const Token> tokens, std::size_t k, const std::vector<std::string>& terms);

}  // namespace quillory::matching
