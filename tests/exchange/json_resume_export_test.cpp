/*
 * Tests the JSON Resume export and its round trip. export_json_resume returns a document and a
 * report, and the document puts each section into the format's own fields. Under meta it stores
 * what is needed to rebuild each record exactly, and whole any section the format has no place
 * for. The round trip exports several résumés and imports them back with import_json_resume,
 * expecting the same data-file bytes. Other tests edit the exported document as another program
 * might, break its meta layout, or run an external schema validator over the exports.
 */
#include "exchange/json_resume_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/section.h"
#include "exchange/json_resume_import.h"
#include "exchange/linkedin_import.h"
#include "exchange_checks.h"
#include "json/reader.h"
#include "json/writer.h"
#include "support/json_fixtures.h"
#include "support/result_checks.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

using namespace quillory;
using quillory::testing::error_of;
using quillory::testing::exchange_fixture;
using quillory::testing::master_resume_of;
using quillory::testing::parse_ok;
using quillory::testing::read_text;
using quillory::testing::section_holds;
using quillory::testing::titles_of;

namespace {

// The file an export writes, read back as another program would read it.
json::Value exported_file(const data::MasterResume& resume) {
    // Writing the document out and parsing it again means the tests see only what the file text
    // holds.
    return parse_ok(json::write_json(exchange::export_json_resume(resume).document));
}

// A failed import is recorded as a test failure and gives an empty Imported, so the calling test
// goes on and reports its own mismatch as well.
exchange::Imported import_or_empty(const json::Value& document) {
    auto imported = exchange::import_json_resume(document);
    EXPECT_TRUE(imported) << error_of(imported);
    return imported ? std::move(imported).value() : exchange::Imported{};
}

data::MasterResume imported_json_resume(std::string_view fixture) {
    return import_or_empty(parse_ok(read_text(exchange_fixture(fixture)))).resume;
}

data::MasterResume imported_archive(std::string_view folder) {
    // The fixture folder is zipped in memory and imported as a whole archive.
    auto imported = exchange::import_linkedin_archive(
        quillory::testing::zip_of(quillory::testing::folder_files(exchange_fixture(folder))), 200'000'000);
    EXPECT_TRUE(imported) << error_of(imported);
    return imported ? std::move(imported->resume) : data::MasterResume{};
}

// The master résumés the round trip and the validation are tried on.
std::vector<std::pair<std::string, data::MasterResume>> resumes() {
    // The list ends with an empty résumé, so the round trip also covers a file with no sections;
    // each case is built afresh on every call.
    return {
        {"the shipped sample", master_resume_of(read_text(QUILLORY_DEFAULT_DATA_PATH))},
        {"every shape a data file may hold", master_resume_of(read_text(exchange_fixture("varied-master.json")))},
        {"an imported JSON Resume file", imported_json_resume("complete-resume.json")},
        {"an imported LinkedIn archive", imported_archive("linkedin-complete")},
        {"no sections", {}},
    };
}

// Each record as JSON text, so that a failure shows which one differs.
std::vector<std::string> record_texts(const data::MasterResume& resume) {
    std::vector<std::string> texts;
    for (const data::SectionPtr& record : resume) texts.push_back(json::write_json(*record));
    return texts;
}

}  // namespace

TEST(JsonResumeExport, ExportThenImportGivesBackEveryRecordExactly) {
    for (const auto& [name, resume] : resumes()) {
        SCOPED_TRACE(name);
        const exchange::Imported back = import_or_empty(exported_file(resume));
        // Comparing lists of record texts makes gtest show which record differs before the whole
        // file is compared.
        EXPECT_EQ(record_texts(back.resume), record_texts(resume));
        EXPECT_EQ(json::write_json(back.resume), json::write_json(resume)) << "the data file is byte for byte the same";
        // An empty left-out list means every field the export writes is one the importer knows.
        EXPECT_TRUE(back.report.left_out.empty()) << "an export writes nothing that an import leaves out";
    }
}

