// On 100,000 lines, circles, arcs and ellipses: the release of a fence
// against a bare walk with the same crossing test, and a cut-out window over
// a tenth of the paper against a bare walk with the segment and circle tests.
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>
#include <QApplication>
#include "bench_window.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "render/selected.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/undostate.h"
#include "state/windowvars.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/cut_out_geometry.h"
#include "tools/edit/fence.h"

namespace {

// Divisible by four, so the switch on i % 4 makes 25,000 entities of each kind.
constexpr int Entities = 100000;
// A tenth of the 800 x 600 paper.
constexpr TPoint WindowPress{300, 400}, WindowRelease{553, 210};
constexpr TPoint FencePress{100, 100}, FenceRelease{700, 500};

// Small lines, circles, arcs and ellipses a quarter each, the same every run.
struct MixedDrawing : BenchWindow {
    // Copies of the entities as first made. A release may change the list, so again() rebuilds it
    // from these and each run meets the same drawing.
    std::vector<TDrawEntity> original;
    MixedDrawing() : BenchWindow(0) {
        std::mt19937 rng(17);
        std::uniform_int_distribution<int> x(0, 799), y(0, 599), d(-12, 12), r(2, 10);
        for (int i = 0; i < Entities; ++i) {
            // All three numbers are drawn for each entity, even for a line, which has no use for
            // k. One draw more or less would shift the random sequence and alter the entities
            // after it.
            const float x1 = float(x(rng)), y1 = float(y(rng)), k = float(r(rng));
            switch (i % 4) {
                // d lies between -12 and 12, so the second end is 1 to 25 to the right of the
                // first and no line has zero length.
                case 0: AddBenchEntity(ekLine, x1, y1, x1 + float(d(rng)) + 13, y1 + float(d(rng))); break;
                // A circle is held by its box: centre 100 and k 5 give 95 and 105, from which the
                // bare walk gets back the centre as 200 / 2 and the radius as 10 / 2.
                case 1: AddBenchEntity(ekCircle, x1 - k, y1 - k, x1 + k, y1 + k); break;
                case 2: {
                    TDrawEntity& e = AddBenchEntity(ekArc, x1, y1, k, 1);
                    e.Z1 = float(d(rng) * 10), e.Z2 = e.Z1 + 120;
                    break;
                }
                default: {
                    TDrawEntity& e = AddBenchEntity(ekEllipse, x1, y1, k, 0.5f);
                    e.Z1 = float(d(rng) * 5);
                }
            }
        }
        // Each entity a shape of its own, as drawn one by one.
        int32_t shape = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.ShapeNo = ++shape;
        DrawingShapeCounter[1] = shape;
        // Copied only after the numbering, so the rebuilt lists carry the shape numbers that
        // DrawingShapeCounter was set for.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) original.push_back(e);
        Jujicursor = JujicursorActive = 0;
        SelectionFilter = 1;
        SelectionBuffer = TDList::Init();
    }
    ~MixedDrawing() { FreeFigureList(SelectionBuffer); }
    // Brings back the state before a release: the in-place edits are dropped before the entities
    // are freed, the list is filled anew from the copies, and the step counter returns to 1 before
    // the redo branch is retired.
    void again(int32_t command) {
        ForgetInPlaceEdits(1, 0);
        FreeEntityList(DrawingEntities[1]);
        DrawingEntities[1] = TDList::Init();
        for (const TDrawEntity& e : original) DrawingEntities[1]->Add(TDrawEntity::Init(nullptr, e));
        DrawingStep[1] = 1;
        ToolMode = tmEditCommand;
        EditCommand = command;
        ToolBusyFlag = SelectionClickPending = 1;
        RetireRedoBranch(1);
    }
};

// Each run a release from `press` to `release` on the drawing as it was.
void timedReleases(benchmark::State& state, bool lineSelect, TPoint press, TPoint release,
                   ReleaseFlow (*run)(DrawingWindowBase&, const ToolEvent&)) {
    MixedDrawing drawing;
    for (auto _ : state) {
        // The rebuilding of 100,000 entities is no part of a release, so it stays off the clock.
        state.PauseTiming();
        drawing.again(ecDelete);
        LineSelectMode = lineSelect;
        PressPoint = press, LastPointer = release;
        BasePointX = float(press.x), BasePointY = float(press.y);
        state.ResumeTiming();
        run(*drawing.w, {Qt::LeftButton, {}, release.x, release.y});
    }
}

void BM_FenceRelease(benchmark::State& state) { timedReleases(state, true, FencePress, FenceRelease, RunFenceSelection); }
BENCHMARK(BM_FenceRelease)->Unit(benchmark::kMicrosecond);

void BM_BareFenceWalk(benchmark::State& state) {
    MixedDrawing drawing;
    const FencePoint f0 = FenceEnd(FencePress), f1 = FenceEnd(FenceRelease);
    for (auto _ : state) {
        int crossed = 0;
        // EntityLive comes first, so an entity that is not live costs no crossing test; the result
        // adds 0 or 1 to the count.
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) crossed += EntityLive(e.Step, 1) && FenceCrosses(e, f0, f1);
        benchmark::DoNotOptimize(crossed);
    }
}
BENCHMARK(BM_BareFenceWalk)->Unit(benchmark::kMicrosecond);

void BM_CutOutWindow(benchmark::State& state) {
    timedReleases(state, false, WindowPress, WindowRelease, RunCutOutWindow);
}
BENCHMARK(BM_CutOutWindow)->Unit(benchmark::kMicrosecond);

void BM_BareCutOutWalk(benchmark::State& state) {
    MixedDrawing drawing;
    double rx, ry;
    const WindowFrame f = WindowFrameOfGroup(WindowPress, WindowRelease, 0, rx, ry);
    for (auto _ : state) {
        int touched = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (!EntityLive(e.Step, 1)) continue;
            if (e.Kind == ekLine) {
                touched += CutOutSegmentTouched(f, f.p(e.X1, e.Y1), f.q(e.X1, e.Y1), f.p(e.X2, e.Y2), f.q(e.X2, e.Y2));
            } else if (e.Kind == ekCircle) {
                const double cx = (double(e.X1) + e.X2) / 2, cy = (double(e.Y1) + e.Y2) / 2;
                touched += CutOutCircleTouched(f, f.p(cx, cy), f.q(cx, cy), std::fabs(double(e.X2) - e.X1) / 2);
            } else {
                // Arcs and ellipses keep their centre in X1, Y1, not a box. Both are tested here
                // as a full circle of radius X2; Z1, Z2 and the ellipse's 0.5 play no part.
                touched += CutOutCircleTouched(f, f.p(e.X1, e.Y1), f.q(e.X1, e.Y1), std::fabs(double(e.X2)));
            }
        }
        benchmark::DoNotOptimize(touched);
    }
}
BENCHMARK(BM_BareCutOutWalk)->Unit(benchmark::kMicrosecond);

// The strings repeat the function names that BENCHMARK registers, so a renamed benchmark must be
// renamed here too.
FastestRunRatios ratios({{"fence release over 100,000", "BM_FenceRelease", "BM_BareFenceWalk"},
                         {"cut-out window over a tenth of 100,000", "BM_CutOutWindow", "BM_BareCutOutWalk"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
