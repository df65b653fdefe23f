// The 3D tools: one pointer move of the 3D polyline's band with 200 corners,
// through the move frame's 3D block, against a bare not-xor erase and draw of
// that polyline's pixels; the click that stores a swept double line with caps
// (six faces) against a bare append of its 24 edges drawn as new records are;
// one move of the swept ellipse's band (24 side faces) against a bare erase
// and draw of the same 24 polylines; the flat placement of a held figure of
// 2,000 lines against a bare append of the same lines; one move of the full
// sphere's band (11 rings, 48 meridians, the guide) against a bare erase and
// draw of the same rings and meridians; the sweep release of a circle of 360
// corners with caps against a bare append of its 2,160 edges.
// The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <vector>
#include <array>
#include "bench_drawing.h"
#include "bench_window.h"
#include "input/selectparts.h"
#include "pointer/moveparts.h"
#include "input/plane3d.h"
#include "input/snapcascade.h"
#include "render/render_settings.h"
#include "state/figure_settings.h"
#include "state/input_settings.h"
#include "state/keystate.h"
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
#include "tools/figures/figure_place.h"

namespace {

constexpr int Entities = 1000;
constexpr int Corners = 200;
constexpr int FigureLines = 2000;
constexpr double Pi = 3.14159265358979323846;
constexpr Point3D Centre{300, 250, 0};   // the sphere's and the swept circle's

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

// Pointer moves through the move frame's 3D block, a pixel or two apart.
void moves3D(benchmark::State& state, TMDIChild& w) {
    w.image1->Canvas()->Pen.Mode = pmNotXor;
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int X = 400 + k % 2, Y = 300 + k % 3;
        Preview3D(w, {}, X, Y);
        LastPointer = TPoint{X, Y};
    }
}

