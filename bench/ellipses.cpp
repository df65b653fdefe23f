// The ellipse by centre over a drawing of 100,000 entities: one move of its
// turning band, plain and doubled, against a bare not-xor draw of the same
// outlines twice; the click that stores a picture-filled ellipse against a
// bare walk and one ellipse drawn. The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <cmath>
#include <vector>
#include "bench_drawing.h"
#include "bench_window.h"
#include "state/colour_settings.h"
#include "state/movestate.h"
#include "state/pickstate.h"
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
        ToolMode = tmEllipse;
        DoubleLineLeftOffset = 12, DoubleLineRightOffset = 7;
    }
    // The turn asked for an ellipse of radii 120 and 60 about the centre.
    void turnStep(bool doubled) {
        ToolBusyFlag = FirstPointTaken = RotateStepAsked = 1;
        DoubleAllFigures = doubled;
        BasePointX = CentreX, BasePointY = CentreY;
        BaseX = CentreX, BaseY = CentreY;   // one pixel a drawing unit
        WorkX1 = 120, WorkY1 = 0.5f;
        WorkX3 = CentreX + 120, WorkY3 = CentreY - 60;
        LastPointer = TPoint{400, 300};
        PreviewEraseSkipOnce = 0;
    }
};

void bandMoves(benchmark::State& state, bool doubled) {
    Window win;
    win.turnStep(doubled);
    ToolBandMoves(state, *win.w);
}

void BM_EllipseBandMove(benchmark::State& state) { bandMoves(state, false); }
BENCHMARK(BM_EllipseBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_DoubleEllipseBandMove(benchmark::State& state) { bandMoves(state, true); }
BENCHMARK(BM_DoubleEllipseBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// An outline of 360 points about the centre, turned towards (x, y).
std::vector<TPoint> outline(int x, int y, double grow) {
    std::vector<TPoint> points(360);
    const double t = std::atan2(double(CentreY - y), double(x - CentreX));
    const double p = 120 + grow, q = 60 + grow;
    for (int i = 0; i < 360; ++i) {
        const double u = p * std::cos(i * M_PI / 180), v = q * std::sin(i * M_PI / 180);
        points[size_t(i)] = TPoint{int(std::lround(CentreX + u * std::cos(t) + v * std::sin(t))),
                                   int(std::lround(CentreY - u * std::sin(t) + v * std::cos(t)))};
    }
    return points;
}

// The same outlines drawn over and drawn anew, and the guide line; the
// outlines are made before, so only their drawing is counted.
void bareBands(benchmark::State& state, int outlines) {
    Window win;
    TCanvas& c = *win.w->image1->Canvas();
    std::vector<std::vector<TPoint>> at[2];
    for (int k = 0; k < 2; ++k)
        for (int o = 0; o < outlines; ++o) at[k].push_back(outline(400 + k, 300 + k, o * 10));
    auto band = [&](int x, int y) {
        SetPreviewPen(c, PreviewPen::AttributeVisible);
        for (const std::vector<TPoint>& points : at[x % 2]) c.Polygon(points);
        SetPreviewPen(c, PreviewPen::Guide);
        c.MoveTo(CentreX, CentreY);
        c.LineTo(x, y);
    };
    BareBandMoves(state, band);
}

void BM_BareEllipseErase(benchmark::State& state) { bareBands(state, 1); }
BENCHMARK(BM_BareEllipseErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareDoubleEllipseErase(benchmark::State& state) { bareBands(state, 3); }
BENCHMARK(BM_BareDoubleEllipseErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The turning click of an ellipse filled with a picture: the picture item,
// the face, the outline, their drawing.
void BM_FilledEllipseCommit(benchmark::State& state) {
    Window win;
    PictureFilledCommits(state, *win.w, [&] { win.turnStep(false); }, "no ellipse was made");
}
BENCHMARK(BM_FilledEllipseCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndOneEllipse(benchmark::State& state) {
    Window win;
    const std::vector<TPoint> shapes[2] = {outline(400, 300, 0), outline(401, 300, 0)};
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [&](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        c.Polygon(shapes[k % 2]);
    });
}
BENCHMARK(BM_BareWalkAndOneEllipse)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"ellipse band", "BM_EllipseBandMove", "BM_BareEllipseErase"},
                         {"double ellipse band", "BM_DoubleEllipseBandMove", "BM_BareDoubleEllipseErase"},
                         {"filled ellipse commit", "BM_FilledEllipseCommit", "BM_BareWalkAndOneEllipse"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
