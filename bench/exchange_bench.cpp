// Bringing a résumé in from other formats and taking it out again: the
// 2,000-item master résumé exported as JSON Resume, that export imported back
// (parsed and mapped, as quillory-cli import does), and a LinkedIn archive of
// the same size read from its zip.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_resumes.h"
#include "data/master_resume.h"
#include "docx/zip_writer.h"
#include "exchange/import.h"
#include "exchange/json_resume_export.h"
#include "json/reader.h"
#include "json/writer.h"

namespace {

using namespace quillory;

// If the conversion fails, the result is an empty MasterResume rather than a stop, and the
// benchmarks then measure that empty résumé.
data::MasterResume large_resume() {
    auto resume = data::to_master_resume(bench::large_master_resume());
    return resume ? std::move(resume).value() : data::MasterResume{};
}

// Wraps text in double quotes so that commas and line breaks stay inside one CSV field.
std::string quoted(const std::string& text) { return '"' + text + '"'; }

// A member's archive with 500 positions, 250 schools, 500 projects and 500 skills.
std::string large_archive() {
    // The profile has a single row. Its summary is quoted because the sentence contains commas.
    std::string profile =
        "First Name,Last Name,Headline,Summary,Geo Location,Websites\n"
        "Jordan,Example,Engineer," +
        quoted(bench::sentence(1)) + ",Springfield,\n";
    std::string positions = "Company Name,Title,Description,Location,Started On,Finished On\n";
    std::string education = "School Name,Start Date,End Date,Notes,Degree Name,Activities\n";
    std::string projects = "Title,Description,Url,Started On,Finished On\n";
    std::string skills = "Name\n";
    for (int i = 0; i < 500; ++i) {
        // The description joins two sentences with a newline inside the quotes, so the reader must
        // keep a multi-line field together.
        positions += "Company " + std::to_string(i % 37) + ",Engineer " + std::to_string(i) + "," +
                     quoted(bench::sentence(i) + "\n" + bench::sentence(i + 1)) + ",,Jan 2010,Mar 2012\n";
        projects += "Project " + std::to_string(i) + "," + quoted(bench::sentence(i + 5)) + ",,,\n";
        skills += "Skill " + std::to_string(i) + "\n";
        // Schools are added only in the first 250 rounds, which gives 500 positions, projects and
        // skills but only 250 schools.
        if (i < 250)
            education += "University " + std::to_string(i % 13) + ",2001,2005," + quoted(bench::sentence(i + 3)) +
                         ",Degree " + std::to_string(i) + ",\n";
    }
    // Five CSV entries are packed into one archive, which import_resume later receives as raw
    // bytes.
    const std::vector<docx::ooxml::ZipEntry> entries = {{"Profile.csv", profile},
                                                             {"Positions.csv", positions},
                                                             {"Education.csv", education},
                                                             {"Projects.csv", projects},
                                                             {"Skills.csv", skills}};
    auto zip = docx::ooxml::write_zip(entries);
    // If the zip write fails, the result is an empty string, and any import failure on it is
    // reported through SkipWithError.
    return zip ? std::move(zip).value() : std::string();
}

void BM_ExportLargeResume(benchmark::State& state) {
    const data::MasterResume resume = large_resume();
    for (auto _ : state) {
        // Both the export and its serialisation are timed; DoNotOptimize keeps the text from being
        // discarded.
        std::string text = json::write_json(exchange::export_json_resume(resume).document);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ExportLargeResume)->Unit(benchmark::kMillisecond);

void BM_ImportLargeJsonResume(benchmark::State& state) {
    // The export happens once, outside the loop, so only the import's parsing and mapping are
    // measured.
    const std::string text = json::write_json(exchange::export_json_resume(large_resume()).document);
    for (auto _ : state) {
        auto imported = exchange::import_resume(text);
        if (!imported) state.SkipWithError(imported.error().c_str());
        benchmark::DoNotOptimize(imported);
    }
    // Total bytes across all iterations let the library report the import's throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ImportLargeJsonResume)->Unit(benchmark::kMillisecond);

void BM_ImportLargeLinkedInArchive(benchmark::State& state) {
    const std::string archive = large_archive();
    for (auto _ : state) {
        auto imported = exchange::import_resume(archive);
        if (!imported) state.SkipWithError(imported.error().c_str());
        benchmark::DoNotOptimize(imported);
    }
}
BENCHMARK(BM_ImportLargeLinkedInArchive)->Unit(benchmark::kMillisecond);

}  // namespace

// Uses the library's own main, because this file takes no flags of its own.
BENCHMARK_MAIN();
