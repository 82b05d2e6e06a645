/*
 * Drives the LinkedIn archive import from end to end. Each test builds a zip in memory, either
 * from a fixture folder or from inline CSV text, and passes it with a byte limit to
 * import_linkedin_archive. It then checks the résumé sections, the report's left-out lines and
 * notes, or the exact refusal message. Section contents are compared as JSON text through
 * section_holds, so each expected string spells out the order of fields and details. The last two
 * tests give the size limit honest and understated zip headers and show that it counts what is
 * actually unpacked.
 */
#include "exchange/linkedin_import.h"

#include <gtest/gtest.h>

#include "exchange_checks.h"
#include "support/result_checks.h"

using namespace quillory;
using quillory::testing::ArchiveFiles;
using quillory::testing::error_of;
using quillory::testing::exchange_fixture;
using quillory::testing::folder_files;
using quillory::testing::left_out_lines;
using quillory::testing::section_holds;
using quillory::testing::titles_of;
using quillory::testing::zip_of;

namespace {

// A byte limit far above the unpacked size of any archive built here, so only the cases that pass
// their own smaller limit are ever refused for size.
constexpr std::uint64_t plenty = 200'000'000;

// On failure the import error is recorded as a non-fatal failure and an empty Imported comes back.
// The caller's later expectations then fail one by one, instead of the test stopping or reading a
// missing value.
exchange::Imported imported_or_empty(const std::string& archive, std::uint64_t limit = plenty) {
    auto imported = exchange::import_linkedin_archive(archive, limit);
    EXPECT_TRUE(imported) << error_of(imported);
    return imported ? std::move(imported).value() : exchange::Imported{};
}

// The six sections an import yields in this order even when their files are missing, as the
// profile-only test shows; the complete fixture appends Certificates and Languages after them.
const std::vector<std::string> standard_titles = {"Personal Information",    "Objective",         "Education",
                                                  "Professional Experience", "Core Competencies", "Technical Projects"};

}  // namespace

// Reads the fixture folder as a full export, in which every résumé file is present and the two
// optional sections follow the six standard ones.
TEST(LinkedInImport, ArchiveWithEveryFileBecomesEverySectionFieldByField) {
    const auto imported = imported_or_empty(zip_of(folder_files(exchange_fixture("linkedin-complete"))));
    const auto& resume = imported.resume;
    std::vector<std::string> titles = standard_titles;
    titles.insert(titles.end(), {"Certificates", "Languages"});
    EXPECT_EQ(titles_of(resume), titles);

    // The primary address first; an extension after its number; the web sites without their kinds; then the place.
    EXPECT_TRUE(section_holds(resume, "Personal Information", R"j([
        "Dagny Ferreira-Olsen", "dagny@example.org", "dagny.old@example.org", "+47 412 34 567",
        "+47 55 12 34 56 ext. 12", "www.dagny.example.org", "https://fjordlytics.example.com",
        "Bergen, Vestland, Norway"])j"));
    // A quoted field keeps its comma, and its line breaks, blank line and all.
    EXPECT_TRUE(section_holds(resume, "Objective", R"j([
        "Data Engineer, Analytics",
        "Turns messy event streams into tables people trust.\n\nHappiest with a profiler open."])j"));
    // Columns in another order than LinkedIn writes them are found by their header.
    EXPECT_TRUE(section_holds(resume, "Professional Experience", R"j([
        {"subtitle": "Data Engineer, Fjordlytics, AS", "date": "Feb 2020 \u2013 Present",
         "details": ["Built the event pipeline, end to end", "Cut warehouse costs by a third"]},
        {"subtitle": "Junior Developer, Nordkyst Shipping", "date": "2017 \u2013 Jan 2020",
         "details": ["Maintained the booking site"]}])j"));
    // Degree, field, school and year form one heading line, and the remaining columns follow as
    // further lines of the same single entry.
    EXPECT_TRUE(section_holds(resume, "Education", R"j([[
        "Bachelor of Science - BS, Informatics, University of Bergen (2017)", "Thesis on stream joins",
        "Graduated with distinction", "Activities and societies: Chess club, student radio"]])j"));
    EXPECT_TRUE(section_holds(resume, "Core Competencies", R"j(["SQL", "Apache Kafka", "Python"])j"));
    EXPECT_TRUE(
        section_holds(resume, "Technical Projects", R"j(["fjordsql: A small SQL linter for warehouse models"])j"));
    EXPECT_TRUE(section_holds(resume, "Certificates", R"j([
        {"subtitle": "Professional Data Engineer, Cloud Vendor Academy", "date": "May 2022 \u2013 May 2024",
         "details": ["https://certs.example.com/pde/77", "License number: PDE-77"]}])j"));
    // A language with a proficiency becomes a subtitle entry with an empty date and the
    // proficiency as its one detail, while the last one, which has none, stays a bare string.
    EXPECT_TRUE(section_holds(resume, "Languages", R"j([
        {"subtitle": "Norwegian", "date": "", "details": ["Native or bilingual proficiency"]},
        {"subtitle": "English", "date": "", "details": ["Full professional proficiency"]}, "German"])j"));

    // Each column with no place is named once per file, with the number of rows it appeared in.
    // Connections.csv is reported as a whole file because it is not part of a résumé.
    EXPECT_EQ(left_out_lines(imported.report),
              (std::vector<std::string>{
                  "Profile.csv: column \"Birth Date\" (1 row) (no place in Quillory)",
                  "Profile.csv: column \"Industry\" (1 row) (no place in Quillory)",
                  "Profile.csv: column \"Twitter Handles\" (1 row) (no place in Quillory)",
                  "Email Addresses.csv: column \"Confirmed\" (2 rows) (no place in Quillory)",
                  "Email Addresses.csv: column \"Updated On\" (2 rows) (no place in Quillory)",
                  "PhoneNumbers.csv: column \"Type\" (2 rows) (no place in Quillory)",
                  "Positions.csv: column \"Location\" (1 row) (no place in Quillory)",
                  "Education.csv: column \"Start Date\" (1 row) (no place in Quillory)",
                  "Projects.csv: column \"Url\" (1 row) (no place in Quillory)",
                  "Projects.csv: column \"Started On\" (1 row) (no place in Quillory)",
                  "the archive: Connections.csv (not part of a r\u00e9sum\u00e9)",
              }));
    // With every expected file present and all text UTF-8, the report carries no notes at all.
    EXPECT_TRUE(imported.report.notes.empty());
    EXPECT_EQ(imported.report.format, exchange::SourceFormat::linkedin_archive);
}

