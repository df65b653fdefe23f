// The arc by centre, start and end over a drawing of 100,000 entities: one
// band move against a bare not-xor draw of the same radius line and arc at
// the pointer's last and next place. The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <cmath>
#include "bench_drawing.h"
#include "bench_window.h"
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
constexpr int CentreX = 300, CentreY = 200, Radius = 100;

// The arc tool with its centre and start taken: the start right of the
// centre, the arc running anticlockwise to the pointer.
struct Window : BenchWindow {
    Window() : BenchWindow(Entities) {
        ToolMode = tmArc;
        ToolBusyFlag = FirstPointTaken = ArcStartAsked = ToolAuxFlag = 1;
        BasePointX = BaseX = CentreX, BasePointY = BaseY = CentreY;   // one pixel a drawing unit
        RefPoint1X = CentreX + Radius, RefPoint1Y = CentreY;
        RefPoint2X = Radius;
        LastPointer = TPoint{400, 300};
        PreviewEraseSkipOnce = 0;
    }
};

void BM_ArcBandMove(benchmark::State& state) {
    Window win;
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_ArcBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The radius towards the pointer and the arc from the start to the pointer's ray.
void BM_BareArcErase(benchmark::State& state) {
    Window win;
    TCanvas& c = *win.w->image1->Canvas();
    auto band = [&](int x, int y) {
        const double dx = x - CentreX, dy = y - CentreY, k = Radius / std::hypot(dx, dy);
        SetPreviewPen(c, PreviewPen::Guide);
        c.MoveTo(CentreX, CentreY);
        c.LineTo(int(std::lround(CentreX + dx * k)), int(std::lround(CentreY + dy * k)));
        SetPreviewPen(c, PreviewPen::Attribute);
        c.Arc(CentreX - Radius, CentreY - Radius, CentreX + Radius, CentreY + Radius, CentreX + Radius, CentreY, x, y);
    };
    BareBandMoves(state, band);
}
BENCHMARK(BM_BareArcErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"arc band", "BM_ArcBandMove", "BM_BareArcErase"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
