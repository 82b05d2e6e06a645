#pragma once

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

private:
    explicit SkillList(Tokenizer& tokenizer);
    std::unordered_map<std::string, Kind> singles_;
    std::unordered_map<std::string, std::vector<std::vector<std::string>>> phrases_;
};

}  // namespace quillory::matching