void BM_Polyline3DMove(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    openPolyline3D();
    moves3D(state, *win.w);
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

// The ellipse of 250 by 125 about (400, 300), waiting for its sweep height.
void openSweptEllipse() {
    ToolMode = tmEllipse;
    EditCommand = ecNone;
    ToolBusyFlag = FirstPointTaken = SweepHeightPhase = 1;
    SweepTopRatioX = 0.5f;
    LastPoint3DX = 400, LastPoint3DY = 300, LastPoint3DZ = 0;
    for (int k = 0; k < 24; ++k) {
        const double t = k * Pi / 12;
        VertexX[size_t(k + 1)] = float(250 * std::cos(t)), VertexY[size_t(k + 1)] = float(125 * std::sin(t));
        VertexZ[size_t(k + 1)] = 0;
    }
    RefPoint3X = 400, RefPoint3Y = 300;
}

void BM_SweptEllipseMove(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    openSweptEllipse();
    moves3D(state, *win.w);
    Is3DView = SweepHeightPhase = 0;
    SweepTopRatioX = 1;
}
BENCHMARK(BM_SweptEllipseMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareSweptEllipseBand(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    openSweptEllipse();
    TCanvas& c = *win.w->image1->Canvas();
    std::array<Point3D, 25> bottom;
    for (int k = 0; k <= 24; ++k) {
        const int i = k % 24 + 1;
        bottom[size_t(k)] = {400 + VertexX[size_t(i)], 300 + VertexY[size_t(i)], 0};
    }
    // The same tops as the band's: halfway to the centre, at the pointer's height.
    SweepRefScreenY = PreviewY(RefPoint3Y);
    BareBandMoves(state, [&](int, int y) {
        const Point3D up = SweepVectorAt(y);
        auto top = [&](Point3D p) { return OffsetBy({400 + (p.x - 400) / 2, 300 + (p.y - 300) / 2, 0}, up); };
        c.Pen.Mode = pmNotXor;
        SetFacePen3D(c, false);
        for (int k = 0; k < 24; ++k) {
            const Point3D a = bottom[size_t(k)], b = bottom[size_t(k + 1)];
            const TPoint q[4] = {Pixel3D(a, 1), Pixel3D(b, 1), Pixel3D(top(b), 1), Pixel3D(top(a), 1)};
            c.Polyline(q, 4);
        }
    });
    Is3DView = SweepHeightPhase = 0;
    SweepTopRatioX = 1;
}
BENCHMARK(BM_BareSweptEllipseBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A figure of 2,000 short lines held by the figure dialog, placed flat.
void holdFigure() {
    EmptyBuffer(PlaceBuffer);
    for (int i = 0; i < FigureLines; ++i) {
        TFigureEntity f;
        f.Kind = ekLine, f.Step = 1, f.LineType = 1, f.Width = 1, f.Text = " ", f.BrushStyle = 2;
        f.X1 = float(i % 100 * 4), f.Y1 = float(i / 100 * 10), f.X2 = f.X1 + 3, f.Y2 = f.Y1 + 5;
        PlaceBuffer->Add(TFigureEntity::Init(nullptr, f));
    }
    FigureHandOver h;
    h.toolStepCounter = 9;
    HoldFigure(h);
    ZukeiElevationInput = 0;
    LastPoint3DX = LastPoint3DY = LastPoint3DZ = 0;
    D3ProjX2 = 200, D3ProjY2 = 100, D3ProjH = 0;
}

void BM_FlatFigurePlacement(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    holdFigure();
    const ToolArm* arm = Tool3DArm(tmPlaceFigure);
    for (auto _ : state) arm->release(*win.w, {Qt::LeftButton, {}, 400, 300});
    if (DrawingStep[1] < 2) state.SkipWithError("no figure was placed");
    EmptyBuffer(PlaceBuffer);
    Is3DView = 0;
}
BENCHMARK(BM_FlatFigurePlacement)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same lines appended bare and drawn as any new records are.
void BM_BareFigureAppend(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    for (auto _ : state) {
        for (int i = 0; i < FigureLines; ++i) {
            const float x = float(200 + i % 100 * 4), y = float(100 + i / 100 * 10);
            TDrawEntity* e = AddBenchLine(x, y, x + 3, y + 5);
            e->DrawState = -1;
        }
        win.w->ImageDraw2();
    }
    Is3DView = 0;
}
BENCHMARK(BM_BareFigureAppend)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The sphere about Centre waiting for its radius.
void openSphere() {
    ToolMode = tmSphere;
    EditCommand = ecNone;
    ToolBusyFlag = FirstPointTaken = 1;
    SweepHeightPhase = HalfSphere = 0;
    LastPoint3DX = float(Centre.x), LastPoint3DY = float(Centre.y), LastPoint3DZ = 0;
    BaseX = float(Centre.x), BaseY = float(Centre.y);
}

void BM_Sphere3DMove(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    openSphere();
    moves3D(state, *win.w);
    Is3DView = FirstPointTaken = 0;
}
BENCHMARK(BM_Sphere3DMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareSphereBand(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    TCanvas& c = *win.w->image1->Canvas();
    std::vector<TPoint> grid(14 * 24);
    BareBandMoves(state, [&](int x, int y) {
        const Point3D p = GroundPointUnder(x, y);
        const double u = p.x - Centre.x, v = p.y - Centre.y, r = std::hypot(u, v), a0 = std::atan2(v, u);
        for (int half = 0; half < 2; ++half)
            for (int l = 0; l < 7; ++l)
                for (int j = 0; j < 24; ++j) {
                    const double lat = l * Pi / 12, a = a0 - j * Pi / 12, rr = r * std::cos(lat);
                    const double z = (half == 0 ? -r : r) * std::sin(lat);
                    grid[size_t((half * 7 + l) * 24 + j)] =
                        Pixel3D({Centre.x + rr * std::cos(a), Centre.y + rr * std::sin(a), z}, 1);
                }
        c.Pen.Mode = pmNotXor;
        c.Brush.Style = bsClear;
        SetFacePen3D(c, false);
        for (int half = 0; half < 2; ++half) {
            for (int l = half; l < 6; ++l) c.Polygon(&grid[size_t((half * 7 + l) * 24)], 24);
            for (int m = 0; m < 24; ++m) {
                TPoint q[7];
                for (int l = 0; l < 7; ++l) q[l] = grid[size_t((half * 7 + l) * 24 + m)];
                c.Polyline(q, 7);
            }
        }
        const TPoint from = Pixel3D(Centre, 1);
        c.MoveTo(from.x, from.y);
        c.LineTo(x, y);
    });
    Is3DView = 0;
}
BENCHMARK(BM_BareSphereBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A circle by centre of 360 corners, radius 200, swept with caps: the two
// clicks that ready the sweep, untimed.
void readySweptCircle(TMDIChild& w) {
    const ToolArm* arm = Tool3DArm(tmCircle);
    ToolMode = tmCircle;
    EditCommand = ecNone;
    ToolBusyFlag = 1;
    FirstPointTaken = SweepHeightPhase = 0;
    SnapHitFirst = 1;
    SnapFirstX = float(Centre.x), SnapFirstY = float(Centre.y), SnapFirstZ = 0;
    arm->release(w, {Qt::LeftButton, {}, 400, 300});
    SnapHitNext = 1;
    SnapNextX = float(Centre.x + 200), SnapNextY = float(Centre.y), SnapNextZ = 0;
    arm->release(w, {Qt::LeftButton, {}, 400, 300});
    LastPointer = TPoint{400, int(NextPointY) - 40};
}

void BM_SweptCircleStore(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    SweepAfterDrawing = CapEnds3D = 1;
    CircleDivisionAngle = 1;
    const ToolArm* arm = Tool3DArm(tmCircle);
    for (auto _ : state) {
        state.PauseTiming();
        readySweptCircle(*win.w);
        state.ResumeTiming();
        arm->release(*win.w, {Qt::LeftButton, {}, 400, 300});
    }
    if (SweepHeightPhase) state.SkipWithError("no circle was swept");
    Is3DView = 0;
    CircleDivisionAngle = 15;
}
BENCHMARK(BM_SweptCircleStore)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same 2,160 edges (two caps of 360 and 360 walls of four) appended bare.
void BM_BareSweptCircleAppend(benchmark::State& state) {
    BenchWindow win(Entities);
    view3D(*win.w);
    std::vector<Point3D> ring(360);
    for (int k = 0; k < 360; ++k)
        ring[size_t(k)] = {Centre.x + 200 * std::cos(k * Pi / 180), Centre.y - 200 * std::sin(k * Pi / 180), 0};
    auto edge = [](Point3D a, Point3D b, float za, float zb) {
        TDrawEntity* e = AddBenchLine(float(a.x), float(a.y), float(b.x), float(b.y));
        e->Z1 = za, e->Z2 = zb;
        e->DrawState = -1;
    };
    for (auto _ : state) {
        for (int k = 0; k < 360; ++k) {
            const Point3D a = ring[size_t(k)], b = ring[size_t((k + 1) % 360)];
            edge(a, b, 0, 0);
            edge(a, b, -100, -100);
            edge(a, b, 0, 0), edge(b, b, 0, -100), edge(b, a, -100, -100), edge(a, a, -100, 0);
        }
        win.w->ImageDraw2();
    }
    Is3DView = 0;
}
BENCHMARK(BM_BareSweptCircleAppend)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"3D polyline band of 200 corners", "BM_Polyline3DMove", "BM_BarePolyline3DBand"},
                         {"swept double line with caps", "BM_SweptDoubleLineStore", "BM_BareFaceEdgeAppend"},
                         {"swept ellipse band of 24 side faces", "BM_SweptEllipseMove", "BM_BareSweptEllipseBand"},
                         {"flat placement of a 2,000-line figure", "BM_FlatFigurePlacement", "BM_BareFigureAppend"},
                         {"full sphere band", "BM_Sphere3DMove", "BM_BareSphereBand"},
                         {"swept circle of 360 corners with caps", "BM_SweptCircleStore",
                          "BM_BareSweptCircleAppend"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
