// Hatching: a running-bond fill (courses 2 pixels, joints 6 pixels apart) of
// a 50 x 50 pixel boundary against a bare loop clipping only the joints
// inside its box; one move of the band through 254 corners against a bare
// not-xor polyline of the same points drawn twice. The last lines printed are
// the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_window.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/toolstate.h"
#include "tools/polygons/hatch_clip.h"
#include "tools/polygons/hatch_pattern.h"

namespace {

void square() {
    const float c[4][2] = {{300, 200}, {350, 200}, {350, 250}, {300, 250}};
    for (int k = 0; k < 4; ++k) VertexX[size_t(k)] = c[k][0], VertexY[size_t(k)] = c[k][1];
    HatchVertexCount = 3;
}

void bond() {
    HatchKind = 4, HatchAngle = 0, ShowDetail = 0;
    HatchPitch = 6, HatchVerticalPitch = 2;   // one pixel a unit
}

void BM_RunningBondFill(benchmark::State& state) {
    BenchWindow win(0);
    bond();
    for (auto _ : state) {
        state.PauseTiming();
        square();
        state.ResumeTiming();
        GenerateHatchPattern();
        state.PauseTiming();
        FreeBenchDrawing();
        EmptyBenchDrawing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RunningBondFill)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The courses and joints that cross the box, clipped one by one.
void BM_BareBoxJoints(benchmark::State& state) {
    BenchWindow win(0);
    bond();
    for (auto _ : state) {
        state.PauseTiming();
        square();
        state.ResumeTiming();
        for (int y = 200; y <= 250; y += 2) {
            WorkSegment = {0, float(y), 1, float(y)};
            HatchFix();
            const int row = y / 2;
            for (int x = 300 + (row % 2) * 3; x <= 350; x += 6) {
                WorkSegment = {float(x), float(y), float(x), float(y + 2)};
                HatchFix2();
            }
        }
        state.PauseTiming();
        FreeBenchDrawing();
        EmptyBenchDrawing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareBoxJoints)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void corners() {
    for (int k = 0; k <= 253; ++k) {
        BoundaryWorldX[size_t(k)] = float(100 + (k % 2) * 500);
        BoundaryWorldY[size_t(k)] = float(50 + 2 * k);
    }
    HatchVertexCount = 253;
}

void BM_HatchBandMove(benchmark::State& state) {
    BenchWindow win(100000);
    ToolMode = tmHatching;
    corners();
    FirstPointTaken = ToolBusyFlag = 1;
    BaseX = BoundaryWorldX[0], BaseY = BoundaryWorldY[0];
    ConvertBeforeDispatch();   // the corners in pixels, as the move frame makes them
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_HatchBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareHatchBand(benchmark::State& state) {
    BenchWindow win(100000);
    corners();
    TCanvas& c = *win.w->image1->Canvas();
    std::array<TPoint, 256> p;
    for (int k = 0; k <= 253; ++k) p[size_t(k)] = TPoint{int(BoundaryWorldX[size_t(k)]), int(BoundaryWorldY[size_t(k)])};
    BareBandMoves(state, [&](int x, int y) {
        for (size_t k = 254; k < p.size(); ++k) p[k] = TPoint{x, y};
        c.Pen.Color = clRed;
        c.Pen.Style = psDot;
        c.Pen.Mode = pmNotXor;
        c.Polyline(p.data(), 256);
    });
}
BENCHMARK(BM_BareHatchBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"running-bond fill of a 50 x 50 pixel boundary", "BM_RunningBondFill", "BM_BareBoxJoints"},
                         {"hatch band move through 254 corners", "BM_HatchBandMove", "BM_BareHatchBand"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
