// The line and double-line tools over a drawing of 100,000 entities: one
// rubber-band move of each against a bare not-xor erase and draw of the same
// lines, and the click that commits a line against a bare walk of the list
// and the one line drawn. The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <memory>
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
#include "state/requests.h"

namespace {

constexpr int Entities = 100000;
constexpr int StartX = 200, StartY = 150;

struct Window : BenchWindow {
    explicit Window(int32_t mode) : BenchWindow(Entities) {
        ToolMode = mode;
        DoubleLineLeftOffset = 12, DoubleLineRightOffset = 7;
    }
    // The first point fixed, as the first click leaves it.
    void firstPoint() {
        ToolBusyFlag = FirstPointTaken = 1;
        BasePointX = StartX, BasePointY = StartY;
        BaseX = StartX, BaseY = StartY;   // one pixel a drawing unit
        LastPointer = TPoint{400, 300};
        VertexX[1] = 400, VertexY[1] = 300;
        PreviewEraseSkipOnce = 0;
    }
};

// The move's part of the rubber band: the moving ends and the tool's step.
void rubberBandMoves(benchmark::State& state, int32_t mode) {
    Window win(mode);
    win.firstPoint();
    ToolBandMoves(state, *win.w);
}

void BM_LineRubberBandMove(benchmark::State& state) { rubberBandMoves(state, tmLine); }
BENCHMARK(BM_LineRubberBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_DoubleLineRubberBandMove(benchmark::State& state) { rubberBandMoves(state, tmDoubleLine); }
BENCHMARK(BM_DoubleLineRubberBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same lines drawn over and drawn anew with the same pens, nothing else.
void bareBands(benchmark::State& state, bool twoSides) {
    Window win(tmLine);
    TCanvas& c = *win.w->image1->Canvas();
    BareBandMoves(state, [&](int x, int y) {
        SetPreviewPen(c, PreviewPen::Attribute);
        if (twoSides) {
            c.MoveTo(StartX, StartY - 12);
            c.LineTo(x, y - 12);
            c.MoveTo(StartX, StartY + 7);
            c.LineTo(x, y + 7);
            SetPreviewPen(c, PreviewPen::DoubleLineCentre);
        }
        c.MoveTo(StartX, StartY);
        c.LineTo(x, y);
    });
}

void BM_BareLineErase(benchmark::State& state) { bareBands(state, false); }
BENCHMARK(BM_BareLineErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareDoubleLineErase(benchmark::State& state) { bareBands(state, true); }
BENCHMARK(BM_BareDoubleLineErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The release of the click that makes the line: a new generation, the line,
// its drawing. The click's press has cut the redo branch before it.
void BM_LineCommit(benchmark::State& state) {
    Window win(tmLine);
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        win.firstPoint();
        RetireRedoBranch(1);
        state.ResumeTiming();
        ++k;
        NewEndX = float(400 + k % 2), NewEndY = float(300 + k % 3);
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, int(NewEndX), int(NewEndY)});
    }
    if (DrawingStep[1] < 2) state.SkipWithError("no line was made");
}
BENCHMARK(BM_LineCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndOneLine(benchmark::State& state) {
    Window win(tmLine);
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        c.MoveTo(StartX, StartY);
        c.LineTo(400 + k % 2, 300 + k % 3);
    });
}
BENCHMARK(BM_BareWalkAndOneLine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"line rubber band", "BM_LineRubberBandMove", "BM_BareLineErase"},
                      {"double-line rubber band", "BM_DoubleLineRubberBandMove", "BM_BareDoubleLineErase"},
                      {"line commit", "BM_LineCommit", "BM_BareWalkAndOneLine"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
