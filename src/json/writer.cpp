#include "json/writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "json/detail/arena.h"
#include "json/detail/byte_scan.h"
#include "json/utf8.h"

namespace quillory::json {

namespace {

// Two lower-case hex digits per byte value.
constexpr std::array<std::array<char, 2>, 256> hex_pairs = [] {
    constexpr char digits[] = "0123456789abcdef";
    std::array<std::array<char, 2>, 256> pairs{};
    for (int byte = 0; byte < 256; ++byte) pairs[byte] = {digits[byte >> 4], digits[byte & 0xF]};
    return pairs;
}();

// The letter after the backslash for the characters with a short escape, 0 for the rest.
constexpr std::array<char, 128> short_escapes = [] {
    std::array<char, 128> letters{};
    letters['"'] = '"';
    letters['\\'] = '\\';
    letters['\b'] = 'b';
    letters['\f'] = 'f';
    letters['\n'] = 'n';
    letters['\r'] = 'r';
    letters['\t'] = 't';
    return letters;
}();

constexpr char spaces[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Stores may run this far past what they mean to write, to keep them whole blocks.
constexpr std::size_t slack = 16;

// How far a string is grown at a time, and so the size of the pieces handed
// to a taker: small enough to stay in the cache while it is filled and used.
constexpr std::size_t window = std::size_t{64} << 10;

// Longest text format_double produces, with room to spare: "-0.0001" and 17 digits.
constexpr std::size_t max_double_chars = 32;

// Writes the shortest round-trip form of a finite or non-finite double; returns its end.
char* put_double(char* out, double value) {
    const auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    };
    if (std::isnan(value)) return put("NaN");
    if (std::isinf(value)) return put(value > 0 ? "Infinity" : "-Infinity");

    // Shortest round-trip digits come from the library; only the layout is ours.
    char buffer[max_double_chars];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const char* e = buffer + scientific.find('e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    if (exponent < -4 || exponent >= 16) return put(scientific);

    const bool negative = scientific[0] == '-';
    char digits[max_double_chars];
    std::size_t count = 0;
    for (const char* c = buffer + negative; c < e; ++c)
        if (*c != '.') digits[count++] = *c;

    if (negative) *out++ = '-';
    if (exponent < 0) {
        out = put("0.");
        for (int k = -exponent - 1; k > 0; --k) *out++ = '0';
        return put(std::string_view(digits, count));
    }
    const auto integer_digits = static_cast<std::size_t>(exponent) + 1;
    if (count <= integer_digits) {
        out = put(std::string_view(digits, count));
        for (std::size_t k = count; k < integer_digits; ++k) *out++ = '0';
        return put(".0");
    }
    out = put(std::string_view(digits, integer_digits));
    *out++ = '.';
    return put(std::string_view(digits + integer_digits, count - integer_digits));
}

// Writes into a string's own storage through a cursor. The string's length is
// kept a little ahead of the cursor (resize fills it with zeros, so it is done
// a window at a time, while that window is still in the cache) and is cut
// back to the cursor at the end.
//
// Given a taker, the string is only a buffer: whenever it runs out of room,
// what it holds goes to the taker and writing starts over at its beginning,
// so the whole text is never held at once.
class Writer {
public:
    explicit Writer(std::string& text, const PieceTaker* take = nullptr) : text_(text), take_(take) {
        reset_cursor(text_.size());
    }

    // Whether the text was written to its end, rather than stopped by the taker.
    bool finish() {
        if (take_) hand_over();
        else text_.resize(used());
        return !stopped_;
    }

    void value(const Value& value, int level) {
        switch (value.type()) {
            case Value::Type::null: literal("null"); break;
            case Value::Type::boolean: literal(*value.as_bool() ? "true" : "false"); break;
            case Value::Type::integer: literal(*value.as_integer()); break;
            case Value::Type::real:
                make_room(max_double_chars);
                cursor_ = put_double(cursor_, *value.as_real());
                break;
            case Value::Type::string: quoted(*value.as_string()); break;
            case Value::Type::array: array(*value.as_array(), level); break;
            case Value::Type::object: object(*value.as_object(), level); break;
        }
    }

    void shared_values(std::span<const std::shared_ptr<Value>> elements) {
        if (elements.empty()) return literal("[]");
        literal("[");
        for (std::size_t i = 0; i < elements.size() && !stopped_; ++i) {
            if (i) literal(",");
            line_start(1);
            if (elements[i]) value(*elements[i], 1);
            else literal("null");
        }
        line_start(0);
        literal("]");
    }

    void quoted(std::string_view text) {
        const char* s = text.data();
        const char* const end = s + text.size();
        // Plain text is copied as it is scanned, a whole block per store.
        make_room(text.size() + 2 + slack);
        *cursor_++ = '"';
        using Blocks = byte_scan::Fastest;
        for (;;) {
            while (static_cast<std::size_t>(end - s) >= Blocks::block_size) {
                std::memcpy(cursor_, s, Blocks::block_size);
                const auto stops = Blocks::block_stops<byte_scan::Stop::escaped_text>(s);
                if (stops) {
                    const unsigned plain = Blocks::first_stop(stops);
                    s += plain;
                    cursor_ += plain;
                    break;
                }
                s += Blocks::block_size;
                cursor_ += Blocks::block_size;
            }
            while (s < end && !byte_scan::is_stop<byte_scan::Stop::escaped_text>(static_cast<unsigned char>(*s)))
                *cursor_++ = *s++;
            if (s == end) break;
            // An escape writes at most twelve bytes for the one to four it reads.
            make_room(static_cast<std::size_t>(end - s) + 12 + 1 + slack);
            s = escape(s, end);
        }
        *cursor_++ = '"';
    }

private:
    std::size_t used() const { return static_cast<std::size_t>(cursor_ - text_.data()); }

    void reset_cursor(std::size_t used) {
        cursor_ = text_.data() + used;
        end_ = text_.data() + text_.size();
    }

    void make_room(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - cursor_) < bytes) grow(bytes);
    }

