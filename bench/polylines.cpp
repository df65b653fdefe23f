// The polyline and the polygon over a drawing of 100,000 entities: one band
// move of a polygon of 255 vertices and of the double polyline's mitred
// corner against a bare not-xor erase and draw of the same points; the
// right click that finishes a polyline of 1,000 segments against a bare
// numbering of those records and one walk of the list. The last lines
// printed are the ratios.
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
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/lines/polyline_state.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

constexpr int Entities = 100000;
constexpr int Vertices = 255;

// The polygon's vertices on a circle round the middle, one pixel a drawing unit.
TPoint polygonVertex(int k) {
    const double a = 2 * 3.14159265358979 * k / Vertices;
    return TPoint{int(400 + 250 * std::cos(a)), int(300 + 250 * std::sin(a))};
}

void openPolygon() {
    ToolMode = tmPolygon;
    EditCommand = ecNone;
    ToolBusyFlag = FirstPointTaken = 1;
    VertexCount = Vertices - 1;
    for (int k = 0; k < Vertices; ++k) {
        PolyVertexX[size_t(k)] = float(polygonVertex(k).x);
        PolyVertexY[size_t(k)] = float(polygonVertex(k).y);
    }
    BaseX = PolyVertexX[Vertices - 1], BaseY = PolyVertexY[Vertices - 1];
}

// The double polyline at its third vertex: the corner at (300, 300) after (100, 200).
void openDoublePolyline() {
    ToolMode = tmPolyline;
    EditCommand = ecNone;
    DoubleAllFigures = 1;
    WLineShowBaseLine = 0;
    DoubleLineLeftOffset = 12, DoubleLineRightOffset = 7;
    ToolBusyFlag = FirstPointTaken = 1;
    DoublePolyStage = 2;
    PolylineAnchorX = 100, PolylineAnchorY = 200;
    BaseX = 300, BaseY = 300;
    RefPoint2X = 110, RefPoint2Y = 190;
    RefPoint1X = 95, RefPoint1Y = 207;
}

void bandMoves(benchmark::State& state, void (*open)()) {
    BenchWindow win(Entities);
    open();
    ToolBandMoves(state, *win.w, 400, 500);
    DoubleAllFigures = 0;
}

void BM_PolygonBandMove(benchmark::State& state) { bandMoves(state, openPolygon); }
BENCHMARK(BM_PolygonBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_DoublePolylineBandMove(benchmark::State& state) { bandMoves(state, openDoublePolyline); }
BENCHMARK(BM_DoublePolylineBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BarePolygonBand(benchmark::State& state) {
    BenchWindow win(Entities);
    TCanvas& c = *win.w->image1->Canvas();
    std::vector<TPoint> points(256);
    for (int k = 0; k < Vertices; ++k) points[size_t(k)] = polygonVertex(k);
    BareBandMoves(state, [&](int x, int y) {
        points[255] = TPoint{x, y};
        SetPreviewPen(c, PreviewPen::AttributeVisible);
        c.Polygon(points.data(), 256);
    });
}
BENCHMARK(BM_BarePolygonBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareDoubleCorner(benchmark::State& state) {
    BenchWindow win(Entities);
    TCanvas& c = *win.w->image1->Canvas();
    BareBandMoves(state, [&](int x, int y) {
        SetPreviewPen(c, PreviewPen::Attribute);
        const TPoint left[3] = {{110, 190}, {305, 288}, {x + 12, y}};
        const TPoint right[3] = {{95, 207}, {296, 307}, {x - 7, y}};
        c.Polyline(left, 3);
        c.Polyline(right, 3);
    });
}
BENCHMARK(BM_BareDoubleCorner)->Unit(benchmark::kMicrosecond)->Repetitions(5);

constexpr int Segments = 1000;

// A polyline of 999 short segments clicked, the 1,000th waiting for the right click.
void clickOpenPolyline(TMDIChild& w) {
    ToolMode = tmPolyline;
    EditCommand = ecNone;
    DoubleAllFigures = 0;
    ToolBusyFlag = 1;
    FirstPointTaken = 0;
    // Short steps to and fro in rows, as a traced outline runs.
    auto at = [](int k) { return TPoint{100 + (k % 200) * 2, 100 + (k / 200) * 40 + (k % 2) * 3}; };
    RunToolStep(ToolStep::Release, w, {Qt::LeftButton, {}, at(0).x, at(0).y});
    for (int k = 1; k < Segments; ++k) {
        LastPointer = at(k);
        RunToolStep(ToolStep::Release, w, {Qt::LeftButton, {}, at(k).x, at(k).y});
    }
    LastPointer = at(Segments);
}

void BM_PolylineFinish(benchmark::State& state) {
    BenchWindow win(Entities);
    for (auto _ : state) {
        state.PauseTiming();
        clickOpenPolyline(*win.w);
        state.ResumeTiming();
        RunToolStep(ToolStep::Release, *win.w, {Qt::RightButton, {}, 100, 600});
    }
    if (FirstPointTaken || CurEntity->FillColour != Segments) state.SkipWithError("no polyline was finished");
}
BENCHMARK(BM_PolylineFinish)->Unit(benchmark::kMicrosecond)->Iterations(3)->Repetitions(5);

// The same records numbered by a bare loop after one walk of the list.
void BM_BareChainNumbering(benchmark::State& state) {
    BenchWindow win(Entities);
    clickOpenPolyline(*win.w);
    std::vector<TDrawEntity*> own;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
        if (e.WorkMark > 0) own.push_back(&e);
    for (auto _ : state) {
        int live = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) live += EntityLive(e.Step, 1);
        for (TDrawEntity* e : own) e->FillColour = -e->WorkMark;
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_BareChainNumbering)->Unit(benchmark::kMicrosecond)->Iterations(3)->Repetitions(5);

FastestRunRatios ratios({{"polygon band of 255 vertices", "BM_PolygonBandMove", "BM_BarePolygonBand"},
                         {"double polyline band", "BM_DoublePolylineBandMove", "BM_BareDoubleCorner"},
                         {"polyline finish, 1,000 segments", "BM_PolylineFinish", "BM_BareChainNumbering"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
