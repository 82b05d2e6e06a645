/*
 * Describes the expected shape of every JSON Resume field as constant tables and checks a parsed
 * document against them. Each Field names a key and its Shape. For objects and lists of objects, a
 * Field also holds a span over the table of its own members, so top_fields is the root of a tree.
 * shape_problems walks that tree with a Checker, building place names such as basics.location or
 * work 2, and collects one line per departure until a limit. top_level_fields also gives other
 * code the format's order of top-level keys.
 */
#include "exchange/json_resume_fields.h"

#include <array>

namespace quillory::exchange::json_resume {

namespace {

using enum Shape;

// Member tables come before the tables that point at them, since each Field's members span must
// refer to an already declared array.
constexpr std::array location_fields = {Field{"address", text}, Field{"postalCode", text}, Field{"city", text},
                                        Field{"countryCode", text}, Field{"region", text}};
constexpr std::array profile_fields = {Field{"network", text}, Field{"username", text}, Field{"url", text}};
constexpr std::array basics_fields = {Field{"name", text},
                                      Field{"label", text},
                                      Field{"image", text},
                                      Field{"email", text},
                                      Field{"phone", text},
                                      Field{"url", text},
                                      Field{"summary", text},
                                      Field{"location", object, location_fields},
                                      Field{"profiles", objects, profile_fields}};
constexpr std::array work_fields = {Field{"name", text},     Field{"location", text}, Field{"description", text},
                                    Field{"position", text}, Field{"url", text},      Field{"startDate", text},
                                    Field{"endDate", text},  Field{"summary", text},  Field{"highlights", texts}};
constexpr std::array volunteer_fields = {Field{"organization", text}, Field{"position", text}, Field{"url", text},
                                         Field{"startDate", text},    Field{"endDate", text},  Field{"summary", text},
                                         Field{"highlights", texts}};
constexpr std::array education_fields = {Field{"institution", text}, Field{"url", text},       Field{"area", text},
                                         Field{"studyType", text},   Field{"startDate", text}, Field{"endDate", text},
                                         Field{"score", text},       Field{"courses", texts}};
constexpr std::array award_fields = {Field{"title", text}, Field{"date", text}, Field{"awarder", text},
                                     Field{"summary", text}};
constexpr std::array certificate_fields = {Field{"name", text}, Field{"date", text}, Field{"url", text},
                                           Field{"issuer", text}};
constexpr std::array publication_fields = {Field{"name", text}, Field{"publisher", text}, Field{"releaseDate", text},
                                           Field{"url", text}, Field{"summary", text}};
constexpr std::array skill_fields = {Field{"name", text}, Field{"level", text}, Field{"keywords", texts}};
constexpr std::array language_fields = {Field{"language", text}, Field{"fluency", text}};
constexpr std::array interest_fields = {Field{"name", text}, Field{"keywords", texts}};
constexpr std::array reference_fields = {Field{"name", text}, Field{"reference", text}};
constexpr std::array project_fields = {Field{"name", text},      Field{"description", text}, Field{"highlights", texts},
                                       Field{"keywords", texts}, Field{"startDate", text},   Field{"endDate", text},
                                       Field{"url", text},       Field{"roles", texts},      Field{"entity", text},
                                       Field{"type", text}};
// meta.quillory is read on its own terms (see json_resume_layout.h), so it is not listed here.
constexpr std::array meta_fields = {Field{"canonical", text}, Field{"version", text}, Field{"lastModified", text}};

// The top-level keys in the format's order. The export writes its lists in this order, and both
// the import and the shape check start here.
constexpr std::array top_fields = {
    Field{"$schema", text},
    Field{"basics", object, basics_fields},
    Field{"work", objects, work_fields},
    Field{"volunteer", objects, volunteer_fields},
    Field{"education", objects, education_fields},
    Field{"awards", objects, award_fields},
    Field{"certificates", objects, certificate_fields},
    Field{"publications", objects, publication_fields},
    Field{"skills", objects, skill_fields},
    Field{"languages", objects, language_fields},
    Field{"interests", objects, interest_fields},
    Field{"references", objects, reference_fields},
    Field{"projects", objects, project_fields},
    Field{"meta", object, meta_fields},
};

// Wording for the shape a problem line expected. The final return covers a value outside the four
// enumerators.
std::string_view expected(Shape shape) {
    switch (shape) {
        case text:
            return "a text";
        case texts:
            return "a list of texts";
        case object:
            return "an object";
        case objects:
            return "a list of objects";
    }
    return "something else";
}

// Null and numbers pass as text alongside strings. Booleans, arrays and objects do not.
bool is_text(const json::Value& value) {
    return value.is_null() || value.is_string() || value.is_integer() || value.is_real();
}

// Collects problem lines while walking the field tree. Every push comes after a full() check, so
// problems never holds more than limit_ lines.
class Checker {
public:
    explicit Checker(std::size_t limit) : limit_(limit) {}