// A lone Profile.csv: the empty Summary and Websites columns add nothing, the quoted Geo Location
// keeps its comma, and the Headline becomes the Objective.
TEST(LinkedInImport, ArchiveWithOnlyAProfileGivesTheStandardSections) {
    const auto imported = imported_or_empty(zip_of({{"Profile.csv",
                                                     "First Name,Last Name,Headline,Summary,Geo Location,Websites\n"
                                                     "Ravi,Menon,Nurse educator,,\"Pune, India\",\n"}}));
    EXPECT_EQ(titles_of(imported.resume), standard_titles);
    EXPECT_TRUE(section_holds(imported.resume, "Personal Information", R"j(["Ravi Menon", "Pune, India"])j"));
    EXPECT_TRUE(section_holds(imported.resume, "Objective", R"j(["Nurse educator"])j"));
    for (const char* title : {"Education", "Professional Experience", "Core Competencies", "Technical Projects"})
        EXPECT_TRUE(section_holds(imported.resume, title, "[]"));
    // Every column of this profile has a place, and empty values are not counted as left out, so
    // nothing is reported.
    EXPECT_TRUE(imported.report.left_out.empty());
    // The missing files are gathered into one note in a fixed order rather than given a note each.
    EXPECT_EQ(imported.report.notes,
              (std::vector<std::string>{"Not in the archive, so skipped: Email Addresses.csv, PhoneNumbers.csv, "
                                        "Positions.csv, Education.csv, Skills.csv, Certifications.csv, Projects.csv, "
                                        "Languages.csv."}));
}

