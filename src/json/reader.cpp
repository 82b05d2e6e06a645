#include "json/reader.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <locale.h>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "json/detail/arena.h"
#include "json/detail/byte_scan.h"
#include "json/utf8.h"

namespace quillory::json {

namespace {

// Objects up to this size find repeated names by a linear scan; larger ones use a map.
constexpr std::size_t linear_lookup_limit = 16;

struct SyntaxStop {
    const char* message;
    std::size_t pos;
};

// Bytes inside a string that are not UTF-8; the whole text is then checked
// to say where the first bad byte is.
struct NotUtf8 {};

// Hex digit values, -1 for every other byte.
constexpr std::array<signed char, 256> hex_values = [] {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c) {
        if (c >= '0' && c <= '9') values[c] = static_cast<signed char>(c - '0');
        else if (c >= 'a' && c <= 'f') values[c] = static_cast<signed char>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') values[c] = static_cast<signed char>(c - 'A' + 10);
        else values[c] = -1;
    }
    return values;
}();

// What the letter after a backslash stands for, 0 where it is no escape (\u aside).
constexpr std::array<char, 256> short_escapes = [] {
    std::array<char, 256> decoded{};
    decoded['"'] = '"';
    decoded['\\'] = '\\';
    decoded['/'] = '/';
    decoded['b'] = '\b';
    decoded['f'] = '\f';
    decoded['n'] = '\n';
    decoded['r'] = '\r';
    decoded['t'] = '\t';
    return decoded;
}();

constexpr double infinity = std::numeric_limits<double>::infinity();

// The most one escape decodes to: a character beyond U+FFFF in UTF-8.
constexpr std::size_t max_escape_bytes = 4;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where each name of a large object first came, to find repeated names.
class NameIndex {
public:
    // The position where `name` came first; `position` when it is new.
    std::size_t add(std::string_view name, std::size_t position) {
        if (const auto found = positions_.find(name); found != positions_.end()) return found->second;
        // Names on the parser's stack move as it grows, so the index keeps its own copies.
        positions_.emplace(names_.emplace_back(name), position);
        return position;
    }

private:
    std::deque<std::string> names_;
    std::unordered_map<std::string_view, std::size_t> positions_;
};

class Parser {
public:
    explicit Parser(std::string_view text) : begin_(text.data()), p_(begin_), end_(begin_ + text.size()) {}

    Value parse_document() {
        skip_space();
        push_value(0);
        skip_space();
        if (p_ != end_) fail("Extra data", p_);
        return std::move(values_.back());
    }

private:
    // Text read from a string literal: in the input itself, or in scratch_ when it held escapes.
    struct Text {
        const char* data;
        std::size_t size;
    };

    [[noreturn]] void fail(const char* message, const char* at) {
        throw SyntaxStop{message, static_cast<std::size_t>(at - begin_)};
    }

    void skip_space() {
        // Often the next token follows at once.
        if (p_ < end_ && static_cast<unsigned char>(*p_) > ' ') return;
        p_ = byte_scan::find<byte_scan::Stop::not_space>(p_, end_);
    }

    bool consume_word(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
            return false;
        p_ += word.size();
        return true;
    }

    // Parses one value onto the end of values_. Values are made in place there
    // and move once more, into the array or object that takes them.
    void push_value(int depth) {
        if (p_ == end_) fail("Expecting value", p_);
        switch (*p_) {
            case '"': {
                const Text text = read_string();
                values_.emplace_back(text.data, text.size);
                return;
            }
            case '{': return push_object(depth + 1);
            case '[': return push_array(depth + 1);
            case 'n':
                if (consume_word("null")) return void(values_.emplace_back(nullptr));
                break;
            case 't':
                if (consume_word("true")) return void(values_.emplace_back(true));
                break;
            case 'f':
                if (consume_word("false")) return void(values_.emplace_back(false));
                break;
            case 'N':
                if (consume_word("NaN")) return void(values_.emplace_back(std::numeric_limits<double>::quiet_NaN()));
                break;
            case 'I':
                if (consume_word("Infinity")) return void(values_.emplace_back(infinity));
                break;
            case '-':
                if (consume_word("-Infinity")) return void(values_.emplace_back(-infinity));
                return push_number();
            default:
                if (is_digit(*p_)) return push_number();
        }
        fail("Expecting value", p_);
    }

