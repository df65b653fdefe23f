// The wall over a drawing of 100,000 entities: the guide line's move against
// a bare not-xor erase and draw of one line, and the click that makes a wall
// of 16 lines against a bare walk of the list and 16 lines drawn. The last
// lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_drawing.h"
#include "bench_window.h"
#include "input/preview.h"
#include "state/movestate.h"
#include "state/part_settings.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "platform/paintbox.h"
#include "window/mdichild.h"

namespace {

constexpr int Entities = 100000;
constexpr int StartX = 200, StartY = 150;

struct Window : BenchWindow {
    Window() : BenchWindow(Entities) {
        ToolMode = tmWall;
        sitajip = 250;   // two studs in a wall 500 long: 16 lines on the screen
    }
    // The start fixed, as the first click leaves it; the start-up wall.
    void firstPoint() {
        ToolBusyFlag = FirstPointTaken = 1;
        BasePointX = StartX, BasePointY = StartY;
        BaseX = StartX, BaseY = StartY;   // one pixel a drawing unit
        LastPointer = TPoint{400, 300};
        PreviewEraseSkipOnce = 0;
    }
};

void BM_WallGuideMove(benchmark::State& state) {
    Window win;
    win.firstPoint();
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_WallGuideMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareGuideErase(benchmark::State& state) {
    Window win;
    TCanvas& c = *win.w->image1->Canvas();
    BareBandMoves(state, [&](int x, int y) {
        SetPreviewPen(c, PreviewPen::Guide);
        c.MoveTo(StartX, StartY);
        c.LineTo(x, y);
    });
}
BENCHMARK(BM_BareGuideErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The click that makes a light-steel wall 500 long: 16 lines.
void BM_WallCommit(benchmark::State& state) {
    Window win;
    for (auto _ : state) {
        state.PauseTiming();
        win.firstPoint();
        RetireRedoBranch(1);
        state.ResumeTiming();
        NewEndX = StartX + 500, NewEndY = StartY;
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, StartX + 500, StartY});
    }
    if (DrawingStep[1] < 3) state.SkipWithError("no wall was made");
}
BENCHMARK(BM_WallCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAnd16Lines(benchmark::State& state) {
    Window win;
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        for (int i = 0; i < 16; ++i) {
            c.MoveTo(StartX + i * 30, StartY - 30 + k % 2);
            c.LineTo(StartX + i * 30 + 20, StartY + 30);
        }
    });
}
BENCHMARK(BM_BareWalkAnd16Lines)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"wall guide line", "BM_WallGuideMove", "BM_BareGuideErase"},
                         {"wall of 16 lines", "BM_WallCommit", "BM_BareWalkAnd16Lines"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
