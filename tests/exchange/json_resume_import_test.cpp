/*
 * Tests import_json_resume on whole fixture files and on small inline documents. The importer maps
 * format fields to section items and lists each field it cannot keep in report.left_out, with a
 * place, a value and a reason. It refuses a document whose fields have the wrong JSON types with
 * one message naming each bad place. Results are read through titles_of, section_holds and
 * left_out_lines, and report_text renders the report as a summary.
 */
#include "exchange/json_resume_import.h"

#include <gtest/gtest.h>

#include "exchange_checks.h"
#include "support/json_fixtures.h"
#include "support/result_checks.h"
#include "support/temp_dir.h"

using namespace quillory;
using quillory::testing::error_of;
using quillory::testing::exchange_fixture;
using quillory::testing::left_out_lines;
using quillory::testing::parse_ok;
using quillory::testing::section_holds;
using quillory::testing::titles_of;

namespace {

// A failed import is recorded as a test failure and gives an empty Imported, so the test continues
// and shows its mismatch too.
exchange::Imported imported_or_empty(const json::Value& document) {
    auto imported = exchange::import_json_resume(document);
    EXPECT_TRUE(imported) << error_of(imported);
    return imported ? std::move(imported).value() : exchange::Imported{};
}

// Parses the text first, so that case tables can hold files as plain strings.
exchange::Imported import_text(std::string_view json) { return imported_or_empty(parse_ok(json)); }

}  // namespace

