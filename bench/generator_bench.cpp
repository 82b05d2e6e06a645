// Composing résumés in process: the shipped sample and a generated résumé of
// 2,000 items. Reports time per document, package size and the process's peak
// resident memory.
//
//   generator_bench [benchmark flags]            run the benchmarks
//   generator_bench --sample PATH [flags]        take the sample from PATH
//   generator_bench --write-large PATH           write the 2,000-item master résumé as JSON
//
// The sample is read from resources/default_data.json beside this source file
// unless --sample says otherwise. Every section is selected with all its items.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "data/json_reader.h"
#include "data/json_writer.h"
#include "data/section.h"
#include "data/posix_disk.h"
#include "generator/output.h"
#include "generator/resume_document.h"

namespace {

namespace fs = std::filesystem;
using namespace quillory;

// Resolved from this source file's location, two directories up. main replaces it when --sample is
// given, before any benchmark runs.
fs::path sample_path = fs::path(__FILE__).parent_path().parent_path() / "resources" / "default_data.json";

// Every record as a selected section with all of its content.
generator::SelectedSections select_everything(const data::Value& document) {
    generator::SelectedSections sections;
    // A document that is not an array gives an empty list.
    if (const data::Array* records = document.as_array()) {
        for (const data::Value& record : *records) {
            const data::String* title = data::title_of(record);
            const data::Array* content = data::content_of(record);
            // Records without a string title or an array content are dropped; the content of a
            // kept record is copied.
            if (title && content) sections.push_back({std::string(*title), *content});
        }
    }
    return sections;
}

// Plain English with some accents, as résumés are; the same recipe as the
// comparison script's, so both measure the same document.
std::string sentence(int i) {
    static const char* const verbs[] = {"Designed", "Built", "Led", "Reduced", "Automated", "Migrated", "Mentored"};
    static const char* const things[] = {"billing pipeline", "search service",  "café ordering app",
                                         "data warehouse",   "release process", "on-call rotation"};
    // Each piece cycles on its own period of 7 verbs, 6 things, 41 teams and 90 percentages. For i
    // = 8 this gives Built the café ordering app for team 8, cutting latency by 13%.
    return std::string(verbs[i % 7]) + " the " + things[i % 6] + " for team " + std::to_string(i % 41) +
           ", cutting latency by " + std::to_string(5 + i % 90) + "% across Zürich and São Paulo";
}

// Sections hold 5 personal details and 500 experience objects with three detail sentences each.
// Then come 250 education arrays of a degree and two sentences, followed by 500, 500 and 250 plain
// items for projects, competencies and volunteering.
data::Value large_master_resume() {
    data::Array records;
    // Appends in call order, so the section order follows the calls below.
    const auto section = [&](const char* title, data::Array content) {
        records.push_back(data::Object{{"title", title}, {"content", std::move(content)}});
    };
    section("Personal Information",
            {"Jordan Example", "jordan@example.com", "(555) 010-2030", "www.example.com/jordan", "Springfield"});
    data::Array experience;
    for (int i = 0; i < 500; ++i)
        experience.push_back(
            data::Object{{"subtitle", "Engineer " + std::to_string(i) + ", Company " + std::to_string(i % 37)},
                         {"date", std::to_string(2000 + i % 20) + " - " + std::to_string(2001 + i % 20)},
                         {"details", data::Array{sentence(i), sentence(i + 1), sentence(i + 2)}}});
    section("Professional Experience", std::move(experience));
    data::Array education;
    for (int i = 0; i < 250; ++i)
        education.push_back(data::Array{"Degree " + std::to_string(i) + ", University " + std::to_string(i % 13),
                                        sentence(i + 3), sentence(i + 4)});
    section("Education", std::move(education));
    data::Array projects, competencies, volunteering;
    for (int i = 0; i < 500; ++i) projects.push_back(sentence(i + 5));
    for (int i = 0; i < 500; ++i) competencies.push_back("Skill " + std::to_string(i));
    for (int i = 0; i < 250; ++i) volunteering.push_back(sentence(i + 6));
    section("Technical Projects", std::move(projects));
    section("Core Competencies", std::move(competencies));
    section("Volunteering", std::move(volunteering));
    return records;
}

double peak_resident_megabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the peak over the whole process, so a later benchmark reports at least the peak
    // an earlier one reached.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

void compose(benchmark::State& state, const generator::SelectedSections& sections) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Only composition into an in-memory package is timed; nothing is written to disk.
        const data::Result<std::string> package = generator::compose_resume(sections);
        if (!package) {
            state.SkipWithError(package.error().c_str());
            return;
        }
        bytes = package->size();
        benchmark::DoNotOptimize(package->data());
    }
    // The size of the last package built, in units of 1,024 bytes; every iteration composes the
    // same input.
    state.counters["package_KB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["peak_RSS_MB"] = peak_resident_megabytes();
}

void BM_ComposeSample(benchmark::State& state) {
    data::PosixDisk disk;
    const auto text = disk.read_file(sample_path);
    // A read failure is carried over into the parse result, so a single check covers both steps.
    const auto document = text ? data::parse_json_file_text(*text) : data::Result<data::Value>(text.failure());
    if (!document) {
        state.SkipWithError(("cannot read the sample: " + document.error()).c_str());
        return;
    }
    compose(state, select_everything(*document));
}

void BM_ComposeLarge(benchmark::State& state) { compose(state, select_everything(large_master_resume())); }

// The whole call the program makes, atomic save included (its fsync makes
// this depend on the disk).
void BM_GenerateLargeToFile(benchmark::State& state) {
    const generator::SelectedSections sections = select_everything(large_master_resume());
    // A fixed name in the system's temporary folder. Each iteration overwrites the file, and it is
    // removed once at the end with any error ignored.
    const fs::path target = fs::temp_directory_path() / "quillory-generator-bench.docx";
    std::ostringstream out;
    data::PosixDisk disk;
    for (auto _ : state) {
        const auto saved = generator::generate_resume(sections, target.string(), generator::OutputPlace{}, disk, out);
        if (!saved) {
            state.SkipWithError(saved.error().c_str());
            return;
        }
        // Clears what generate_resume printed, so the stream does not grow across iterations.
        out.str({});
    }
    std::error_code ignored;
    fs::remove(target, ignored);
    state.counters["peak_RSS_MB"] = peak_resident_megabytes();
}

BENCHMARK(BM_ComposeSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateLargeToFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        // --write-large writes the JSON and exits at once without running any benchmark. Without a
        // following path, the flag is passed on to the library.
        if (std::strcmp(argv[i], "--write-large") == 0 && i + 1 < argc) {
            data::PosixDisk disk;
            if (auto written = disk.write_file_atomically(argv[i + 1], data::write_json(large_master_resume()));
                !written) {
                std::cerr << "generator_bench: " << written.error() << '\n';
                return 1;
            }
            return 0;
        }
        // --sample consumes its path, so neither the flag nor the path reaches the library.
        if (std::strcmp(argv[i], "--sample") == 0 && i + 1 < argc) {
            sample_path = argv[++i];
            continue;
        }
        // argv[0] stays first in rest, where benchmark::Initialize expects the program name.
        rest.push_back(argv[i]);
    }
    int rest_count = static_cast<int>(rest.size());
    // Initialize receives only the flags that remain, so it never sees --sample or its path.
    benchmark::Initialize(&rest_count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
