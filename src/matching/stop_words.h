#pragma once

#include <string_view>

namespace quillory::matching {

// Words that say nothing about a skill: English function words, their
// contractions, and the words every job advertisement uses about itself.
// `folded` is a case-folded word with straight apostrophes ("we're").
bool is_stop_word(std::string_view folded);

}  // namespace quillory::matching
