#include "matching/tokenizer.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "json/utf8.h"
#include "matching/stop_words.h"
#include "matching/word_form.h"

namespace quillory::matching {

namespace {

// ICU works on UTF-16; texts are cut into blocks of about this many bytes so
// that its copy stays small whatever the length of the text.
constexpr std::size_t block_bytes = 64 * 1024;
// Longer runs of letters are junk (encoded data, a pasted hash), not words.
constexpr int32_t longest_word = 64;
// The stems already worked out; emptied when it grows past this.
constexpr std::size_t stem_cache_limit = 50'000;
// Longer runs of digits are not part of a name ("ISO 20022") but an amount or a number of some other kind;
// a version ("2.2", "3.11.4") is at most the other length.
constexpr int32_t longest_number = 6;
constexpr int32_t longest_version = 8;

constexpr char16_t replacement_character = 0xFFFD;

struct Segment {
    int32_t begin;
    int32_t end;
    bool word;  // letters, digits or ideographs, by ICU's rule status
};

bool is_line_break(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}
bool is_hyphen(char32_t c) { return c == '-' || c == 0x2010 || c == 0x2011; }
// What ends a sentence or opens a list item: after it, a capital says nothing.
bool ends_sentence(char32_t c) {
    return c == '.' || c == '!' || c == '?' || c == ':' || c == ';' || c == 0x2022 || c == 0x00B7 || c == 0x25AA ||
           c == '*' || c == 0x2013 || c == 0x2014 || c == 0x00BF || c == 0x00A1 || c == '|';
}
bool is_apostrophe(char32_t c) { return c == '\'' || c == 0x2019 || c == 0x02BC; }

// The French articles and pronouns that lose their vowel before another word.
constexpr std::string_view elisions[] = {"l'", "d'", "j'", "qu'",    "n'",      "s'",
                                         "c'", "m'", "t'", "jusqu'", "lorsqu'", "puisqu'"};

// What may stand before the dot of ".NET": nothing, white space, an opening bracket or quote, a slash.
bool opens_dotted_term(char32_t c) {
    return u_isUWhiteSpace(c) || c == '(' || c == '[' || c == '{' || c == '"' || c == '\'' || c == '/' || c == 0x201C ||
           c == 0x2018;
}

// Where the block that starts at `start` ends: after the last line break, or
// else the last white space, within the limit; failing both, at a character boundary.
std::size_t block_end(std::string_view text, std::size_t start) {
    if (text.size() - start <= block_bytes) return text.size();
    const std::string_view block = text.substr(start, block_bytes);
    for (const char separator : {'\n', ' '}) {
        const std::size_t found = block.rfind(separator);
        if (found != std::string_view::npos && found > 0) return start + found + 1;
    }
    std::size_t end = start + block_bytes;
    while (end > start + 1 && json::utf8::is_continuation(static_cast<unsigned char>(text[end]))) --end;
    return end;
}

}  // namespace

struct Tokenizer::Engine {
    Language language = Language::en;
    std::unique_ptr<icu::BreakIterator> words;
    std::optional<Stemmer> stemmer;
    const icu::Normalizer2* nfd = nullptr;
    const icu::Normalizer2* nfc = nullptr;
    std::unordered_map<std::string, std::string> stems;

    // The block being worked on: its UTF-16 text and, for each unit, the
    // byte offset in the whole text where its character starts (one more at the end).
    std::u16string units;
    std::vector<std::size_t> offsets;
    icu::UnicodeString text;  // reads `units` in place; the break iterator holds on to it
    std::vector<Segment> segments;
    // Whether the next word starts a sentence, a line or a list item; a line.
    bool at_start = true;
    bool at_line_start = true;

    void decode_block(std::string_view text, std::size_t start, std::size_t end);
    void find_segments();
    void tokenize_block(std::vector<Token>& tokens, std::size_t& position);
    void add_word(std::vector<Token>& tokens, int32_t begin, int32_t end, std::size_t position);
    bool normalize(int32_t begin, int32_t end, std::string& lower, bool& technical);
    Shape shape_of(int32_t begin, int32_t end) const;
    bool is_number(int32_t begin, int32_t end) const;
    const std::string& stem(const std::string& lower);

