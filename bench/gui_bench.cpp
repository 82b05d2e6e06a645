// Building the main window offscreen, and its refresh cycle (reload and
// rebuild), for the shipped sample and for a large master résumé.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "gui_bench_support.h"
#include "support/quiet_offscreen.h"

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

// 0: the shipped sample, 1: 200 sections with 5,000 items.
BENCHMARK(BM_BuildMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRefreshAfterTick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quillory::testing::quiet_offscreen_warnings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
