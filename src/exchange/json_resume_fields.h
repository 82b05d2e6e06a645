#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"

// The fields of the JSON Resume format (version 1) and the shape of each.
namespace quillory::exchange::json_resume {

enum class Shape {
    text,     // a string (a number is taken as its text)
    texts,    // an array of strings
    object,   // an object with the fields given
    objects,  // an array of objects with the fields given
};

struct Field {
    std::string_view name;
    Shape shape;
    std::span<const Field> members = {};
};

// The top level's fields, in the format's own order.
std::span<const Field> top_level_fields();

// The field called `name` among `fields`, or nullptr: a field the format does not have.
const Field* find_field(std::span<const Field> fields, std::string_view name);

// Every place where `document` departs from the format's shapes, one line each,
// naming the place with 1-based entry numbers, e.g. `work 2: "highlights" is a
// string, not a list of texts`. A missing or null field is fine anywhere, and
// so is any field the format does not have. Stops after `limit` problems.
std::vector<std::string> shape_problems(const json::Value& document, std::size_t limit = 20);

}  // namespace quillory::exchange::json_resume
