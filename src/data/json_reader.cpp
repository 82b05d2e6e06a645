/*
 * Parses JSON text into Value trees with a recursive-descent Parser that reports failures by
 * throwing. The throw is then turned into a message with line, column and character count. Both
 * public entry points go through parse_text, which rejects a leading byte-order mark and runs the
 * Parser. On failure it checks the original bytes for bad UTF-8 before describing a syntax error.
 * The Parser moves one position forward through the text and keeps element and member stacks that
 * nested containers share, so each container is built once at its final size. Strings are scanned
 * eight bytes at a time, and bytes beyond ASCII are validated only inside strings.
 */
#include "data/json_reader.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <unordered_map>
#include <vector>

#include "data/swar.h"
#include "data/utf8.h"

namespace quillory::data {

namespace {

// Objects up to this size find repeated names by a linear scan; larger ones use a map.
constexpr std::size_t linear_lookup_limit = 16;

// Thrown by Parser::fail. pos is a byte offset into the parsed text, and only describe turns it
// into a line and column.
struct Failure {
    std::string message;
    std::size_t pos;
};

// Bytes inside a string that are not UTF-8; the whole text is then checked
// to say where the first bad byte is.
struct NotUtf8 {};

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Whitespace is allowed around the value; anything else after it fails as Extra data, e.g. "1
    // 2" fails at char 2.
    Value parse_document() {
        skip_space();
        Value value = parse_value(0);
        skip_space();
        if (pos_ != text_.size()) fail("Extra data", pos_);
        return value;
    }

private:
    // Throwing unwinds any depth of recursion at once; parse_text catches it.
    [[noreturn]] void fail(const char* message, std::size_t pos) { throw Failure{message, pos}; }

    bool at_end() const { return pos_ >= text_.size(); }
    // No bounds check: every caller tests at_end first.
    char peek() const { return text_[pos_]; }

    void skip_space() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    // substr clamps at the end of the text, so a word cut short by the end simply fails to match.
    bool consume_word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // depth counts the containers opened so far. Only arrays and objects raise it, and enter
    // rejects the one that would pass max_json_depth.
    Value parse_value(int depth) {
        if (at_end()) fail("Expecting value", pos_);
        switch (peek()) {
            case '{': return parse_object(depth + 1);
            case '[': return parse_array(depth + 1);
            case '"': return Value(parse_string());
            case 'n':
                if (consume_word("null")) return Value(nullptr);
                break;
            case 't':
                if (consume_word("true")) return Value(true);
                break;
            case 'f':
                if (consume_word("false")) return Value(false);
                break;
            case 'N':
                if (consume_word("NaN")) return Value(std::numeric_limits<double>::quiet_NaN());
                break;
            case 'I':
                if (consume_word("Infinity")) return Value(std::numeric_limits<double>::infinity());
                break;
            // A minus sign is either -Infinity or a negative number; anything else after it fails
            // inside parse_number at the sign.
            case '-':
                if (consume_word("-Infinity")) return Value(-std::numeric_limits<double>::infinity());
                return parse_number();
            default:
                if (peek() >= '0' && peek() <= '9') return parse_number();
        }
        // Words that only begin correctly, such as "nul" or "tru", fall through to this failure at
        // their first letter.
        fail("Expecting value", pos_);
    }

    // open_pos is the bracket's offset, so the error points at the container that goes too deep,
    // e.g. the 1001st nested '['.
    void enter(int depth, std::size_t open_pos) {
        if (depth > max_json_depth) fail("Nesting deeper than 1000 levels", open_pos);
    }

