/*
 * Tests the entry points of import. detect_format picks a JSON Resume object or a LinkedIn zip
 * from the bytes alone. import_resume and import_file refuse any other input with a message saying
 * what the input is. keep_window_settings and empty_master_resume cover the résumé that an import
 * replaces or that the program starts from. Helpers from the support headers build zip archives,
 * parse fixtures and read errors out of results.
 */
#include "exchange/import.h"

#include <gtest/gtest.h>

#include "data/master_resume.h"
#include "exchange/standard_sections.h"
#include "exchange/window_settings.h"
#include "exchange_checks.h"
#include "json/writer.h"
#include "support/fake_disk.h"
#include "support/json_fixtures.h"
#include "support/result_checks.h"
#include "support/temp_dir.h"

using namespace quillory;
using quillory::testing::error_of;
using quillory::testing::exchange_fixture;
using quillory::testing::master_resume_of;
using quillory::testing::titles_of;
using quillory::testing::zip_of;

TEST(Import, FormatIsToldByContentNotName) {
    // A one-file archive is enough to be taken as a zip, and its Profile.csv also gives the
    // Personal Information checked at the end of the test.
    const std::string archive = zip_of({{"Profile.csv", "First Name\nAda\n"}});
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<exchange::SourceFormat> format;
    };
    // Only bytes are passed, so no file name plays a part; a JSON list and plain text are not
    // taken for either format.
    const Case cases[] = {
        {"a JSON object", R"j({"basics": {}})j", exchange::SourceFormat::json_resume},
        {"after a byte-order mark and white space", "\xEF\xBB\xBF \n {\"work\": []}",
         exchange::SourceFormat::json_resume},
        {"a zip archive", archive, exchange::SourceFormat::linkedin_archive},
        {"a list", "[]", std::nullopt},
        {"plain text", "Ada Lovelace\nAnalyst", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exchange::detect_format(c.bytes), c.format);
    }
    // The byte-order mark that detection skips must be skipped by the full import too, so that
    // what detection accepts also imports.
    const auto json = exchange::import_resume("\xEF\xBB\xBF{\"basics\": {\"name\": \"Ada\"}}");
    ASSERT_TRUE(json) << error_of(json);
    EXPECT_EQ(json->report.format, exchange::SourceFormat::json_resume);
    const auto zip = exchange::import_resume(archive);
    ASSERT_TRUE(zip) << error_of(zip);
    EXPECT_EQ(zip->report.format, exchange::SourceFormat::linkedin_archive);
    EXPECT_TRUE(quillory::testing::section_holds(zip->resume, "Personal Information", R"j(["Ada"])j"));
}

TEST(Import, FilesOfNeitherFormatAreRefusedSayingWhatTheyAre) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The refusals are of three kinds. Input of neither format shares one message, and JSON that
    // fails to parse repeats the parser's message. JSON of the wrong top-level shape says what it
    // looks like instead, a list being taken for the program's own data file.
    const Case cases[] = {
        {"plain text", "Ada Lovelace, analyst",
         "it is neither a JSON Resume file (.json) nor a LinkedIn data archive (.zip)"},
        {"an empty file", "", "it is neither a JSON Resume file (.json) nor a LinkedIn data archive (.zip)"},
        {"a PDF", "%PDF-1.7\n", "it is neither a JSON Resume file (.json) nor a LinkedIn data archive (.zip)"},
        {"broken JSON", "{\"basics\": {\"name\": \"Ada\",}}",
         "it is not valid JSON: Expecting property name enclosed in double quotes: line 1 column 27 (char 26)"},
        {"JSON that is not UTF-8", "{\"basics\": {\"name\": \"Ad\xE9\"}}",
         "it is not valid JSON: The file is not valid UTF-8 text: byte 0x22 at position 24 is not a valid "
         "continuation"},
        {"a Quillory data file", R"j([{"title": "Objective", "content": []}])j",
         "it is a list of sections, as Quillory's own data file holds, not a JSON Resume file; a Quillory data file "
         "needs no import"},
        {"another JSON object", R"j({"name": "Ada", "jobs": []})j",
         "it is a JSON object with none of the fields of a JSON Resume file (basics, work, education, skills, ...)"},
        {"an empty object", "{}",
         "it is a JSON object with none of the fields of a JSON Resume file (basics, work, education, skills, ...)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of(exchange::import_resume(c.bytes)), c.message);
    }
}

