#pragma once

#include <string_view>

namespace quillory::matching {

// The languages matching knows the words of: each has its stop words, its
// Snowball stemmer and its list of ordinary words.
enum class Language { en, fr, de, es, pt };

inline constexpr Language all_languages[] = {Language::en, Language::fr, Language::de, Language::es, Language::pt};

// "en", "fr", "de", "es", "pt".
std::string_view language_code(Language language);
// The name libstemmer knows the language's stemmer by ("english", ...).
const char* stemmer_name(Language language);

// The language of a text, told by its commonest function words; English when
// the text has too few of them to tell. Reads at most the first 64 KB.
Language detect_language(std::string_view text);

}  // namespace quillory::matching