    Value parse_array(int depth) {
        enter(depth, pos_);
        ++pos_;
        skip_space();
        // [] and [ ] return at once without touching the stack.
        if (!at_end() && peek() == ']') {
            ++pos_;
            return Value(Array{});
        }
        // Elements gather on a shared stack, so the array is allocated once, at its final size.
        const std::size_t base = element_stack_.size();
        // Inner arrays push their elements and then shrink back to their own base, so when control
        // returns here the stack above base holds only this array's elements.
        for (;;) {
            skip_space();
            // After a comma, parse_value runs again, so a trailing comma as in [1,] fails at the
            // ']' with Expecting value.
            Value element = parse_value(depth);
            element_stack_.push_back(std::move(element));
            skip_space();
            if (!at_end() && peek() == ']') {
                ++pos_;
                break;
            }
            if (at_end() || peek() != ',') fail("Expecting ',' delimiter", pos_);
            ++pos_;
        }
        Array array(std::make_move_iterator(element_stack_.begin() + static_cast<std::ptrdiff_t>(base)),
                    std::make_move_iterator(element_stack_.end()));
        // Shrinking back to base drops the moved-from elements and leaves the stack as the
        // enclosing container left it.
        element_stack_.resize(base);
        return Value(std::move(array));
    }

    Value parse_object(int depth) {
        enter(depth, pos_);
        ++pos_;
        skip_space();
        if (!at_end() && peek() == '}') {
            ++pos_;
            return Value(Object{});
        }
        const std::size_t base = member_stack_.size();
        // Filled only once an object passes linear_lookup_limit members, so small objects never
        // touch the map.
        std::unordered_map<std::string, std::size_t> index;
        for (;;) {
            skip_space();
            // A trailing comma in an object, as in {"a": 1,}, fails here at the '}'.
            if (at_end() || peek() != '"') fail("Expecting property name enclosed in double quotes", pos_);
            std::string key = parse_string();
            skip_space();
            if (at_end() || peek() != ':') fail("Expecting ':' delimiter", pos_);
            ++pos_;
            skip_space();
            Value value = parse_value(depth);
            store_member(base, index, std::move(key), std::move(value));
            skip_space();
            if (!at_end() && peek() == '}') {
                ++pos_;
                break;
            }
            if (at_end() || peek() != ',') fail("Expecting ',' delimiter", pos_);
            ++pos_;
        }
        Object object(std::make_move_iterator(member_stack_.begin() + static_cast<std::ptrdiff_t>(base)),
                      std::make_move_iterator(member_stack_.end()));
        member_stack_.resize(base);
        return Value(std::move(object));
    }

    // A repeated name keeps its first position and takes the newest value.
    void store_member(std::size_t base, std::unordered_map<std::string, std::size_t>& index, std::string key,
                      Value value) {
        // count is the number of members stored so far. For example, with 16 stored, the map is
        // filled from the stack on this call and then serves this and every later key.
        const std::size_t count = member_stack_.size() - base;
        if (count < linear_lookup_limit) {
            for (std::size_t i = base; i < member_stack_.size(); ++i) {
                if (member_stack_[i].key == key) {
                    member_stack_[i].value = std::move(value);
                    return;
                }
            }
        } else {
            // The map is empty only before its first fill, because a filled one holds at least
            // linear_lookup_limit names.
            if (index.empty())
                for (std::size_t i = base; i < member_stack_.size(); ++i) index.emplace(member_stack_[i].key, i);
            // emplace both looks the key up and records its future slot, member_stack_.size(),
            // which the push below fills.
            const auto [it, inserted] = index.emplace(key, member_stack_.size());
            if (!inserted) {
                member_stack_[it->second].value = std::move(value);
                return;
            }
        }
        member_stack_.push_back(Member{std::move(key), std::move(value)});
    }

    static int hex_value(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads four hex digits at `at`; -1 when they are not all there.
    int read_hex4(std::size_t at) const {
        if (at + 4 > text_.size()) return -1;
        int value = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int digit = hex_value(text_[at + k]);
            if (digit < 0) return -1;
            // For example, "00e9" gives ((0*16+0)*16+14)*16+9 = 233.
            value = value * 16 + digit;
        }
        return value;
    }

