// The offset and parallel-line tools over a drawing of 100,000 entities: one
// move of the offset preview for each kind (a line cut at the paint box, a
// circle, an arc, an ellipse of 360 points) and of the parallel rubber band
// against a bare not-xor draw of the same figure twice, and the release that
// makes a copy against a bare walk of the list and the one figure drawn. The
// last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <array>
#include <cmath>
#include <numbers>
#include "bench_drawing.h"
#include "bench_window.h"
#include "state/editstate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

constexpr int Entities = 100000;

// A picked element of each kind, as the pick leaves it (one pixel a drawing unit).
void pickLineFarOut() {
    PickedKind1 = 1;
    PickLine = {-5000, 100, 9000, 300, 0, 0};
    BasePointX = 400, BasePointY = 200;
}
void pickCircle() {
    PickedKind1 = 2;
    PickLine = {400, 300, 100, 0, 0, 0};
    BasePointX = 500, BasePointY = 300;
}
void pickArc() {
    PickedKind1 = 5;
    PickLine = {400, 300, 100, 0, 0, 90};
}
void pickEllipse() {
    PickedKind1 = 14;
    PickLine = {400, 300, 0, 0, 0, 0};
    CrossPointY = 100;
    PickAngle = 0.5f;
}

struct Window : BenchWindow {
    Window() : BenchWindow(Entities) {}
    TCanvas& canvas() { return *w->image1->Canvas(); }
    void offsetPicked(void (*pick)()) {
        ToolMode = tmOffset;
        EditCommand = ecNone;
        pick();
        ToolBusyFlag = FirstPointTaken = 1;
        PreviewEraseSkipOnce = 0;
        LastPointer = TPoint{460, 330};
    }
};

void moves(benchmark::State& state, Window& win) {
    ToolBandMoves(state, *win.w, 460, 330);
}

void offsetMoves(benchmark::State& state, void (*pick)()) {
    Window win;
    win.offsetPicked(pick);
    moves(state, win);
}

void BM_OffsetLineMove(benchmark::State& state) { offsetMoves(state, pickLineFarOut); }
BENCHMARK(BM_OffsetLineMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_OffsetCircleMove(benchmark::State& state) { offsetMoves(state, pickCircle); }
BENCHMARK(BM_OffsetCircleMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_OffsetArcMove(benchmark::State& state) { offsetMoves(state, pickArc); }
BENCHMARK(BM_OffsetArcMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_OffsetEllipseMove(benchmark::State& state) { offsetMoves(state, pickEllipse); }
BENCHMARK(BM_OffsetEllipseMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_ParallelBandMove(benchmark::State& state) {
    Window win;
    ToolMode = tmGuidedLine;
    BaseLineHorizontal = BaseLineVertical = 0;
    PickLineSlope = 0.5f;
    BaseX = 200, BaseY = 150;
    ToolBusyFlag = FirstPointTaken = 1;
    PressPoint = TPoint{0, 0};
    LastPointer = TPoint{460, 330};
    moves(state, win);
}
BENCHMARK(BM_ParallelBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same figures drawn over and drawn anew with the same pen, nothing
// else: the bare moves run about (400, 300), the tools' about (460, 330).
void bare(benchmark::State& state, void (*figure)(TCanvas&, double x, double y)) {
    Window win;
    TCanvas& c = win.canvas();
    BareBandMoves(state, [&](int x, int y) {
        SetPreviewPen(c, PreviewPen::Offset);
        figure(c, x + 60, y + 30);
    });
}

int rounded(double v) { return int(std::lround(v)); }

void BM_BareLine(benchmark::State& state) {
    bare(state, [](TCanvas& c, double, double y) {
        c.MoveTo(0, rounded(y - 100));
        c.LineTo(800, rounded(y));
    });
}
BENCHMARK(BM_BareLine)->Unit(benchmark::kMicrosecond)->Repetitions(5);
// The copies through (x, y) of the circle and the arc of radius 100 about (400, 300).
void BM_BareCircle(benchmark::State& state) {
    bare(state, [](TCanvas& c, double x, double y) {
        const double r = std::hypot(x - 400, y - 300);
        c.Ellipse(rounded(400 - r), rounded(300 - r), rounded(400 + r), rounded(300 + r));
    });
}
BENCHMARK(BM_BareCircle)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareArc(benchmark::State& state) {
    bare(state, [](TCanvas& c, double x, double y) {
        const double r = std::hypot(x - 400, y - 300);
        c.Arc(rounded(400 - r), rounded(300 - r), rounded(400 + r), rounded(300 + r), rounded(400 + r), 300, 400,
              rounded(300 - r));
    });
}
BENCHMARK(BM_BareArc)->Unit(benchmark::kMicrosecond)->Repetitions(5);
// The ellipse's copy about (460, 330): radii 100 and 50 less the 12 the pointer lies inside.
void BM_BareEllipse(benchmark::State& state) {
    std::array<TPoint, 360> points;
    for (int t = 0; t < 360; ++t)
        points[size_t(t)] = TPoint{rounded(400 + 88 * std::cos(t * std::numbers::pi / 180)),
                                   rounded(300 - 38 * std::sin(t * std::numbers::pi / 180))};
    Window win;
    TCanvas& c = win.canvas();
    BareBandMoves(state, [&](int, int) {
        SetPreviewPen(c, PreviewPen::Offset);
        c.Polygon(points.data(), int(points.size()));
    });
}
BENCHMARK(BM_BareEllipse)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareBand(benchmark::State& state) {
    bare(state, [](TCanvas& c, double x, double) {
        c.MoveTo(200, 150);
        c.LineTo(rounded(x), rounded(150 + (x - 200) / 2));
    });
}
BENCHMARK(BM_BareBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The release that makes a line's copy: a new generation, the copy, its
// drawing. The click's press has cut the redo branch before it.
void BM_OffsetCopy(benchmark::State& state) {
    Window win;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        win.offsetPicked(pickLineFarOut);
        OffsetPreviewShown = 1;
        RetireRedoBranch(1);
        state.ResumeTiming();
        ++k;
        LastPointer = TPoint{460 + k % 2, 330 + k % 3};
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, LastPointer.x, LastPointer.y});
    }
    if (DrawingStep[1] < 2) state.SkipWithError("no copy was made");
}
BENCHMARK(BM_OffsetCopy)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndOneCopy(benchmark::State& state) {
    Window win;
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        c.MoveTo(0, 230 + k % 3);
        c.LineTo(800, 330 + k % 3);
    });
}
BENCHMARK(BM_BareWalkAndOneCopy)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"offset preview, line cut at the box", "BM_OffsetLineMove", "BM_BareLine"},
                         {"offset preview, circle", "BM_OffsetCircleMove", "BM_BareCircle"},
                         {"offset preview, arc", "BM_OffsetArcMove", "BM_BareArc"},
                         {"offset preview, ellipse", "BM_OffsetEllipseMove", "BM_BareEllipse"},
                         {"parallel rubber band", "BM_ParallelBandMove", "BM_BareBand"},
                         {"offset copy", "BM_OffsetCopy", "BM_BareWalkAndOneCopy"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