TEST(JsonResumeImport, CompleteFileBecomesEverySectionFieldByField) {
    const auto imported =
        imported_or_empty(parse_ok(quillory::testing::read_text(exchange_fixture("complete-resume.json"))));
    const auto& resume = imported.resume;
    // Volunteering comes right after Professional Experience and the other extra sections follow
    // Technical Projects; none of the extra ones appear when the minimal file below is imported.
    EXPECT_EQ(titles_of(resume),
              (std::vector<std::string>{"Personal Information", "Objective", "Education", "Professional Experience",
                                        "Volunteering", "Core Competencies", "Technical Projects", "Awards",
                                        "Certificates", "Publications", "Languages", "Interests", "References"}));
    // The lines run name, email, phone and url, then the location parts joined with commas, then
    // one line per profile, given either as its URL or as network and username joined by a colon.
    EXPECT_TRUE(section_holds(resume, "Personal Information", R"j([
        "Marisol Ventura-Hale", "marisol@example.net", "+351 912 345 678", "https://marisol.example.net",
        "Rua das Flores 12, 3rd floor, 4050-262 Porto, Norte, PT", "https://github.com/mventura",
        "Mastodon: @marisol@social.example"])j"));
    EXPECT_TRUE(section_holds(resume, "Objective", R"j([
        "Platform Engineer", "Builds quiet, dependable infrastructure for small product teams."])j"));
    // A subtitle is "position, employer" and a date is a month range ending in "Present" when
    // open; the summary comes first in the details, followed by each highlight.
    EXPECT_TRUE(section_holds(resume, "Professional Experience", R"j([
        {"subtitle": "Senior Platform Engineer, Harbourlight Systems", "date": "Mar 2021 \u2013 Present",
         "details": ["Own the deployment platform used by 14 teams.", "Cut release time from 2 hours to 9 minutes",
                     "Led the move to reproducible builds"]},
        {"subtitle": "Software Engineer, Quayside Data, Lda.", "date": "Sep 2017 \u2013 Feb 2021",
         "details": ["Wrote the billing export service"]}])j"));
    EXPECT_TRUE(section_holds(resume, "Volunteering", R"j([
        {"subtitle": "Mentor, Porto Code Club", "date": "2019 \u2013 Present",
         "details": ["Teach programming to teenagers on Saturdays."]}])j"));
    // Education items are lists of lines: first "studyType in area, institution (year)", then a
    // "Score:" line, then each course; a school with only a name and a year keeps just those.
    EXPECT_TRUE(section_holds(resume, "Education", R"j([
        ["MSc in Informatics Engineering, University of Porto (2017)", "Score: 18/20", "Distributed Systems", "Compilers"],
        ["Escola Secund\u00e1ria de Gaia (2012)"]])j"));
    EXPECT_TRUE(
        section_holds(resume, "Core Competencies", R"j(["Kubernetes", "Helm", "Operators", "Go", "Concurrency"])j"))
        << "each name, then each keyword not already there";
    EXPECT_TRUE(section_holds(resume, "Technical Projects",
                              R"j(["tidewatch: A command-line tool that diffs two cluster states", "Home lab"])j"));
    // An award's date keeps only its month and year, its summary becomes the one detail, and the
    // second award comes back as a plain string rather than an object.
    EXPECT_TRUE(section_holds(resume, "Awards", R"j([
        {"subtitle": "Engineer of the Year, Harbourlight Systems", "date": "Dec 2022",
         "details": ["For the reproducible builds work."]},
        "Hackathon finalist"])j"));
    EXPECT_TRUE(section_holds(resume, "Certificates", R"j([
        {"subtitle": "Certified Kubernetes Administrator, CNCF", "date": "Jun 2020",
         "details": ["https://certs.example.org/cka/1234"]}])j"));
    EXPECT_TRUE(section_holds(resume, "Publications", R"j([
        {"subtitle": "Boring Deployments, Ops Quarterly", "date": "Apr 2023",
         "details": ["Why predictable beats clever.", "https://opsquarterly.example.com/boring"]}])j"));
    // A language with a fluency becomes an object whose details hold that fluency; one without a
    // fluency is a plain string.
    EXPECT_TRUE(section_holds(resume, "Languages", R"j([
        {"subtitle": "Portuguese", "date": "", "details": ["Native speaker"]},
        {"subtitle": "English", "date": "", "details": ["Fluent"]}, "Swedish"])j"));
    EXPECT_TRUE(section_holds(resume, "Interests", R"j([
        {"subtitle": "Sailing", "date": "", "details": ["Dinghies", "Navigation"]}, "Film photography"])j"));
    EXPECT_TRUE(section_holds(resume, "References", R"j([
        {"subtitle": "Tomas Keller, CTO at Harbourlight", "date": "",
         "details": ["Marisol made our releases boring, in the best way."]}])j"));

    // Everything that found no place is said, with why; the file's own details ($schema, meta.version ...) are not.
    const std::string work = "work 1 (Senior Platform Engineer, Harbourlight Systems)";
    const std::string education = "education 1 (MSc in Informatics Engineering, University of Porto (2017))";
    const std::string project = "projects 1 (tidewatch: A command-line tool that diffs two cluster states)";
    // Each line names its entry by section, 1-based position and subtitle, then the field with its
    // value written as JSON. The reason is one of four: no place, not a format field, only month
    // and year kept, or only the year kept. Fields outside any entry are placed at "basics",
    // "meta" or "the file".
    EXPECT_EQ(
        left_out_lines(imported.report),
        (std::vector<std::string>{
            "basics: image \"https://marisol.example.net/portrait.jpg\" (no place in Quillory)",
            "basics: pronouns \"she/her\" (not a JSON Resume field)",
            "basics.location: timezone \"Europe/Lisbon\" (not a JSON Resume field)",
            work + ": location \"Porto, PT\" (no place in Quillory)",
            work + ": description \"Logistics software\" (no place in Quillory)",
            work + ": url \"https://harbourlight.example.com\" (no place in Quillory)",
            work + ": startDate \"2021-03-15\" (only month and year are kept)",
            "volunteer 1 (Mentor, Porto Code Club): url \"https://codeclub.example.org\" (no place in Quillory)",
            education + ": url \"https://up.example.edu\" (no place in Quillory)",
            education + ": startDate \"2015-09\" (no place in Quillory)",
            education + ": endDate \"2017-07\" (only its year is kept)",
            "skills 1 (Kubernetes): level \"Expert\" (no place in Quillory)",
            project + ": highlights [\"300 stars\"] (no place in Quillory)",
            project + ": keywords [\"Go\"] (no place in Quillory)",
            project + ": startDate \"2020-01\" (no place in Quillory)",
            project + ": url \"https://github.com/mventura/tidewatch\" (no place in Quillory)",
            project + ": roles [\"Author\"] (no place in Quillory)",
            project + ": entity \"Personal\" (no place in Quillory)",
            project + ": type \"application\" (no place in Quillory)",
            "awards 1 (Engineer of the Year, Harbourlight Systems): date \"2022-12-01\" (only month and year are kept)",
            "the file: hobbyHorse \"not a field of the format\" (not a JSON Resume field)",
            "meta: theme \"plain\" (not a JSON Resume field)",
        }));
    // There is one report section per résumé section, each with its item count; Personal
    // Information's seven lines count as 7 items.
    EXPECT_EQ(imported.report.sections.size(), 13u);
    EXPECT_EQ(imported.report.sections[0].title, "Personal Information");
    EXPECT_EQ(imported.report.sections[0].items, 7u);
    // This file yields no note about the file as a whole, the kind of remark an unusable meta
    // layout gives in the export tests.
    EXPECT_TRUE(imported.report.notes.empty());
}