    void enter(int depth) {
        if (depth > max_json_depth) fail("Nesting deeper than 1000 levels", p_);
    }

    void push_array(int depth) {
        enter(depth);
        ++p_;
        skip_space();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            values_.emplace_back(Array{});
            return;
        }
        // Elements gather on the stack, so the array is allocated once, at its final size.
        const std::size_t base = values_.size();
        for (;;) {
            skip_space();
            push_value(depth);
            skip_space();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < end_ && *p_ == ']') {
                ++p_;
                break;
            }
            fail("Expecting ',' delimiter", p_);
        }
        const auto first = values_.begin() + static_cast<std::ptrdiff_t>(base);
        Array array(std::make_move_iterator(first), std::make_move_iterator(values_.end()));
        values_.erase(first, values_.end());
        values_.emplace_back(std::move(array));
    }

    void push_object(int depth) {
        enter(depth);
        ++p_;
        skip_space();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            values_.emplace_back(Object{});
            return;
        }
        // Names and values gather on their stacks, side by side.
        const std::size_t base = values_.size();
        const std::size_t key_base = keys_.size();
        std::optional<NameIndex> index;
        for (;;) {
            skip_space();
            if (p_ == end_ || *p_ != '"') fail("Expecting property name enclosed in double quotes", p_);
            const Text key = read_string();
            keys_.emplace_back(key.data, key.size);
            skip_space();
            if (p_ == end_ || *p_ != ':') fail("Expecting ':' delimiter", p_);
            ++p_;
            skip_space();
            push_value(depth);
            keep_first_position(key_base, base, index);
            skip_space();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < end_ && *p_ == '}') {
                ++p_;
                break;
            }
            fail("Expecting ',' delimiter", p_);
        }
        Object object;
        object.reserve(keys_.size() - key_base);
        for (std::size_t i = key_base, v = base; i < keys_.size(); ++i, ++v)
            object.emplace_back(std::move(keys_[i]), std::move(values_[v]));
        keys_.resize(key_base);
        values_.resize(base);
        values_.emplace_back(std::move(object));
    }

    // A repeated name keeps its first position and takes the newest value:
    // the member just pushed moves there when its name came before.
    void keep_first_position(std::size_t key_base, std::size_t base, std::optional<NameIndex>& index) {
        const std::size_t newest = keys_.size() - 1;
        const std::string_view name = keys_[newest];
        std::size_t earlier = newest;
        if (newest - key_base < linear_lookup_limit) {
            for (std::size_t i = key_base; i < newest; ++i)
                if (keys_[i] == name) {
                    earlier = i;
                    break;
                }
        } else {
            if (!index) {
                index.emplace();
                for (std::size_t i = key_base; i < newest; ++i) index->add(keys_[i], i);
            }
            earlier = index->add(name, newest);
        }
        if (earlier == newest) return;
        values_[base + (earlier - key_base)] = std::move(values_.back());
        values_.pop_back();
        keys_.pop_back();
    }

    // Steps over a character beyond ASCII inside a string, checking that it is well-formed.
    void skip_utf8_character() {
        const auto* p = reinterpret_cast<const unsigned char*>(p_);
        const std::size_t length = utf8::sequence_length(p, reinterpret_cast<const unsigned char*>(end_));
        if (length == 0) throw NotUtf8{};
        p_ += length;
    }

    // Moves p_ to the next quote, backslash or control character inside a string.
    void skip_plain_text(const char* start) {
        for (;;) {
            p_ = byte_scan::find<byte_scan::Stop::string_text>(p_, end_);
            if (p_ == end_) fail("Unterminated string starting at", start);
            if (static_cast<unsigned char>(*p_) < 0x80) return;
            skip_utf8_character();
        }
    }

    // Reads a string literal. Most hold no escape, and their text is read
    // straight from the input.
    Text read_string() {
        const char* start = p_;
        const char* run = ++p_;
        skip_plain_text(start);
        if (*p_ == '"') {
            ++p_;
            return {run, static_cast<std::size_t>(p_ - 1 - run)};
        }
        return read_escaped_string(start, run);
    }

    // Decodes the rest of a string from its first backslash on, into scratch space.
    Text read_escaped_string(const char* start, const char* run) {
        std::size_t used = 0;
        for (;;) {
            // Here p_ is at a quote, a backslash or a control character, after plain text from `run`.
            const auto plain = static_cast<std::size_t>(p_ - run);
            char* out = scratch_room(used, plain + max_escape_bytes);
            std::memcpy(out, run, plain);
            used += plain;
            if (*p_ == '"') {
                ++p_;
                return {scratch_.data(), used};
            }
            if (*p_ != '\\') fail("Invalid control character at", p_);
            used += decode_escape(start, out + plain);
            run = p_;
            skip_plain_text(start);
        }
    }

    // A pointer `used` bytes into scratch space with at least `bytes` of room after it.
    char* scratch_room(std::size_t used, std::size_t bytes) {
        if (scratch_.size() - used < bytes) scratch_.resize(std::max(scratch_.size() * 2, used + bytes));
        return scratch_.data() + used;
    }

    // Writes what the escape at p_ stands for (at most max_escape_bytes) and
    // returns how many bytes that took.
    std::size_t decode_escape(const char* start, char* out) {
        const char* backslash = p_++;
        if (p_ == end_) fail("Unterminated string starting at", start);
        const char letter = *p_++;
        if (letter == 'u') return static_cast<std::size_t>(utf8::encode(read_unicode_escape(backslash), out) - out);
        const char decoded = short_escapes[static_cast<unsigned char>(letter)];
        if (!decoded) fail("Invalid \\escape", backslash);
        *out = decoded;
        return 1;
    }

    // The four hex digits at `at` as a number; -1 when they are not all there.
    int read_hex4(const char* at) const {
        if (end_ - at < 4) return -1;
        const auto digit = [at](int k) { return static_cast<int>(hex_values[static_cast<unsigned char>(at[k])]); };
        const int a = digit(0), b = digit(1), c = digit(2), d = digit(3);
        if ((a | b | c | d) < 0) return -1;
        return (a << 12) | (b << 8) | (c << 4) | d;
    }

    // The code point of the \u escape whose digits start at p_.
    char32_t read_unicode_escape(const char* backslash) {
        const int first = read_hex4(p_);
        if (first < 0) fail("Invalid \\uXXXX escape", backslash + 1);
        p_ += 4;
        const auto code_point = static_cast<char32_t>(first);
        // A high surrogate followed by an escaped low one is one character;
        // anything else leaves the surrogate on its own, as it was written.
        if (first < 0xD800 || first > 0xDBFF || end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return code_point;
        const int second = read_hex4(p_ + 2);
        if (second < 0xDC00 || second > 0xDFFF) return code_point;
        p_ += 6;
        return 0x10000 + ((code_point - 0xD800) << 10) + (static_cast<char32_t>(second) - 0xDC00);
    }

    void skip_digits() {
        while (p_ < end_ && is_digit(*p_)) ++p_;
    }

    void push_number() {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !is_digit(*p_)) fail("Expecting value", start);
        if (*p_ == '0') ++p_;
        else skip_digits();
        bool is_real = false;
        if (end_ - p_ >= 2 && *p_ == '.' && is_digit(p_[1])) {
            is_real = true;
            p_ += 2;
            skip_digits();
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            const char* exponent = p_ + 1;
            if (exponent < end_ && (*exponent == '+' || *exponent == '-')) ++exponent;
            if (exponent < end_ && is_digit(*exponent)) {
                is_real = true;
                p_ = exponent;
                skip_digits();
            }
        }
        const std::string_view number(start, static_cast<std::size_t>(p_ - start));
        if (is_real) values_.emplace_back(to_double(number));
        else values_.emplace_back(Integer{number == "-0" ? String("0") : String(number)});
    }

    static double to_double(std::string_view number) {
        double value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec == std::errc{} && end == number.data() + number.size()) return value;
        // Out of range: let the C library round to infinity or to (sub)normal zero,
        // in the "C" locale so that a desktop locale's decimal comma cannot interfere.
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
        const std::string copy(number);
        return strtod_l(copy.c_str(), nullptr, c_locale);
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    // Values of the arrays and objects being read, innermost last; the names
    // of the objects' members on a stack of their own.
    std::vector<Value> values_;
    std::vector<String> keys_;
    // The decoded text of the string being read, when it holds escapes.
    std::vector<char> scratch_;
};

