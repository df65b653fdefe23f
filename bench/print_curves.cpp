// 10,000 dashed arcs, circles and ellipses (line types 2 to 5) printed on A3
// at 1/100: the print run's recording against a bare loop that computes the
// same chords (their ends on the curve from the angles) into a vector and
// records them as two-point polylines.
#include <benchmark/benchmark.h>
#include "bench_print.h"
#include <QApplication>
#include <cmath>
#include <random>

namespace {

constexpr int Curves = 10000;

struct Plan {
    Plan() {
        EmptyBenchPrintDrawing();
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> x(3000, 39000), y(3000, 26000), r(500, 3000), a(0, 360);
        for (int i = 0; i < Curves; ++i) {
            const float cx = x(rng), cy = y(rng), radius = r(rng);
            TDrawEntity* e = nullptr;
            switch (i % 3) {
            case 0: e = &AddBenchEntity(ekArc, cx, cy, radius, 0); e->Z1 = a(rng), e->Z2 = a(rng); break;
            case 1: e = &AddBenchEntity(ekCircle, cx - radius, cy - radius, cx + radius, cy + radius); break;
            default: e = &AddBenchEntity(ekEllipse, cx, cy, radius, 0.6f); e->Z1 = a(rng); e->BrushStyle = 2; break;
            }
            e->LineType = 2 + i % 4;
            centres.push_back({cx / 10, cy / 10});
        }
        in = BenchPrintInput();
    }
    ~Plan() { FreeBenchDrawing(); }
    PrintInput in;
    std::vector<std::array<float, 2>> centres;
};

void BM_PrintDashedCurves(benchmark::State& state) {
    Plan plan;
    for (auto _ : state) benchmark::DoNotOptimize(RecordBenchPage(plan.in).Records().size());
    state.SetItemsProcessed(state.iterations() * Curves);
}

// A chord as a bare loop would hold it: centre, radii, turn and its two angles.
struct Chord {
    float cx, cy, rx, ry, turn, a1, a2;
};

void BM_BareDashedCurves(benchmark::State& state) {
    Plan plan;
    // The chords of the recorded page, told back as angles on circles about the entities' centres.
    std::vector<Chord> chords;
    const TMetafile once = RecordBenchPage(plan.in);
    size_t entity = 0;
    for (const TMetaRecord& m : once.Records()) {
        if (m.Op != TMetaOp::Polyline || m.Args.size() != 4) continue;
        while (entity + 1 < plan.centres.size() &&
               std::hypot(m.Args[0] - plan.centres[entity][0], m.Args[1] - plan.centres[entity][1]) > 400)
            ++entity;
        const float cx = plan.centres[entity][0], cy = plan.centres[entity][1];
        const float r = std::hypot(m.Args[0] - cx, m.Args[1] - cy);
        chords.push_back({cx, cy, r, r, 0, std::atan2(cy - m.Args[1], m.Args[0] - cx),
                          std::atan2(cy - m.Args[3], m.Args[2] - cx)});
    }
    for (auto _ : state) {
        TMetafile page;
        {
            TMetafileCanvas c(page);
            c.Pen.Width = 1;
            std::vector<TPoint> pts;
            pts.reserve(chords.size() * 2);
            for (const Chord& k : chords) {
                const float ct = std::cos(k.turn), st = std::sin(k.turn);
                for (float a : {k.a1, k.a2}) {
                    const float x = k.rx * std::cos(a), y = k.ry * std::sin(a);
                    pts.push_back({int(std::nearbyint(k.cx + x * ct - y * st)), int(std::nearbyint(k.cy - x * st - y * ct))});
                }
            }
            for (size_t i = 0; i + 1 < pts.size(); i += 2) c.Polyline(&pts[i], 2);
        }
        benchmark::DoNotOptimize(page.Records().size());
    }
    state.SetItemsProcessed(state.iterations() * Curves);
}

BENCHMARK(BM_PrintDashedCurves)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareDashedCurves)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"Recording 10,000 dashed arcs, circles and ellipses", "BM_PrintDashedCurves",
                          "BM_BareDashedCurves"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
