/*
 * Serializes Value trees and the MasterResume list into the program's indented, ASCII-only JSON
 * text. write_json first reserves an estimated size, then append_value dispatches by type to the
 * array, object, string and double writers. Each of these appends to one shared output string,
 * with the nesting level setting the indentation. Strings are copied as plain-ASCII runs found
 * eight bytes at a time, and everything else in them is escaped. Doubles take their shortest
 * round-trip digits from std::to_chars and are re-laid out in fixed or scientific form by
 * exponent.
 */
#include "data/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "data/swar.h"
#include "data/utf8.h"

namespace quillory::data {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void append_u_escape(std::string& out, unsigned unit) {
    const char escape[6] = {'\\', 'u', hex_digits[(unit >> 12) & 0xF], hex_digits[(unit >> 8) & 0xF],
                            hex_digits[(unit >> 4) & 0xF], hex_digits[unit & 0xF]};
    out.append(escape, 6);
}

bool is_plain_ascii(unsigned char c) { return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\'; }

// Advances `i` over characters written as themselves, eight bytes at a time where it can.
void skip_plain_ascii(std::string_view text, std::size_t& i) {
    while (i + 8 <= text.size()) {
        const std::uint64_t word = swar::load(text.data() + i);
        // A word stops at control bytes, high-bit bytes, DEL, quotes or backslashes. The byte loop
        // below handles the last fewer than eight bytes.
        const std::uint64_t stops = swar::bytes_below(word, 0x20) | (word & swar::high_bits) |
                                    swar::bytes_equal(word, 0x7F) | swar::bytes_equal(word, '"') |
                                    swar::bytes_equal(word, '\\');
        if (stops) {
            i += swar::first_flagged(stops);
            return;
        }
        i += 8;
    }
    while (i < text.size() && is_plain_ascii(static_cast<unsigned char>(text[i]))) ++i;
}

// Four spaces per level, e.g. eight at level 2.
void append_indent(std::string& out, int level) { out.append(static_cast<std::size_t>(level) * 4, ' '); }

void append_value(std::string& out, const Value& value, int level);

// The tree's strings and containers lie all over the heap; asking for the
// next sibling's storage early hides much of the wait for memory.
void prefetch(const Value& value) {
    if (const std::string* text = value.as_string()) __builtin_prefetch(text->data());
    else if (const Array* array = value.as_array()) __builtin_prefetch(array->data());
    else if (const Object* object = value.as_object()) __builtin_prefetch(object->data());
}

void append_array(std::string& out, const Array& array, int level) {
    if (array.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < array.size(); ++i) {
        // Prefetching is only a hint and changes no output.
        if (i + 1 < array.size()) prefetch(array[i + 1]);
        if (i) out += ",\n";
        append_indent(out, level + 1);
        append_value(out, array[i], level + 1);
    }
    // A non-empty container closes on its own line at the parent's indent, while an empty one
    // stays [] or {} inline.
    out += '\n';
    append_indent(out, level);
    out += ']';
}

void append_object(std::string& out, const Object& object, int level) {
    if (object.empty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    for (std::size_t i = 0; i < object.size(); ++i) {
        if (i + 1 < object.size()) prefetch(object[i + 1].value);
        if (i) out += ",\n";
        append_indent(out, level + 1);
        append_quoted(out, object[i].key);
        out += ": ";
        append_value(out, object[i].value, level + 1);
    }
    out += '\n';
    append_indent(out, level);
    out += '}';
}

void append_value(std::string& out, const Value& value, int level) {
    switch (value.type()) {
        case Value::Type::null: out += "null"; break;
        case Value::Type::boolean: out += *value.as_bool() ? "true" : "false"; break;
        // Integers are written from their stored text, so their digits come back as they were
        // read.
        case Value::Type::integer: out += value.as_integer()->text; break;
        case Value::Type::real: out += format_double(*value.as_real()); break;
        case Value::Type::string: append_quoted(out, *value.as_string()); break;
        case Value::Type::array: append_array(out, *value.as_array(), level); break;
        case Value::Type::object: append_object(out, *value.as_object(), level); break;
    }
}

// A close upper guess of the written size, so that the text is allocated once
// instead of growing through copies; escapes are guessed generously.
std::size_t estimated_size(const Value& value, int level) {
    // One line's spaces plus the comma and newline before it, e.g. 6 at level 0.
    const std::size_t indent = static_cast<std::size_t>(level + 1) * 4 + 2;
    switch (value.type()) {
        // Five bytes are allowed for every four of text to cover some escaping, plus the two
        // quotes.
        case Value::Type::string: return value.as_string()->size() * 5 / 4 + 2;
        case Value::Type::integer: return value.as_integer()->text.size();
        case Value::Type::array: {
            std::size_t size = 4 + indent;
            for (const Value& element : *value.as_array()) size += indent + estimated_size(element, level + 1);
            return size;
        }
        case Value::Type::object: {
            std::size_t size = 4 + indent;
            for (const Member& member : *value.as_object())
                size += indent + member.key.size() * 5 / 4 + 4 + estimated_size(member.value, level + 1);
            return size;
        }
        // Null, booleans and reals are each guessed at 24 bytes.
        default: return 24;
    }
}

}  // namespace

void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t run = i;
        skip_plain_ascii(text, i);
        out.append(text, run, i - run);
        if (i >= text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default: append_u_escape(out, c);
            }
            continue;
        }
        const char32_t cp = utf8::next(text, i);
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            append_u_escape(out, 0xD800 + (v >> 10));
            append_u_escape(out, 0xDC00 + (v & 0x3FF));
        } else {
            append_u_escape(out, cp);
        }
    }
    out += '"';
}

std::string format_double(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // Shortest round-trip digits come from the library; only the layout is ours.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    // Exponents below -4, or 16 and above, stay scientific, as in 1e-05 and 1e+16; the rest are
    // laid out in fixed form.
    if (exponent < -4 || exponent >= 16) return std::string(scientific);

    const bool negative = scientific.front() == '-';
    std::string digits;
    for (const char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;

    std::string out = negative ? "-" : "";
    // For example, 1.5e-03 has digits "15" and exponent -3, giving 0.0015 with two zeros after the
    // point.
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto integer_digits = static_cast<std::size_t>(exponent) + 1;
        // For example, 1e+02 has one digit and three integer places, so it is padded to 100.0;
        // 1.2345e+02 splits into 123.45.
        if (digits.size() <= integer_digits) {
            out += digits;
            out.append(integer_digits - digits.size(), '0');
            out += ".0";
        } else {
            out.append(digits, 0, integer_digits);
            out += '.';
            out.append(digits, integer_digits);
        }
    }
    return out;
}

std::string write_json(const Value& value) {
    std::string out;
    out.reserve(estimated_size(value, 0));
    append_value(out, value, 0);
    return out;
}

std::string write_json(const MasterResume& resume) {
    // An empty resume is "[]" with no line ends.
    if (resume.empty()) return "[]";
    std::string out;
    std::size_t estimate = 4;
    // Each section is estimated at level 1, and a null record is counted as four bytes.
    for (const SectionPtr& record : resume) estimate += 6 + (record ? estimated_size(*record, 1) : 4);
    out.reserve(estimate);
    out += "[\n";
    for (std::size_t i = 0; i < resume.size(); ++i) {
        if (i) out += ",\n";
        append_indent(out, 1);
        // A missing record is written from a default-constructed Value.
        append_value(out, resume[i] ? *resume[i] : Value{}, 1);
    }
    out += "\n]";
    return out;
}

}  // namespace quillory::data