    void grow(std::size_t bytes) {
        if (take_) {
            hand_over();
            if (static_cast<std::size_t>(end_ - cursor_) >= bytes) return;
        }
        const std::size_t in_use = used();
        // A window at a time, but no further than the room reserved for a short text.
        const std::size_t reserved = text_.capacity() - in_use;
        const std::size_t length = in_use + std::max(bytes, reserved > 0 ? std::min(window, reserved) : window);
        if (length > text_.capacity()) text_.reserve(std::max(length, text_.capacity() * 2));
        text_.resize(length);
        reset_cursor(in_use);
    }

    // Gives what the buffer holds to the taker and starts the buffer over. Once
    // the taker has said stop, the rest of the text is written nowhere.
    void hand_over() {
        if (!stopped_ && used() > 0) stopped_ = !(*take_)(std::string_view(text_.data(), used()));
        reset_cursor(0);
    }

    void literal(std::string_view text) {
        make_room(text.size());
        std::memcpy(cursor_, text.data(), text.size());
        cursor_ += text.size();
    }

    void literal(const Integer& integer) { literal(std::string_view(integer.text)); }

    // A line end and the indent of `level`.
    void line_start(int level) {
        const auto indent = static_cast<std::size_t>(level) * 4;
        make_room(1 + indent + slack);
        *cursor_++ = '\n';
        for (std::size_t done = 0; done < indent; done += sizeof spaces)
            std::memcpy(cursor_ + done, spaces, sizeof spaces);
        cursor_ += indent;
    }

    void array(const Array& array, int level) {
        if (array.empty()) return literal("[]");
        literal("[");
        for (std::size_t i = 0; i < array.size() && !stopped_; ++i) {
            if (i) literal(",");
            line_start(level + 1);
            value(array[i], level + 1);
        }
        line_start(level);
        literal("]");
    }

    void object(const Object& object, int level) {
        if (object.empty()) return literal("{}");
        literal("{");
        for (std::size_t i = 0; i < object.size() && !stopped_; ++i) {
            if (i) literal(",");
            line_start(level + 1);
            quoted(object[i].key);
            literal(": ");
            value(object[i].value, level + 1);
        }
        line_start(level);
        literal("}");
    }

    void put_unit_escape(unsigned unit) {
        std::memcpy(cursor_, "\\u", 2);
        std::memcpy(cursor_ + 2, hex_pairs[(unit >> 8) & 0xFF].data(), 2);
        std::memcpy(cursor_ + 4, hex_pairs[unit & 0xFF].data(), 2);
        cursor_ += 6;
    }

    // Writes the escape for the character at `s`; returns where the next one starts.
    // A byte that starts no well-formed character stands for U+FFFD.
    const char* escape(const char* s, const char* end) {
        const auto lead = static_cast<unsigned char>(*s);
        if (lead < 0x80) {
            if (const char letter = short_escapes[lead]) {
                cursor_[0] = '\\';
                cursor_[1] = letter;
                cursor_ += 2;
            } else {
                put_unit_escape(lead);
            }
            return s + 1;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(s);
        const std::size_t length =
            utf8::sequence_length(bytes, reinterpret_cast<const unsigned char*>(end), /*allow_surrogates=*/true);
        if (length == 0) {
            put_unit_escape(0xFFFD);
            return s + 1;
        }
        const char32_t cp = utf8::decode(bytes, length);
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            put_unit_escape(0xD800 + (v >> 10));
            put_unit_escape(0xDC00 + (v & 0x3FF));
        } else {
            put_unit_escape(cp);
        }
        return s + length;
    }

