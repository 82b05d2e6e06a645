#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "matching/tokenizer.h"

namespace quillory::matching {

// Where the words that an abbreviation in brackets stands for begin, when
// token `k` of `tokens` (words of `text`) is one: "Advanced Life Support (ALS)",
// "Amazon Web Services (AWS)", "continuous renal replacement therapy (CRRT)"
// give the index of their first word. Small words may stand between ("Bill of
// Materials (BOM)"). npos when `k` is no abbreviation in brackets or its
// letters are not the initials of the words before it.
std::size_t expansion_start(std::span<const Token> tokens, std::size_t k, std::string_view text);

}  // namespace quillory::matching
