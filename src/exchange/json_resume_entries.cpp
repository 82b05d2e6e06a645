/*
 * Maps each JSON Resume list other than basics to a résumé section and back. For each list, a
 * to_items function turns one file entry into section items and records in EntryItems::dropped
 * what it lost of a date; a to_entry function parses one section item back into an entry. The
 * mappings table ties each list's key, section title, the fields read and that pair of functions,
 * and the lookups by key or title search it in order. shown_date is shared by the to_items
 * functions to show file dates as month and year.
 */
#include "exchange/json_resume_entries.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "data/item_text.h"
#include "exchange/contact_kind.h"
#include "exchange/dates.h"
#include "exchange/entry_text.h"

namespace quillory::exchange::json_resume {

namespace {

using Dropped = std::vector<std::pair<std::string, std::string>>;

// Empty text or an empty list sets nothing, so a rebuilt entry holds only fields with content.
void add_if(json::Value& entry, std::string_view key, const std::string& text) {
    if (!text.empty()) entry.set(key, json::Value(text));
}

void add_if(json::Value& entry, std::string_view key, const std::vector<std::string>& texts) {
    if (!texts.empty()) entry.set(key, text_array(texts));
}

// A single date written back in the format's own form; nothing when it is not a date.
void add_date(json::Value& entry, std::string_view key, std::string_view shown) {
    // Text that parse_month_year rejects leaves the key unset.
    if (const auto date = parse_month_year(shown)) entry.set(key, json::Value(format_iso(*date)));
}

// Four ASCII digits.
bool parse_year_text(std::string_view text) { return text.size() == 4 && parse_iso_date(text).has_value(); }

std::vector<std::string> with_first(std::string first, std::vector<std::string> rest) {
    // An empty first line adds nothing; otherwise it goes before the rest, as the summary goes
    // before the highlights.
    if (!first.empty()) rest.insert(rest.begin(), std::move(first));
    return rest;
}

// Work and volunteering: a heading of position and employer, a period, and
// the summary and highlights as detail lines.
void position_items(const json::Value& entry, std::string_view employer, EntryItems& out) {
    // Both dates pass through shown_date before the item is built, so a full ISO day is shown as
    // month and year and its day is reported in out.dropped.
    const std::string start = shown_date(entry, "startDate", out.dropped);
    const std::string end = shown_date(entry, "endDate", out.dropped);
    out.items.push_back(experience_item(
        join_present({text_field(entry, "position"), text_field(entry, employer)}, ", "), date_range(start, end),
        with_first(text_field(entry, "summary"), texts_field(entry, "highlights"))));
}

// What follows a company's name after a comma: "Acme, Ltd." is one employer.
bool is_company_suffix(std::string_view word) {
    // Compared after ASCII lowering, so "Ltd." and "LTD." both match.
    static constexpr std::string_view suffixes[] = {"inc",  "inc.", "ltd", "ltd.", "llc", "llp",   "plc",     "lda",
                                                    "lda.", "gmbh", "ag",  "as",   "asa", "ab",    "sa",      "s.a.",
                                                    "bv",   "b.v.", "nv",  "n.v.", "co.", "corp.", "pty ltd", "oy"};
    std::string lowered(word);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
    return std::find(std::begin(suffixes), std::end(suffixes), lowered) != std::end(suffixes);
}

// "Engineer, Data, Acme, Ltd." is the position "Engineer, Data" at "Acme, Ltd.".
std::pair<std::string, std::string> position_and_employer(std::string_view subtitle) {
    auto split = split_last_comma(subtitle);
    // Only when the last part is a company suffix and a further ", " comes before it does the
    // split move one comma left. "Engineer, Data, Acme, Ltd." first splits into "Engineer, Data,
    // Acme" and "Ltd.", then into "Engineer, Data" and "Acme", and the employer becomes "Acme,
    // Ltd.".
    if (is_company_suffix(split.second) && split.first.find(", ") != std::string::npos) {
        auto employer = split_last_comma(split.first);
        return {employer.first, employer.second + ", " + split.second};
    }
    return split;
}

// Every detail line returns as a highlight, including a summary that position_items had put first,
// since the two are not told apart here.
json::Value position_entry(const json::Value& item, std::string_view employer) {
    json::Value entry = json::Object{};
    const ItemParts parts = item_parts(item);
    const auto [position, name] = position_and_employer(parts.subtitle);
    add_if(entry, employer, name);
    add_if(entry, "position", position);
    // A period may have only a start or only an end; each half is set only when present.
    if (const auto period = parse_period(parts.date)) {
        if (period->start) entry.set("startDate", json::Value(format_iso(*period->start)));
        if (period->end) entry.set("endDate", json::Value(format_iso(*period->end)));
    }
    add_if(entry, "highlights", parts.details);
    return entry;
}

// Fields of a work entry outside this list, with content, are reported as left out.
constexpr std::array<std::string_view, 6> work_read = {"name",    "position", "startDate",
                                                       "endDate", "summary",  "highlights"};
// Work and volunteering differ only in the key that names the employer.
void work_items(const json::Value& entry, EntryItems& out) { position_items(entry, "name", out); }
json::Value work_entry(const json::Value& item) { return position_entry(item, "name"); }

constexpr std::array<std::string_view, 6> volunteer_read = {"organization", "position", "startDate",
                                                            "endDate",      "summary",  "highlights"};
void volunteer_items(const json::Value& entry, EntryItems& out) { position_items(entry, "organization", out); }
json::Value volunteer_entry(const json::Value& item) { return position_entry(item, "organization"); }

// Education: "studyType in area, institution (end year)", then the score and the courses.
constexpr std::string_view score_prefix = "Score: ";

constexpr std::array<std::string_view, 6> education_read = {"institution", "area",  "studyType",
                                                            "endDate",     "score", "courses"};
void education_items(const json::Value& entry, EntryItems& out) {
    const std::string study_type = text_field(entry, "studyType");
    const std::string area = text_field(entry, "area");
    // Both parts give "BSc in CS"; with only one, that one stands alone.
    const std::string degree =
        !study_type.empty() && !area.empty() ? study_type + " in " + area : join_present({study_type, area}, "");
    std::string title = join_present({degree, text_field(entry, "institution")}, ", ");
    const std::string end = text_field(entry, "endDate");
    // The end date is cut to its year, either from ISO text or from month-year text. "2019-06-01"
    // gives "2019" and reports the lost month; "2019" alone reports nothing. Text that is neither
    // is kept as it is.
    if (!end.empty()) {
        std::string year = end;
        if (const auto date = parse_iso_date(end)) {
            year = format_iso(Date{date->year});
            if (date->month) out.dropped.emplace_back("endDate \"" + end + '"', "only its year is kept");
        } else if (const auto shown = parse_month_year(end)) {
            year = format_iso(Date{shown->year});
            if (shown->month) out.dropped.emplace_back("endDate \"" + end + '"', "only its year is kept");
        }
        // The year sits in parentheses after the title, or stands alone as "(2019)" when there is
        // no title; education_entry looks for exactly these two shapes.
        title += (title.empty() ? "(" : " (") + year + ")";
    }
    // One item holds the title line, then the "Score: " line, then one line for each course.
    std::vector<std::string> lines{std::move(title)};
    if (const std::string score = text_field(entry, "score"); !score.empty())
        lines.push_back(std::string(score_prefix) + score);
    for (std::string& course : texts_field(entry, "courses")) lines.push_back(std::move(course));
    out.items.push_back(text_array(lines));
}

json::Value education_entry(const json::Value& item) {
    json::Value entry = json::Object{};
    // Anything but an entry of text lines goes back as a title alone.
    const json::Array* lines = item.as_array();
    const json::Array alone{item};
    // An empty array also falls back to the item itself as the only line, so front() always has an
    // element.
    if (!lines || lines->empty()) lines = &alone;
    const std::string first = data::display_text(lines->front());
    std::string_view title = first;

    // A year in parentheses at the end, after the rest or alone.
    std::string end_year;
    const std::size_t open = title.rfind(" (");
    // Two shapes are accepted: the whole title "(2019)", six characters long, or text ending in "
    // (2019)", where open + 7 counts the space, both parentheses and four digits. "BSc in CS, MIT
    // (2019)" gives the end year "2019" and the title "BSc in CS, MIT".
    if (title.size() == 6 && title.front() == '(' && title.back() == ')' && parse_year_text(title.substr(1, 4))) {
        end_year = title.substr(1, 4);
        title = {};
    } else if (open != std::string_view::npos && title.size() == open + 7 && title.back() == ')' &&
               parse_year_text(title.substr(open + 2, 4))) {
        end_year = title.substr(open + 2, 4);
        title = title.substr(0, open);
    }
    const auto [left, right] = split_last_comma(title);
    std::string degree;
    std::string institution;
    // The part after the last comma is the institution. With no comma, text containing " in " is
    // the degree, so "BSc in CS" is a degree while "MIT" is an institution.
    if (!right.empty())
        degree = left, institution = right;
    else if (left.find(" in ") != std::string::npos)
        degree = left;
    else
        institution = left;
    // The first " in " splits study type from area: "BSc in CS" gives studyType "BSc" and area
    // "CS". Without it, the whole degree is the study type.
    const std::size_t in = degree.find(" in ");
    const std::string study_type = in == std::string::npos ? degree : degree.substr(0, in);
    const std::string area = in == std::string::npos ? std::string() : degree.substr(in + 4);

    add_if(entry, "institution", institution);
    add_if(entry, "area", area);
    add_if(entry, "studyType", study_type);
    add_if(entry, "endDate", end_year);
    std::string score;
    std::vector<std::string> courses;
    // Only the first line starting with "Score: " becomes the score; every other text line, a
    // second score line included, becomes a course.
    for (std::size_t i = 1; i < lines->size(); ++i) {
        const json::String* line = (*lines)[i].as_string();
        if (!line) continue;
        if (score.empty() && line->view().starts_with(score_prefix))
            score = line->view().substr(score_prefix.size());
        else
            courses.emplace_back(*line);
    }
    add_if(entry, "score", score);
    add_if(entry, "courses", courses);
    return entry;
}

// Skills: each name, then each keyword.
constexpr std::array<std::string_view, 2> skill_read = {"name", "keywords"};
// Each name and each keyword is its own plain item. Because the mapping sets unique_items, one
// already in the section is not added again.
void skill_items(const json::Value& entry, EntryItems& out) {
    if (std::string name = text_field(entry, "name"); !name.empty()) out.items.push_back(json::Value(std::move(name)));
    for (std::string& keyword : texts_field(entry, "keywords")) out.items.push_back(json::Value(std::move(keyword)));
}
json::Value skill_entry(const json::Value& item) {
    json::Value entry = json::Object{};
    // Each item goes back as a name alone; keywords are not regrouped under their name.
    add_if(entry, "name", data::display_text(item));
    return entry;
}

// Projects: "name: description".
constexpr std::array<std::string_view, 2> project_read = {"name", "description"};
void project_items(const json::Value& entry, EntryItems& out) {
    // An entry with a name and description gives "name: description", one with only one of them
    // gives that part, and one with neither gives no item.
    const std::string line = join_present({text_field(entry, "name"), text_field(entry, "description")}, ": ");
    if (!line.empty()) out.items.push_back(json::Value(line));
}
json::Value project_entry(const json::Value& item) {
    json::Value entry = json::Object{};
    const std::string text = data::display_text(item);
    // Text before the first ": " is the name and the rest is the description, so a description may
    // itself hold ": ". Text without one is all name.
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos) {
        add_if(entry, "name", text);
    } else {
        add_if(entry, "name", text.substr(0, colon));
        add_if(entry, "description", text.substr(colon + 2));
    }
    return entry;
}

// The plain sections: a heading, perhaps a date, and detail lines; a plain text when there is only the heading.
constexpr std::array<std::string_view, 4> award_read = {"title", "date", "awarder", "summary"};
void award_items(const json::Value& entry, EntryItems& out) {
    // The heading is "title, awarder", and the summary is the only detail line.
    out.items.push_back(plain_item(join_present({text_field(entry, "title"), text_field(entry, "awarder")}, ", "),
                                   shown_date(entry, "date", out.dropped),
                                   with_first(text_field(entry, "summary"), {})));
}
json::Value award_entry(const json::Value& item) {
    json::Value entry = json::Object{};
    const ItemParts parts = item_parts(item);
    const auto [title, awarder] = split_last_comma(parts.subtitle);
    add_if(entry, "title", title);
    add_date(entry, "date", parts.date);
    add_if(entry, "awarder", awarder);
    // Only the first detail line comes back, as the summary.
    if (!parts.details.empty()) add_if(entry, "summary", parts.details.front());
    return entry;
}

constexpr std::array<std::string_view, 4> certificate_read = {"name", "date", "url", "issuer"};
void certificate_items(const json::Value& entry, EntryItems& out) {
    out.items.push_back(plain_item(join_present({text_field(entry, "name"), text_field(entry, "issuer")}, ", "),
                                   shown_date(entry, "date", out.dropped), with_first(text_field(entry, "url"), {})));
}
json::Value certificate_entry(const json::Value& item) {
    json::Value entry = json::Object{};
    const ItemParts parts = item_parts(item);
    const auto [name, issuer] = split_last_comma(parts.subtitle);
    add_if(entry, "name", name);
    add_date(entry, "date", parts.date);
    // The first detail line becomes the url only when contact_kind sees a web address in it.
    if (!parts.details.empty() && contact_kind(parts.details.front()) == ContactKind::url)
        add_if(entry, "url", as_uri(parts.details.front()));
    add_if(entry, "issuer", issuer);
    return entry;
}

constexpr std::array<std::string_view, 5> publication_read = {"name", "publisher", "releaseDate", "url", "summary"};
// Details are the summary, then the url.
void publication_items(const json::Value& entry, EntryItems& out) {
    std::vector<std::string> details;
    if (std::string summary = text_field(entry, "summary"); !summary.empty()) details.push_back(std::move(summary));
    if (std::string url = text_field(entry, "url"); !url.empty()) details.push_back(std::move(url));
    out.items.push_back(plain_item(join_present({text_field(entry, "name"), text_field(entry, "publisher")}, ", "),
                                   shown_date(entry, "releaseDate", out.dropped), details));
}
json::Value publication_entry(const json::Value& item) {
    json::Value entry = json::Object{};
    const ItemParts parts = item_parts(item);
    const auto [name, publisher] = split_last_comma(parts.subtitle);
    add_if(entry, "name", name);
    add_if(entry, "publisher", publisher);
    add_date(entry, "releaseDate", parts.date);
    std::vector<std::string> details = parts.details;
    // The url is taken from the last line first, so the lines ["A study", "example.org/paper"]
    // give the summary "A study" and the url.
    if (!details.empty() && contact_kind(details.back()) == ContactKind::url) {
        add_if(entry, "url", as_uri(details.back()));
        details.pop_back();
    }
    if (!details.empty()) add_if(entry, "summary", details.front());
    return entry;
}

// Languages, interests and references: a name and what is said about it.
constexpr std::array<std::string_view, 2> language_read = {"language", "fluency"};
void language_items(const json::Value& entry, EntryItems& out) {
    // Languages have no date; the fluency is the only detail.
    out.items.push_back(plain_item(text_field(entry, "language"), "", with_first(text_field(entry, "fluency"), {})));
}
json::Value language_entry(const json::Value& item) {
    json::Value entry = json::Object{};
    const ItemParts parts = item_parts(item);
    add_if(entry, "language", parts.subtitle);
    if (!parts.details.empty()) add_if(entry, "fluency", parts.details.front());
    return entry;
}

constexpr std::array<std::string_view, 2> interest_read = {"name", "keywords"};
void interest_items(const json::Value& entry, EntryItems& out) {
    // Each keyword is a detail line of the interest.
    out.items.push_back(plain_item(text_field(entry, "name"), "", texts_field(entry, "keywords")));
}
json::Value interest_entry(const json::Value& item) {
    json::Value entry = json::Object{};
    const ItemParts parts = item_parts(item);
    add_if(entry, "name", parts.subtitle);
    add_if(entry, "keywords", parts.details);
    return entry;
}

constexpr std::array<std::string_view, 2> reference_read = {"name", "reference"};
void reference_items(const json::Value& entry, EntryItems& out) {
    out.items.push_back(plain_item(text_field(entry, "name"), "", with_first(text_field(entry, "reference"), {})));
}
json::Value reference_entry(const json::Value& item) {
    json::Value entry = json::Object{};
    const ItemParts parts = item_parts(item);
    add_if(entry, "name", parts.subtitle);
    if (!parts.details.empty()) add_if(entry, "reference", parts.details.front());
    return entry;
}

// The order of entries is the order in which sections are added; only skills set unique_items.
// Keys and titles are distinct, so each lookup finds at most one entry.
constexpr std::array mappings = {
    EntryMapping{"work", "Professional Experience", work_read, false, work_items, work_entry},
    EntryMapping{"volunteer", "Volunteering", volunteer_read, false, volunteer_items, volunteer_entry},
    EntryMapping{"education", "Education", education_read, false, education_items, education_entry},
    EntryMapping{"skills", "Core Competencies", skill_read, true, skill_items, skill_entry},
    EntryMapping{"projects", "Technical Projects", project_read, false, project_items, project_entry},
    EntryMapping{"awards", "Awards", award_read, false, award_items, award_entry},
    EntryMapping{"certificates", "Certificates", certificate_read, false, certificate_items, certificate_entry},
    EntryMapping{"publications", "Publications", publication_read, false, publication_items, publication_entry},
    EntryMapping{"languages", "Languages", language_read, false, language_items, language_entry},
    EntryMapping{"interests", "Interests", interest_read, false, interest_items, interest_entry},
    EntryMapping{"references", "References", reference_read, false, reference_items, reference_entry},
};

}  // namespace

