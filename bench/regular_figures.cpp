// The regular figures over a drawing of 100,000 entities: one band move of
// the pentagon, plain and doubled, and of the 36-gon against a bare not-xor
// erase and draw of the same polygons; the click that stores a
// picture-filled hexagon against a bare walk and its twelve edges drawn. The
// last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <array>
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
constexpr double Pi = 3.14159265358979323846;

struct Window : BenchWindow {
    explicit Window(int32_t mode) : BenchWindow(Entities) {
        ToolMode = mode;
        PolygonSides = 36;
        DoubleLineLeftOffset = 12, DoubleLineRightOffset = 7;
    }
    void centre(bool doubled) {
        ToolBusyFlag = FirstPointTaken = 1;
        DoubleAllFigures = doubled;
        BasePointX = CentreX, BasePointY = CentreY;
        BaseX = CentreX, BaseY = CentreY;   // one pixel a drawing unit
        LastPointer = TPoint{400, 300};
        NewEndX = 400, NewEndY = 300;
        PreviewEraseSkipOnce = 0;
    }
};

void bandMoves(benchmark::State& state, int32_t mode, bool doubled) {
    Window win(mode);
    win.centre(doubled);
    ToolBandMoves(state, *win.w);
}

void BM_PentagonBandMove(benchmark::State& state) { bandMoves(state, tmPentagon, false); }
BENCHMARK(BM_PentagonBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_DoublePentagonBandMove(benchmark::State& state) { bandMoves(state, tmPentagon, true); }
BENCHMARK(BM_DoublePentagonBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_NGonBandMove(benchmark::State& state) { bandMoves(state, tmRegularPolygon, false); }
BENCHMARK(BM_NGonBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same polygons (about the centre through the pointer, grown by p) drawn
// over and drawn anew, and the radius.
void bareBands(benchmark::State& state, int corners, int polygons) {
    Window win(tmPentagon);
    TCanvas& c = *win.w->image1->Canvas();
    auto band = [&](int x, int y) {
        const double r0 = std::hypot(x - CentreX, y - CentreY), a0 = std::atan2(y - CentreY, x - CentreX);
        SetPreviewPen(c, PreviewPen::AttributeVisible);
        for (int p = 0; p < polygons; ++p) {
            std::array<TPoint, 36> q;
            for (int k = 0; k < corners; ++k) {
                const double a = a0 + 2 * Pi * k / corners, r = r0 + 10 * p;
                q[size_t(k)] = {int(std::lround(CentreX + r * std::cos(a))), int(std::lround(CentreY + r * std::sin(a)))};
            }
            c.Polygon(q.data(), corners);
        }
        SetPreviewPen(c, PreviewPen::Guide);
        c.MoveTo(CentreX, CentreY);
        c.LineTo(x, y);
    };
    BareBandMoves(state, band);
}

void BM_BarePentagonErase(benchmark::State& state) { bareBands(state, 5, 1); }
BENCHMARK(BM_BarePentagonErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareDoublePentagonErase(benchmark::State& state) { bareBands(state, 5, 3); }
BENCHMARK(BM_BareDoublePentagonErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareNGonErase(benchmark::State& state) { bareBands(state, 36, 1); }
BENCHMARK(BM_BareNGonErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The vertex click of a hexagon filled with a picture: the picture item, six
// faces, six outline edges, their drawing.
void BM_FilledHexagonCommit(benchmark::State& state) {
    Window win(tmHexagon);
    PictureFilledCommits(state, *win.w, [&] { win.centre(false); }, "no hexagon was made");
}
BENCHMARK(BM_FilledHexagonCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndOneHexagon(benchmark::State& state) {
    Window win(tmHexagon);
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        std::array<TPoint, 6> q;
        for (int j = 0; j < 6; ++j) {
            const double a = Pi / 3 * j, r = 141 + k % 2;
            q[size_t(j)] = {int(std::lround(CentreX + r * std::cos(a))), int(std::lround(CentreY + r * std::sin(a)))};
        }
        // Faces and outline: twelve edges.
        for (int pass = 0; pass < 2; ++pass)
            for (int j = 0; j < 6; ++j) {
                c.MoveTo(q[size_t(j)].x, q[size_t(j)].y);
                c.LineTo(q[size_t((j + 1) % 6)].x, q[size_t((j + 1) % 6)].y);
            }
    });
}
BENCHMARK(BM_BareWalkAndOneHexagon)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"pentagon band", "BM_PentagonBandMove", "BM_BarePentagonErase"},
                         {"double pentagon band", "BM_DoublePentagonBandMove", "BM_BareDoublePentagonErase"},
                         {"36-gon band", "BM_NGonBandMove", "BM_BareNGonErase"},
                         {"filled hexagon commit", "BM_FilledHexagonCommit", "BM_BareWalkAndOneHexagon"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
