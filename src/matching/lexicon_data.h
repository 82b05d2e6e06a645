#pragma once

#include <string_view>

#include "matching/language.h"

namespace quillory::matching {

// The stems of a language's ordinary words, sorted by their bytes, one a line:
// the stem, a tab, how common the word is ('1' to '8' for SCOWL's English lists
// of size 10 to 70, 'd' for a word of another language's dictionary) and 'n'
// when a common English word is also a name, '-' otherwise. Written at build
// time by build_lexicon.
std::string_view lexicon_entries(Language language);

// The shipped skills (src/matching/data/skills.txt without its comments), one a line.
std::string_view skill_list();

}  // namespace quillory::matching
