// The hidden-line pass over 1,000 and 3,000 faces (the sides and tops of a
// grid of boxes, quadrilaterals each) against a bare loop over the same
// ordered pairs doing the same plane constructions and projections on arrays
// (four planes and ten projections a pair). The comparison grows with the
// square of the faces. The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <array>
#include <cmath>
#include <vector>
#include "bench_drawing.h"
#include "state/projection3d.h"
#include "state/workingview.h"
#include "view3d/insenshori.h"
#include "view3d/plane.h"

namespace {

using Quad = std::array<std::array<float, 3>, 4>;

// Boxes 400 wide and 300 high, 600 apart: four sides and a top each.
std::vector<Quad> boxFaces(int faces) {
    std::vector<Quad> quads;
    for (int b = 0; int(quads.size()) < faces; ++b) {
        // b / 20 is an integer division made before the conversion, so it steps by whole rows: box
        // 23 stands at x = 1800, y = 600. The tops lie at z = -300.
        const float x = float(b % 20) * 600, y = float(b / 20) * 600, s = 400, h = -300;
        const Quad all[5] = {{{{x, y, 0}, {x + s, y, 0}, {x + s, y, h}, {x, y, h}}},
                             {{{x + s, y, 0}, {x + s, y + s, 0}, {x + s, y + s, h}, {x + s, y, h}}},
                             {{{x + s, y + s, 0}, {x, y + s, 0}, {x, y + s, h}, {x + s, y + s, h}}},
                             {{{x, y + s, 0}, {x, y, 0}, {x, y, h}, {x, y + s, h}}},
                             {{{x, y, h}, {x + s, y, h}, {x + s, y + s, h}, {x, y + s, h}}}};
        for (const Quad& q : all)
            if (int(quads.size()) < faces) quads.push_back(q);
    }
    return quads;
}

// Both benchmarks call this first, so they work on the same view. View3DFactor comes to 84000 and
// has to follow the two values it is made from.
void view() {
    ScaleDenominator = 100, PaperWidth = 420, PaperHeight = 297;
    View3DRotation = 150, View3DElevation = 250;
    View3DFactor = PaperWidth * 2 * ScaleDenominator;
    Render3DMode = 1;
}

void fill(const std::vector<Quad>& quads) {
    EmptyBenchDrawing();
    DrawingStep[1] = 1;
    int shape = 0;
    for (const Quad& q : quads) {
        ++shape;
        for (int i = 0; i < 4; ++i) {
            TDrawEntity& e = AddBenchEntity(ekLine, q[size_t(i)][0], q[size_t(i)][1], q[size_t((i + 1) % 4)][0],
                                            q[size_t((i + 1) % 4)][1]);
            e.Z1 = q[size_t(i)][2], e.Z2 = q[size_t((i + 1) % 4)][2];
            // The edges of a face carry -1, -2, -3 and 4 under one ShapeNo; the positive number
            // marks the closing edge, which runs back to corner 0.
            e.PolyIndex = i == 3 ? 4 : -(i + 1);
            e.ShapeNo = shape;
        }
    }
}

void pass(benchmark::State& state, int faces) {
    view();
    fill(boxFaces(faces));
    for (auto _ : state) RunHiddenLinePass("-45", "60");
    FreeBenchDrawing();
}
void BM_HiddenLines1000(benchmark::State& state) { pass(state, 1000); }
void BM_HiddenLines3000(benchmark::State& state) { pass(state, 3000); }
BENCHMARK(BM_HiddenLines1000)->Unit(benchmark::kMillisecond);
// Two iterations are fixed here, as 3,000 faces make 8,997,000 ordered pairs, about nine times the
// smaller run.
BENCHMARK(BM_HiddenLines3000)->Unit(benchmark::kMillisecond)->Iterations(2);

// All four (or the one) points beyond the plane through a: -1; all before it: +1.
int bareSide(const PlanePoint (&a)[4], const PlanePoint* pts, int n) {
    // The plane routines take their arguments and leave their results in globals. Three corners
    // set the plane; each point then goes in through PlaneP3 and its projection comes back in
    // PlaneP1, which has to be copied before the next call.
    PlaneP1 = a[0], PlaneP2 = a[1], PlaneP3 = a[2];
    Heimenkaku();
    if (PlaneError) return 0;
    int beyond = 0, before = 0;
    for (int k = 0; k < n; ++k) {
        PlaneP3 = pts[k];
        Heimenlay();
        if (PlaneError) return 0;
        const PlanePoint q = PlaneP1, p = pts[k];
        const long double dx = (long double)p.x - q.x, dy = (long double)p.y - q.y, dz = (long double)p.z - q.z;
        // Positive when p lies on the far side of the plane from the origin. With q = (0, 0, 10)
        // and p = (0, 0, 12) it is 20 against a slack of 0.00002, so p counts as beyond. A point
        // on the plane gives 0 and counts for neither side, which makes the verdict 0.
        const long double away = dx * q.x + dy * q.y + dz * q.z;
        const long double slack = 1e-6L * std::sqrt(dx * dx + dy * dy + dz * dz) *
                                  std::sqrt((long double)q.x * q.x + (long double)q.y * q.y + (long double)q.z * q.z);
        beyond += away > slack, before += away < -slack;
    }
    return beyond == n ? -1 : before == n ? 1 : 0;
}

void bare(benchmark::State& state, int faces) {
    view();
    const std::vector<Quad> quads = boxFaces(faces);
    struct Face {
        PlanePoint c[4], shrunk[4], centre;
    };
    std::vector<Face> f(quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        for (int k = 0; k < 4; ++k) f[i].c[k] = ViewFramePoint(quads[i][size_t(k)][0], quads[i][size_t(k)][1], quads[i][size_t(k)][2]);
        // q refers to f[i] itself, so the centre stored next is the one the shrinking reads; the
        // centre has to come first.
        const Face& q = f[i];
        f[i].centre = {(q.c[0].x + q.c[1].x + q.c[2].x + q.c[3].x) / 4, (q.c[0].y + q.c[1].y + q.c[2].y + q.c[3].y) / 4,
                       (q.c[0].z + q.c[1].z + q.c[2].z + q.c[3].z) / 4};
        // Neighbouring sides of a box share two corners, which lie in both planes and would leave
        // no verdict. Pulled a tenth of the way to the centre, they fall clearly on one side.
        for (int k = 0; k < 4; ++k)
            f[i].shrunk[k] = {q.centre.x + (q.c[k].x - q.centre.x) * 0.9f, q.centre.y + (q.c[k].y - q.centre.y) * 0.9f,
                              q.centre.z + (q.c[k].z - q.centre.z) * 0.9f};
    }
    std::vector<int> order(f.size());
    for (auto _ : state) {
        // The sums start again from zero in each iteration. A pair adds at most 2 either way, so
        // with 3,000 faces they stay within 5,998.
        std::fill(order.begin(), order.end(), 0);
        for (size_t e = 0; e < f.size(); ++e)
            for (size_t g = 0; g < f.size(); ++g) {
                if (e == g) continue;
                // a tells where g lies from e's plane, b where e lies from g's. When a is 0, b
                // decides with its sign turned: e beyond g's plane (-1) adds 1 to g. Both are
                // worked out even when a settles it, so the work does not depend on the verdict.
                const int a = bareSide(f[e].c, f[g].shrunk, 4), b = bareSide(f[g].c, f[e].shrunk, 4);
                order[g] += a ? a : -b;
                const int c = bareSide(f[e].c, &f[g].centre, 1), d = bareSide(f[g].c, &f[e].centre, 1);
                order[g] += c ? c : -d;
            }
        benchmark::DoNotOptimize(order.data());
    }
}
void BM_BarePairs1000(benchmark::State& state) { bare(state, 1000); }
void BM_BarePairs3000(benchmark::State& state) { bare(state, 3000); }
BENCHMARK(BM_BarePairs1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePairs3000)->Unit(benchmark::kMillisecond)->Iterations(2);

FastestRunRatios ratios({{"hidden-line pass over 1,000 faces", "BM_HiddenLines1000", "BM_BarePairs1000"},
                         {"hidden-line pass over 3,000 faces", "BM_HiddenLines3000", "BM_BarePairs3000"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
