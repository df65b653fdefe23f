// Placing a held figure of 10,000 lines with マクロの記録 on, each line's
// statement written into the window's memo, against the same placement with
// recording off. Each run starts from an empty drawing and an empty memo.
// The memo itself takes the lines when the program is idle; what that costs
// is timed on its own. The last line printed is the ratio.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTextEdit>
#include "bench_drawing.h"
#include "bench_window.h"
#include "input/macro_lines.h"
#include "input/selectparts.h"
#include "state/figure_settings.h"
#include "state/macro_settings.h"
#include "state/toolstate.h"
#include "tools/figures/figure_place.h"

namespace {

constexpr int FigureLines = 10000;

struct Window : BenchWindow {
    Window() : BenchWindow(0) {
        EmptyBuffer(PlaceBuffer);
        for (int k = 0; k < FigureLines; ++k) PlaceBuffer->Add(TFigureEntity::Init(nullptr, BenchFigureLine(k, 100)));
        FigureXLow = FigureYLow = 0, FigureXHigh = 530, FigureYHigh = 420;
        FigureHandOver h;
        h.toolStepCounter = 9;
        h.libraryFigure = true;
        HoldFigure(h);
    }
};

void placeRepeatedly(benchmark::State& state, uint8_t recording) {
    Window win;
    MacroRecording = recording;
    if (recording) {
        win.w->MacroMemo->clear();
        win.w->MacroMemo->append("Qelvra Macro");
        win.w->MacroMemo->append("DRAW(");
    }
    for (auto _ : state) {
        state.PauseTiming();
        FreeBenchDrawing();
        EmptyBenchDrawing();
        if (recording) ClearMacroMemo(*win.w->MacroMemo);
        state.ResumeTiming();
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 400, 300});
    }
    if (recording) CatchUpMacroMemo(*win.w->MacroMemo);
    if (recording && win.w->MacroMemo->document()->blockCount() < FigureLines)
        state.SkipWithError("the placement recorded too little");
    MacroRecording = 0;
}

// The idle loop's share: the placed figure's lines going into the memo.
void BM_MemoCatchingUp(benchmark::State& state) {
    Window win;
    MacroRecording = 1;
    for (auto _ : state) {
        state.PauseTiming();
        FreeBenchDrawing();
        EmptyBenchDrawing();
        ClearMacroMemo(*win.w->MacroMemo);
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 400, 300});
        state.ResumeTiming();
        CatchUpMacroMemo(*win.w->MacroMemo);
    }
    if (win.w->MacroMemo->document()->blockCount() < FigureLines) state.SkipWithError("the memo caught up too little");
    MacroRecording = 0;
}
BENCHMARK(BM_MemoCatchingUp)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PlacementRecorded(benchmark::State& state) { placeRepeatedly(state, 1); }
BENCHMARK(BM_PlacementRecorded)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PlacementNotRecorded(benchmark::State& state) { placeRepeatedly(state, 0); }
BENCHMARK(BM_PlacementNotRecorded)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

FastestRunRatios ratios({{"placing 10,000 lines, recording on against off", "BM_PlacementRecorded",
                          "BM_PlacementNotRecorded"}});
BENCH_MAIN(QApplication, &ratios)
