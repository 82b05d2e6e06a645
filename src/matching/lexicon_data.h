#pragma once

#include <string_view>

#include "matching/language.h"

namespace quillory::matching {

// The stems of a language's words, sorted by their bytes, one a line: the
// stem, a tab, how common the word is ('1' to '8' for SCOWL's English lists of
// size 10 to 70 and, in another language, for its everyday and general words
// as common as those; 'd' for any other word of another language's dictionary,
// '0' for a word the lists have only as a name) and 'n' when the word is (also) a name:
// a place, a person, a people, '-' otherwise. Written at build time by build_lexicon.
std::string_view lexicon_entries(Language language);

// The shipped skills (src/matching/data/skills.txt without its comments), one a line.
std::string_view skill_list();

// The shipped families of related terms (src/matching/data/related.txt without its comments), one a line.
std::string_view related_list();

}  // namespace quillory::matching