    // Only members the fields list are checked, so unknown members are ignored. The walk stops as
    // soon as the limit is reached.
    void check_members(const json::Value& object, std::span<const Field> fields, const std::string& place) {
        for (const json::Member& member : *object.as_object()) {
            if (full()) return;
            if (const Field* field = find_field(fields, member.key)) check(member.value, *field, place);
        }
    }

    std::vector<std::string> problems;

private:
    bool full() const { return problems.size() >= limit_; }

    void problem(const std::string& place, const Field& field, const json::Value& value) {
        // At the top level place is empty and no prefix is written. Elsewhere the line starts with
        // the place and a colon, then the quoted field name, the kind found and the kind expected.
        std::string line = place.empty() ? std::string() : place + ": ";
        line += '"' + std::string(field.name) + "\" is " + std::string(value.type_name()) + ", not " +
                std::string(expected(field.shape));
        problems.push_back(std::move(line));
    }

    void check(const json::Value& value, const Field& field, const std::string& place) {
        // Null is accepted for every shape, so a null field is fine anywhere.
        if (value.is_null()) return;
        switch (field.shape) {
            case text:
                if (!is_text(value)) problem(place, field, value);
                return;
            case texts: {
                const json::Array* array = value.as_array();
                if (!array) return problem(place, field, value);
                // Elements are numbered from 1, e.g. a number as the third element of keywords
                // gives a line naming item 3.
                for (std::size_t i = 0; i < array->size() && !full(); ++i)
                    if (!is_text((*array)[i]))
                        problems.push_back(in(place) + '"' + std::string(field.name) + "\" item " +
                                           std::to_string(i + 1) + " is " + std::string((*array)[i].type_name()) +
                                           ", not a text");
                return;
            }
            case object:
                if (!value.is_object()) return problem(place, field, value);
                // The nested object's members are checked under the joined place, e.g. basics then
                // location gives basics.location.
                return check_members(value, field.members, join(place, field.name));
            case objects: {
                const json::Array* array = value.as_array();
                if (!array) return problem(place, field, value);
                for (std::size_t i = 0; i < array->size() && !full(); ++i) {
                    const json::Value& entry = (*array)[i];
                    // Entries are numbered from 1 after a space, e.g. the second work entry is
                    // work 2, and within basics the first profile is basics.profiles 1.
                    const std::string entry_place = join(place, field.name) + ' ' + std::to_string(i + 1);
                    // Null entries are accepted and not looked into.
                    if (entry.is_null()) continue;
                    if (!entry.is_object())
                        problems.push_back(entry_place + " is " + std::string(entry.type_name()) + ", not an object");
                    else
                        check_members(entry, field.members, entry_place);
                }
                return;
            }
        }
    }

    // The prefix a problem line gets: nothing at the top level, otherwise the place and a colon.
    static std::string in(const std::string& place) { return place.empty() ? std::string() : place + ": "; }
    // Joins nested names with a dot, and leaves a top-level name bare.
    static std::string join(const std::string& place, std::string_view name) {
        return place.empty() ? std::string(name) : place + '.' + std::string(name);
    }

    std::size_t limit_;
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const Field> top_level_fields() { return top_fields; }

// Linear search that returns the first field with this name.
const Field* find_field(std::span<const Field> fields, std::string_view name) {
    for (const Field& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

// A non-object top level is reported as the only problem whatever the limit. Otherwise the walk
// starts at the top fields with an empty place, so top-level lines carry no prefix.
std::vector<std::string> shape_problems(const json::Value& document, std::size_t limit) {
    if (!document.is_object()) return {"the top level is " + std::string(document.type_name()) + ", not an object"};
    Checker checker(limit);
    checker.check_members(document, top_fields, "");
    return std::move(checker.problems);
}

}  // namespace quillory::exchange::json_resume