TEST(LinkedInImport, TextThatIsNotUtf8IsReadAsWindows1252AndSaidSo) {
    // As an old export writes them: "Müller" and "Zürich" in Latin-1, and the
    // bytes Windows-1252 gives a curly apostrophe (0x92), curly quotes (0x93,
    // 0x94), the euro sign (0x80) and an en dash (0x96); 0x81 is assigned to
    // nothing and stays the control character of its number. The other file is UTF-8.
    const auto imported = imported_or_empty(zip_of({{"Profile.csv",
                                                     "First Name,Last Name,Headline,Geo Location\n"
                                                     "Anna,O\x92M\xFCller,\x93"
                                                     "Chief\x94 of \x80"
                                                     " budgets \x96 EU\x81,Z\xFCrich\n"},
                                                    {"Skills.csv", "\xEF\xBB\xBFName\nC\xC3\xA9line's method\n"}}));
    // Both fields of Profile.csv come through the Windows-1252 reading, the name as well as the
    // place; Skills.csv is judged on its own and stays UTF-8.
    EXPECT_TRUE(
        section_holds(imported.resume, "Personal Information", R"j(["Anna O\u2019M\u00fcller", "Z\u00fcrich"])j"));
    EXPECT_TRUE(
        section_holds(imported.resume, "Objective", R"j(["\u201cChief\u201d of \u20ac budgets \u2013 EU\u0081"])j"));
    EXPECT_TRUE(section_holds(imported.resume, "Core Competencies", R"j(["C\u00e9line's method"])j"))
        << "a UTF-8 file keeps its text, its byte-order mark taken off";
    // Asserted first, because front() on an empty vector would read past its end.
    ASSERT_FALSE(imported.report.notes.empty());
    EXPECT_EQ(imported.report.notes.front(), "Profile.csv is not UTF-8 text; it was read as Latin-1 (Windows-1252).");
    EXPECT_EQ(imported.report.notes.size(), 2u) << "only Profile.csv is said to be Latin-1, then the missing files";
}

// The export's files sit in a dated folder inside the zip and are still found by their file names,
// while Skills.csv opens with lines that come before its header.
TEST(LinkedInImport, FilesAreFoundInFoldersAndRowsWithoutANameAreReported) {
    const auto imported = imported_or_empty(
        zip_of({{"Basic_LinkedInDataExport_01-02-2024/Positions.csv",
                 "Company Name,Title,Description,Location,Started On,Finished On\n"
                 "Acme,Welder,,,2001,2003\n"
                 ",,Only a description,,,\n"},
                {"Basic_LinkedInDataExport_01-02-2024/Skills.csv", "Notes:\nexported\n\nName\nWelding\n"}}));
    // Started On and Finished On are joined with an en dash, and the empty Description gives no
    // details.
    EXPECT_TRUE(section_holds(imported.resume, "Professional Experience",
                              R"j([{"subtitle": "Welder, Acme", "date": "2001 \u2013 2003", "details": []}])j"));
    EXPECT_TRUE(section_holds(imported.resume, "Core Competencies", R"j(["Welding"])j"))
        << "the lines before the header are passed over";
    // Rows are counted from the first data row after the header. The second row has neither a
    // title nor a company, so it is reported as row 2 and kept out of the section.
    EXPECT_EQ(left_out_lines(imported.report),
              (std::vector<std::string>{"Positions.csv: row 2 (it has no title or company name)"}));
}

// Each case pairs bytes and a limit with the exact refusal text, and SCOPED_TRACE names the case
// in any failure.
TEST(LinkedInImport, ArchivesThatCannotBeImportedAreRefusedWithTheReason) {
    const std::string archive = zip_of(folder_files(exchange_fixture("linkedin-complete")));
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t limit;
        std::string message;
    };
    // Connections.csv alone does not make a LinkedIn archive. The second case is a bare 22-byte
    // zip end-of-central-directory record, which is a valid zip with no entries. Cutting the
    // archive in half loses the directory at its end, and the zip reader's own message is wrapped
    // in parentheses. The limit is shown in megabytes to one decimal, so 600 bytes prints as 0.0
    // MB.
    const Case cases[] = {
        {"no LinkedIn files", zip_of({{"notes.txt", "hello"}, {"Connections.csv", "First Name\nOla\n"}}), plenty,
         "this zip archive holds none of the files of a LinkedIn data archive (such as Profile.csv or Positions.csv)"},
        {"an empty archive", std::string("PK\x05\x06", 4) + std::string(18, '\0'), plenty,
         "this zip archive holds none of the files of a LinkedIn data archive (such as Profile.csv or Positions.csv)"},
        {"cut short", archive.substr(0, archive.size() / 2), plenty,
         "the zip archive is damaged or incomplete (Not a zip archive)"},
        // Each file is small, but together they unpack to more than the limit.
        {"unpacks to more than the limit", archive, 600,
         "the files Quillory reads from the archive unpack to more than 0.0 MB, more than an import may read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of(exchange::import_linkedin_archive(c.bytes, c.limit)), c.message);
    }
}

// Skills.csv is a five-byte header plus 50,000 six-byte lines, 300,005 bytes in all. That fits
// under 400,000 but not under 100,000, so the second call can only be refused if the bytes
// actually inflated are counted rather than the headers' claim.
TEST(LinkedInImport, ArchiveThatUnderstatesItsSizesIsStillStoppedAtTheLimit) {
    // A small archive that inflates to far more than its headers say: the limit counts what is read.
    std::string skills = "Name\n";
    for (int i = 0; i < 50'000; ++i) skills += "Skill\n";
    std::string archive = zip_of({{"Skills.csv", skills}});
    ASSERT_TRUE(exchange::import_linkedin_archive(archive, 400'000)) << "honest, and within the limit, it is read";
    // The unpacked size sits 22 bytes into the local header and 24 into the central one.
    const auto claim = [&archive](std::string_view signature, std::size_t offset) {
        const std::size_t at = archive.find(signature);
        ASSERT_NE(at, std::string::npos);
        archive.replace(at + offset, 4, std::string("\x0A\0\0\0", 4));
    };
    // Both the local and the central record are changed, so neither of them offers the true size.
    claim("PK\x03\x04", 22);
    claim("PK\x01\x02", 24);
    // The 100,000-byte limit prints as 0.1 MB.
    EXPECT_EQ(error_of(exchange::import_linkedin_archive(archive, 100'000)),
              "the files Quillory reads from the archive unpack to more than 0.1 MB, more than an import may read");
}
