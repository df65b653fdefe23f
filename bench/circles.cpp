// The circle tools over a drawing of 100,000 entities: one band move of the
// circle by centre, plain and doubled, against a bare not-xor erase and draw
// of the same ellipses; the click that stores a picture-filled circle
// against a bare walk and one circle drawn. The last lines printed are the
// ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <cmath>
#include "bench_drawing.h"
#include "bench_window.h"
#include "state/colour_settings.h"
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
constexpr int CentreX = 300, CentreY = 200;

struct Window : BenchWindow {
    Window() : BenchWindow(Entities) {
        ToolMode = tmCircle;
        DoubleLineLeftOffset = 12, DoubleLineRightOffset = 7;
    }
    void centre(bool doubled) {
        ToolBusyFlag = FirstPointTaken = 1;
        DoubleAllFigures = doubled;
        BasePointX = CentreX, BasePointY = CentreY;
        BaseX = CentreX, BaseY = CentreY;   // one pixel a drawing unit
        LastPointer = TPoint{400, 300};
        PreviewEraseSkipOnce = 0;
    }
};

void bandMoves(benchmark::State& state, bool doubled) {
    Window win;
    win.centre(doubled);
    ToolBandMoves(state, *win.w);
}

void BM_CircleBandMove(benchmark::State& state) { bandMoves(state, false); }
BENCHMARK(BM_CircleBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_DoubleCircleBandMove(benchmark::State& state) { bandMoves(state, true); }
BENCHMARK(BM_DoubleCircleBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same ellipses drawn over and drawn anew, and the radius.
void bareBands(benchmark::State& state, int circles) {
    Window win;
    TCanvas& c = *win.w->image1->Canvas();
    auto band = [&](int x, int y) {
        const int r = int(std::hypot(x - CentreX, y - CentreY));
        SetPreviewPen(c, PreviewPen::AttributeVisible);
        for (int p = 0; p < circles; ++p) c.Ellipse(CentreX - r - p, CentreY - r - p, CentreX + r + p, CentreY + r + p);
        SetPreviewPen(c, PreviewPen::Guide);
        c.MoveTo(CentreX, CentreY);
        c.LineTo(x, y);
    };
    BareBandMoves(state, band);
}

void BM_BareCircleErase(benchmark::State& state) { bareBands(state, 1); }
BENCHMARK(BM_BareCircleErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareDoubleCircleErase(benchmark::State& state) { bareBands(state, 3); }
BENCHMARK(BM_BareDoubleCircleErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The radius click of a circle filled with a picture: the picture item, the
// face, the outline, their drawing.
void BM_FilledCircleCommit(benchmark::State& state) {
    Window win;
    PictureFilledCommits(state, *win.w, [&] { win.centre(false); }, "no circle was made");
}
BENCHMARK(BM_FilledCircleCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndOneCircle(benchmark::State& state) {
    Window win;
    TCanvas& c = *win.w->BackImage->Canvas();
    int k = 0;
    for (auto _ : state) {
        ++k;
        int live = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) live += EntityLive(e.Step, 1);
        c.Pen.Mode = pmCopy;
        const int r = 141 + k % 2;
        c.Ellipse(CentreX - r, CentreY - r, CentreX + r, CentreY + r);
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_BareWalkAndOneCircle)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"circle band", "BM_CircleBandMove", "BM_BareCircleErase"},
                         {"double circle band", "BM_DoubleCircleBandMove", "BM_BareDoubleCircleErase"},
                         {"filled circle commit", "BM_FilledCircleCommit", "BM_BareWalkAndOneCircle"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
