// One sky-factor measurement over 10,000 selected sloping edges (100 chords
// each) against a bare loop that projects the same points and draws the same
// chords on a 201 x 201 picture, then fills and counts it. The last line
// printed is the ratio.
#include <benchmark/benchmark.h>
#include <cmath>
#include <QApplication>
#include <QImage>
#include "bench_window.h"
#include "platform/canvas.h"
#include "state/toolstate.h"

namespace {

// Times one release of the sky-factor tool over a set of selected edges against the same geometry
// done directly. Study builds the edges and sets the tool state for both. The bare loop projects
// 101 points of each edge onto a sphere around the measuring point, drops the height, joins the
// points by chords, then fills the picture from its centre and counts the filled pixels.
constexpr int Edges = 10000;

struct Study {
    // Starts with no entities, and as a member is ready before the constructor body adds the
    // edges.
    BenchWindow win{0};
    Study() {
        for (int i = 0; i < Edges; ++i) {
            // Rows of 600 starts, one unit apart: i = 1234 begins at x = 134, y = 110.
            const float x = float(100 + i % 600), y = float(50 + (i / 600) * 30);
            TDrawEntity* e = AddBenchLine(x, y, x + 40, y + 25);
            // Both heights are negative, -10 to -59 and -60 to -129, so no point of an edge
            // reaches height 0 and the distance L below is never zero.
            e->Z1 = -float(10 + i % 50), e->Z2 = -float(60 + i % 70);
            e->Colour = PickColour;
        }
        ToolMode = tmSkyFactorPoint;
        EditCommand = ecSkyFactor;
    }
};

void BM_SkyFactorPoint(benchmark::State& state) {
    Study s;
    const ToolArm* arm = ToolRow(tmSkyFactorPoint).arm;
    for (auto _ : state) arm->release(*s.win.w, {Qt::LeftButton, {}, 400, 300});
}
BENCHMARK(BM_SkyFactorPoint)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareSkyChords(benchmark::State& state) {
    Study s;
    QImage img(201, 201, QImage::Format_RGB32);
    // The centre must stay the point released in BM_SkyFactorPoint, or the two would measure
    // different views.
    const long double cx = 400, cy = 300, K = 95.15f;
    for (auto _ : state) {
        img.fill(Qt::white);
        TCanvas c(&img);
        c.Pen.Color = 0x808080;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Colour != PickColour || !EntityLive(e.Step, 1)) continue;
            auto image = [&](int k, long double& px, long double& py) {
                const long double x = (e.X2 - e.X1) * k / 100.0L + e.X1 - cx;
                const long double y = (e.Y2 - e.Y1) * k / 100.0L + e.Y1 - cy;
                const long double z = (e.Z2 - e.Z1) * k / 100.0L + e.Z1;
                const long double L = std::sqrt(x * x + y * y + z * z);
                // Scales the point to distance K: x = 30, y = 0, z = -40 gives L = 50 and px =
                // 57.09. No result exceeds 95.15, so adding 100 keeps it inside the 201 pixels.
                px = x * K / L, py = y * K / L;
            };
            long double px, py;
            image(0, px, py);
            for (int k = 1; k <= 100; ++k) {
                long double qx, qy;
                image(k, qx, qy);
                c.MoveTo(int(std::nearbyint(px + 100)), int(std::nearbyint(py + 100)));
                c.LineTo(int(std::nearbyint(qx + 100)), int(std::nearbyint(qy + 100)));
                // Each chord starts where the last one ended, which saves projecting inner points
                // twice.
                px = qx, py = qy;
            }
        }
        // TColor keeps blue in the high byte, so this cyan reads as 0x00FFFF in the image's RGB
        // order when counted below.
        c.Brush.Color = 0xFFFF00;
        c.FloodFill(100, 100, clWhite, fsSurface);
        // The image is read directly next, so pending canvas drawing must be in it first.
        c.Flush();
        int count = 0;
        for (int y = 0; y < 201; ++y)
            for (int x = 0; x < 201; ++x) count += (img.pixel(x, y) & 0xFFFFFF) == 0x00FFFF;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_BareSkyChords)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"sky factor of 10,000 sloping edges", "BM_SkyFactorPoint", "BM_BareSkyChords"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