TEST(JsonResumeImport, MinimalFileGivesTheStandardSectionsWithOnlyTheName) {
    const auto imported =
        imported_or_empty(parse_ok(quillory::testing::read_text(exchange_fixture("minimal-resume.json"))));
    // A file holding only a name still gets the six standard sections, in the same order
    // empty_master_resume gives.
    EXPECT_EQ(titles_of(imported.resume),
              (std::vector<std::string>{"Personal Information", "Objective", "Education", "Professional Experience",
                                        "Core Competencies", "Technical Projects"}));
    EXPECT_TRUE(section_holds(imported.resume, "Personal Information", R"j(["Jun Aoki"])j"));
    for (const char* title :
         {"Objective", "Education", "Professional Experience", "Core Competencies", "Technical Projects"})
        EXPECT_TRUE(section_holds(imported.resume, title, "[]"));
    EXPECT_TRUE(imported.report.left_out.empty());
    // With nothing left out, report_text lists only the sections, each with "1 item", "N items" or
    // "no items".
    EXPECT_EQ(exchange::report_text(imported.report),
              "Imported from a JSON Resume file:\n"
              "  Personal Information: 1 item\n"
              "  Objective: no items\n"
              "  Education: no items\n"
              "  Professional Experience: no items\n"
              "  Core Competencies: no items\n"
              "  Technical Projects: no items\n");
}