    char32_t at(int32_t i) const {
        if (i < 0 || i >= static_cast<int32_t>(units.size())) return 0;
        UChar32 c;
        U16_GET(units.data(), 0, i, static_cast<int32_t>(units.size()), c);
        return static_cast<char32_t>(c);
    }
    char32_t before(int32_t i) const {
        if (i <= 0) return 0;
        int32_t previous = i;
        U16_BACK_1(units.data(), 0, previous);
        return at(previous);
    }
};

void Tokenizer::Engine::decode_block(std::string_view text, std::size_t start, std::size_t end) {
    units.clear();
    offsets.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t pos = start; pos < end;) {
        const std::size_t length = json::utf8::sequence_length(bytes + pos, bytes + end);
        if (length == 0) {
            units.push_back(replacement_character);
            offsets.push_back(pos++);
            continue;
        }
        const char32_t c = json::utf8::decode(bytes + pos, length);
        if (c < 0x10000) {
            units.push_back(static_cast<char16_t>(c));
            offsets.push_back(pos);
        } else {
            units.push_back(static_cast<char16_t>(U16_LEAD(c)));
            units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
            offsets.push_back(pos);
            offsets.push_back(pos);
        }
        pos += length;
    }
    offsets.push_back(end);
}

void Tokenizer::Engine::find_segments() {
    segments.clear();
    text.setTo(false, units.data(), static_cast<int32_t>(units.size()));
    words->setText(text);
    for (int32_t begin = words->first(), end = words->next(); end != icu::BreakIterator::DONE;
         begin = end, end = words->next())
        segments.push_back({begin, end, words->getRuleStatus() >= UBRK_WORD_NONE_LIMIT});
}

void Tokenizer::Engine::tokenize_block(std::vector<Token>& tokens, std::size_t& position) {
    const std::size_t count = segments.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Segment& segment = segments[i];
        if (!segment.word) {
            // A dot that opens a term (".NET") belongs to the word after it.
            if (segment.end - segment.begin == 1 && units[segment.begin] == u'.' && i + 1 < count &&
                segments[i + 1].word && u_isalpha(at(segment.end)) &&
                (segment.begin == 0 || opens_dotted_term(before(segment.begin)))) {
                add_word(tokens, segment.begin, segments[i + 1].end, position++);
                ++i;
                continue;
            }
            // An "&" between words joins them as "and" does: "Health & Safety", "City & Guilds".
            if (segment.end - segment.begin == 1 && units[segment.begin] == u'&') {
                Token token;
                token.term = "and";
                token.begin = offsets[segment.begin];
                token.end = offsets[segment.end];
                token.position = position++;
                token.stop = true;
                tokens.push_back(std::move(token));
                continue;
            }
            bool white = true;
            bool gap = false;
            for (int32_t k = segment.begin; k < segment.end; ++k) {
                const char32_t c = units[k];
                if (is_line_break(c)) {
                    gap = true;
                    at_start = true;
                    at_line_start = true;
                } else if (!u_isUWhiteSpace(c) && !is_hyphen(c)) {
                    white = false;
                    if (ends_sentence(c)) at_start = true;
                }
            }
            if (gap || !white) ++position;
            continue;
        }

        int32_t end = segment.end;
        // Short parts joined by "/" or "&": "CI/CD", "A/B", "R&D", not "Python/Django".
        // Or abbreviations of up to four capitals: "CM/ECF", "ISO/IEC", "PL/SQL".
        const auto short_part = [&](const Segment& part) {
            if (part.end - part.begin > 4) return false;
            bool letter = false;
            bool lower = false;
            for (int32_t k = part.begin; k < part.end; ++k) {
                if (u_isalpha(units[k])) {
                    letter = true;
                    lower = lower || !u_isupper(units[k]);
                } else if (!u_isdigit(units[k])) {
                    return false;
                }
            }
            return letter && (part.end - part.begin <= 2 || !lower);
        };
        if (short_part(segment)) {
            std::size_t last = i;
            while (last + 2 < count && segments[last + 1].end - segments[last + 1].begin == 1 &&
                   (units[segments[last + 1].begin] == u'/' || units[segments[last + 1].begin] == u'&') &&
                   segments[last + 2].word && short_part(segments[last + 2]))
                last += 2;
            if (last != i) {
                end = segments[last].end;
                i = last;
            }
        }
        // Forms and codes of a capital or two, a hyphen and a number: "W-2", "I-9"; "W-2s" is the same form.
        if (end == segment.end && segment.end - segment.begin <= 2 && i + 2 < count &&
            std::all_of(units.begin() + segment.begin, units.begin() + segment.end,
                        [](char16_t u) { return u_isupper(u); }) &&
            segments[i + 1].end - segments[i + 1].begin == 1 && is_hyphen(units[segments[i + 1].begin]) &&
            segments[i + 2].word) {
            int32_t digits = segments[i + 2].begin;
            while (digits < segments[i + 2].end && u_isdigit(units[digits])) ++digits;
            const int32_t count_digits = digits - segments[i + 2].begin;
            const bool plural = segments[i + 2].end - digits == 1 && units[digits] == u's';
            if (count_digits >= 1 && count_digits <= 3 && (digits == segments[i + 2].end || plural)) {
                end = digits;
                i += 2;
            }
        }
        // "C++", "C#", "F#": one or two of them, not followed by a letter ("C++17" keeps its "C++").
        int32_t run = end;
        while (run < static_cast<int32_t>(units.size()) && run - end < 3 && (units[run] == u'+' || units[run] == u'#'))
            ++run;
        if (run > end && run - end <= 2 && !u_isalpha(at(run))) {
            while (i + 1 < count && segments[i + 1].end <= run) ++i;
            end = run;
        }
        add_word(tokens, segment.begin, end, position++);
    }
}