    std::string& text_;
    const PieceTaker* take_;
    bool stopped_ = false;
    char* cursor_;
    char* end_;
};

// Room for the text, reserved up front so that it never has to move as it
// grows. A document written back after a parse is about as long as the text
// it was read from, so twice that is plenty; walking the whole tree for a
// closer guess would cost a sixth of the writing. (A part of a parsed
// document gets room for all of it: unused room is address space the system
// never backs with memory.) Values built in memory get a close guess.
class SizeGuess {
public:
    void add(const Value& value, int level) {
        if (const void* block = storage_of(value)) {
            if (const memory::Arena* arena = memory::arena_of(block)) {
                if (std::find(arenas_.begin(), arenas_.end(), arena) == arenas_.end()) {
                    arenas_.push_back(arena);
                    bytes_ += 2 * arena->text_bytes();
                }
                return;
            }
        }
        bytes_ += built_size(value, level);
    }

    std::size_t bytes() const { return bytes_; }

private:
    static const void* storage_of(const Value& value) {
        if (const Array* array = value.as_array()) return array->data();
        if (const Object* object = value.as_object()) return object->data();
        return nullptr;
    }

    // Escapes are guessed generously.
    static std::size_t built_size(const Value& value, int level) {
        const std::size_t indent = static_cast<std::size_t>(level + 1) * 4 + 2;
        switch (value.type()) {
            case Value::Type::string: return value.as_string()->size() * 5 / 4 + 2;
            case Value::Type::integer: return value.as_integer()->text.size();
            case Value::Type::array: {
                std::size_t size = 4 + indent;
                for (const Value& element : *value.as_array()) size += indent + built_size(element, level + 1);
                return size;
            }
            case Value::Type::object: {
                std::size_t size = 4 + indent;
                for (const Member& member : *value.as_object())
                    size += indent + member.key.size() * 5 / 4 + 4 + built_size(member.value, level + 1);
                return size;
            }
            default: return 24;
        }
    }

    std::vector<const memory::Arena*> arenas_;
    std::size_t bytes_ = 0;
};

// Whether `text` starts with `piece`, read with `line_end` for each of its
// LFs; if so, steps `text` past that.
bool skip_piece(std::string_view& text, std::string_view piece, std::string_view line_end) {
    if (line_end == "\n") {
        if (!text.starts_with(piece)) return false;
        text.remove_prefix(piece.size());
        return true;
    }
    for (;;) {
        const std::string_view line = piece.substr(0, piece.find('\n'));
        if (!text.starts_with(line)) return false;
        text.remove_prefix(line.size());
        piece.remove_prefix(line.size());
        if (piece.empty()) return true;
        if (!text.starts_with(line_end)) return false;
        text.remove_prefix(line_end.size());
        piece.remove_prefix(1);
    }
}

}  // namespace

void append_quoted(std::string& out, std::string_view text) {
    Writer writer(out);
    writer.quoted(text);
    writer.finish();
}

std::string format_double(double value) {
    char text[max_double_chars];
    return std::string(text, put_double(text, value));
}

std::string write_json(const Value& value) {
    SizeGuess guess;
    guess.add(value, 0);
    std::string out;
    out.reserve(guess.bytes());
    Writer writer(out);
    writer.value(value, 0);
    writer.finish();
    return out;
}

bool write_json_pieces(const Value& value, const PieceTaker& take) {
    std::string buffer;
    buffer.reserve(window);
    Writer writer(buffer, &take);
    writer.value(value, 0);
    return writer.finish();
}

bool is_written_form(const Value& value, std::string_view text, std::string_view line_end) {
    const bool whole = write_json_pieces(
        value, [&text, line_end](std::string_view piece) { return skip_piece(text, piece, line_end); });
    return whole && text.empty();
}

std::string write_json(std::span<const std::shared_ptr<Value>> elements) {
    SizeGuess guess;
    for (const std::shared_ptr<Value>& element : elements)
        if (element) guess.add(*element, 1);
    std::string out;
    out.reserve(guess.bytes() + 6 * elements.size() + 4);
    Writer writer(out);
    writer.shared_values(elements);
    writer.finish();
    return out;
}

}  // namespace quillory::json
