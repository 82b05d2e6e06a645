/*
 * Turns a LinkedIn data archive into the section records of a master résumé, plus a report of what
 * was left out and why. run() matches the archive's entries to the files table by base name, then
 * reads each matched file through read_table. read_table parses the CSV and reports filled columns
 * that have no place in the résumé. build() turns the kept tables into content arrays in
 * sections_, and finish() emits them in section_order() together with the report. The Import
 * object accumulates tables_, sections_ and report_ across these steps, and finish() moves the
 * content and the report out.
 */
#include "exchange/linkedin_import.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "data/unicode_text.h"
#include "exchange/csv_table.h"
#include "exchange/dates.h"
#include "exchange/entry_text.h"
#include "exchange/standard_sections.h"
#include "exchange/zip_reader.h"

namespace quillory::exchange {

namespace {

using Columns = std::span<const std::string_view>;

// Each array lists the columns parse_csv is asked to find in one file; where a file's read list is
// the same array, every found column goes into the résumé.
constexpr std::array<std::string_view, 6> profile_columns = {"First Name", "Last Name",    "Headline",
                                                             "Summary",    "Geo Location", "Websites"};
constexpr std::array<std::string_view, 2> email_columns = {"Email Address", "Primary"};
constexpr std::array<std::string_view, 2> phone_columns = {"Number", "Extension"};
constexpr std::array<std::string_view, 6> position_columns = {"Company Name", "Title",      "Description",
                                                              "Location",     "Started On", "Finished On"};
constexpr std::array<std::string_view, 6> education_columns = {"School Name", "Start Date",  "End Date",
                                                               "Notes",       "Degree Name", "Activities"};
constexpr std::array<std::string_view, 1> skill_columns = {"Name"};
constexpr std::array<std::string_view, 6> certification_columns = {"Name",       "Url",         "Authority",
                                                                   "Started On", "Finished On", "License Number"};
constexpr std::array<std::string_view, 5> project_columns = {"Title", "Description", "Url", "Started On",
                                                             "Finished On"};
constexpr std::array<std::string_view, 2> language_columns = {"Name", "Proficiency"};

// Each file with the columns that find a place in the résumé. Other columns
// in the list above (such as a position's Location) are reported when they hold anything.
struct LinkedInFile {
    std::string_view name;
    Columns known;  // the columns the export has that the import looks for
    Columns read;   // those of them that go into the résumé
};

// Subsets of the known columns that build() places, so a position's Location, an education Start
// Date and a project's Url and dates are reported by report_unread whenever they hold text.
constexpr std::array<std::string_view, 6> position_read = {"Company Name", "Title", "Description", "Started On",
                                                           "Finished On"};
constexpr std::array<std::string_view, 5> education_read = {"School Name", "End Date", "Notes", "Degree Name",
                                                            "Activities"};
constexpr std::array<std::string_view, 2> project_read = {"Title", "Description"};

// This order is also the order files are read in, which fixes the order of their notes and
// left-out entries in the report.
constexpr std::array files = {
    LinkedInFile{"Profile.csv", profile_columns, profile_columns},
    LinkedInFile{"Email Addresses.csv", email_columns, email_columns},
    LinkedInFile{"PhoneNumbers.csv", phone_columns, phone_columns},
    LinkedInFile{"Positions.csv", position_columns, position_read},
    LinkedInFile{"Education.csv", education_columns, education_read},
    LinkedInFile{"Skills.csv", skill_columns, skill_columns},
    LinkedInFile{"Certifications.csv", certification_columns, certification_columns},
    LinkedInFile{"Projects.csv", project_columns, project_read},
    LinkedInFile{"Languages.csv", language_columns, language_columns},
};

// How many names of other files the report lists before it only counts them.
constexpr std::size_t listed_other_files = 12;

// Only A to Z are lowered, by setting bit 0x20 ('P' 0x50 becomes 'p' 0x70); other bytes, UTF-8
// sequences included, pass through unchanged, which is enough for comparing file names and "yes".
std::string lower_ascii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
    return lowered;
}

// With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is returned;
// "a/b/Skills.csv" gives "Skills.csv".
std::string_view base_name(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// A LinkedIn date ("Jan 2020", "2020") as a résumé shows it; other text as it is.
std::string shown(std::string_view text) {
    // Text that parse_month_year rejects is returned unchanged.
    if (const auto date = parse_month_year(text)) return format_month_year(*date);
    return std::string(text);
}

// Text of several lines as detail lines: one per line, without the bullets people type.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    // Each pass takes one line up to '\n' (or the rest), trims it, strips at most one leading
    // marker and trims again, and keeps it only if something is left; "• Led team\n\n- Hired 4"
    // gives ["Led team", "Hired 4"].
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = data::trim(text.substr(0, end));
        // The first matching marker wins and only one is removed, so "- * x" becomes "* x".
        for (const std::string_view bullet : {"\u2022", "\u25aa", "\u00b7", "\u2013", "-", "*"})
            if (line.starts_with(bullet)) {
                line = data::trim(line.substr(bullet.size()));
                break;
            }
        if (!line.empty()) lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Text of several lines as one line.
std::string one_line(std::string_view text) { return join_present(lines_of(text), " "); }

// LinkedIn writes a member's web sites as "[PERSONAL:www.ann.dev,COMPANY:acme.example]".
std::vector<std::string> websites(std::string_view text) {
    text = data::trim(text);
    // Only one pair of outer brackets is removed, and only when both are present.
    if (text.starts_with('[') && text.ends_with(']')) text = text.substr(1, text.size() - 2);
    std::vector<std::string> sites;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view site = data::trim(text.substr(0, comma));
        const std::size_t colon = site.find(':');
        if (colon != std::string_view::npos && !site.substr(colon + 1).starts_with("//") &&
            std::all_of(site.begin(), site.begin() + static_cast<std::ptrdiff_t>(colon),
                        [](char c) { return (c >= 'A' && c <= 'Z') || c == '_' || c == ' '; }))
            site = data::trim(site.substr(colon + 1));
        // Empty pieces, as between two commas, are skipped.
        if (!site.empty()) sites.emplace_back(site);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return sites;
}

class Import {
public:
    Import(ZipReader zip) : zip_(std::move(zip)) {}

    base::Result<Imported> run() {
        // Keyed by the canonical name from files, so the first archive entry with a given base
        // name wins; later entries with that name are neither read nor listed among the others.
        std::map<std::string, std::size_t> found;  // a known file's name -> its entry
        std::vector<std::string> others;
        for (std::size_t i = 0; i < zip_.names().size(); ++i) {
            const std::string& path = zip_.names()[i];
            // Directory entries and entries whose name libzip could not give (stored as "") are
            // ignored.
            if (path.empty() || path.ends_with('/')) continue;
            const auto known = std::find_if(files.begin(), files.end(), [&](const LinkedInFile& file) {
                return lower_ascii(file.name) == lower_ascii(base_name(path));
            });
            if (known == files.end())
                others.push_back(path);
            else if (!found.contains(std::string(known->name)))
                found.emplace(known->name, i);
        }
        // An archive with no matching file fails as a whole; one with at least one matching file
        // goes on, even when that file has no rows.
        if (found.empty())
            return base::fail(
                "this zip archive holds none of the files of a LinkedIn data archive (such as Profile.csv or "
                "Positions.csv)");

        std::vector<std::string> missing;
        // Any read or parse failure aborts the whole import, while a file with none of its known
        // columns is dropped with a note.
        for (const LinkedInFile& file : files) {
            const auto entry = found.find(std::string(file.name));
            if (entry == found.end()) {
                missing.emplace_back(file.name);
                continue;
            }
            auto table = read_table(file, entry->second);
            if (!table) return table.failure();
            // An empty optional leaves the file out of tables_, so table() later returns nullptr
            // for it.
            if (*table) tables_.emplace(file.name, std::move(**table));
        }
        // build() runs before the missing-files note and the other files are added, so notes from
        // read_table come first in the report.
        build();
        if (!missing.empty())
            report_.notes.push_back("Not in the archive, so skipped: " + join_present(missing, ", ") + ".");
        if (!others.empty()) {
            // At most listed_other_files names are shown; with 15 other entries the text is 12
            // names followed by " and 3 more".
            std::vector<std::string> listed(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                                 others.size(), listed_other_files)));
            std::string what = join_present(listed, ", ");
            if (others.size() > listed.size())
                what += " and " + std::to_string(others.size() - listed.size()) + " more";
            left_out("the archive", what, "not part of a résumé");
        }
        return finish();
    }

private:
    void left_out(std::string where, std::string what, std::string_view why) {
        report_.left_out.push_back({std::move(where), std::move(what), std::string(why)});
    }