TEST(JsonResumeImport, EntriesAreComposedFromWhateverPartsTheyHave) {
    // Each case is a whole file, the title of the section to look at and the content that section
    // must hold.
    struct Case {
        const char* file;
        const char* title;
        const char* content;
    };
    // A subtitle joins whichever of position, employer or awarder exist. A lone end date stands
    // alone, and a start without an end gets "– Present". A start that cannot be read is kept as
    // written. Education lines drop missing parts, down to "(2001)". A project with neither name
    // nor description gives no item, and repeated skill names or keywords are skipped. A profile
    // without a network is just its username, and a missing name leaves an empty first line.
    // Numbers are written as text, and nulls are skipped.
    const Case cases[] = {
        {R"j({"work": [{"position": "Dev", "name": "Acme", "startDate": "2020-01", "endDate": "2021-06"}]})j",
         "Professional Experience",
         R"j([{"subtitle": "Dev, Acme", "date": "Jan 2020 \u2013 Jun 2021", "details": []}])j"},
        {R"j({"work": [{"name": "Acme", "endDate": "2019"}]})j", "Professional Experience",
         R"j([{"subtitle": "Acme", "date": "2019", "details": []}])j"},
        {R"j({"work": [{"position": "Dev", "startDate": "spring 2020", "summary": "Wrote code"}]})j",
         "Professional Experience",
         R"j([{"subtitle": "Dev", "date": "spring 2020 \u2013 Present", "details": ["Wrote code"]}])j"},
        {R"j({"volunteer": [{"organization": "Shelter", "highlights": ["Walked dogs"]}]})j", "Volunteering",
         R"j([{"subtitle": "Shelter", "date": "", "details": ["Walked dogs"]}])j"},
        {R"j({"education": [{"area": "Physics", "endDate": "2010-06-30"}]})j", "Education",
         R"j([["Physics (2010)"]])j"},
        {R"j({"education": [{"studyType": "BA", "institution": "Uni"}, {"endDate": "2001"}]})j", "Education",
         R"j([["BA, Uni"], ["(2001)"]])j"},
        {R"j({"projects": [{"description": "An unnamed tool"}, {"url": "https://x.example"}]})j", "Technical Projects",
         R"j(["An unnamed tool"])j"},
        {R"j({"skills": [{"name": "Go"}, {"keywords": ["Go", "Rust"]}, {"name": "Rust"}]})j", "Core Competencies",
         R"j(["Go", "Rust"])j"},
        {R"j({"basics": {"email": "a@b.example", "profiles": [{"network": "X", "username": "ab"}, {"username": "cd"}]}})j",
         "Personal Information", R"j(["", "a@b.example", "X: ab", "cd"])j"},
        {R"j({"basics": {"name": 5, "phone": 5551234, "summary": null}, "work": [null]})j", "Personal Information",
         R"j(["5", "5551234"])j"},
        {R"j({"awards": [{"awarder": "ACM", "summary": "For service"}]})j", "Awards",
         R"j([{"subtitle": "ACM", "date": "", "details": ["For service"]}])j"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(section_holds(import_text(c.file).resume, c.title, c.content));
    }
}

TEST(JsonResumeImport, WrongShapeIsRefusedNamingEachPlace) {
    struct Case {
        const char* file;
        const char* problem;
    };
    // A top-level field is named in quotes and a list entry as "field N", counting from 1. A field
    // inside an entry follows a colon, and an item of a list field is "item N".
    const Case cases[] = {
        {R"j({"work": {"name": "Acme"}})j", R"j("work" is an object, not a list of objects)j"},
        {R"j({"work": [{"name": "Acme"}, "Beta"]})j", "work 2 is a string, not an object"},
        {R"j({"basics": {"name": ["Ann", "Lee"]}})j", R"j(basics: "name" is an array, not a text)j"},
        {R"j({"basics": {"location": "Porto"}})j", R"j(basics: "location" is a string, not an object)j"},
        {R"j({"basics": {"profiles": [{"url": {}}]}})j", R"j(basics.profiles 1: "url" is an object, not a text)j"},
        {R"j({"skills": [{"keywords": "Go"}]})j", R"j(skills 1: "keywords" is a string, not a list of texts)j"},
        {R"j({"work": [{"highlights": ["ok", true]}]})j", R"j(work 1: "highlights" item 2 is a boolean, not a text)j"},
        {R"j({"basics": "Ann"})j", R"j("basics" is a string, not an object)j"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(error_of(exchange::import_json_resume(parse_ok(c.file))),
                  std::string("it is not a JSON Resume file of the expected shape: ") + c.problem);
    }
    // Seven entries are wrong here, but the message names only the first five and then ends with
    // "and more".
    const std::string many = error_of(exchange::import_json_resume(parse_ok(R"j({"work": [1, 2, 3, 4, 5, 6, 7]})j")));
    EXPECT_EQ(many,
              "it is not a JSON Resume file of the expected shape: work 1 is a number, not an object; "
              "work 2 is a number, not an object; work 3 is a number, not an object; work 4 is a number, not "
              "an object; work 5 is a number, not an object; and more");
}
