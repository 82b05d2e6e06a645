#pragma once

#include <cstddef>
#include <set>
#include <vector>

#include "matching/ad_profile.h"
#include "matching/matcher.h"
#include "matching/tokenizer.h"

namespace quillory::matching {

// Which of the ad's terms and phrases the résumé holds, told from the
// résumé's words as they are added, text by text.
class ResumeWords {
public:
    explicit ResumeWords(const AdProfile& ad);

    // One text's tokens, for each whether it is written as a name, and, when known, the ad's
    // number for each (no_term for words the ad lacks); an empty `ids` has them looked up.
    void add(const std::vector<Token>& tokens, const std::vector<bool>& name_sense,
             const std::vector<TermId>& ids = {});

    // Whether the résumé holds the term, in the sense the ad uses it where that tells two terms apart.
    bool has(TermId id) const;
    bool has(const std::vector<std::string>& phrase) const { return phrases_found_.contains(&phrase); }

private:
    const AdProfile& ad_;
    std::vector<bool> as_name_;
    std::vector<bool> as_word_;
    std::set<const std::vector<std::string>*> phrases_found_;
};

// The skills the ad asks for that the résumé lacks, most important first, at most `limit` of them.
std::vector<MissingTerm> missing_skills(const AdProfile& ad, const ResumeWords& resume, std::size_t limit);

}  // namespace quillory::matching