TEST(JsonResumeExport, SectionsGoToTheirPlacesInTheFormat) {
    // The résumé fills each section the format has a place for, plus one ("Hobbies") that has
    // none.
    const data::MasterResume resume = master_resume_of(R"j([
        {"title": "Personal Information", "content": ["Ann Lee", "ann@example.com", "555-010-4477",
                                                       "https://ann.example.dev", "Leeds, UK",
                                                       "https://www.linkedin.com/in/ann-lee/"]},
        {"title": "Objective", "content": ["Data engineer", "Builds pipelines people trust."]},
        {"title": "Professional Experience", "content": [
            {"subtitle": "Engineer, Data Platform, Kestrel", "date": "Mar 2021 \u2013 Present", "details": ["Led it"]},
            {"subtitle": "Analyst", "date": "2016", "details": []}]},
        {"title": "Education", "content": [["BSc in Physics, University of Leeds (2016)", "Score: First", "Optics"]]},
        {"title": "Core Competencies", "content": ["SQL"]},
        {"title": "Technical Projects", "content": ["Orbit: a tiny ray tracer"]},
        {"title": "Awards", "content": [{"subtitle": "Best Paper, ICFP", "date": "Sep 2019", "details": ["For joins"]}]},
        {"title": "Publications", "content": [{"subtitle": "Fast Joins, Data Letters", "date": "2020",
                                               "details": ["A short paper.", "https://dl.example.org/fast"]}]},
        {"title": "Languages", "content": [{"subtitle": "Arabic", "date": "", "details": ["Native"]}, "English"]},
        {"title": "Hobbies", "content": ["Baking"]}
    ])j");
    json::Value document = exported_file(resume);
    ASSERT_TRUE(document.find("meta"));
    const json::Value meta = *document.find("meta");
    // The meta object is copied out and then pop_back removes the last key, so the comparison
    // below relies on meta being written last.
    document.as_object()->pop_back();
    // A subtitle is split at its last comma into position and employer, or into title and awarder.
    // "Mar 2021 – Present" gives a startDate with no endDate, while a lone year becomes an
    // endDate. An education line yields studyType, area, institution and year, its "Score:" line
    // the score and its other lines the courses. A language written as a plain string has no
    // fluency.
    EXPECT_EQ(document, parse_ok(R"j({
        "basics": {"name": "Ann Lee", "email": "ann@example.com", "phone": "555-010-4477",
                   "url": "https://ann.example.dev", "location": {"address": "Leeds, UK"},
                   "profiles": [{"network": "LinkedIn", "username": "ann-lee",
                                 "url": "https://www.linkedin.com/in/ann-lee/"}],
                   "label": "Data engineer", "summary": "Builds pipelines people trust."},
        "work": [{"name": "Kestrel", "position": "Engineer, Data Platform", "startDate": "2021-03", "highlights": ["Led it"]},
                 {"position": "Analyst", "endDate": "2016"}],
        "education": [{"institution": "University of Leeds", "area": "Physics", "studyType": "BSc", "endDate": "2016",
                       "score": "First", "courses": ["Optics"]}],
        "awards": [{"title": "Best Paper", "date": "2019-09", "awarder": "ICFP", "summary": "For joins"}],
        "publications": [{"name": "Fast Joins", "publisher": "Data Letters", "releaseDate": "2020",
                          "url": "https://dl.example.org/fast", "summary": "A short paper."}],
        "skills": [{"name": "SQL"}],
        "languages": [{"language": "Arabic", "fluency": "Native"}, {"language": "English"}],
        "projects": [{"name": "Orbit", "description": "a tiny ray tracer"}]
    })j"))
        << json::write_json(document);
    // The one section the format has no place for, and nothing else, is kept whole.
    EXPECT_EQ(json::write_json(*meta.find("quillory")->find("sections")->as_array()->back().find("record")),
              json::write_json(parse_ok(R"j({"title": "Hobbies", "content": ["Baking"]})j")));
    const exchange::ExportReport report = exchange::export_json_resume(resume).report;
    // No item had to be stored verbatim, because each one comes back from its format entry as it
    // was.
    EXPECT_EQ(report.kept_items, 0u) << "every item of a typical résumé comes back from its entry as it was";
    // The last section in the report is the one stored whole under meta.
    EXPECT_EQ(report.sections.back().place, "meta.quillory");
}

TEST(JsonResumeExport, EntryChangedInAnotherProgramIsReadAfresh) {
    const data::MasterResume resume = master_resume_of(read_text(exchange_fixture("varied-master.json")));
    json::Value document = exported_file(resume);
    json::Array& work = *document.find("work")->as_array();
    // Another program drops the first position and renames the one with the free-text date.
    work.erase(work.begin());
    // The renamed entry no longer matches what was stored for it, so it is rebuilt from the
    // format's fields: position and employer joined by a comma, with an empty date.
    work[0].set("position", json::Value("Senior Engineer"));
    const exchange::Imported back = import_or_empty(document);
    EXPECT_TRUE(section_holds(back.resume, "Professional Experience", R"j([
        {"subtitle": "Senior Engineer, Acme, Ltd.", "date": "", "details": []},
        {"subtitle": "Intern, Acme", "details": ["No date key here"], "team": "Platform"},
        "A plain line where a position should be",
        {"subtitle": "Analyst", "date": "2016 - 2018", "details": ["Hyphen between the years"]}])j"))
        << "unchanged entries keep their exact items though they moved up one place";
    // Titles and their order come through the edits unchanged.
    EXPECT_EQ(titles_of(back.resume), titles_of(resume));
}