TEST(Import, FileOverTheLimitIsRefusedWithItsSize) {
    quillory::testing::FakeDisk disk;
    disk.add_file("/home/ann/big.json", std::string(50'000'001, ' '));
    // The limit is inclusive: the second file pads a 14-character object with spaces to exactly
    // 50,000,000 bytes and is read, while the first has one byte more and is refused with its
    // size.
    disk.add_file("/home/ann/limit.json", "{\"basics\": {}}" + std::string(50'000'000 - 14, ' '));
    EXPECT_EQ(error_of(exchange::import_file(disk, "/home/ann/big.json")),
              "it is 50.0 MB (50,000,001 bytes); Quillory imports files of at most 50.0 MB");
    EXPECT_TRUE(exchange::import_file(disk, "/home/ann/limit.json")) << "a file of exactly 50 MB is taken";
    // A missing path reports the system's message with the path, not a size.
    EXPECT_EQ(error_of(exchange::import_file(disk, "/home/ann/missing.json")),
              "No such file or directory: '/home/ann/missing.json'");
}

TEST(Import, WindowSettingsOfTheCurrentResumeAreKept) {
    const data::MasterResume imported = master_resume_of(R"j([
        {"title": "Personal Information", "content": ["Ada"], "window_width": "640", "editor_text_size": "11"},
        {"title": "Objective", "content": []}])j");
    const data::MasterResume current = master_resume_of(R"j([
        {"title": "Mine", "window_title": "My CV", "content": [], "window_width": "1200", "main_window_font_size": 18,
         "custom": "not a setting"},
        {"title": "Second", "content": [], "window_length": "999"}])j");
    // Window settings are taken only from the current résumé's first record and put on the
    // import's first record. A key already there is overwritten in place and a new one is
    // appended. A key that is not a setting ("custom") or that sits in a later record
    // ("window_length") is left behind.
    const data::MasterResume merged = exchange::keep_window_settings(imported, current);
    EXPECT_EQ(json::write_json(merged), json::write_json(master_resume_of(R"j([
        {"title": "Personal Information", "content": ["Ada"], "window_width": "1200", "editor_text_size": "11",
         "window_title": "My CV", "main_window_font_size": 18},
        {"title": "Objective", "content": []}])j")))
        << "set in place or added at the end; settings of later records and other keys are not settings";
    // The merged first record is a different object from the import's, and the import's own value
    // stays "640", so the call leaves its input as it was.
    EXPECT_NE(merged.front(), imported.front()) << "the import's records are copied, not changed";
    EXPECT_EQ(imported.front()->find("window_width")->as_string()->view(), "640");
    // An empty import stays empty, and an empty current résumé leaves the import unchanged.
    EXPECT_TRUE(exchange::keep_window_settings({}, current).empty());
    EXPECT_EQ(json::write_json(exchange::keep_window_settings(imported, {})), json::write_json(imported));
}

TEST(Import, StartingEmptyGivesTheStandardSections) {
    // Starting empty gives the six standard titles in a fixed order, each with empty content.
    EXPECT_EQ(json::write_json(exchange::empty_master_resume()), json::write_json(master_resume_of(R"j([
        {"title": "Personal Information", "content": []}, {"title": "Objective", "content": []},
        {"title": "Education", "content": []}, {"title": "Professional Experience", "content": []},
        {"title": "Core Competencies", "content": []}, {"title": "Technical Projects", "content": []}])j")));
}
