// The snap search of one press in a drawing of 100,000 lines, arcs, circles
// and ellipses with every snap switched on: the 2D cascade (with a grid of
// 1000 and of 10 drawing units) and the 3D snap, against a bare pass that
// reads every entity's end points and keeps the nearest.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <random>
#include "bench_drawing.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "render/renderstate.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

constexpr int Entities = 100000;
constexpr int PointerX = 800, PointerY = 600;

// A3 landscape at 1/100, four pixels a paper millimetre: the paper spans
// 1680 by 1188 pixels, a pixel is 25 drawing units.
void makeDrawing() {
    EmptyBenchDrawing();
    ScaleDenominator = 100, Zoom = 4;
    PaperWidth = 420, PaperHeight = 297;
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> x(0, 42000), y(0, 29700), size(100, 2000), angle(0, 360);
    for (int i = 0; i < Entities; ++i) {
        const float cx = x(rng), cy = y(rng), r = size(rng);
        switch (i % 5) {
            case 0:
            case 1: AddBenchEntity(ekLine, cx, cy, cx + size(rng), cy + size(rng) - 1000); break;
            case 2: AddBenchEntity(ekCircle, cx - r, cy - r, cx + r, cy + r); break;
            case 3: {
                TDrawEntity& e = AddBenchEntity(ekArc, cx, cy, r, 0);
                e.Z1 = angle(rng), e.Z2 = angle(rng);
                break;
            }
            default: {
                TDrawEntity& e = AddBenchEntity(ekEllipse, cx, cy, r, 0.5f);
                e.Z1 = angle(rng);
            }
        }
    }
    SnapGrid = SnapMidpoint = SnapIntersection = SnapTangent = SnapEndpoint = SnapOnLine = 1;
    SnapPixelsWorking = 10;
    ToolMode = tmLine;
    // The tangent step takes arcs too.
    ScreenCursorHook = nullptr;
    ScreenCursorNumber = 10;
}

void BM_SnapCascade(benchmark::State& state) {
    makeDrawing();
    GridScaleX = GridScaleY = float(state.range(0));
    for (auto _ : state) {
        SnapCascade(PointerX, PointerY, SnapPoint::First);
        benchmark::DoNotOptimize(SnapFirstX);
    }
    state.SetItemsProcessed(state.iterations() * Entities);
    FreeBenchDrawing();
}
BENCHMARK(BM_SnapCascade)->Arg(1000)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_Snap3D(benchmark::State& state) {
    makeDrawing();
    GridScaleX = GridScaleY = 1000;
    ViewDistanceInfinite = 1, ProjectCurrentAngles = 1, View3DElevation = 150;
    for (auto _ : state) {
        Snap3D(PointerX, PointerY, SnapPoint::First);
        benchmark::DoNotOptimize(SnapFirstX);
    }
    state.SetItemsProcessed(state.iterations() * Entities);
    FreeBenchDrawing();
}
BENCHMARK(BM_Snap3D)->Unit(benchmark::kMicrosecond);

void BM_BareNearestEndPoint(benchmark::State& state) {
    makeDrawing();
    const float perUnit = Zoom / ScaleDenominator;
    for (auto _ : state) {
        float best = 1e30f, bx = 0, by = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            for (const auto& [ex, ey] : {std::pair{e.X1, e.Y1}, std::pair{e.X2, e.Y2}}) {
                const float dx = ex * perUnit - PointerX, dy = ey * perUnit - PointerY, d = dx * dx + dy * dy;
                if (d < best) best = d, bx = ex, by = ey;
            }
        }
        benchmark::DoNotOptimize(bx);
        benchmark::DoNotOptimize(by);
    }
    state.SetItemsProcessed(state.iterations() * Entities);
    FreeBenchDrawing();
}
BENCHMARK(BM_BareNearestEndPoint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN(QGuiApplication)