TEST(JsonResumeExport, UnusableLayoutIsSetAsideAndTheFileStillImports) {
    struct Case {
        const char* meta;
        const char* reason;
    };
    const Case cases[] = {
        {R"j({"quillory": {"format": 2, "sections": []}})j", "its format is not one this version of Quillory reads"},
        {R"j({"quillory": {"format": 1}})j", "it has no list of sections"},
        {R"j({"quillory": {"format": 1, "sections": [{"from": "work"}]}})j", "a section lacks its record"},
        {R"j({"quillory": {"format": 1, "sections": [{"record": {"title": "Hobbies", "content": []}, "from": "work"}]}})j",
         "a section's \"from\" does not fit its title"},
        {R"j({"quillory": {"format": 1, "sections": [
            {"record": {"title": "Professional Experience", "content": []}, "from": "work"},
            {"record": {"title": "Professional Experience", "content": []}, "from": "work"}]}})j",
         "two sections take their content from the same place"},
        {R"j({"quillory": {"format": 1, "sections": [
            {"record": {"title": "Professional Experience", "content": []}, "from": "work", "kept": [{"item": 1}]}]}})j",
         "a kept item lacks its entry or item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meta);
        // Each broken layout sits under meta of a file with one work entry. That entry must still
        // import from the format's fields alone, and the report must carry exactly one note with
        // the reason.
        const std::string file = std::string(R"j({"work": [{"position": "Dev"}], "meta": )j") + c.meta + "}";
        const exchange::Imported imported = import_or_empty(parse_ok(file));
        EXPECT_TRUE(section_holds(imported.resume, "Professional Experience",
                                  R"j([{"subtitle": "Dev", "date": "", "details": []}])j"));
        EXPECT_EQ(imported.report.notes,
                  (std::vector<std::string>{std::string("meta.quillory was not used: ") + c.reason}));
    }
}

namespace {

// The exports of every résumé above, written to files, and the validator's verdict on them.
void expect_valid_against(const std::filesystem::path& schema) {
    // An empty interpreter path fails the test with instructions rather than skipping it.
    ASSERT_STRNE(QUILLORY_PYTHON, "") << "python3 was not found when the build was configured; "
                                         "bash scripts/setup.sh test installs it with python3-jsonschema";
    quillory::testing::TempDir dir;
    // The validator gets the schema first and then one file per résumé, so a single run checks
    // every export.
    std::vector<std::string> arguments{QUILLORY_SCHEMA_VALIDATOR, schema.string()};
    int number = 0;
    for (const auto& [name, resume] : resumes()) {
        // Files are numbered from 1 in the order of resumes(), so that the validator's log can be
        // matched to a case.
        const auto file = dir / ("export-" + std::to_string(++number) + ".json");
        quillory::testing::write_text(file, json::write_json(exchange::export_json_resume(resume).document));
        arguments.push_back(file.string());
    }
    const auto log = dir / "validator.log";
    // The validator's output goes to a log that is printed only when its exit status is not 0; a
    // program that cannot be started fails the check before that.
    const auto status = quillory::testing::run_program(QUILLORY_PYTHON, arguments, log.string());
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(*status, 0) << read_text(log);
}

}  // namespace

TEST(JsonResumeExport, ExportsAreValidAgainstTheFieldsWeWrite) {
    // This schema covers the fields the export writes and is a fixture kept with the tests.
    expect_valid_against(exchange_fixture("json-resume-export.schema.json"));
}

TEST(JsonResumeExport, ExportsAreValidAgainstTheOfficialSchema) {
    const std::filesystem::path schema = QUILLORY_JSON_RESUME_SCHEMA;
    // The official schema is optional: when its path does not exist the test is skipped, not
    // failed.
    if (!std::filesystem::exists(schema))
        GTEST_SKIP() << "the official JSON Resume schema is not at " << schema
                     << " (it is kept out of the repository; set QUILLORY_JSON_RESUME_SCHEMA to its path)";
    expect_valid_against(schema);
}