void Tokenizer::Engine::add_word(std::vector<Token>& tokens, int32_t begin, int32_t end, std::size_t position) {
    if (end - begin > longest_word) return;
    std::string lower;
    bool technical = false;
    Token token;
    token.sentence_start = at_start;
    token.line_start = at_line_start;
    if (!normalize(begin, end, lower, technical)) {
        // Plain digits may be part of a name ("ISO 20022"), as may a version ("WCAG 2.2"); anything
        // else without a letter is no word.
        if (!is_number(begin, end)) return;
        token.term = std::move(lower);
        token.number = true;
    } else {
        if (language == Language::fr) {
            for (const std::string_view elision : elisions) {
                if (lower.size() > elision.size() + 1 && lower.starts_with(elision)) {
                    const auto skipped = static_cast<int32_t>(elision.size());  // ASCII, one unit each
                    begin += skipped;
                    lower.erase(0, elision.size());
                    token.elided = true;
                    break;
                }
            }
        }
        if (lower.ends_with("'s")) token.possessive = true;
        std::string plain = without_accents(lower);
        if (is_stop_word(language, plain)) {
            token.term = std::move(plain);
            token.stop = true;
        } else {
            token.term = technical ? std::move(plain) : stem(lower);
            token.technical = technical;
        }
    }
    token.shape = shape_of(begin, end);
    token.begin = offsets[begin];
    token.end = offsets[end];
    token.position = position;
    tokens.push_back(std::move(token));
    // A word left out ("$1,650", a 70-letter run) passes the start of its line to the next one kept.
    at_start = false;
    at_line_start = false;
}

bool Tokenizer::Engine::is_number(int32_t begin, int32_t end) const {
    const bool digits = std::all_of(units.begin() + begin, units.begin() + end, [](char16_t u) { return u >= '0' && u <= '9'; });
    if (digits) return end - begin <= longest_number;
    // A version: digits and a dot or two between them, "2.2", "3.11.4".
    if (end - begin > longest_version || units[begin] == u'.' || units[end - 1] == u'.') return false;
    int dots = 0;
    for (int32_t k = begin; k < end; ++k) {
        if (units[k] == u'.') {
            if (units[k - 1] == u'.' || ++dots > 2) return false;
        } else if (units[k] < u'0' || units[k] > u'9') {
            return false;
        }
    }
    return dots > 0;
}

Shape Tokenizer::Engine::shape_of(int32_t begin, int32_t end) const {
    int upper = 0;
    int lower = 0;
    bool first_upper = false;
    bool inner_upper = false;
    for (int32_t k = begin; k < end;) {
        UChar32 c;
        U16_NEXT(units.data(), k, end, c);
        if (u_isupper(c)) {
            if (upper + lower == 0)
                first_upper = true;
            else
                inner_upper = true;
            ++upper;
        } else if (u_islower(c)) {
            ++lower;
        }
    }
    if (upper >= 2 && lower == 0) return Shape::upper;
    if (upper == 1 && lower == 0) return Shape::capitalised;
    if (inner_upper && lower > 0) return Shape::mixed;
    return first_upper ? Shape::capitalised : Shape::lower;
}

