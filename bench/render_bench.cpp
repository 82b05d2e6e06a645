// The page renderer in process: the shipped sample and the 2,000-item résumé
// laid out and written as PDF in memory in each design, hostile résumés (a
// name taller than a page, a word of a million characters, a name of 100 KB,
// 20,000 contact links), and what one refresh of the preview costs (the pages
// laid out and the first drawn at screen resolution).
//
//   render_bench [--sample PATH] [benchmark flags]

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_resumes.h"
#include "render/page_image.h"
#include "render/pdf.h"

namespace {

using namespace quillory;

resume::DocumentChoice design_of(const benchmark::State& state) {
    return {resume::all_designs.at(static_cast<std::size_t>(state.range(0))), resume::Paper::letter};
}

void pdf(benchmark::State& state, const resume::SelectedSections& sections,
         const resume::DocumentChoice& look = {}) {
    std::size_t bytes = 0;
    std::size_t pages = 0;
    for (auto _ : state) {
        const render::Pages laid_out = render::lay_out_pages(sections, look);
        const base::Result<std::string> document = render::render_pdf(laid_out);
        if (!document) {
            state.SkipWithError(document.error().c_str());
            return;
        }
        bytes = document->size();
        pages = laid_out.pages.size();
        benchmark::DoNotOptimize(document->data());
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["PDF_KB"] = static_cast<double>(bytes) / 1024.0;
}

void lay_out(benchmark::State& state, const resume::SelectedSections& sections,
             const resume::DocumentChoice& look = {}) {
    for (auto _ : state) benchmark::DoNotOptimize(render::lay_out_pages(sections, look).pages.size());
}

resume::SelectedSections sample_or_skip(benchmark::State& state) {
    auto sections = bench::sample_sections();
    if (!sections) state.SkipWithError(("cannot read the sample: " + sections.error()).c_str());
    return sections ? *sections : resume::SelectedSections{};
}

void BM_PdfSample(benchmark::State& state) { pdf(state, sample_or_skip(state), design_of(state)); }
void BM_PdfLarge(benchmark::State& state) {
    pdf(state, bench::select_everything(bench::large_master_resume()), design_of(state));
}
void BM_LayOutSample(benchmark::State& state) { lay_out(state, sample_or_skip(state), design_of(state)); }
void BM_LayOutLarge(benchmark::State& state) {
    lay_out(state, bench::select_everything(bench::large_master_resume()), design_of(state));
}

// Text the .docx writer takes in its stride: each case once per iteration,
// in Classic, whose running header repeats the name on every page.
resume::SelectedSections hostile(std::string name, std::vector<std::string> contacts, std::string project) {
    json::Array personal{json::Value(std::move(name))};
    for (std::string& contact : contacts) personal.push_back(json::Value(std::move(contact)));
    return {{"Personal Information", std::move(personal)}, {"Technical Projects", {json::Value(std::move(project))}}};
}
const std::string a_project = "Built the billing pipeline for the team, cutting latency by a third.";

void BM_PdfHostileTallName(benchmark::State& state) {
    std::string name;
    for (int i = 0; i < 250; ++i) name += "Adalovelace ";
    pdf(state, hostile(name, {"ada@example.com"}, a_project));
}
void BM_PdfHostileMillionCharacterWord(benchmark::State& state) {
    pdf(state, hostile("Ada Lovelace", {"ada@example.com"}, std::string(1'000'000, 'x')));
}
void BM_PdfHostileNameOf100KB(benchmark::State& state) {
    pdf(state, hostile(std::string(100'000, 'A'), {"ada@example.com"}, a_project));
}
void BM_PdfHostile20000ContactLinks(benchmark::State& state) {
    std::vector<std::string> contacts;
    for (int i = 0; i < 20'000; ++i) contacts.push_back("user" + std::to_string(i) + "@example.com");
    pdf(state, hostile("Ada Lovelace", std::move(contacts), a_project));
}

// One preview refresh: the pages laid out again and the first one drawn at
// 96 dots per inch, 100% zoom.
void BM_PreviewRefreshSample(benchmark::State& state) {
    const resume::SelectedSections sections = sample_or_skip(state);
    constexpr double scale = 96.0 / 72.0;
    const render::PageGeometry page = render::page_geometry(resume::look_of(resume::Design::classic), resume::Paper::letter);
    const int width = render::page_pixels(page.width, scale);
    const int height = render::page_pixels(page.height, scale);
    // The preview's own image: four bytes a pixel, made once and drawn into at every refresh.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height));
    for (auto _ : state) {
        const render::Pages pages = render::lay_out_pages(sections);
        const auto drawn = render::draw_page_image(pages, 0, scale, pixels.data(), width, height, width * 4);
        if (!drawn) {
            state.SkipWithError(drawn.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

// The argument is the design: 0 Classic, 1 Modern, 2 Compact.
BENCHMARK(BM_PdfSample)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfLarge)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutSample)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutLarge)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfHostileTallName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfHostileMillionCharacterWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfHostileNameOf100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfHostile20000ContactLinks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRefreshSample)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sample") == 0 && i + 1 < argc) {
            bench::sample_path = argv[++i];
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