std::span<const EntryMapping> entry_mappings() { return mappings; }

// Linear search; nullptr when no list has this key.
const EntryMapping* mapping_for_key(std::string_view key) {
    for (const EntryMapping& mapping : mappings)
        if (mapping.key == key) return &mapping;
    return nullptr;
}

// Linear search; nullptr when no section has this title.
const EntryMapping* mapping_for_title(std::string_view title) {
    for (const EntryMapping& mapping : mappings)
        if (mapping.title == title) return &mapping;
    return nullptr;
}

std::vector<json::Value> items_of(const EntryMapping& mapping, const json::Value& entry) {
    EntryItems out;
    mapping.to_items(entry, out);
    // The dropped notes are thrown away; only the items are returned.
    return std::move(out.items);
}

std::string shown_date(const json::Value& entry, std::string_view field, Dropped& dropped) {
    const std::string text = text_field(entry, field);
    const auto date = parse_iso_date(text);
    // Text that is not an ISO date is returned unchanged, and an absent field gives empty text.
    if (!date) return text;
    // Only a date with a day loses something here, and that loss is reported under the field and
    // its text.
    if (date->day) dropped.emplace_back(std::string(field) + " \"" + text + '"', "only month and year are kept");
    return format_month_year(*date);
}

}  // namespace quillory::exchange::json_resume
