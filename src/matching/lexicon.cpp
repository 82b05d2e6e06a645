/*
 * Looks up word stems in one language's table of "stem, tab, size letter, name letter" lines,
 * built once per language and kept for the program's life. The lines are views into the table's
 * text, so that text must outlive the Lexicon; lookups binary-search them by stem, and facts_of
 * turns a line's letters into WordFacts.
 */
#include "matching/lexicon.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "matching/lexicon_data.h"

namespace quillory::matching {

namespace {

// Indexed by the size letter less '0': slot 0 pads the array so that '1' gives 10 and '8' gives
// 70.
constexpr int english_sizes[] = {0, 10, 20, 35, 40, 50, 55, 60, 70};

std::string_view stem_of(std::string_view line) { return line.substr(0, line.find('\t')); }

// Another form of a word shares all but its last few letters, and at least this many.
constexpr std::size_t shortest_near = 5;
// The looked-up stem may run up to three letters past the shared start, the table's stem up to
// two.
constexpr std::size_t most_different = 3;
constexpr std::size_t most_different_listed = 2;
// Past this many stems with the same start, the word is left unknown.
constexpr std::size_t most_looked = 64;

}  // namespace

Lexicon::Lexicon(std::string_view entries) {
    for (std::size_t start = 0; start < entries.size();) {
        std::size_t end = entries.find('\n', start);
        if (end == std::string_view::npos) end = entries.size();
        // A final newline ends the loop without adding an empty line, since the next start then
        // equals the size.
        lines_.push_back(entries.substr(start, end - start));
        start = end + 1;
    }
}

const Lexicon& Lexicon::of(Language language) {
    static std::array<std::unique_ptr<Lexicon>, 5> lexicons;
    static std::array<std::once_flag, 5> made;
    const auto k = static_cast<std::size_t>(language);
    // Built under call_once, so concurrent first calls build it once; it is never freed, so the
    // returned reference stays valid.
    std::call_once(made[k], [&] { lexicons[k].reset(new Lexicon(lexicon_entries(language))); });
    return *lexicons[k];
}

WordFacts Lexicon::find(std::string_view stem) const {
    const auto found =
        std::lower_bound(lines_.begin(), lines_.end(), stem,
                         [](std::string_view line, std::string_view key) { return stem_of(line) < key; });
    // lower_bound needs the lines sorted by stem, as build_lexicon writes them from a std::map; a
    // missing stem gives default WordFacts.
    if (found == lines_.end() || stem_of(*found) != stem) return {};
    return facts_of(*found);
}

WordFacts Lexicon::find_near(std::string_view stem) const {
    if (stem.size() < shortest_near) return {};
    // The stems that share all but the last few letters sort next to the ones that start with that much.
    const std::string_view start = stem.substr(0, std::max(shortest_near, stem.size() - most_different));
    auto at = std::lower_bound(lines_.begin(), lines_.end(), start,
                               [](std::string_view line, std::string_view key) { return stem_of(line) < key; });
    for (std::size_t looked = 0; at != lines_.end() && looked < most_looked && stem_of(*at).starts_with(start);
         ++at, ++looked) {
        const std::string_view other = stem_of(*at);
        std::size_t shared = 0;
        while (shared < other.size() && shared < stem.size() && other[shared] == stem[shared]) ++shared;
        const WordFacts facts = facts_of(*at);
        if (stem.size() - shared <= most_different && other.size() - shared <= most_different_listed &&
            facts.commonness > 0)
            return facts;
    }
    return {};
}

WordFacts Lexicon::facts_of(std::string_view line) {
    const std::string_view stem = stem_of(line);
    WordFacts facts;
    const char size = line.size() > stem.size() + 1 ? line[stem.size() + 1] : 'd';
    facts.commonness = size >= '1' && size <= '8' ? english_sizes[size - '0'] : size == '0' ? 0 : dictionary_commonness;
    facts.also_a_name = line.size() > stem.size() + 2 && line[stem.size() + 2] == 'n';
    return facts;
}

}  // namespace quillory::matching
