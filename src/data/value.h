#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillory::data {

class Value;
struct Member;

using Array = std::vector<Value>;
// Members keep the order they were read or added in, so a saved file diffs cleanly.
using Object = std::vector<Member>;

// An integer of any size, held as its canonical decimal text ("-12", "0").
struct Integer {
    std::string text;
    friend bool operator==(const Integer&, const Integer&) = default;
};

// One JSON value as the data file holds it: integers keep every digit, doubles
// may be NaN or infinite, and object members keep their order.
class Value {
public:
    enum class Type { null, boolean, integer, real, string, array, object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(Integer i) : data_(std::move(i)) {}
    Value(int i) : data_(Integer{std::to_string(i)}) {}
    Value(long long i) : data_(Integer{std::to_string(i)}) {}
    Value(double d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool is_null() const { return type() == Type::null; }
    bool is_bool() const { return type() == Type::boolean; }
    bool is_integer() const { return type() == Type::integer; }
    bool is_real() const { return type() == Type::real; }
    bool is_string() const { return type() == Type::string; }
    bool is_array() const { return type() == Type::array; }
    bool is_object() const { return type() == Type::object; }

    // Typed access; each returns nullptr when the value is of another type.
    const bool* as_bool() const { return std::get_if<bool>(&data_); }
    const Integer* as_integer() const { return std::get_if<Integer>(&data_); }
    const double* as_real() const { return std::get_if<double>(&data_); }
    const std::string* as_string() const { return std::get_if<std::string>(&data_); }
    std::string* as_string() { return std::get_if<std::string>(&data_); }
    const Array* as_array() const { return std::get_if<Array>(&data_); }
    Array* as_array() { return std::get_if<Array>(&data_); }
    const Object* as_object() const { return std::get_if<Object>(&data_); }
    Object* as_object() { return std::get_if<Object>(&data_); }

    // Object member lookup; nullptr when this is not an object or lacks the key.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // Sets a member in place, or appends it at the end when it is new.
    // Turns a non-object into an empty object first.
    Value& set(std::string_view key, Value value);

    // A short English name of the type ("an object", "a string"), for messages.
    std::string_view type_name() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::nullptr_t, bool, Integer, double, std::string, Array, Object> data_{nullptr};
};

struct Member {
    std::string key;
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

// Doubles compare by bit-identity of their meaning: NaN equals NaN, so a
// document that held NaN compares equal to itself after a round trip.
bool operator==(const Value& a, const Value& b);

// The master résumé: the records, shared so that an editor opened on a record
// keeps working on that very object after a reload replaced the list.
using SectionPtr = std::shared_ptr<Value>;
using MasterResume = std::vector<SectionPtr>;

// Deep copy of every record into fresh objects.
MasterResume clone(const MasterResume& resume);
bool same_content(const MasterResume& a, const MasterResume& b);

}  // namespace quillory::data
