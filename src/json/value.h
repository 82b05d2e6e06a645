#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "json/sequence.h"
#include "json/text.h"

namespace quillory::json {

class Value;
struct Member;

using Array = Sequence<Value>;
// Members keep the order they were read or added in, so a saved file diffs cleanly.
using Object = Sequence<Member>;

// An integer of any size, held as its canonical decimal text ("-12", "0").
struct Integer {
    String text;
    friend bool operator==(const Integer&, const Integer&) = default;
};

// One JSON value as the data file holds it: integers keep every digit, doubles
// may be NaN or infinite, and object members keep their order. A tagged union
// of 24 bytes, so that a large document is compact in memory.
//
// A parsed document lives in an arena of its own (see memory.h); any part of it
// moved elsewhere keeps that memory alive, and a copy is a fresh, independent
// value on the heap. Like the standard containers, values may be read from
// several threads at once, and changed from one.
class Value {
public:
    enum class Type : std::uint8_t { null, boolean, integer, real, string, array, object };

    Value() noexcept {}
    Value(std::nullptr_t) noexcept {}
    Value(bool b) noexcept : type_(Type::boolean), boolean_(b) {}
    Value(Integer i) noexcept : type_(Type::integer), integer_(std::move(i)) {}
    Value(int i) : Value(static_cast<long long>(i)) {}
    Value(long long i);
    Value(double d) noexcept : type_(Type::real), real_(d) {}
    Value(String s) noexcept : type_(Type::string), string_(std::move(s)) {}
    Value(const std::string& s) : Value(String(s)) {}
    Value(std::string_view s) : Value(String(s)) {}
    Value(const char* s) : Value(String(s)) {}
    Value(const char* text, std::size_t size) : type_(Type::string), string_(text, size) {}
    Value(Array a) noexcept : type_(Type::array), array_(std::move(a)) {}
    Value(Object o) noexcept : type_(Type::object), object_(std::move(o)) {}

    Value(const Value& other);
    Value(Value&& other) noexcept { take(std::move(other)); }
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() { reset(); }

    Type type() const noexcept { return type_; }
    bool is_null() const noexcept { return type_ == Type::null; }
    bool is_bool() const noexcept { return type_ == Type::boolean; }
    bool is_integer() const noexcept { return type_ == Type::integer; }
    bool is_real() const noexcept { return type_ == Type::real; }
    bool is_string() const noexcept { return type_ == Type::string; }
    bool is_array() const noexcept { return type_ == Type::array; }
    bool is_object() const noexcept { return type_ == Type::object; }

    // Typed access; each returns nullptr when the value is of another type.
    const bool* as_bool() const noexcept { return is_bool() ? &boolean_ : nullptr; }
    const Integer* as_integer() const noexcept { return is_integer() ? &integer_ : nullptr; }
    const double* as_real() const noexcept { return is_real() ? &real_ : nullptr; }
    const String* as_string() const noexcept { return is_string() ? &string_ : nullptr; }
    String* as_string() noexcept { return is_string() ? &string_ : nullptr; }
    const Array* as_array() const noexcept { return is_array() ? &array_ : nullptr; }
    Array* as_array() noexcept { return is_array() ? &array_ : nullptr; }
    const Object* as_object() const noexcept { return is_object() ? &object_ : nullptr; }
    Object* as_object() noexcept { return is_object() ? &object_ : nullptr; }

    // Object member lookup; nullptr when this is not an object or lacks the key.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // Sets a member in place, or appends it at the end when it is new.
    // Turns a non-object into an empty object first.
    Value& set(std::string_view key, Value value);

    // A short English name of the type ("an object", "a string"), for messages.
    std::string_view type_name() const;

    // Doubles compare by bit-identity of their meaning: NaN equals NaN, so a
    // document that held NaN compares equal to itself after a round trip.
    friend bool operator==(const Value& a, const Value& b);

private:
    void reset() noexcept {
        if (type_ != Type::null && type_ != Type::boolean && type_ != Type::real) release();
        type_ = Type::null;
    }
    void release() noexcept;
    // Makes this, which holds nothing, take over what `other` holds and leaves `other` null.
    void take(Value&& other) noexcept {
        type_ = other.type_;
        switch (type_) {
            case Type::null: break;
            case Type::boolean: boolean_ = other.boolean_; break;
            case Type::real: real_ = other.real_; break;
            case Type::integer: std::construct_at(&integer_, std::move(other.integer_)); break;
            case Type::string: std::construct_at(&string_, std::move(other.string_)); break;
            case Type::array: std::construct_at(&array_, std::move(other.array_)); break;
            case Type::object: std::construct_at(&object_, std::move(other.object_)); break;
        }
        // What `other` still holds is empty or plain data; nothing is left to free.
        other.type_ = Type::null;
    }

    Type type_ = Type::null;
    union {
        bool boolean_;
        double real_;
        Integer integer_;
        String string_;
        Array array_;
        Object object_;
    };
};

struct Member {
    String key;
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

}  // namespace quillory::json
