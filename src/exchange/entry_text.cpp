#include "exchange/entry_text.h"

#include <algorithm>

#include "data/item_text.h"
#include "data/json_writer.h"
#include "data/unicode_text.h"
#include "data/utf8.h"

namespace quillory::exchange {

namespace {

constexpr std::size_t shown_length = 60;

// A string member, or a number's JSON text; nullopt for anything else.
std::optional<std::string> scalar_text(const data::Value& value) {
    if (const data::String* text = value.as_string()) return std::string(data::trim(*text));
    if (value.is_integer() || value.is_real()) return data::write_json(value);
    return std::nullopt;
}

}  // namespace

std::string text_field(const data::Value& entry, std::string_view key) {
    const data::Value* value = entry.find(key);
    if (!value) return {};
    return scalar_text(*value).value_or(std::string{});
}

std::vector<std::string> texts_field(const data::Value& entry, std::string_view key) {
    std::vector<std::string> texts;
    const data::Value* value = entry.find(key);
    const data::Array* array = value ? value->as_array() : nullptr;
    if (!array) return texts;
    for (const data::Value& element : *array)
        if (auto text = scalar_text(element); text && !text->empty()) texts.push_back(std::move(*text));
    return texts;
}

bool has_content(const data::Value& value) {
    switch (value.type()) {
        case data::Value::Type::null:
            return false;
        case data::Value::Type::string:
            return !data::trim(*value.as_string()).empty();
        case data::Value::Type::array:
            return !value.as_array()->empty();
        case data::Value::Type::object:
            return !value.as_object()->empty();
        default:
            return true;
    }
}

std::string join_present(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

std::pair<std::string, std::string> split_last_comma(std::string_view text) {
    const std::size_t at = text.rfind(", ");
    if (at == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, at)), std::string(text.substr(at + 2))};
}

std::string shown_value(const data::Value& value) {
    std::string text = data::display_text(value);
    if (data::utf8::count_code_points(text) > shown_length) {
        std::size_t end = 0;
        for (std::size_t i = 0; i < shown_length && end < text.size(); ++i) data::utf8::next(text, end);
        text = std::string(data::trim(std::string_view(text).substr(0, end))) + "...";
    }
    if (value.is_string()) return '"' + text + '"';
    return text;
}

data::Value experience_item(std::string subtitle, std::string date, const std::vector<std::string>& details) {
    return data::Object{{"subtitle", data::Value(std::move(subtitle))},
                        {"date", data::Value(std::move(date))},
                        {"details", text_array(details)}};
}

data::Value plain_item(std::string subtitle, std::string date, const std::vector<std::string>& details) {
    if (date.empty() && details.empty()) return data::Value(std::move(subtitle));
    return experience_item(std::move(subtitle), std::move(date), details);
}

data::Value text_array(const std::vector<std::string>& texts) {
    data::Array array;
    array.reserve(texts.size());
    for (const std::string& text : texts) array.push_back(data::Value(text));
    return data::Value(std::move(array));
}

ItemParts item_parts(const data::Value& item) {
    ItemParts parts;
    const data::Value* subtitle = item.find("subtitle");
    if (!subtitle || !subtitle->is_string()) {
        parts.subtitle = data::display_text(item);
        return parts;
    }
    parts.is_record = true;
    parts.subtitle = std::string(*subtitle->as_string());
    if (const data::Value* date = item.find("date"); date && date->is_string()) parts.date = *date->as_string();
    if (const data::Value* details = item.find("details"); details && details->is_array())
        for (const data::Value& line : *details->as_array())
            if (const data::String* text = line.as_string()) parts.details.emplace_back(*text);
    return parts;
}

bool same_json(const data::Value& a, const data::Value& b) {
    const data::Object* first = a.as_object();
    const data::Object* second = b.as_object();
    if (first && second) {
        if (first->size() != second->size()) return false;
        return std::all_of(first->begin(), first->end(), [&b](const data::Member& member) {
            const data::Value* other = b.find(member.key);
            return other && same_json(member.value, *other);
        });
    }
    const data::Array* left = a.as_array();
    const data::Array* right = b.as_array();
    if (left && right) {
        if (left->size() != right->size()) return false;
        for (std::size_t i = 0; i < left->size(); ++i)
            if (!same_json((*left)[i], (*right)[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace quillory::exchange
