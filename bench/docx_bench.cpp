// Composing résumés in process: the shipped sample and a generated résumé of
// 2,000 items, as .docx and, beside it, as plain text and Markdown to paste.
// Reports time per document, its size and the process's peak resident memory.
//
//   docx_bench [benchmark flags]         run the benchmarks
//   docx_bench --sample PATH [flags]     take the sample from PATH
//   docx_bench --write-large PATH        write the 2,000-item master résumé as JSON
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

#include "bench_resumes.h"
#include "data/section.h"
#include "docx/output.h"
#include "docx/resume_document.h"
#include "json/reader.h"
#include "json/writer.h"
#include "plaintext/markdown.h"
#include "plaintext/plain_text.h"
#include "platform/posix_disk.h"

namespace {

namespace fs = std::filesystem;
using namespace quillory;
using bench::large_master_resume;
using bench::sample_path;
using bench::select_everything;

double peak_resident_megabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

// The argument, where there is one, is the design: 0 Classic, 1 Modern, 2 Compact.
resume::DocumentChoice design_of(const benchmark::State& state) {
    return {resume::all_designs.at(static_cast<std::size_t>(state.range(0))), resume::Paper::letter};
}

void compose(benchmark::State& state, const resume::SelectedSections& sections) {
    const resume::DocumentChoice look = design_of(state);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const base::Result<std::string> package = docx::compose_resume(sections, look);
        if (!package) {
            state.SkipWithError(package.error().c_str());
            return;
        }
        bytes = package->size();
        benchmark::DoNotOptimize(package->data());
    }
    state.counters["package_KB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["peak_RSS_MB"] = peak_resident_megabytes();
}

void BM_ComposeSample(benchmark::State& state) {
    const auto sections = bench::sample_sections();
    if (!sections) {
        state.SkipWithError(("cannot read the sample: " + sections.error()).c_str());
        return;
    }
    compose(state, *sections);
}

void BM_ComposeLarge(benchmark::State& state) { compose(state, select_everything(large_master_resume())); }

// The whole call the program makes, atomic save included (its fsync makes
// this depend on the disk).
void BM_GenerateLargeToFile(benchmark::State& state) {
    const resume::SelectedSections sections = select_everything(large_master_resume());
    const fs::path target = fs::temp_directory_path() / "quillory-docx-bench.docx";
    std::ostringstream out;
    platform::PosixDisk disk;
    for (auto _ : state) {
        const auto saved = docx::generate_resume(sections, target, disk, out);
        if (!saved) {
            state.SkipWithError(saved.error().c_str());
            return;
        }
        out.str({});
    }
    std::error_code ignored;
    fs::remove(target, ignored);
    state.counters["peak_RSS_MB"] = peak_resident_megabytes();
}

// The same résumé as text: the outline and its writing, as build -o OUT.txt|OUT.md does.
void write_text(benchmark::State& state, const resume::SelectedSections& sections, bool markdown) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const resume::ResumeOutline outline = resume::outline_resume(sections);
        const std::string text = markdown ? plaintext::markdown(outline) : plaintext::plain_text(outline);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_KB"] = static_cast<double>(bytes) / 1024.0;
}

void BM_PlainTextSample(benchmark::State& state) {
    const auto sections = bench::sample_sections();
    if (!sections) {
        state.SkipWithError(("cannot read the sample: " + sections.error()).c_str());
        return;
    }
    write_text(state, *sections, false);
}
void BM_PlainTextLarge(benchmark::State& state) { write_text(state, select_everything(large_master_resume()), false); }
void BM_MarkdownLarge(benchmark::State& state) { write_text(state, select_everything(large_master_resume()), true); }

BENCHMARK(BM_ComposeSample)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeLarge)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateLargeToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkdownLarge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--write-large") == 0 && i + 1 < argc) {
            platform::PosixDisk disk;
            if (auto written = disk.write_file_atomically(argv[i + 1], json::write_json(large_master_resume()));
                !written) {
                std::cerr << "docx_bench: " << written.error() << '\n';
                return 1;
            }
            return 0;
        }
        if (std::strcmp(argv[i], "--sample") == 0 && i + 1 < argc) {
            sample_path = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    int rest_count = static_cast<int>(rest.size());
    benchmark::Initialize(&rest_count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
