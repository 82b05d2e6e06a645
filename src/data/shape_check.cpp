/*
 * Lists, one readable message each, every way a parsed document or an in-memory master résumé
 * departs from the expected shape. A ShapeChecker collects messages in problems_ as check_document
 * or check_record walks down through records, members, items and lines, and take then hands the
 * list over. Each check_shape entry point uses a fresh checker. Items are judged by the section
 * kind read from the record's title, so a record without a string title has only its members
 * checked.
 */
#include "data/shape_check.h"

#include <cstdio>

#include "data/section.h"
#include "data/settings.h"
#include "json/utf8.h"

namespace quillory::data {

namespace {

// Long enough to recognise a section, short enough to keep the message one line.
constexpr std::size_t shown_title_length = 60;

// A title as a message shows it: quoted, with anything that would break the
// line or the terminal escaped, and cut short when long.
std::string quoted_title(std::string_view title) {
    std::string out = "\"";
    std::size_t pos = 0;
    // shown counts code points, not bytes, so a multibyte character is never split; after 60 code
    // points the remainder becomes "...".
    for (std::size_t shown = 0; pos < title.size(); ++shown) {
        if (shown == shown_title_length) {
            out += "...";
            break;
        }
        const char32_t c = json::utf8::next(title, pos);
        // Quotes and backslashes are escaped so that the quoted title stays unambiguous inside the
        // message.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            json::utf8::append(out, c);
        }
    }
    return out + '"';
}

// Builds the tail of a message, " is " plus type_name's word for the actual type plus ", not "
// plus the expectation.
std::string is_not(const json::Value& value, std::string_view expected) {
    return " is " + std::string(value.type_name()) + ", not " + std::string(expected);
}

class ShapeChecker {
public:
    void check_document(const json::Value& document) {
        const json::Array* records = document.as_array();
        if (!records) {
            problems_.push_back("the top level" + is_not(document, "an array of sections"));
            return;
        }
        // Records are numbered from 1 in messages.
        for (std::size_t i = 0; i < records->size(); ++i) check_record((*records)[i], i + 1);
    }

    void check_record(const json::Value& record, std::size_t number) {
        std::string where = "record " + std::to_string(number);
        if (!record.is_object()) {
            problems_.push_back(where + is_not(record, "an object with \"title\" and \"content\""));
            return;
        }
        const json::String* title = title_of(record);
        // The quoted title is appended to where, so every later message about this record names
        // it.
        if (title) where += " (" + quoted_title(*title) + ")";
        check_member(record, "title", where, true, "a string", &json::Value::is_string);
        // window_title is a setting carried on the first record, so it is checked only there and
        // only when present.
        if (number == 1) check_member(record, window_title_key, where, false, "a string", &json::Value::is_string);
        // Without a content array there are no items to check.
        if (!check_member(record, "content", where, true, "an array", &json::Value::is_array)) return;
        // Without a title the kind is unknown, so the items cannot be judged.
        if (title) check_items(*content_of(record), kind_of_title(*title), where);
    }

    std::vector<std::string> take() { return std::move(problems_); }

private:
    // Reports a missing required member or one of the wrong type; true when
    // the member is there and of the right type.
    bool check_member(const json::Value& object, std::string_view key, const std::string& where, bool required,
                      std::string_view expected, bool (json::Value::*is_right)() const) {
        const json::Value* member = object.find(key);
        // Built by appending: GCC 12 at -O3 misreads "literal" + std::string as an overlapping copy.
        std::string name = "\"";
        name += key;
        name += '"';
        if (!member) {
            if (required) problems_.push_back(where + ": " + name + " is missing");
            return false;
        }
        // The pointer to member selects the type test, for example &json::Value::is_string.
        if ((member->*is_right)()) return true;
        problems_.push_back(where + ": " + name + is_not(*member, expected));
        return false;
    }

    void check_items(const json::Array& items, SectionKind kind, const std::string& where) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const json::Value& item = items[i];
            const std::string number = std::to_string(i + 1);
            switch (kind) {
                // Education entries must be arrays of lines, and experience items must be objects
                // with a subtitle.
                case SectionKind::education:
                    check_education_entry(item, where + ": entry " + number);
                    break;
                case SectionKind::experience:
                    check_experience_item(item, where + ": item " + number);
                    break;
                // Plain sections accept both bare strings and experience-style objects.
                case SectionKind::plain:
                    if (item.is_object()) {
                        check_experience_item(item, where + ": item " + number);
                    } else if (!item.is_string()) {
                        problems_.push_back(where + ": item " + number +
                                            is_not(item, "a string or an object with \"subtitle\""));
                    }
                    break;
                // The remaining kinds, personal information, objective, competencies and projects,
                // hold strings only.
                default:
                    if (!item.is_string()) problems_.push_back(where + ": item " + number + is_not(item, "a string"));
            }
        }
    }

    void check_education_entry(const json::Value& entry, const std::string& where) {
        const json::Array* lines = entry.as_array();
        if (!lines) {
            problems_.push_back(where + is_not(entry, "an array of strings"));
            return;
        }
        // An empty entry is reported, and check_lines still runs, finding nothing.
        if (lines->empty()) problems_.push_back(where + " is empty; it needs at least its title line");
        check_lines(*lines, where + ": line ");
    }

    void check_experience_item(const json::Value& item, const std::string& where) {
        if (!item.is_object()) {
            problems_.push_back(where + is_not(item, "an object with \"subtitle\""));
            return;
        }
        check_member(item, "subtitle", where, true, "a string", &json::Value::is_string);
        check_member(item, "date", where, false, "a string", &json::Value::is_string);
        // details is optional; its lines are checked only when it is present and an array, so find
        // cannot return null here.
        if (check_member(item, "details", where, false, "an array of strings", &json::Value::is_array))
            check_lines(*item.find("details")->as_array(), where + ": \"details\" line ");
    }

    void check_lines(const json::Array& lines, const std::string& where_prefix) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].is_string())
                problems_.push_back(where_prefix + std::to_string(i + 1) + is_not(lines[i], "a string"));
    }

    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> check_shape(const json::Value& document) {
    ShapeChecker checker;
    checker.check_document(document);
    return checker.take();
}

std::vector<std::string> check_shape(const MasterResume& resume) {
    ShapeChecker checker;
    const json::Value null;
    // A null pointer is checked as a default json::Value, so it is reported in the same way as a
    // record that is not an object.
    for (std::size_t i = 0; i < resume.size(); ++i) checker.check_record(resume[i] ? *resume[i] : null, i + 1);
    return checker.take();
}

}  // namespace quillory::data
