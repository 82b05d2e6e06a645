/*
 * Turns JSON values into the text shown for items, and sorts competencies by that text.
 * display_text returns strings unchanged and builds a one-line JSON form for anything else.
 * competency_order lowers each item's text once, then stable-sorts indices, so callers get
 * positions rather than reordered values.
 */
#include "data/item_text.h"

#include <algorithm>
#include <numeric>

#include "data/unicode_text.h"
#include "json/writer.h"

namespace quillory::data {

namespace {

// Puts ", " between elements and members and ": " between keys and values, and recurses into
// containers. Scalars take write_json's own form, so [1, {"a": true}] comes out exactly as written
// here.
void append_compact(std::string& out, const json::Value& value) {
    if (const json::Array* array = value.as_array()) {
        out += '[';
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i) out += ", ";
            append_compact(out, (*array)[i]);
        }
        out += ']';
    } else if (const json::Object* object = value.as_object()) {
        out += '{';
        for (std::size_t i = 0; i < object->size(); ++i) {
            if (i) out += ", ";
            json::append_quoted(out, (*object)[i].key);
            out += ": ";
            append_compact(out, (*object)[i].value);
        }
        out += '}';
    } else {
        out += json::write_json(value);
    }
}

}  // namespace

std::string display_text(const json::Value& value) {
    if (const json::String* text = value.as_string()) return std::string(*text);
    std::string out;
    append_compact(out, value);
    return out;
}

std::vector<std::size_t> competency_order(const json::Array& items) {
    std::vector<std::string> lowered;
    lowered.reserve(items.size());
    for (const json::Value& item : items) lowered.push_back(to_lower(display_text(item)));
    // Sorting indices leaves the items untouched. stable_sort keeps keys that lower to the same
    // text, such as "Go" and "go", in their stored order.
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // UTF-8 byte order is code point order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lowered[a] < lowered[b]; });
    return order;
}

}  // namespace quillory::data