    // Advances over text that stands for itself inside a string, eight bytes
    // at a time where it can; stops at a quote, a backslash or a control
    // character. Characters beyond ASCII are checked to be well-formed here.
    void scan_plain_text() {
        const std::size_t size = text_.size();
        for (;;) {
            if (pos_ + 8 <= size) {
                const std::uint64_t word = swar::load(text_.data() + pos_);
                // A quote, a backslash, a byte below 0x20 or a byte with its high bit set flags
                // the word. first_flagged gives the earliest such offset, and the byte loop below
                // handles that byte.
                const std::uint64_t stops = swar::bytes_equal(word, '"') | swar::bytes_equal(word, '\\') |
                                            swar::bytes_below(word, 0x20) | (word & swar::high_bits);
                if (!stops) {
                    pos_ += 8;
                    continue;
                }
                pos_ += swar::first_flagged(stops);
            }
            // Either fewer than eight bytes remain or pos_ sits on a flagged byte; both cases go
            // one byte at a time.
            if (pos_ >= size) return;
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c >= 0x80) {
                const std::size_t length = utf8::sequence_length(text_, pos_);
                // Thrown rather than failed, so that parse_text reports the first bad byte of the
                // whole text instead of a syntax message.
                if (length == 0) throw NotUtf8{};
                pos_ += length;
            } else if (c == '"' || c == '\\' || c < 0x20) {
                return;
            } else {
                ++pos_;
            }
        }
    }

    std::string parse_string() {
        // The opening quote, where an unterminated string is reported.
        const std::size_t start = pos_;
        ++pos_;
        std::string out;
        for (;;) {
            const std::size_t chunk = pos_;
            scan_plain_text();
            // Each plain run is copied with one append rather than byte by byte.
            out.append(text_, chunk, pos_ - chunk);
            if (at_end()) fail("Unterminated string starting at", start);
            const char c = peek();
            if (c == '"') {
                ++pos_;
                return out;
            }
            // Only a raw control character can stop the scan here, e.g. a literal tab inside
            // quotes.
            if (c != '\\') fail("Invalid control character at", pos_);
            // Escape errors point at the backslash.
            const std::size_t backslash = pos_;
            ++pos_;
            if (at_end()) fail("Unterminated string starting at", start);
            const char escape = peek();
            ++pos_;
            switch (escape) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': append_unicode_escape(out, backslash); break;
                default: fail("Invalid \\escape", backslash);
            }
        }
    }

    void append_unicode_escape(std::string& out, std::size_t backslash) {
        const int first = read_hex4(pos_);
        // backslash + 1 is the 'u'.
        if (first < 0) fail("Invalid \\uXXXX escape", backslash + 1);
        pos_ += 4;
        char32_t code_point = static_cast<char32_t>(first);
        // A high surrogate followed by an escaped low one is one character;
        // anything else leaves the surrogate on its own, as it was written.
        if (first >= 0xD800 && first <= 0xDBFF && pos_ + 1 < text_.size() && text_[pos_] == '\\' &&
            text_[pos_ + 1] == 'u') {
            const int second = read_hex4(pos_ + 2);
            if (second >= 0xDC00 && second <= 0xDFFF) {
                code_point = 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) +
                             (static_cast<char32_t>(second) - 0xDC00);
                // Six bytes: the second backslash, its 'u' and four digits.
                pos_ += 6;
            }
        }
        utf8::append(out, code_point);
    }

    Value parse_number() {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        // A bare '-', or '-' followed by a non-digit, fails at the sign.
        if (at_end() || peek() < '0' || peek() > '9') fail("Expecting value", start);
        // A leading zero ends the integer part, so "012" reads 0 and then fails at the '1', as
        // Extra data at top level.
        if (peek() == '0') {
            ++pos_;
        } else {
            while (!at_end() && peek() >= '0' && peek() <= '9') ++pos_;
        }
        bool is_real = false;
        // A '.' counts only when a digit follows, so in "1." the dot is left unread and fails in
        // the caller.
        if (pos_ + 1 < text_.size() && peek() == '.' && text_[pos_ + 1] >= '0' && text_[pos_ + 1] <= '9') {
            is_real = true;
            pos_ += 2;
            while (!at_end() && peek() >= '0' && peek() <= '9') ++pos_;
        }
        // An exponent likewise counts only with at least one digit: "1e" stays the integer 1 with
        // the 'e' left over.
        if (!at_end() && (peek() == 'e' || peek() == 'E')) {
            std::size_t exp = pos_ + 1;
            if (exp < text_.size() && (text_[exp] == '+' || text_[exp] == '-')) ++exp;
            if (exp < text_.size() && text_[exp] >= '0' && text_[exp] <= '9') {
                is_real = true;
                pos_ = exp;
                while (!at_end() && peek() >= '0' && peek() <= '9') ++pos_;
            }
        }
        const std::string_view number = text_.substr(start, pos_ - start);
        // Integers keep their exact digits as text, with no range limit or rounding; the writer
        // outputs that text again.
        if (!is_real) return Value(canonical_integer(number));
        return Value(to_double(number));
    }

    static Integer canonical_integer(std::string_view digits) {
        // The integer -0 becomes 0, while -0.0 goes through to_double and stays a negative zero
        // real.
        if (digits == "-0") return Integer{"0"};
        return Integer{std::string(digits)};
    }

    static double to_double(std::string_view number) {
        double value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        // from_chars reports a value like 1e400 as out of range and leaves value unchanged, hence
        // the fallback.
        if (ec == std::errc{} && end == number.data() + number.size()) return value;
        // Out of range: let the C library round to infinity or to (sub)normal zero,
        // in the "C" locale so that a desktop locale's decimal comma cannot interfere.
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
        // strtod_l needs a terminated string, but number points into the larger text.
        const std::string copy(number);
        return strtod_l(copy.c_str(), nullptr, c_locale);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    // Shared across nesting levels; each container uses only the slice above the base it recorded.
    std::vector<Value> element_stack_;
    std::vector<Member> member_stack_;
};

