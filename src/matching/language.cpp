/*
 * Guesses a text's language by counting, in its first 64 KB, the words found among each language's
 * commonest function words, and maps each language to the code and stemmer name used elsewhere.
 * The vote table's columns are indexed by the enum's value, so they follow the order of
 * `all_languages`, which turns the winning column back into a Language.
 */
#include "matching/language.h"

#include <array>
#include <string>
#include <unordered_map>

namespace quillory::matching {

namespace {

constexpr std::size_t sample_bytes = 64 * 1024;
// Fewer function words than this and the text is too short or too odd to tell.
constexpr int enough_votes = 3;

// The commonest function words of each language, those that say most about
// which one it is; a word two languages share votes for both.
const std::unordered_map<std::string_view, std::array<bool, 5>>& function_words() {
    // Built on the first call by a static local's initialisation, which C++ runs only once, even
    // across threads.
    static const auto words = [] {
        std::unordered_map<std::string_view, std::array<bool, 5>> map;
        const auto add = [&](Language language, std::initializer_list<std::string_view> list) {
            // A word listed under several languages marks each of their columns, so "en" votes for
            // French, Spanish and Portuguese at once.
            for (const std::string_view word : list) map[word][static_cast<std::size_t>(language)] = true;
        };
        add(Language::en, {"the",  "and",  "of",   "to", "with", "you", "we",   "our", "for",  "is",   "are", "your",
                           "will", "this", "that", "on", "an",   "be",  "have", "who", "what", "from", "as"});
        add(Language::fr, {"le",  "la",  "les", "des", "et",    "du",  "une", "vous", "nous", "pour",  "dans", "avec",
                           "est", "sur", "au",  "aux", "votre", "vos", "qui", "un",   "ou",   "notre", "nos",  "en"});
        add(Language::de,
            {"der", "die", "das", "und", "mit", "sie", "wir",  "ihre",   "f\xc3\xbcr", "ist", "ein", "eine",
             "den", "dem", "im",  "zu",  "auf", "von", "oder", "unsere", "ihr",        "bei", "sind"});
        add(Language::es,
            {"el",  "los",     "las",     "y",        "con", "para", "una", "del", "que", "por",   "tu",
             "tus", "nuestro", "nuestra", "nuestros", "es",  "al",   "se",  "un",  "en",  "somos", "como"});
        add(Language::pt,
            {"o",   "os",  "as",  "e",          "com", "para", "uma", "do", "da",    "dos",   "das",   "em",  "que",
             "por", "seu", "sua", "n\xc3\xa3o", "ao",  "na",   "no",  "um", "nossa", "nosso", "somos", "como"});
        return map;
    }();
    return words;
}

// Any byte from 0x80 up counts as a letter, so a UTF-8 word such as "für" stays whole and can
// match the table's UTF-8 entries.
bool is_word_byte(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }

}  // namespace

std::string_view language_code(Language language) {
    switch (language) {
        case Language::fr:
            return "fr";
        case Language::de:
            return "de";
        case Language::es:
            return "es";
        case Language::pt:
            return "pt";
        case Language::en:
            break;
    }
    return "en";
}

const char* stemmer_name(Language language) {
    switch (language) {
        case Language::fr:
            return "french";
        case Language::de:
            return "german";
        case Language::es:
            return "spanish";
        case Language::pt:
            return "portuguese";
        case Language::en:
            break;
    }
    return "english";
}

Language detect_language(std::string_view text) {
    if (text.size() > sample_bytes) text = text.substr(0, sample_bytes);
    std::array<int, 5> votes{};
    std::string word;
    const auto& words = function_words();
    // Runs one step past the end, where the byte counts as a separator, so the text's last word is
    // looked up too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const auto c = i < text.size() ? static_cast<unsigned char>(text[i]) : '\0';
        if (i < text.size() && is_word_byte(c)) {
            // Words are cut at 16 bytes; no function word is that long, so a cut word finds
            // nothing. Only ASCII capitals are lowered.
            if (word.size() < 16)
                word.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
            continue;
        }
        if (const auto found = words.find(word); found != words.end())
            for (std::size_t k = 0; k < votes.size(); ++k) votes[k] += found->second[k] ? 1 : 0;
        word.clear();
    }
    std::size_t best = 0;
    // Strictly greater, so a tie goes to the language listed first: English over French, French
    // over German.
    for (std::size_t k = 1; k < votes.size(); ++k)
        if (votes[k] > votes[best]) best = k;
    // Example: "we offer a role with our team" gives English "we", "with" and "our", three votes,
    // just enough; with two it would still return English, by this fallback.
    if (votes[best] < enough_votes) return Language::en;
    return all_languages[best];
}

}  // namespace quillory::matching
