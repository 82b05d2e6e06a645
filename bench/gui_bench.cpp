// Building the main window offscreen, and its refresh cycle (reload and
// rebuild), for the shipped sample and for a large master résumé; applying
// remembered choices to the large résumé's panel.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "gui_bench_support.h"

namespace {

using namespace quillory::bench;

const std::string& document_for(int which) {
    static const std::string shipped = shipped_document();
    static const std::string large = large_document();
    return which == 0 ? shipped : large;
}

void BM_BuildMainWindow(benchmark::State& state) {
    Fixture fixture(document_for(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto root = fixture.build();
        state.PauseTiming();
        root.reset();
        settle();
        state.ResumeTiming();
    }
}

void BM_RefreshMainWindow(benchmark::State& state) {
    Fixture fixture(document_for(static_cast<int>(state.range(0))));
    quillory::app::QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    for (auto _ : state) {
        gui->refresh_main_window();
        QCoreApplication::processEvents();
        settle();
    }
}

// One frame of the preview after a tick: the pages laid out again and the
// window painted, the first page drawn anew, on the shipped sample.
void BM_PreviewRefreshAfterTick(benchmark::State& state) {
    Fixture fixture(document_for(0));
    quillory::app::QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    gui->open_preview();
    QCoreApplication::processEvents();
    const auto flag = gui->selection.section_vars.at("Core Competencies");
    for (auto _ : state) {
        flag->set(!flag->get());
        QCoreApplication::processEvents();
        gui->preview_window->repaint();
    }
}

// Apply of remembered choices on the large résumé's panel: every one of its
// flags set from the remembered ones (half of them changed), the check boxes following.
void BM_ApplyRememberedChoices(benchmark::State& state) {
    Fixture fixture(document_for(1));
    quillory::app::QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    bool ticked = false;
    for (auto& [key, flag] : gui->selection.subsection_vars) flag->set(ticked = !ticked);
    const auto remembered = gui->remembered_applications.remember(
        quillory::selection::remember_choices(gui->master_resume, gui->selection, "Large", "", "2026-12-14 10:00:00"));
    if (!remembered) {
        state.SkipWithError(remembered.error().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& [key, flag] : gui->selection.subsection_vars) flag->set(!flag->get());
        state.ResumeTiming();
        gui->apply_remembered("Large");
        QCoreApplication::processEvents();
    }
}

// 0: the shipped sample, 1: 200 sections with 5,000 items.
BENCHMARK(BM_BuildMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRefreshAfterTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyRememberedChoices)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return quillory::bench::run_gui_benchmarks(argc, argv); }
