#pragma once

#include <string_view>

#include "matching/language.h"

namespace quillory::matching {

// Words that say nothing about a skill in `language`: its function words and
// their contractions, the words every job advertisement uses about itself
// ("candidate", "salary"), and English function words, which ads in every
// language borrow. `folded` is a case-folded word without accents and with
// straight apostrophes ("we're", "tambien").
bool is_stop_word(Language language, std::string_view folded);

// The few stop words that may stand inside the name of a skill: "chart of
// accounts", "taux d'occupation", "marketing de afiliacion", "Health & Safety".
bool is_connector(Language language, std::string_view folded);

}  // namespace quillory::matching