// The word in the form that is compared before stemming: case-folded, without
// format characters, with straight apostrophes; accents kept, for the stemmer.
// False when it has no letter.
bool Tokenizer::Engine::normalize(int32_t begin, int32_t end, std::string& lower, bool& technical) {
    bool letter = false;
    technical = false;
    const bool ascii = std::all_of(units.begin() + begin, units.begin() + end, [](char16_t u) { return u < 0x80; });
    if (ascii) {
        lower.reserve(static_cast<std::size_t>(end - begin));
        for (int32_t k = begin; k < end; ++k) {
            char c = static_cast<char>(units[k]);
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c >= 'a' && c <= 'z')
                letter = true;
            else if (c != '\'')
                technical = true;
            lower.push_back(c);
        }
        return letter;
    }

    icu::UnicodeString word(units.data() + begin, end - begin);
    word.foldCase();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString decomposed = nfd->normalize(word, status);
    if (U_FAILURE(status)) decomposed = word;
    icu::UnicodeString kept;
    for (int32_t k = 0; k < decomposed.length();) {
        UChar32 c = decomposed.char32At(k);
        k += U16_LENGTH(c);
        if (u_charType(c) == U_FORMAT_CHAR) continue;  // soft hyphens, joiners, a byte order mark
        if (is_apostrophe(static_cast<char32_t>(c))) c = '\'';
        if (u_isalpha(c))
            letter = true;
        else if (c != '\'' && !(u_getIntPropertyValue(c, UCHAR_GENERAL_CATEGORY_MASK) & U_GC_M_MASK))
            technical = true;
        kept.append(c);
    }
    status = U_ZERO_ERROR;
    icu::UnicodeString composed = nfc->normalize(kept, status);
    if (U_FAILURE(status)) composed = kept;
    composed.toUTF8String(lower);
    return letter;
}

const std::string& Tokenizer::Engine::stem(const std::string& lower) {
    if (const auto found = stems.find(lower); found != stems.end()) return found->second;
    if (stems.size() >= stem_cache_limit) stems.clear();
    return stems.emplace(lower, stemmer->stem(lower)).first->second;
}

base::Result<Tokenizer> Tokenizer::create(Language language) {
    auto engine = std::make_unique<Engine>();
    engine->language = language;
    UErrorCode status = U_ZERO_ERROR;
    engine->words.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !engine->words)
        return base::fail(std::string("the word rules of the ICU library could not be loaded: ") + u_errorName(status));
    engine->nfd = icu::Normalizer2::getNFDInstance(status);
    engine->nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return base::fail(std::string("the Unicode normalization data of the ICU library could not be loaded: ") +
                          u_errorName(status));
    auto stemmer = Stemmer::create(language);
    if (!stemmer) return stemmer.failure();
    engine->stemmer.emplace(std::move(stemmer).value());
    return Tokenizer(std::move(engine));
}

Tokenizer::Tokenizer(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}
Tokenizer::Tokenizer(Tokenizer&&) noexcept = default;
Tokenizer& Tokenizer::operator=(Tokenizer&&) noexcept = default;
Tokenizer::~Tokenizer() = default;

Language Tokenizer::language() const { return engine_->language; }

std::vector<Token> Tokenizer::terms(std::string_view text) {
    std::vector<Token> tokens = tokenize(text);
    std::erase_if(tokens, [](const Token& token) { return !token.is_term(); });
    return tokens;
}

std::vector<Token> Tokenizer::tokenize(std::string_view text) {
    std::vector<Token> tokens;
    tokenize_blocks(text, [&](std::vector<Token>& block) {
        if (tokens.empty())
            tokens = std::move(block);
        else
            tokens.insert(tokens.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    });
    return tokens;
}

void Tokenizer::tokenize_blocks(std::string_view text, const std::function<void(std::vector<Token>&)>& consume) {
    std::vector<Token> tokens;
    std::size_t position = 0;
    engine_->at_start = true;
    engine_->at_line_start = true;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = block_end(text, start);
        engine_->decode_block(text, start, end);
        engine_->find_segments();
        tokens.clear();
        engine_->tokenize_block(tokens, position);
        consume(tokens);
        start = end;
    }
}

}  // namespace quillory::matching
