/*
 * Holds the out-of-line members of Value, a tagged union whose live member is named by type_.
 * Constructors build that member in place with construct_at, and release destroys it with
 * destroy_at. The header's reset calls release only for the kinds that own storage and then marks
 * the value null. take moves another value's member into a value that holds nothing. Both
 * assignments first make a temporary, then reset and take, so the source is read in full before
 * the old content is destroyed.
 */
#include "json/value.h"

#include <charconv>
#include <cmath>

namespace quillory::json {

Value::Value(long long i) : type_(Type::integer) {
    // Twenty-four characters are enough for any long long in decimal, sign included; to_chars
    // writes no terminator, so `end` gives the length.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    std::construct_at(&integer_, Integer{String(digits, static_cast<std::size_t>(end - digits))});
}

// type_ is set in the initializer list; the switch then builds the matching member, and plain
// kinds are assigned directly.
Value::Value(const Value& other) : type_(other.type_) {
    switch (type_) {
        case Type::null: break;
        case Type::boolean: boolean_ = other.boolean_; break;
        case Type::real: real_ = other.real_; break;
        case Type::integer: std::construct_at(&integer_, other.integer_); break;
        case Type::string: std::construct_at(&string_, other.string_); break;
        case Type::array: std::construct_at(&array_, other.array_); break;
        case Type::object: std::construct_at(&object_, other.object_); break;
    }
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is made before reset, so a copy that throws leaves *this as it was, and an
        // `other` nested inside this value is read before it is destroyed.
        Value copy(other);
        reset();
        take(std::move(copy));
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // `other` may live inside this value (a member taking its parent's
        // place); keep it whole until it has moved.
        Value taken(std::move(other));
        reset();
        take(std::move(taken));
    }
    return *this;
}

// The member is destroyed but type_ is left unchanged; reset sets it to null afterwards.
void Value::release() noexcept {
    switch (type_) {
        case Type::null:
        case Type::boolean:
        case Type::real: break;
        case Type::integer: std::destroy_at(&integer_); break;
        case Type::string: std::destroy_at(&string_); break;
        case Type::array: std::destroy_at(&array_); break;
        case Type::object: std::destroy_at(&object_); break;
    }
}

const Value* Value::find(std::string_view key) const {
    const Object* object = as_object();
    if (!object) return nullptr;
    // The scan is linear and in member order, so with duplicate keys the first match wins.
    for (const Member& member : *object)
        if (member.key == key) return &member.value;
    return nullptr;
}

Value* Value::find(std::string_view key) {
    return const_cast<Value*>(static_cast<const Value*>(this)->find(key));
}

Value& Value::set(std::string_view key, Value value) {
    // Any non-object, null included, is replaced by an empty object, and its old content is
    // dropped.
    if (!is_object()) *this = Object{};
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    return object_.emplace_back(Member{String(key), std::move(value)}).value;
}

std::string_view Value::type_name() const {
    switch (type()) {
        case Type::null: return "null";
        case Type::boolean: return "a boolean";
        case Type::integer:
        case Type::real: return "a number";
        case Type::string: return "a string";
        case Type::array: return "an array";
        case Type::object: return "an object";
    }
    // This line is reached only when type_ holds a value outside the enumerators.
    return "a value";
}

bool operator==(const Value& a, const Value& b) {
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
        case Value::Type::null: return true;
        case Value::Type::boolean: return a.boolean_ == b.boolean_;
        case Value::Type::real:
            // Any NaN equals any other NaN, whatever its payload.
            if (std::isnan(a.real_) || std::isnan(b.real_)) return std::isnan(a.real_) && std::isnan(b.real_);
            // The signbit test makes 0.0 and -0.0 unequal, even though == on doubles treats them
            // as equal.
            return a.real_ == b.real_ && std::signbit(a.real_) == std::signbit(b.real_);
        case Value::Type::integer: return a.integer_ == b.integer_;
        case Value::Type::string: return a.string_ == b.string_;
        case Value::Type::array: return a.array_ == b.array_;
        case Value::Type::object: return a.object_ == b.object_;
    }
    return false;
}

}  // namespace quillory::json