    // The file's table; nullopt (with a note) when it has none of the columns.
    base::Result<std::optional<CsvTable>> read_table(const LinkedInFile& file, std::size_t entry) {
        // Every read draws on the reader's one unpack budget, so a large early file can make a
        // later one fail as too large.
        auto bytes = zip_.read(entry);
        if (!bytes) return bytes.failure();
        const CsvText text = csv_text(*bytes);
        if (text.windows_1252)
            report_.notes.push_back(std::string(file.name) +
                                    " is not UTF-8 text; it was read as Latin-1 (Windows-1252).");
        auto table = parse_csv(text.text, file.known);
        if (!table) return base::fail(std::string(file.name) + ": " + table.error());
        // An empty header is taken to mean parse_csv matched none of the known columns; the file
        // is skipped instead of failing the import.
        if (table->header.empty()) {
            report_.notes.push_back(std::string(file.name) + " has none of the columns Quillory reads (" +
                                    join_present({file.known.begin(), file.known.end()}, ", ") +
                                    "), so it was skipped.");
            return std::optional<CsvTable>{};
        }
        report_unread(file, *table);
        return std::optional<CsvTable>(std::move(table).value());
    }

    // Columns with something in them that find no place in the résumé.
    void report_unread(const LinkedInFile& file, const CsvTable& table) {
        // Columns in file.read are placed by build(); any other named column, such as a position's
        // Location, is reported once with the number of rows that hold text in it.
        for (std::size_t column = 0; column < table.header.size(); ++column) {
            const std::string& name = table.header[column];
            if (name.empty() || std::find(file.read.begin(), file.read.end(), name) != file.read.end()) continue;
            const auto rows = std::count_if(table.rows.begin(), table.rows.end(), [column](const auto& row) {
                // The bound check makes a row with fewer cells than the header count as empty in
                // the missing columns.
                return column < row.size() && !row[column].empty();
            });
            if (rows > 0)
                left_out(std::string(file.name),
                         "column \"" + name + "\" (" + std::to_string(rows) + (rows == 1 ? " row)" : " rows)"),
                         no_place);
        }
    }

