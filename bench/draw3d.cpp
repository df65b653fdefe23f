// The 3D tools: one pointer move of the 3D polyline's band with 200 corners,
// through the move frame's 3D block, against a bare not-xor erase and draw of
// that polyline's pixels; the click that stores a swept double line with caps
// (six faces) against a bare append of its 24 edges drawn as new records are.
// The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <vector>
#include "bench_drawing.h"
#include "bench_window.h"
#include "pointer/moveparts.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/draw3d/conventions3d.h"

namespace {

constexpr int Entities = 1000;
constexpr int Corners = 200;

// A parallel view from 30 degrees up over the bench drawing.
void view3D(TMDIChild& w) {
    Is3DView = 1;
    ViewDistanceInfinite = 1, ProjectCurrentAngles = 1;
    View3DElevation = View3DElevationStart = 150;
    WorkPlaneDefined = 0;
    w.Edit3->setText("0");
}

Point3D corner(int k) {
    const double a = 2 * 3.14159265358979 * k / Corners;
    return {400 + 250 * std::cos(a), 300 + 250 * std::sin(a), 0};
}

void openPolyline3D() {
    ToolMode = tmPolyline;
    EditCommand = ecNone;
    ToolBusyFlag = FirstPointTaken = 1;
    SweepHeightPhase = 0;
    VertexCount = Corners - 1;
    for (int k = 0; k < Corners; ++k) {
        const Point3D p = corner(k);
        VertexX[size_t(k)] = float(p.x), VertexY[size_t(k)] = float(p.y), VertexZ[size_t(k)] = 0;
    }
    BaseX = VertexX[Corners - 1], BaseY = VertexY[Corners - 1];
}

void BM_Polyline3DMove(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    openPolyline3D();
    win.w->image1->Canvas()->Pen.Mode = pmNotXor;
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int X = 400 + k % 2, Y = 300 + k % 3;
        Preview3D(*win.w, {}, X, Y);
        LastPointer = TPoint{X, Y};
    }
    Is3DView = 0;
}
BENCHMARK(BM_Polyline3DMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BarePolyline3DBand(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    TCanvas& c = *win.w->image1->Canvas();
    std::vector<TPoint> points;
    for (int k = 0; k < Corners; ++k) points.push_back(Pixel3D(corner(k), 1));
    points.push_back({});
    BareBandMoves(state, [&](int x, int y) {
        points.back() = TPoint{x, y};
        c.Pen.Mode = pmNotXor;
        SetFacePen3D(c, false);
        c.Polyline(points.data(), int(points.size()));
    });
    Is3DView = 0;
}
BENCHMARK(BM_BarePolyline3DBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The double line from (200, 300) to (600, 300) waiting for its sweep height.
void openSweptDoubleLine() {
    ToolMode = tmDoubleLine;
    ToolBusyFlag = FirstPointTaken = SweepHeightPhase = 1;
    SweepAfterDrawing = CapEnds3D = 1;
    WorkSegment = {200, 300, 0, 0};
    const float offsets[5][2] = {{0, 0}, {0, 90}, {400, 90}, {0, -90}, {400, -90}};
    for (int i = 1; i <= 4; ++i) VertexX[size_t(i)] = offsets[i][0], VertexY[size_t(i)] = offsets[i][1], VertexZ[size_t(i)] = 0;
    NextPointY = 300;
    LastPointer = TPoint{600, 200};
}

void BM_SweptDoubleLineStore(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    const ToolArm* arm = Tool3DArm(tmDoubleLine);
    for (auto _ : state) {
        state.PauseTiming();
        openSweptDoubleLine();
        state.ResumeTiming();
        arm->release(*win.w, {Qt::LeftButton, {}, 600, 200});
    }
    if (SweepHeightPhase) state.SkipWithError("no double line was swept");
    Is3DView = 0;
}
BENCHMARK(BM_SweptDoubleLineStore)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same 24 edges appended bare and drawn as any new records are.
void BM_BareFaceEdgeAppend(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    const float ends[4][3] = {{200, 390, 0}, {600, 390, 0}, {200, 210, 0}, {600, 210, 0}};
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i) {
            const float* a = ends[i % 4];
            const float* b = ends[(i + 1) % 4];
            TDrawEntity* e = AddBenchLine(a[0], a[1], b[0], b[1]);
            e->Z1 = a[2] - float(i % 3) * 100, e->Z2 = b[2] - float(i % 2) * 100;
            e->DrawState = -1;
        }
        win.w->ImageDraw2();
    }
    Is3DView = 0;
}
BENCHMARK(BM_BareFaceEdgeAppend)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"3D polyline band of 200 corners", "BM_Polyline3DMove", "BM_BarePolyline3DBand"},
                         {"swept double line with caps", "BM_SweptDoubleLineStore", "BM_BareFaceEdgeAppend"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
