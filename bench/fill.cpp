// The boundary fill in a drawing of 100,000 entities: one click into a
// 200 x 150 pixel area among 50 lines against a bare flood fill of that area
// and one walk of the list; a pointer move with the fill tool on against one
// with the line tool before its first click. The last lines printed are the
// ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_window.h"
#include "state/toolstate.h"
#include "store/entities.h"
#include "tools/polygons/fill_search.h"

namespace {

constexpr int ClickX = 550, ClickY = 395;

// The area 450..650 x 320..470 (off the A3 paper's frame, which would cut
// it), 46 upright lines beside it, and the rest of the 100,000 entities off
// the view.
struct FillWindow : BenchWindow {
    explicit FillWindow(int32_t tool) : BenchWindow(0) {
        for (int i = 0; i < 100000 - 50; ++i)
            AddBenchEntity(ekLine, float(2000 + i % 3000), float(2000 + i % 2000), float(2010 + i % 3000), 2100);
        AddBenchEntity(ekLine, 450, 320, 650, 320);
        AddBenchEntity(ekLine, 650, 320, 650, 470);
        AddBenchEntity(ekLine, 650, 470, 450, 470);
        AddBenchEntity(ekLine, 450, 470, 450, 320);
        for (int k = 0; k < 46; ++k) {
            const float x = float(k < 23 ? 40 + 10 * k : 670 + 5 * (k - 23));
            AddBenchEntity(ekLine, x, 310, x, 590);
        }
        ToolMode = tool;
        FillMode = 0;
        BrushPattern = 0;
        w->FullRepaintNow();
        w->Image1MouseMove({}, ClickX, ClickY);
    }
};

void BM_FillClick(benchmark::State& state) {
    FillWindow win(tmBoundaryFill);
    int32_t filled = 0;
    for (auto _ : state) {
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, ClickX, ClickY});
        state.PauseTiming();
        filled += DrawingStep[1] > 1;
        // Undone for good, and the view as before the click.
        DrawingStep[1] = 1;
        ForgetRedoBranchCut(1);
        RetireRedoBranch(1);
        win.w->FullRepaintNow();
        state.ResumeTiming();
    }
    if (filled == 0) state.SkipWithError("nothing filled");
}
BENCHMARK(BM_FillClick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareFloodFillAndWalk(benchmark::State& state) {
    FillWindow win(tmBoundaryFill);
    TCanvas& c = *win.w->BackImage->Canvas();
    for (auto _ : state) {
        c.Brush.Color = FillMarkColour;
        c.Brush.Style = bsSolid;
        c.FloodFill(ClickX, ClickY, c.Pixels(ClickX, ClickY), fsSurface);
        int live = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) live += EntityLive(e.Step, 1);
        benchmark::DoNotOptimize(live);
        state.PauseTiming();
        c.Brush.Color = clWhite;
        c.FloodFill(ClickX, ClickY, FillMarkColour, fsSurface);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareFloodFillAndWalk)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void pointerMoves(benchmark::State& state, int32_t tool) {
    FillWindow win(tool);
    FirstPointTaken = 0;
    int k = 0;
    for (auto _ : state) {
        ++k;
        win.w->Image1MouseMove({}, ClickX + k % 2, ClickY + k % 3);
    }
}
void BM_FillToolMove(benchmark::State& state) { pointerMoves(state, tmBoundaryFill); }
void BM_LineToolMoveBeforeFirstClick(benchmark::State& state) { pointerMoves(state, tmLine); }
BENCHMARK(BM_FillToolMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_LineToolMoveBeforeFirstClick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"fill of a 200 x 150 pixel area among 100,000 entities", "BM_FillClick",
                          "BM_BareFloodFillAndWalk"},
                         {"pointer move with the fill tool", "BM_FillToolMove", "BM_LineToolMoveBeforeFirstClick"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