    const CsvTable* table(std::string_view name) const {
        const auto found = tables_.find(std::string(name));
        return found == tables_.end() ? nullptr : &found->second;
    }

    // A row that makes no item, because the field that names it is empty, is reported with its number.
    void nameless_row(std::string_view file, std::size_t row, std::string_view needs) {
        left_out(std::string(file), "row " + std::to_string(row + 1), "it has no " + std::string(needs));
    }

    // Each builder writes into sections_ under its section title; the order of these calls does
    // not decide the output order, which finish() takes from section_order().
    void build() {
        build_profile();
        build_positions();
        build_education();
        if (const CsvTable* skills = table("Skills.csv")) {
            // Each skill name is kept once, where it first appears; the comparison is exact, so
            // "C++" and "c++" both stay.
            std::set<std::string, std::less<>> present;
            json::Array& content = sections_["Core Competencies"];
            for (const auto& row : skills->rows)
                if (const std::string_view name = skills->field(row, "Name");
                    !name.empty() && present.emplace(name).second)
                    content.push_back(json::Value(name));
        }
        build_certifications();
        if (const CsvTable* projects = table("Projects.csv")) {
            json::Array& content = sections_["Technical Projects"];
            for (std::size_t i = 0; i < projects->rows.size(); ++i) {
                const auto& row = projects->rows[i];
                // Title and the description folded onto one line are joined with ": "; a row for
                // which this gives an empty line is reported instead of added.
                const std::string line = join_present(
                    {std::string(projects->field(row, "Title")), one_line(projects->field(row, "Description"))}, ": ");
                if (line.empty())
                    nameless_row("Projects.csv", i, "title or description");
                else
                    content.push_back(json::Value(line));
            }
        }
        if (const CsvTable* languages = table("Languages.csv")) {
            json::Array& content = sections_["Languages"];
            for (std::size_t i = 0; i < languages->rows.size(); ++i) {
                const auto& row = languages->rows[i];
                // A language is an item named by Name, with its proficiency, if any, as its only
                // detail line; a row without a name is reported even when it has a proficiency.
                const std::string_view name = languages->field(row, "Name");
                const std::string_view proficiency = languages->field(row, "Proficiency");
                if (name.empty())
                    nameless_row("Languages.csv", i, "name");
                else
                    content.push_back(plain_item(std::string(name), "",
                                                 proficiency.empty()
                                                     ? std::vector<std::string>{}
                                                     : std::vector<std::string>{std::string(proficiency)}));
            }
        }
    }

