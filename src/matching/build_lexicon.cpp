// Writes lexicon_data.cpp at build time: for each language, the stems of its
// ordinary words, sorted, from Debian's word lists. English words carry how
// common they are (the size of the smallest SCOWL list that has them) and
// whether the word is also a name ("Go", "Swift"). The other languages' words
// come from their hunspell dictionaries; how common one is comes from their
// thesauri, where a word that stands among the synonyms of many others is a
// general one ("faire", "gestion", "Arbeit"), and from the shipped list of
// each language's everyday words (common.txt).
//
// It also carries the shipped list of skills (skills.txt) and the families of
// related terms (related.txt) as they stand.
//
//     build_lexicon OUTPUT SCOWL_FOLDER FR.dic DE.dic ES.dic PT.dic SKILLS.txt RELATED.txt
//                   FR.dat DE.dat ES.dat PT.dat COMMON.txt
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "matching/word_form.h"

using namespace quillory::matching;

namespace {

// SCOWL's list sizes up to the one past which a word counts as rare, and the
// letter each is written as in the table.
const std::pair<int, char> english_sizes[] = {{10, '1'}, {20, '2'}, {35, '3'}, {40, '4'},
                                              {50, '5'}, {55, '6'}, {60, '7'}, {70, '8'}};
// Lists of names; a common word found here is also a name.
const char* const name_lists[] = {"english-upper.50",       "english-upper.60",        "english-upper.70",
                                  "english-upper.80",       "english-proper-names.50", "english-proper-names.80",
                                  "english-proper-names.95"};
constexpr char dictionary_word = 'd';
// Up to this size a word is common enough for its name sense to need telling apart.
constexpr char common_enough = '3';

struct Entry {
    char size = 0;      // 0: only a proper name
    bool name = false;  // a name too
};

bool readable_word(const std::string& word) {
    if (word.empty() || word.size() > 40) return false;
    const auto first = static_cast<unsigned char>(word[0]);
    if (!std::isalpha(first) && first < 0x80) return false;
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && !std::isalpha(byte) && c != '-') return false;
    }
    return true;
}

bool lines_of(const std::string& path, std::vector<std::string>& out) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return true;
}

bool add_english(const std::string& folder, std::map<std::string, Entry>& table) {
    auto stemmer = Stemmer::create(Language::en);
    if (!stemmer) return false;
    for (const auto& [size, letter] : english_sizes) {
        for (const char* kind : {"english-words.", "american-words.", "british-words."}) {
            std::vector<std::string> words;
            if (!lines_of(folder + "/" + kind + std::to_string(size), words)) {
                std::cerr << "build_lexicon: cannot read " << folder << "/" << kind << size << "\n";
                return false;
            }
            for (const std::string& word : words) {
                if (!readable_word(word)) continue;
                Entry& entry = table[comparable_stem(*stemmer, word)];
                if (entry.size == 0 || letter < entry.size) entry.size = letter;
            }
        }
    }
    for (const char* list : name_lists) {
        std::vector<std::string> names;
        if (!lines_of(folder + "/" + list, names))
            continue;  // a smaller SCOWL may lack one; the names are a refinement
        for (const std::string& name : names) {
            if (!readable_word(name)) continue;
            Entry& entry = table[comparable_stem(*stemmer, name)];
            if (entry.size == 0 || entry.size <= common_enough) entry.name = true;
        }
    }
    return true;
}

// A hunspell dictionary: a count, then one word a line, its flags after a slash
// or a tab. Capitalised words are names, except in German, where nouns are.
bool add_dictionary(const std::string& path, Language language, std::map<std::string, Entry>& table) {
    auto stemmer = Stemmer::create(language);
    std::vector<std::string> lines;
    if (!stemmer || !lines_of(path, lines)) {
        std::cerr << "build_lexicon: cannot read " << path << "\n";
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t end = line.find_first_of("/\t ");
        const std::string word = line.substr(0, end);
        if (!readable_word(word) || word.find('-') == 0) continue;
        Entry& entry = table[comparable_stem(*stemmer, word)];
        // Outside German a capital marks a name: a place, a person, a people.
        if (language != Language::de && std::isupper(static_cast<unsigned char>(word[0])))
            entry.name = true;
        else
            entry.size = dictionary_word;
    }
    return true;
}

