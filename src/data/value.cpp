#include "data/value.h"

#include <cmath>

namespace quillory::data {

const Value* Value::find(std::string_view key) const {
    const Object* object = as_object();
    if (!object) return nullptr;
    for (const Member& member : *object)
        if (member.key == key) return &member.value;
    return nullptr;
}

Value* Value::find(std::string_view key) {
    return const_cast<Value*>(static_cast<const Value*>(this)->find(key));
}

Value& Value::set(std::string_view key, Value value) {
    if (!is_object()) data_ = Object{};
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    Object& object = std::get<Object>(data_);
    object.push_back(Member{std::string(key), std::move(value)});
    return object.back().value;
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
    return "a value";
}

bool operator==(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    if (const double* x = a.as_real()) {
        const double y = *b.as_real();
        if (std::isnan(*x) || std::isnan(y)) return std::isnan(*x) && std::isnan(y);
        return *x == y && std::signbit(*x) == std::signbit(y);
    }
    return a.data_ == b.data_;
}

MasterResume clone(const MasterResume& resume) {
    MasterResume copy;
    copy.reserve(resume.size());
    for (const SectionPtr& record : resume) copy.push_back(std::make_shared<Value>(record ? *record : Value{}));
    return copy;
}

bool same_content(const MasterResume& a, const MasterResume& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(*a[i] == *b[i])) return false;
    return true;
}

}  // namespace quillory::data