    void build_profile() {
        std::vector<std::string> details;
        std::string name;
        // Taken with operator[] so the Objective entry exists even without Profile.csv; the
        // headline and the summary each become their own item, headline first.
        json::Array& objective = sections_["Objective"];
        std::string location;
        std::vector<std::string> sites;
        if (const CsvTable* profile = table("Profile.csv"); profile && !profile->rows.empty()) {
            const auto& row = profile->rows.front();
            name = join_present(
                {std::string(profile->field(row, "First Name")), std::string(profile->field(row, "Last Name"))}, " ");
            for (const std::string_view column : {"Headline", "Summary"})
                if (const std::string_view text = profile->field(row, column); !text.empty())
                    objective.push_back(json::Value(text));
            location = profile->field(row, "Geo Location");
            sites = websites(profile->field(row, "Websites"));
            // Only the first row is read; further rows are reported as a range, so three rows give
            // "rows 2 to 3".
            if (profile->rows.size() > 1)
                left_out("Profile.csv", "rows 2 to " + std::to_string(profile->rows.size()),
                         "only the first row describes the member");
        }
        if (const CsvTable* emails = table("Email Addresses.csv")) {
            // The primary address first, the others in the file's order.
            std::vector<std::string> primary, other;
            for (const auto& row : emails->rows) {
                const std::string_view address = emails->field(row, "Email Address");
                if (address.empty()) continue;
                (lower_ascii(emails->field(row, "Primary")) == "yes" ? primary : other).emplace_back(address);
            }
            details.insert(details.end(), primary.begin(), primary.end());
            details.insert(details.end(), other.begin(), other.end());
        }
        if (const CsvTable* phones = table("PhoneNumbers.csv"))
            for (const auto& row : phones->rows) {
                const std::string_view number = phones->field(row, "Number");
                const std::string_view extension = phones->field(row, "Extension");
                if (!number.empty())
                    details.push_back(std::string(number) +
                                      (extension.empty() ? "" : " ext. " + std::string(extension)));
            }
        // Details end up as emails, phones, web sites, location; the location is pushed even when
        // empty, and empty details are dropped below.
        details.insert(details.end(), sites.begin(), sites.end());
        details.push_back(location);

        json::Array& personal = sections_["Personal Information"];
        for (const std::string& detail : details)
            if (!detail.empty()) personal.push_back(json::Value(detail));
        if (!name.empty() || !personal.empty()) personal.insert(personal.begin(), json::Value(name));
    }

    void build_positions() {
        const CsvTable* positions = table("Positions.csv");
        if (!positions) return;
        json::Array& content = sections_["Professional Experience"];
        for (std::size_t i = 0; i < positions->rows.size(); ++i) {
            const auto& row = positions->rows[i];
            std::string subtitle = join_present(
                {std::string(positions->field(row, "Title")), std::string(positions->field(row, "Company Name"))},
                ", ");
            if (subtitle.empty()) {
                nameless_row("Positions.csv", i, "title or company name");
                continue;
            }
            content.push_back(experience_item(
                std::move(subtitle),
                date_range(shown(positions->field(row, "Started On")), shown(positions->field(row, "Finished On"))),
                lines_of(positions->field(row, "Description"))));
        }
    }

