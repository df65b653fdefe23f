// The sun-shadow diagram of six boxes (3 x 2, 10 m square, 14 m high, 10 m
// apart) on the winter solstice at 35°41′.
// - The time diagram, 8 to 16 every 10 minutes (49 times): segments and
//   outline clean-up against a bare loop doing one crossing with its range
//   tests for every pair of each time's segments and the run's base lines.
// - The equal-time diagram at 5-minute steps (121 times), 3 hours: tables,
//   curves and assembly against a bare loop crossing each time's cleaned
//   outline with every later time's once.
// - The same two diagrams as the boxes' faces give them (the edge of the
//   shaded ground), against the same bare loops.
// The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <cmath>
#include <vector>
#include "bench_drawing.h"
#include "view3d/shadow_study.h"
#include "view3d/sun_table.h"

namespace {

std::vector<ShadowSource> boxes() {
    std::vector<ShadowSource> out;
    int32_t shape = 0;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            const double x0 = 20000 + col * 20000, y0 = 20000 + row * 20000, s = 10000, h = 14000;
            const double ring[4][2] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
            ++shape;
            for (int k = 0; k < 4; ++k) {
                const double* a = ring[k];
                const double* b = ring[(k + 1) % 4];
                out.push_back({a[0], a[1], b[0], b[1], 0, 0, -1, shape});
                out.push_back({b[0], b[1], b[0], b[1], 0, -h, -2, shape});
                out.push_back({b[0], b[1], a[0], a[1], -h, -h, -3, shape});
                out.push_back({a[0], a[1], a[0], a[1], -h, 0, 4, shape});
            }
        }
    return out;
}

ShadowStudy study(int32_t from, int32_t to, int32_t interval) {
    ShadowStudy s;
    s.Sources = boxes();
    const SunTable t = ComputeSunTable(35 + 41.0 / 60, -23.45, from, to, interval);
    s.Ratio.assign(t.ratio.begin(), t.ratio.end());
    s.Azimuth.assign(t.azimuth.begin(), t.azimuth.end());
    s.Plane = 4000, s.North = 90, s.WorkX = 50000, s.WorkY = 5000;
    s.StartHour = 8, s.EndHour = 16, s.Interval = interval, s.Steps = 180 / interval;
    return s;
}

void timeDiagram(ShadowStudy& s) {
    BuildShadowSegments(s);
    for (int32_t mode = 0; mode <= 1; ++mode) {
        SplitAtCrossings(s, mode);
        RemoveHiddenShadowLines(s, mode);
    }
    RemoveOpenShadowEnds(s);
}

void BM_TimeDiagram(benchmark::State& state) {
    const ShadowStudy start = study(8, 16, 10);
    for (auto _ : state) {
        ShadowStudy s = start;
        timeDiagram(s);
        benchmark::DoNotOptimize(s.Lines.data());
    }
}
BENCHMARK(BM_TimeDiagram)->Unit(benchmark::kMillisecond);

struct Seg {
    double x1, y1, x2, y2;
};

// One crossing of two lines in slope form with the range tests of both.
bool bareCrossing(const Seg& e, const Seg& f) {
    if (e.x1 == e.x2 || f.x1 == f.x2) return false;
    const double ae = (e.y1 - e.y2) / (e.x1 - e.x2), be = (e.x1 * e.y2 - e.x2 * e.y1) / (e.x1 - e.x2);
    const double af = (f.y1 - f.y2) / (f.x1 - f.x2), bf = (f.x1 * f.y2 - f.x2 * f.y1) / (f.x1 - f.x2);
    if (std::fabs(ae - af) <= 0.0087) return false;
    const double x = (bf - be) / (ae - af);
    return std::fmin(e.x1, e.x2) + 2 < x && x < std::fmax(e.x1, e.x2) - 2 && std::fmin(f.x1, f.x2) + 2 < x &&
           x < std::fmax(f.x1, f.x2) - 2;
}

void BM_BareSegmentPairs(benchmark::State& state) {
    ShadowStudy s = study(8, 16, 10);
    BuildShadowSegments(s);
    std::vector<std::vector<Seg>> times(s.Ratio.size());
    std::vector<Seg> bases;
    for (const ShadowLine& l : s.Lines) {
        if (l.Gone) continue;
        (l.Class == ShadowBaseLine ? bases : times[size_t(l.Time - 1)]).push_back({l.X1, l.Y1, l.X2, l.Y2});
    }
    for (auto _ : state) {
        int64_t count = 0;
        for (const std::vector<Seg>& t : times)
            for (const Seg& e : t) {
                for (const Seg& f : t) count += bareCrossing(e, f);
                for (const Seg& f : bases) count += bareCrossing(e, f);
            }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_BareSegmentPairs)->Unit(benchmark::kMillisecond);

ShadowStudy cleaned() {
    ShadowStudy s = study(7, 17, 5);
    timeDiagram(s);
    return s;
}

void BM_EqualTime(benchmark::State& state) {
    const ShadowStudy start = cleaned();
    for (auto _ : state) {
        ShadowStudy s = start;
        TraceEqualTimeCurves(s);
        AssembleEqualTimeDiagram(s);
        benchmark::DoNotOptimize(s.Lines.data());
    }
}
BENCHMARK(BM_EqualTime)->Unit(benchmark::kMillisecond);

void BM_BareOutlinePairs(benchmark::State& state) {
    const ShadowStudy s = cleaned();
    std::vector<std::vector<Seg>> times(s.Ratio.size());
    for (const ShadowLine& l : s.Lines)
        if (!l.Gone && l.Class == ShadowOutlineLine) times[size_t(l.Time - 1)].push_back({l.X1, l.Y1, l.X2, l.Y2});
    for (auto _ : state) {
        int64_t count = 0;
        for (size_t i = 0; i < times.size(); ++i)
            for (size_t j = i + 1; j < times.size(); ++j)
                for (const Seg& e : times[i])
                    for (const Seg& f : times[j]) count += bareCrossing(e, f);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_BareOutlinePairs)->Unit(benchmark::kMillisecond);

void BM_FromFaces(benchmark::State& state, int32_t from, int32_t to, int32_t interval, bool equalTime) {
    const ShadowStudy start = study(from, to, interval);
    for (auto _ : state) {
        ShadowStudy s = start;
        BuildShadowFromFaces(s, equalTime);
        benchmark::DoNotOptimize(s.Lines.data());
    }
}
BENCHMARK_CAPTURE(BM_FromFaces, time, 8, 16, 10, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromFaces, equal, 7, 17, 5, true)->Unit(benchmark::kMillisecond);

FastestRunRatios ratios({{"time diagram, six boxes, 49 times", "BM_TimeDiagram", "BM_BareSegmentPairs"},
                         {"equal-time diagram, six boxes, 121 times", "BM_EqualTime", "BM_BareOutlinePairs"},
                         {"time diagram from faces, six boxes, 49 times", "BM_FromFaces/time",
                          "BM_BareSegmentPairs"},
                         {"equal-time diagram from faces, six boxes, 121 times", "BM_FromFaces/equal",
                          "BM_BareOutlinePairs"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
