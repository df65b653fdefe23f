// The dimension tools over a drawing of 100,000 entities: one move of the
// aligned frame against a bare not-xor draw of the same three lines twice, a
// chained click against a bare walk of the list and three lines drawn, and a
// radius pick against a bare loop with the same outline test. The last lines
// printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <cmath>
#include "bench_drawing.h"
#include "bench_window.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

constexpr int Entities = 100000;

struct Window : BenchWindow {
    explicit Window(int32_t mode) : BenchWindow(Entities) {
        ToolMode = mode;
        hikidasisen = 0;
        SunpoOff = 1, SunpoKankaku = 5;
    }
    // A chain with its base at (200, 150) and its end at (500, 350), being dragged.
    void dragging() {
        ToolBusyFlag = FirstPointTaken = DimPointsSet = 1;
        DimLinePlaced = 0;
        RefPoint1X = 200, RefPoint1Y = 150, RefPoint2X = 500, RefPoint2Y = 350;
        LastPointer = TPoint{300, 150};
    }
};

void BM_AlignedFrameMove(benchmark::State& state) {
    Window win(tmAlignedDimension);
    win.dragging();
    TCanvas& c = *win.w->image1->Canvas();
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int X = 300 + k % 2, Y = 150 + k % 3;
        c.Pen.Mode = pmNotXor;
        RunToolStep(ToolStep::Move, *win.w, {Qt::NoButton, {}, X, Y});
        LastPointer = TPoint{X, Y};
    }
}
BENCHMARK(BM_AlignedFrameMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareThreeLinesTwice(benchmark::State& state) {
    Window win(tmAlignedDimension);
    TCanvas& c = *win.w->image1->Canvas();
    auto frame = [&c](int dx, int dy) {
        c.MoveTo(200, 150), c.LineTo(200 + dx, 150 + dy);
        c.MoveTo(500, 350), c.LineTo(500 + dx, 350 + dy);
        c.MoveTo(200 + dx, 150 + dy), c.LineTo(500 + dx, 350 + dy);
    };
    int k = 0;
    for (auto _ : state) {
        ++k;
        c.Pen.Mode = pmNotXor;
        c.Pen.Color = 0x8000;
        frame(30 + k % 2, -40);
        frame(30 + (k + 1) % 2, -40 + k % 3);
    }
}
BENCHMARK(BM_BareThreeLinesTwice)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A chained click of the horizontal tool: the end extension line and the dimension.
void BM_ChainedClick(benchmark::State& state) {
    Window win(tmHorizontalDimension);
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ToolBusyFlag = DimPointsSet = DimLinePlaced = 1;
        FirstPointTaken = 0;
        DimChainForward = 1;
        DimPointCount = 1;
        RefPoint1X = 200, RefPoint1Y = 150, RefPoint2X = 200, RefPoint2Y = 100;
        RetireRedoBranch(1);
        state.ResumeTiming();
        ++k;
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 300 + k % 2, 120});
    }
    if (DrawingStep[1] < 2) state.SkipWithError("no dimension was made");
}
BENCHMARK(BM_ChainedClick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndThreeLines(benchmark::State& state) {
    Window win(tmHorizontalDimension);
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        c.MoveTo(300 + k % 2, 148), c.LineTo(300 + k % 2, 100);
        c.MoveTo(200, 100), c.LineTo(300 + k % 2, 100);
        c.MoveTo(200, 100), c.LineTo(201, 100);
    });
}
BENCHMARK(BM_BareWalkAndThreeLines)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A pick that finds nothing walks the whole list.
void BM_RadiusPick(benchmark::State& state) {
    Window win(tmRadiusDimension);
    Snappixel = 5;
    int k = 0;
    for (auto _ : state) {
        ++k;
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 300 + k % 2, 150});
    }
}
BENCHMARK(BM_RadiusPick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareOutlineLoop(benchmark::State& state) {
    Window win(tmRadiusDimension);
    int k = 0;
    for (auto _ : state) {
        ++k;
        const long double X = 300 + k % 2, Y = 150;
        int hits = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (!EntityLive(e.Step, 1) || (e.Kind != ekCircle && e.Kind != ekArc && e.Kind != ekSector)) continue;
            const long double cx = (long double)(e.X1 + e.X2) / 2, cy = (long double)(e.Y1 + e.Y2) / 2;
            const long double r = (e.X2 - e.X1) / 2.0L, d2 = (X - cx) * (X - cx) + (Y - cy) * (Y - cy);
            hits += std::fabs(d2 - r * r) < 6 * r + 10;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_BareOutlineLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"aligned frame move", "BM_AlignedFrameMove", "BM_BareThreeLinesTwice"},
                         {"chained dimension click", "BM_ChainedClick", "BM_BareWalkAndThreeLines"},
                         {"radius pick", "BM_RadiusPick", "BM_BareOutlineLoop"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