    void build_education() {
        const CsvTable* education = table("Education.csv");
        if (!education) return;
        json::Array& content = sections_["Education"];
        for (std::size_t i = 0; i < education->rows.size(); ++i) {
            const auto& row = education->rows[i];
            std::string title = join_present(
                {std::string(education->field(row, "Degree Name")), std::string(education->field(row, "School Name"))},
                ", ");
            if (title.empty()) {
                nameless_row("Education.csv", i, "degree or school name");
                continue;
            }
            // Only the year of a parsed End Date goes into the parentheses, so "Jun 2019" becomes
            // Date{2019}; text that does not parse is added as written.
            if (const std::string_view end = education->field(row, "End Date"); !end.empty()) {
                const auto date = parse_month_year(end);
                title += " (" + (date ? format_iso(Date{date->year}) : std::string(end)) + ")";
            }
            // The item is a plain text array: the title line, then one line per note, then the
            // activities folded onto one line.
            std::vector<std::string> lines{std::move(title)};
            for (std::string& note : lines_of(education->field(row, "Notes"))) lines.push_back(std::move(note));
            if (const std::string activities = one_line(education->field(row, "Activities")); !activities.empty())
                lines.push_back("Activities and societies: " + activities);
            content.push_back(text_array(lines));
        }
    }

    void build_certifications() {
        const CsvTable* certifications = table("Certifications.csv");
        if (!certifications) return;
        json::Array& content = sections_["Certificates"];
        for (std::size_t i = 0; i < certifications->rows.size(); ++i) {
            const auto& row = certifications->rows[i];
            std::string subtitle = join_present(
                {std::string(certifications->field(row, "Name")), std::string(certifications->field(row, "Authority"))},
                ", ");
            if (subtitle.empty()) {
                nameless_row("Certifications.csv", i, "name or authority");
                continue;
            }
            // A certificate's period is when it is valid; one date alone is when it was earned.
            const std::string start = shown(certifications->field(row, "Started On"));
            const std::string end = shown(certifications->field(row, "Finished On"));
            // With one date missing, start + end is just the other one ("Mar 2021" + "" gives "Mar
            // 2021"); with both, date_range makes a period; with neither, the date is empty.
            std::string date = start.empty() || end.empty() ? start + end : date_range(start, end);
            std::vector<std::string> details;
            // The URL and the license number, when present, become detail lines in that order.
            if (const std::string_view url = certifications->field(row, "Url"); !url.empty()) details.emplace_back(url);
            if (const std::string_view license = certifications->field(row, "License Number"); !license.empty())
                details.push_back("License number: " + std::string(license));
            content.push_back(plain_item(std::move(subtitle), std::move(date), details));
        }
    }

    Imported finish() {
        Imported imported;
        // operator[] creates an empty array for a title no builder touched. Such a section is
        // still emitted when it is standard, while plain sections are emitted only with content.
        // Titles outside section_order() are never emitted.
        for (const std::string_view title : section_order()) {
            json::Array& content = sections_[std::string(title)];
            if (content.empty() && !is_standard_section(title)) continue;
            // The report gets each emitted section's item count, zero included for empty standard
            // sections.
            report_.sections.push_back({std::string(title), content.size()});
            // The content is moved into the record, so sections_ keeps emptied arrays afterwards.
            imported.resume.push_back(std::make_shared<json::Value>(section_record(title, std::move(content))));
        }
        report_.format = SourceFormat::linkedin_archive;
        imported.report = std::move(report_);
        return imported;
    }

    ZipReader zip_;
    // Parsed tables by canonical file name, holding only files that had at least one known column.
    std::map<std::string, CsvTable, std::less<>> tables_;
    std::map<std::string, json::Array, std::less<>> sections_;
    // Collects notes and left-out items during reading and building, and section counts in
    // finish().
    ImportReport report_;
};

}  // namespace

// A damaged archive fails here, before any file is matched; the unpack limit travels with the
// reader and covers every file it reads.
base::Result<Imported> import_linkedin_archive(std::string_view bytes, std::uint64_t max_unpacked_bytes) {
    auto zip = ZipReader::open(bytes, max_unpacked_bytes);
    if (!zip) return zip.failure();
    return Import(std::move(zip).value()).run();
}

}  // namespace quillory::exchange
