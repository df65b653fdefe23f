// The freehand line, the free curve and the parabola over a drawing of
// 100,000 entities: one freehand move against a bare append of a line record
// and one line drawn; one parabola drag move over a 1,000-pixel chord against
// sampling and drawing that curve twice; a free-curve corner click against a
// bare walk of the drawing and three entities drawn. The last lines printed
// are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <cmath>
#include <vector>
#include "bench_drawing.h"
#include "bench_window.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "window/mdichild.h"

namespace {

constexpr int Entities = 100000;

struct Window : BenchWindow {
    explicit Window(int32_t mode) : BenchWindow(Entities) {
        ToolMode = mode;
        ToolBusyFlag = 1;
        LastPointer = TPoint{400, 300};
    }
    void release(Qt::MouseButton b, int x, int y) { RunToolStep(ToolStep::Release, *w, {b, {}, x, y}); }
};

void BM_FreehandMove(benchmark::State& state) {
    Window win(tmFreehand);
    win.release(Qt::LeftButton, 400, 300);
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_FreehandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareAppendAndLine(benchmark::State& state) {
    Window win(tmFreehand);
    TCanvas& c = *win.w->image1->Canvas();
    SetPreviewPen(c, PreviewPen::Pen);
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int x = 400 + k % 2, y = 300 + k % 3;
        benchmark::DoNotOptimize(AddBenchLine(float(x), float(y), float(x + 1), float(y)));
        c.MoveTo(x, y);
        c.LineTo(x + 1, y);
    }
}
BENCHMARK(BM_BareAppendAndLine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Pass points 1,000 pixels apart, the drag under way.
constexpr float ChordLeft = -100, ChordRight = 900, ChordY = 300;

void BM_ParabolaDragMove(benchmark::State& state) {
    Window win(tmParabola);
    ParabolaSineState1 = FirstPointTaken = 1;
    StepScreenX = ChordLeft, StepScreenY = ChordY;
    LineCrossWork[2] = ChordRight, LineCrossWork[3] = ChordY;
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_ParabolaDragMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareParabolaBand(benchmark::State& state) {
    Window win(tmParabola);
    TCanvas& c = *win.w->image1->Canvas();
    SetPreviewPen(c, PreviewPen::Pen);
    std::vector<TPoint> points(1001);
    auto band = [&](int, int y) {
        const double h = y - ChordY;
        for (int i = 0; i <= 1000; ++i) {
            const double s = i / 1000.0;
            points[size_t(i)] = TPoint{int(std::lround(ChordLeft + i)), int(std::lround(ChordY + 4 * h * s * (1 - s)))};
        }
        c.Polyline(points);
    };
    BareBandMoves(state, band);
}
BENCHMARK(BM_BareParabolaBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The click that builds a corner: the start and the corner point taken first.
void BM_FreeCurveCornerClick(benchmark::State& state) {
    Window win(tmFreeCurve);
    for (auto _ : state) {
        state.PauseTiming();
        FirstPointTaken = 0;
        LastPointer = TPoint{300, 300};
        win.release(Qt::LeftButton, 300, 300);
        LastPointer = TPoint{400, 300};
        win.release(Qt::LeftButton, 400, 300);
        LastPointer = TPoint{400, 360};
        state.ResumeTiming();
        win.release(Qt::LeftButton, 400, 360);
    }
}
BENCHMARK(BM_FreeCurveCornerClick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareCornerWalk(benchmark::State& state) {
    Window win(tmFreeCurve);
    TCanvas& c = *win.w->image1->Canvas();
    c.Pen.Mode = pmCopy;
    BareWalkAndDraw(state, c, [](TCanvas& canvas, int) {
        canvas.Arc(340, 240, 460, 360, 400, 300, 460, 300);
        canvas.MoveTo(350, 300);
        canvas.LineTo(370, 300);
        canvas.MoveTo(400, 330);
        canvas.LineTo(400, 330);
    });
}
BENCHMARK(BM_BareCornerWalk)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"freehand move", "BM_FreehandMove", "BM_BareAppendAndLine"},
                         {"parabola drag", "BM_ParabolaDragMove", "BM_BareParabolaBand"},
                         {"free-curve corner", "BM_FreeCurveCornerClick", "BM_BareCornerWalk"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