std::string describe(const SyntaxStop& failure, std::string_view text) {
    const std::size_t pos = std::min(failure.pos, text.size());
    const std::string_view before = text.substr(0, pos);
    const std::size_t line_start = before.rfind('\n');
    std::size_t line = 1;
    for (const char c : before)
        if (c == '\n') ++line;
    const std::size_t column =
        utf8::count_code_points(line_start == std::string_view::npos ? before : before.substr(line_start + 1)) + 1;
    return std::string(failure.message) + ": line " + std::to_string(line) + " column " + std::to_string(column) +
           " (char " + std::to_string(utf8::count_code_points(before)) + ")";
}

// Parses `text` into values that live in a fresh arena.
Value parse_in_arena(std::string_view text) {
    memory::ArenaScope scope(text.size());
    return Parser(text).parse_document();
}

// Parses text whose line ends may be CR, CR LF or LF. Only strings may hold
// characters beyond ASCII, so checking the encoding there, and checking the
// whole text when parsing fails, reports every malformed byte as such.
// CR and LF are both white space between tokens and both control characters
// inside strings, so line ends need no change for parsing; only a failure's
// line and column are counted on the text with LF line ends.
base::Result<Value> parse_text(std::string_view text, std::string_view encoding_prefix) {
    const auto failed_at = [](const SyntaxStop& stop, std::string_view where) {
        return base::fail(describe(stop, where));
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") return failed_at(SyntaxStop{"Unexpected byte-order mark", 0}, text);
    std::optional<SyntaxStop> stop;
    try {
        return parse_in_arena(text);
    } catch (const SyntaxStop& caught) {
        stop = caught;
    } catch (const NotUtf8&) {
    } catch (const std::bad_alloc&) {
        return base::fail("The document is too large to hold in memory");
    } catch (const std::length_error&) {
        // A text of 4 GiB or an array of 2^32 elements.
        return base::fail("The document is too large to hold in memory");
    }
    if (const auto bad = utf8::validate(text)) return base::fail(std::string(encoding_prefix) + bad->reason);
    if (!stop) return base::fail("The document could not be read");
    if (text.find('\r') == std::string_view::npos) return failed_at(*stop, text);
    const std::string with_lf = utf8::normalize_line_ends(std::string(text));
    try {
        parse_in_arena(with_lf);
    } catch (const SyntaxStop& caught) {
        return failed_at(caught, with_lf);
    }
    return failed_at(*stop, text);
}

}  // namespace

base::Result<Value> parse_json(std::string_view text) { return parse_text(text, "The text is not valid UTF-8: "); }

base::Result<Value> parse_json_file_text(std::string_view bytes) {
    return parse_text(bytes, "The file is not valid UTF-8 text: ");
}

}  // namespace quillory::json
