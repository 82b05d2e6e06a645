// The editor windows, offscreen: each section editor opened on a section of
// 2,000 items, and a Save from an editor (write plus refresh) of a
// 200-section, 5,000-item document; the advanced JSON editor opened on a
// large data.json, and its Save (parse, write, refresh of the main window,
// reload of two open editor windows).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "editors/advanced_json_editor.h"
#include "editors/personal_info_editor.h"
#include "editors/simple_section_editor.h"
#include "editors/structured_section_editor.h"
#include "gui_bench_support.h"

namespace {

using namespace quillory::bench;
using quillory::editors::AdvancedJsonEditor;

// Personal information with 2,000 details, 2,000 competencies (sorted when
// their editor opens) and 2,000 experience items with two details each.
const std::string& sections_of_2000_items() {
    // Built once on the first call and kept for the life of the process, so every benchmark and
    // iteration reuses one serialised string.
    static const std::string text = [] {
        Array details{Value("Ann Example")};
        Array competencies;
        Array experience;
        for (int i = 0; i < 2000; ++i) {
            const std::string n = std::to_string(i);
            details.push_back(Value("ann" + n + "@example.com"));
            // Because 7919 shares no factor with 2000, each skill number from 0 to 1999 appears
            // exactly once, but out of order, so the editor's sort has real work to do. For
            // example, i = 1 gives Skill 1919 and i = 2 gives Skill 1838.
            competencies.push_back(Value("Skill " + std::to_string((i * 7919) % 2000) + " in distributed systems"));
            Value item{Object{}};
            item.set("subtitle", Value("Engineer " + n + ", Example Corp"));
            item.set("date", Value("2020 - 2024"));
            item.set("details", Value(Array{Value("Built the thing " + n), Value("Measured it")}));
            experience.push_back(std::move(item));
        }
        // Record order matters: the open benchmarks below address records 0, 1 and 2 by position.
        return quillory::json::write_json(Value(Array{section("Personal Information", std::move(details)),
                                                      section("Core Competencies", std::move(competencies)),
                                                      section("Professional Experience", std::move(experience))}));
    }();
    return text;
}

// Templated on the editor type. Each editor is constructed from the main window and the id at the
// given position in the document's id list.
template <class Editor>
void open_editor_on(benchmark::State& state, std::size_t record) {
    Fixture fixture(sections_of_2000_items());
    quillory::app::QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    // The timed span is construction, show and one pass of the event loop. Deletion and settle run
    // with the timer paused, so teardown is not counted.
    for (auto _ : state) {
        auto* editor = new Editor(*gui, gui->document().ids().at(record));
        editor->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete editor;
        settle();
        state.ResumeTiming();
    }
}

// Record 0 is Personal Information with 2,001 details, record 1 holds the competencies and record
// 2 the experience items.
void BM_OpenPersonalInfoEditor(benchmark::State& state) {
    open_editor_on<quillory::editors::PersonalInfoEditor>(state, 0);
}
void BM_OpenSimpleSectionEditor(benchmark::State& state) {
    open_editor_on<quillory::editors::SimpleSectionEditor>(state, 1);
}
void BM_OpenStructuredSectionEditor(benchmark::State& state) {
    open_editor_on<quillory::editors::StructuredSectionEditor>(state, 2);
}

// Save in a simple section editor: the whole document written and the main window rebuilt.
void BM_SaveFromEditor(benchmark::State& state) {
    Fixture fixture(large_document());
    quillory::app::QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    for (auto _ : state) {
        state.PauseTiming();
        // Record 10 of large_document is Further Section 10, a list of 25 plain strings. Opening
        // its editor happens while the timer is paused.
        auto* editor = new quillory::editors::SimpleSectionEditor(*gui, gui->document().ids().at(10));
        editor->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor->save_content_editor();
        // Processing events here lets work that the save queued run inside the timed span.
        QCoreApplication::processEvents();
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}

const std::string& document_for(int megabytes) {
    // Both strings are built on the first call, whatever its argument, and kept afterwards. Any
    // argument other than 1 gets the ten-megabyte document.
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
    // Decimal megabytes, to match the 1 and 10 passed as arguments.
    state.counters["file_MB"] = static_cast<double>(document.size()) / 1e6;
}

void BM_SaveAdvancedEditor(benchmark::State& state) {
    const std::string& document = document_for(static_cast<int>(state.range(0)));
    Fixture fixture(document);
    quillory::app::QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    // Two editors are open on the same main window. Only saving saves, while other stays open
    // across every save, so each save also reaches a second open editor.
    AdvancedJsonEditor* saving = AdvancedJsonEditor::open(*gui);
    AdvancedJsonEditor* other = AdvancedJsonEditor::open(*gui);
    saving->show();
    other->show();
    for (auto _ : state) {
        // Nothing is paused here: the save, the event pass and settle are all timed together.
        saving->save_changes();
        QCoreApplication::processEvents();
        settle();
    }
    state.counters["file_MB"] = static_cast<double>(document.size()) / 1e6;
}

BENCHMARK(BM_OpenPersonalInfoEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSimpleSectionEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStructuredSectionEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFromEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAdvancedEditor)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
// Fixed at five iterations rather than letting the library choose the count.
BENCHMARK(BM_SaveAdvancedEditor)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return quillory::bench::run_gui_benchmarks(argc, argv); }
