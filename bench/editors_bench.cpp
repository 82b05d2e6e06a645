// The editor windows, offscreen: opening the advanced JSON editor on a large
// data.json, and its Save (parse, write, refresh of the main window, reload of
// two open editor windows).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "editors/advanced_json_editor.h"
#include "gui_bench_support.h"
#include "support/quiet_offscreen.h"

namespace {

using namespace quillory::bench;
using quillory::editors::AdvancedJsonEditor;

const std::string& document_for(int megabytes) {
    static const std::string one = document_of_size(1'000'000);
    static const std::string ten = document_of_size(10'000'000);
    return megabytes == 1 ? one : ten;
}

void BM_OpenAdvancedEditor(benchmark::State& state) {
    const std::string& document = document_for(static_cast<int>(state.range(0)));
    Fixture fixture(document);
    quillory::app::QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    for (auto _ : state) {
        AdvancedJsonEditor* editor = AdvancedJsonEditor::open(*gui);
        editor->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete editor;
        settle();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(document.size()) / 1e6;
}

void BM_SaveAdvancedEditor(benchmark::State& state) {
    const std::string& document = document_for(static_cast<int>(state.range(0)));
    Fixture fixture(document);
    quillory::app::QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    AdvancedJsonEditor* saving = AdvancedJsonEditor::open(*gui);
    AdvancedJsonEditor* other = AdvancedJsonEditor::open(*gui);
    saving->show();
    other->show();
    for (auto _ : state) {
        saving->save_changes();
        QCoreApplication::processEvents();
        settle();
    }
    state.counters["file_MB"] = static_cast<double>(document.size()) / 1e6;
}

BENCHMARK(BM_OpenAdvancedEditor)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAdvancedEditor)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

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
