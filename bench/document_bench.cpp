// One section edit of a 200-section, 5,000-item document, committed and
// undone: the write of data.json, the version it replaces kept in history/,
// and the main window rebuilt with the user's choices kept. Offscreen, on
// the disk that holds the system's temporary folder. Also the commit alone,
// without windows, to tell the disk's share from the rebuild's.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "document/document.h"
#include "editors/simple_section_editor.h"
#include "gui_bench_support.h"

namespace {

using namespace quillory::bench;
using quillory::app::QuilloryGUI;

// The section the edit goes to: a plain list of 25 items.
constexpr std::size_t edited_section = 10;

// Choices that a rebuild has to carry over: every third item ticked, a few
// sections unticked, the second objective, a custom text.
void make_choices(QuilloryGUI& gui) {
    int n = 0;
    for (auto& [key, flag] : gui.selection.subsection_vars) flag->set(n++ % 3 == 0);
    n = 0;
    for (auto& [title, flag] : gui.selection.section_vars)
        if (n++ % 7 == 0) flag->set(false);
    gui.set_selected_objective("Build developer tools");
    if (gui.custom_objective_text) gui.custom_objective_text->setText("A custom objective");
}

// Opens the section's editor and adds an item to its copy, outside the timing.
quillory::editors::SimpleSectionEditor* edit(QuilloryGUI& gui, int round) {
    auto* editor = new quillory::editors::SimpleSectionEditor(gui, gui.document().ids().at(edited_section));
    editor->show();
    QCoreApplication::processEvents();
    editor->done_child(true, std::nullopt, "Added in round " + std::to_string(round));
    return editor;
}

void BM_CommitSectionEdit(benchmark::State& state) {
    Fixture fixture(large_document());
    QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    make_choices(*gui);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* editor = edit(*gui, round++);
        state.ResumeTiming();
        editor->save_content_editor();
        QCoreApplication::processEvents();
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}

void BM_UndoSectionEdit(benchmark::State& state) {
    Fixture fixture(large_document());
    QuilloryGUI* gui = nullptr;
    auto root = fixture.build(&gui);
    make_choices(*gui);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit(*gui, round++)->save_content_editor();
        settle();
        state.ResumeTiming();
        gui->undo();
        QCoreApplication::processEvents();
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}

// The document's part alone: the copy, the write with its flush, the history.
void BM_CommitWithoutWindows(benchmark::State& state) {
    Fixture fixture(large_document());
    quillory::document::Document document(fixture.storage());
    (void)document.load();
    const quillory::json::Value section = *document.records().at(edited_section);
    int round = 0;
    for (auto _ : state) {
        quillory::json::Value changed = section;
        changed.find("content")->as_array()->push_back(Value("Added in round " + std::to_string(round++)));
        const auto result = document.commit(
            "Save", [&](quillory::document::Draft& draft) { draft.replace(edited_section, std::move(changed)); });
        if (!result.written()) state.SkipWithError(result.reason.c_str());
    }
}

BENCHMARK(BM_CommitSectionEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSectionEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitWithoutWindows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return quillory::bench::run_gui_benchmarks(argc, argv); }
