#include "data/item_text.h"

#include <algorithm>
#include <numeric>

#include "data/json_writer.h"
#include "data/unicode_text.h"

namespace quillory::data {

namespace {

void append_compact(std::string& out, const Value& value) {
    if (const Array* array = value.as_array()) {
        out += '[';
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i) out += ", ";
            append_compact(out, (*array)[i]);
        }
        out += ']';
    } else if (const Object* object = value.as_object()) {
        out += '{';
        for (std::size_t i = 0; i < object->size(); ++i) {
            if (i) out += ", ";
            append_quoted(out, (*object)[i].key);
            out += ": ";
            append_compact(out, (*object)[i].value);
        }
        out += '}';
    } else {
        out += write_json(value);
    }
}

}  // namespace

std::string display_text(const Value& value) {
    if (const String* text = value.as_string()) return std::string(*text);
    std::string out;
    append_compact(out, value);
    return out;
}

std::vector<std::size_t> competency_order(const Array& items) {
    std::vector<std::string> lowered;
    lowered.reserve(items.size());
    for (const Value& item : items) lowered.push_back(to_lower(display_text(item)));
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // UTF-8 byte order is code point order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lowered[a] < lowered[b]; });
    return order;
}

}  // namespace quillory::data