// A thesaurus of mythes' form: a line naming the encoding, then entries of a
// word and its count of meanings ("gestion|1"), each meaning a line of
// synonyms ("(Nom)|administration|direction|..."). How general a word is:
// its meanings, and the entries that give it as a synonym, by stem.
bool add_thesaurus(const std::string& path, Language language, std::map<std::string, Entry>& table) {
    auto stemmer = Stemmer::create(language);
    std::vector<std::string> lines;
    if (!stemmer || !lines_of(path, lines)) {
        std::cerr << "build_lexicon: cannot read " << path << "\n";
        return false;
    }
    // Latin-1 thesauri say so on their first line.
    if (!lines.empty() && lines[0].find("8859-1") != std::string::npos)
        for (std::string& line : lines) {
            std::string utf8;
            for (const char c : line) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x80) {
                    utf8.push_back(c);
                } else {
                    utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
                    utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
                }
            }
            line = std::move(utf8);
        }
    std::map<std::string, int> uses;
    const auto count = [&](const std::string& word, int times) {
        if (!readable_word(word) || word.find(' ') != std::string::npos) return;
        uses[comparable_stem(*stemmer, word)] += times;
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t bar = lines[i].rfind('|');
        if (bar == std::string::npos) continue;
        const int meanings = std::atoi(lines[i].c_str() + bar + 1);
        count(lines[i].substr(0, bar), meanings);
        for (int m = 0; m < meanings && i + 1 < lines.size(); ++m) {
            std::istringstream synonyms(lines[++i]);
            std::string synonym;
            std::getline(synonyms, synonym, '|');  // the part of speech
            while (std::getline(synonyms, synonym, '|')) {
                const std::size_t note = synonym.find(" (");
                count(synonym.substr(0, note), 1);
            }
        }
    }
    // By rank among the language's words, so that thesauri of different sizes say the same:
    // the top 2 % as SCOWL's commonest words, then 5 %, 10 % and 20 %.
    std::vector<int> counts;
    for (const auto& [stem, n] : uses) counts.push_back(n);
    std::sort(counts.rbegin(), counts.rend());
    const std::pair<double, char> tiers[] = {{0.02, '1'}, {0.05, '2'}, {0.10, '3'}, {0.20, '4'}};
    for (const auto& [stem, n] : uses) {
        char size = dictionary_word;
        for (const auto& [share, letter] : tiers) {
            const auto rank = static_cast<std::size_t>(share * static_cast<double>(counts.size()));
            if (rank < counts.size() && n >= counts[rank]) {
                size = letter;
                break;
            }
        }
        Entry& entry = table[stem];
        if (entry.size == 0 || entry.size == dictionary_word || size < entry.size) entry.size = size;
    }
    return true;
}

// The shipped everyday words: "fr: un deux trois ...", a language a line.
bool add_everyday(const std::string& path, std::map<std::string, Entry> (&tables)[5]) {
    std::vector<std::string> lines;
    if (!lines_of(path, lines)) {
        std::cerr << "build_lexicon: cannot read " << path << "\n";
        return false;
    }
    for (const std::string& line : lines) {
        if (line.size() < 4 || line[0] == '#' || line[2] != ':') continue;
        for (std::size_t k = 0; k < 5; ++k) {
            if (line.compare(0, 2, language_code(all_languages[k])) != 0) continue;
            auto stemmer = Stemmer::create(all_languages[k]);
            if (!stemmer) return false;
            std::istringstream words(line.substr(3));
            for (std::string word; words >> word;)
                tables[k][comparable_stem(*stemmer, word)].size = english_sizes[0].second;
        }
    }
    return true;
}

void write_table(std::ostream& out, Language language, const std::map<std::string, Entry>& table) {
    out << "// " << table.size() << " stems\n";
    out << "const char " << language_code(language) << "_entries[] =\n    \"";
    std::size_t column = 0;
    for (const auto& [stem, entry] : table) {
        std::string line = stem + "\\t" + (entry.size ? entry.size : '0') + (entry.name ? 'n' : '-') + "\\n";
        if (column + line.size() > 100) {
            out << "\"\n    \"";
            column = 0;
        }
        out << line;
        column += line.size();
    }
    out << "\";\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 14) {
        std::cerr << "usage: build_lexicon OUTPUT SCOWL_FOLDER FR.dic DE.dic ES.dic PT.dic SKILLS.txt RELATED.txt "
                     "FR.dat DE.dat ES.dat PT.dat COMMON.txt\n";
        return 2;
    }
    std::map<std::string, Entry> tables[5];
    if (!add_english(argv[2], tables[0])) return 1;
    const Language others[] = {Language::fr, Language::de, Language::es, Language::pt};
    for (int k = 0; k < 4; ++k)
        if (!add_dictionary(argv[3 + k], others[k], tables[k + 1]) ||
            !add_thesaurus(argv[9 + k], others[k], tables[k + 1]))
            return 1;
    if (!add_everyday(argv[13], tables)) return 1;

    std::ostringstream out;
    out << "// Generated by build_lexicon from Debian's word lists; do not edit.\n"
           "#include \"matching/lexicon_data.h\"\n\n"
           "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n\n"
           "namespace quillory::matching {\n\nnamespace {\n\n";
    for (int k = 0; k < 5; ++k) write_table(out, all_languages[k], tables[k]);
    // The skill list and the families of related terms, as they stand, without their comments.
    const std::pair<int, const char*> lists[] = {{7, "skill_lines"}, {8, "related_lines"}};
    for (const auto& [arg, name] : lists) {
        std::vector<std::string> lines;
        if (!lines_of(argv[arg], lines)) {
            std::cerr << "build_lexicon: cannot read " << argv[arg] << "\n";
            return 1;
        }
        out << "const char " << name << "[] =\n";
        for (const std::string& line : lines) {
            if (line.empty() || line[0] == '#') continue;
            out << "    \"";
            for (const char c : line) {
                if (c == '"' || c == '\\') out << '\\';
                out << c;
            }
            out << "\\n\"\n";
        }
        out << "    \"\";\n\n";
    }
    out << "}  // namespace\n\n"
           "std::string_view lexicon_entries(Language language) {\n"
           "    switch (language) {\n"
           "        case Language::fr: return {fr_entries, sizeof fr_entries - 1};\n"
           "        case Language::de: return {de_entries, sizeof de_entries - 1};\n"
           "        case Language::es: return {es_entries, sizeof es_entries - 1};\n"
           "        case Language::pt: return {pt_entries, sizeof pt_entries - 1};\n"
           "        case Language::en: break;\n"
           "    }\n"
           "    return {en_entries, sizeof en_entries - 1};\n"
           "}\n\n"
           "std::string_view skill_list() { return {skill_lines, sizeof skill_lines - 1}; }\n\n"
           "std::string_view related_list() { return {related_lines, sizeof related_lines - 1}; }\n\n"
           "}  // namespace quillory::matching\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