std::string describe(const Failure& failure, std::string_view text) {
    // Clamped, so a position past the end still describes the whole text.
    const std::size_t pos = std::min(failure.pos, text.size());
    const std::string_view before = text.substr(0, pos);
    const std::size_t line_start = before.rfind('\n');
    std::size_t line = 1;
    for (const char c : before)
        if (c == '\n') ++line;
    const std::size_t column =
        utf8::count_code_points(line_start == std::string_view::npos ? before : before.substr(line_start + 1)) + 1;
    return failure.message + ": line " + std::to_string(line) + " column " + std::to_string(column) + " (char " +
           std::to_string(utf8::count_code_points(before)) + ")";
}

// Parses text with LF line ends. Only strings may hold characters beyond
// ASCII, so checking the encoding there, and checking the whole text when
// parsing fails, reports every malformed byte as such.
// `original` is the text before its line ends were changed, so that a bad byte
// is reported at its place in the file.
std::optional<Value> parse_text(std::string_view text, std::string_view original, std::string& error,
                                std::string_view encoding_prefix) {
    // A byte-order mark is refused rather than skipped, and reported at char 0.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        error = describe(Failure{"Unexpected byte-order mark", 0}, text);
        return std::nullopt;
    }
    std::optional<Failure> failure;
    try {
        return Parser(text).parse_document();
    } catch (const Failure& caught) {
        failure = caught;
    } catch (const NotUtf8&) {
    } catch (const std::bad_alloc&) {
        // An allocation failure on a huge document becomes a message instead of escaping.
        error = "The document is too large to hold in memory";
        return std::nullopt;
    }
    // An encoding fault wins over a syntax failure, so a bad byte outside a string, which fails as
    // a syntax error, is still reported as an encoding error.
    if (const auto bad = utf8::validate(original)) error = std::string(encoding_prefix) + bad->reason;
    else if (failure) error = describe(*failure, text);
    return std::nullopt;
}

}  // namespace

std::optional<Value> parse_json(std::string_view text, std::string& error) {
    return parse_text(text, text, error, "The text is not valid UTF-8: ");
}

std::optional<Value> parse_json_file_text(std::string_view bytes, std::string& error) {
    constexpr std::string_view prefix = "The file is not valid UTF-8 text: ";
    // Text with no CR is parsed in place, without a copy.
    if (bytes.find('\r') == std::string_view::npos) return parse_text(bytes, bytes, error, prefix);
    return parse_text(utf8::normalize_line_ends(std::string(bytes)), bytes, error, prefix);
}

}  // namespace quillory::data
