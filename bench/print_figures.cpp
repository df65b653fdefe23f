// Printed closed figures on A3 at 1/100: 10,000 hatched rectangles recorded
// by the print run against a bare loop that records the same strokes and
// polygons; and 1,000 patterned figures of 100 x 100 printer units against a
// bare loop that fills the same boxes of a QImage with a 16-pixel texture.
#include <benchmark/benchmark.h>
#include "bench_print.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <random>

namespace {

// Fills the shared drawing, so only one plan may be alive at a time. The fixed seed makes the
// print run and its bare loop work on the same figures.
struct Plan {
    // Rectangles of w x h world units at random places; every figure gets the brush style or pattern.
    Plan(int count, float w, float h, bool patterned) {
        EmptyBenchPrintDrawing();
        std::mt19937 rng(7);
        // Taking the size off the upper bound keeps whole figures in range: with w = 2000, x0
        // stays below about 38000 and the right edge below about 40000.
        std::uniform_real_distribution<float> x(0, 40000 - w), y(0, 28000 - h);
        for (int i = 0; i < count; ++i) {
            const float x0 = x(rng), y0 = y(rng);
            const float xs[] = {x0, x0 + w, x0 + w, x0}, ys[] = {y0, y0, y0 + h, y0 + h};
            for (int k = 0; k < 4; ++k) {
                // Edge k runs from corner k to the next, and % 4 brings the fourth back to the
                // first corner. The last argument goes -1, -2, -3, 4; BM_BarePattern relies on
                // just one edge per figure having PolyIndex -1, the one that starts at (x0, y0).
                TDrawEntity& e = AddBenchEntity(ekLine, xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4], k < 3 ? -(k + 1) : 4);
                e.LineType = 1;
                e.FillColour = 0x0000FF;
                // Styles run from 3 to 8. As 6 is a multiple of 3, each style meets a single
                // DrawMode: styles 3 and 6 get 0, 4 and 7 get 1, 5 and 8 get 2.
                e.BrushStyle = uint16_t(3 + i % 6);
                e.Pattern = patterned ? 1 + i % 20 : 0;
                e.DrawMode = uint16_t(i % 3);
            }
        }
        in = BenchPrintInput();
    }
    ~Plan() { FreeBenchDrawing(); }
    PrintInput in;
};

constexpr int Hatched = 10000, Patterned = 1000;

void BM_HatchedRecord(benchmark::State& state) {
    Plan plan(Hatched, 2000, 1000, false);
    for (auto _ : state) benchmark::DoNotOptimize(RecordBenchPage(plan.in).Records().size());
    state.SetItemsProcessed(state.iterations() * Hatched);
}

void BM_BareHatched(benchmark::State& state) {
    Plan plan(Hatched, 2000, 1000, false);
    // The bare loop takes its input from a finished page, so working out the hatch strokes is left
    // out of its time.
    const TMetafile once = RecordBenchPage(plan.in);
    for (auto _ : state) {
        TMetafile page;
        {
            TMetafileCanvas c(page);
            for (const TMetaRecord& m : once.Records()) {
                const TMetaArgs& a = m.Args;
                c.Pen = m.Pen;
                c.Brush.Color = m.Brush.Color;
                c.Brush.Style = m.Brush.Style;
                if (m.Op == TMetaOp::MoveTo) c.MoveTo(a[0], a[1]);
                else if (m.Op == TMetaOp::LineTo) c.LineTo(a[0], a[1]);
                else if (m.Op == TMetaOp::Polygon) {
                    // Reads exactly four corners, which holds because the plan contains nothing
                    // but rectangles.
                    const TPoint pts[4] = {{a[0], a[1]}, {a[2], a[3]}, {a[4], a[5]}, {a[6], a[7]}};
                    c.Polygon(pts, 4);
                }
            }
        }
        benchmark::DoNotOptimize(page.Records().size());
    }
    state.SetItemsProcessed(state.iterations() * Hatched);
}

void BM_PatternRecord(benchmark::State& state) {
    Plan plan(Patterned, 1000, 1000, true);   // 100 x 100 printer units
    for (auto _ : state) benchmark::DoNotOptimize(RecordBenchPage(plan.in).Records().size());
    state.SetItemsProcessed(state.iterations() * Patterned);
}

void BM_BarePattern(benchmark::State& state) {
    Plan plan(Patterned, 1000, 1000, true);
    // The boxes are cut down to whole printer units: X1 = 12345.6 starts at 1234. The furthest
    // reach about 4000 x 2800, inside the 4200 x 2970 page, so no fill is clipped.
    std::vector<QRect> boxes;
    for (const TDrawEntity& e : RecordsOf<TDrawEntity>(DrawingEntities[1]))
        if (e.PolyIndex == -1) boxes.emplace_back(int(e.X1 / 10), int(e.Y1 / 10), 100, 100);
    QImage texture(16, 16, QImage::Format_RGB32);
    texture.fill(Qt::white);
    {
        QPainter t(&texture);
        t.setBrush(Qt::red);
        t.drawEllipse(4, 4, 8, 8);
    }
    QImage page(4200, 2970, QImage::Format_RGB32);
    // Cleared once only; later iterations paint the same boxes over the old ones, which is the
    // same work.
    page.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&page);
        // The brush is built anew for each box, so its cost counts once per figure.
        for (const QRect& b : boxes) p.fillRect(b, QBrush(texture));
        p.end();
        benchmark::DoNotOptimize(page.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Patterned);
}

BENCHMARK(BM_HatchedRecord)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareHatched)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PatternRecord)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BarePattern)->Unit(benchmark::kMillisecond)->Repetitions(5);

// These names must match the registered functions above, the print run first and its bare loop
// second.
FastestRunRatios ratios({{"Recording 10,000 hatched rectangles", "BM_HatchedRecord", "BM_BareHatched"},
                         {"Recording 1,000 patterned figures", "BM_PatternRecord", "BM_BarePattern"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
