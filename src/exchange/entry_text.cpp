/*
 * Helpers for importers that read scalar texts out of another format's JSON entries and test
 * whether a dropped value held anything. They also build the items of a master résumé, read them
 * back with item_parts, and compare JSON with object members in any order. text_field and
 * texts_field share scalar_text, so in both a string is trimmed and a number is written as JSON,
 * while null, arrays and objects give nothing. shown_value shortens values for import reports,
 * counting code points rather than bytes.
 */
#include "exchange/entry_text.h"

#include <algorithm>

#include "data/item_text.h"
#include "data/unicode_text.h"
#include "json/utf8.h"
#include "json/writer.h"

namespace quillory::exchange {

namespace {

constexpr std::size_t shown_length = 60;

// A string member, or a number's JSON text; nullopt for anything else.
std::optional<std::string> scalar_text(const json::Value& value) {
    // Numbers, integer or real, take the text write_json gives them.
    if (const json::String* text = value.as_string()) return std::string(data::trim(*text));
    if (value.is_integer() || value.is_real()) return json::write_json(value);
    return std::nullopt;
}

}  // namespace

std::string text_field(const json::Value& entry, std::string_view key) {
    const json::Value* value = entry.find(key);
    if (!value) return {};
    // A member that is present but of another type, such as an object, reads as "" just as a
    // missing one does.
    return scalar_text(*value).value_or(std::string{});
}

std::vector<std::string> texts_field(const json::Value& entry, std::string_view key) {
    std::vector<std::string> texts;
    const json::Value* value = entry.find(key);
    const json::Array* array = value ? value->as_array() : nullptr;
    if (!array) return texts;
    for (const json::Value& element : *array)
        if (auto text = scalar_text(element); text && !text->empty()) texts.push_back(std::move(*text));
    return texts;
}

bool has_content(const json::Value& value) {
    switch (value.type()) {
        case json::Value::Type::null:
            return false;
        case json::Value::Type::string:
            return !data::trim(*value.as_string()).empty();
        case json::Value::Type::array:
            return !value.as_array()->empty();
        case json::Value::Type::object:
            return !value.as_object()->empty();
        // Every other type, numbers included, counts as content, even 0.
        default:
            return true;
    }
}

std::string join_present(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        // Empty parts are skipped before any separator is written, so no separator is doubled or
        // left at either end.
        if (part.empty()) continue;
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

std::pair<std::string, std::string> split_last_comma(std::string_view text) {
    // Only ", " with its space splits: "Acme,Inc" stays whole.
    const std::size_t at = text.rfind(", ");
    if (at == std::string_view::npos) return {std::string(text), {}};
    // The two characters of ", " belong to neither part.
    return {std::string(text.substr(0, at)), std::string(text.substr(at + 2))};
}

std::string shown_value(const json::Value& value) {
    std::string text = data::display_text(value);
    // Length is measured in code points, not bytes, so 60 accented letters are not cut.
    if (json::utf8::count_code_points(text) > shown_length) {
        std::size_t end = 0;
        // Steps over 60 code points to find the byte offset where the cut falls.
        for (std::size_t i = 0; i < shown_length && end < text.size(); ++i) json::utf8::next(text, end);
        // Space left at the end by the cut is trimmed before "..." goes on.
        text = std::string(data::trim(std::string_view(text).substr(0, end))) + "...";
    }
    // Quotes are added after cutting, so they don't count toward the 60.
    if (value.is_string()) return '"' + text + '"';
    return text;
}

json::Value experience_item(std::string subtitle, std::string date, const std::vector<std::string>& details) {
    // The members keep the order they are listed in; `details` is always an array, empty when
    // there are none.
    return json::Object{{"subtitle", json::Value(std::move(subtitle))},
                        {"date", json::Value(std::move(date))},
                        {"details", text_array(details)}};
}

json::Value plain_item(std::string subtitle, std::string date, const std::vector<std::string>& details) {
    // ("French", "", {}) gives the string "French"; a date or any detail makes it an object.
    if (date.empty() && details.empty()) return json::Value(std::move(subtitle));
    return experience_item(std::move(subtitle), std::move(date), details);
}

json::Value text_array(const std::vector<std::string>& texts) {
    json::Array array;
    array.reserve(texts.size());
    for (const std::string& text : texts) array.push_back(json::Value(text));
    return json::Value(std::move(array));
}

ItemParts item_parts(const json::Value& item) {
    ItemParts parts;
    const json::Value* subtitle = item.find("subtitle");
    // Only a string subtitle marks an experience item; an object without one comes back as its
    // display text, with is_record false.
    if (!subtitle || !subtitle->is_string()) {
        parts.subtitle = data::display_text(item);
        return parts;
    }
    parts.is_record = true;
    parts.subtitle = std::string(*subtitle->as_string());
    // A date or detail line that is not a string is left out rather than failing.
    if (const json::Value* date = item.find("date"); date && date->is_string()) parts.date = *date->as_string();
    if (const json::Value* details = item.find("details"); details && details->is_array())
        for (const json::Value& line : *details->as_array())
            if (const json::String* text = line.as_string()) parts.details.emplace_back(*text);
    return parts;
}

bool same_json(const json::Value& a, const json::Value& b) {
    const json::Object* first = a.as_object();
    const json::Object* second = b.as_object();
    if (first && second) {
        // Sizes must match, and then each member of `a` must find an equal value under its key in
        // `b`.
        if (first->size() != second->size()) return false;
        return std::all_of(first->begin(), first->end(), [&b](const json::Member& member) {
            const json::Value* other = b.find(member.key);
            // The recursion makes nested objects order-free too, at any depth.
            return other && same_json(member.value, *other);
        });
    }
    const json::Array* left = a.as_array();
    const json::Array* right = b.as_array();
    if (left && right) {
        // Arrays still compare in order, element by element.
        if (left->size() != right->size()) return false;
        for (std::size_t i = 0; i < left->size(); ++i)
            if (!same_json((*left)[i], (*right)[i])) return false;
        return true;
    }
    // Anything else, including an object against an array, falls back to operator==.
    return a == b;
}

}  // namespace quillory::exchange
