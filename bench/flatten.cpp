// Turning a 3D view of 100,000 entities (half lines, half circles at 15
// degrees a piece) into a flat drawing, worked out and applied as one
// operation, against a bare loop that projects the same points by the same
// formula and appends the same lines. The last line printed is the ratio.
#include <benchmark/benchmark.h>
#include <cmath>
#include <QApplication>
#include "bench_drawing.h"
#include "state/projection3d.h"
#include "store/inplace_edits.h"
#include "view3d/flatten.h"

namespace {

constexpr int Count = 100000;
constexpr int Angle = 15;

// About 23 degrees turned, 34 from straight down, the eye 50 m off.
FlatView view() {
    View3DRotation = 115;
    View3DElevation = 172;
    View3DFactor = 50000;
    ViewDistanceInfinite = 0;
    return FlatView{};
}

void fill() {
    EmptyBenchDrawing();
    for (int i = 0; i < Count; ++i) {
        const float x = float(i % 400) * 50, y = float(i / 400) * 50;
        TDrawEntity& e = AddBenchEntity(i % 2 ? ekCircle : ekLine, x, y, x + 40, y + 40);
        e.Z2 = 300;
    }
}

void BM_Flatten(benchmark::State& state) {
    const FlatView v = view();
    for (auto _ : state) {
        state.PauseTiming();
        fill();
        state.ResumeTiming();
        FlatChanges c = FlattenDrawing(1, v, Angle);
        ApplyFlatChanges(c);
        state.PauseTiming();
        ForgetInPlaceEdits(1, 0);
        FreeBenchDrawing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Flatten)->Unit(benchmark::kMillisecond);

// The projection of one point, as the 3D view shows it.
void project(double x, double y, double z, float& px, float& py) {
    const Projected3D p = ProjectPoint3D(x, y, z, 1);
    px = float(p.x), py = float(p.y);
}

void BM_BareProjectAndAppend(benchmark::State& state) {
    view();
    constexpr double Degree = 3.14159265358979323846 / 180;
    for (auto _ : state) {
        state.PauseTiming();
        fill();
        state.ResumeTiming();
        const int32_t step = ++DrawingStep[1];
        std::vector<TDrawEntity> added;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Kind == ekLine) {
                project(e.X1, e.Y1, e.Z1, e.X1, e.Y1);
                project(e.X2, e.Y2, e.Z2, e.X2, e.Y2);
                e.Z1 = e.Z2 = 0;
                e.Step = step;
                continue;
            }
            const double cx = (double(e.X1) + e.X2) / 2, cy = (double(e.Y1) + e.Y2) / 2, R = (double(e.X2) - e.X1) / 2;
            float fx = 0, fy = 0;
            for (int i = 0; i <= 360 / Angle; ++i) {
                float px, py;
                const double t = double(i % (360 / Angle)) * Angle * Degree;
                project(cx + R * std::cos(t), cy - R * std::sin(t), 0, px, py);
                if (i > 0) {
                    TDrawEntity l = e;
                    l.Kind = ekLine;
                    l.X1 = fx, l.Y1 = fy, l.X2 = px, l.Y2 = py;
                    l.Step = step;
                    added.push_back(std::move(l));
                }
                fx = px, fy = py;
            }
            e.Step = -1;
        }
        for (TDrawEntity& l : added) DrawingEntities[1]->Append(TDrawEntity::Init(nullptr, l));
        state.PauseTiming();
        FreeBenchDrawing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareProjectAndAppend)->Unit(benchmark::kMillisecond);

FastestRunRatios ratios({{"3D to flat conversion of 100,000 lines and circles", "BM_Flatten", "BM_BareProjectAndAppend"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
