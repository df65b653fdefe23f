// The print run over 100,000 lines of line types 1 to 5 on A3 at 1/100:
// recording the page against a bare loop that maps, rounds and records the
// same strokes as two-point polylines; and playing that page into a PDF file
// against QPainter drawing the same strokes onto a QPdfWriter.
#include <benchmark/benchmark.h>
#include "bench_print.h"
#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <filesystem>
#include <random>
#include "platform/page_player.h"

namespace {

// The rates of all four benchmarks are per plan line, not per stroke, so a line recorded as
// several strokes still counts once.
constexpr int Lines = 100000;

// The drawing is shared program state, not a member: the constructor empties and refills it and
// the destructor frees it, so two plans must not be alive at once. The fixed seed gives both sides
// of a comparison the same lines.
struct Plan {
    Plan() {
        EmptyBenchPrintDrawing();
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(0, 40000), y(0, 28000), d(-3000, 3000);
        for (int i = 0; i < Lines; ++i) {
            const float x1 = x(rng), y1 = y(rng);
            AddBenchEntity(ekLine, x1, y1, x1 + d(rng), y1 + d(rng)).LineType = 1 + i % 5;
        }
        in = BenchPrintInput();
    }
    ~Plan() { FreeBenchDrawing(); }
    PrintInput in;
};

// The strokes of the page back in drawing units (K = 10, u = 100: one printer unit is 10).
std::vector<std::array<float, 4>> strokesOf(const TMetafile& page) {
    std::vector<std::array<float, 4>> out;
    int lastX = 0, lastY = 0;
    for (const TMetaRecord& m : page.Records()) {
        const TMetaArgs& a = m.Args;
        // A LineTo is measured from the latest MoveTo and does not move that point on, so it needs
        // a MoveTo of its own. MoveTo(120, 50) then LineTo(300, 50) gives {1200, 500, 3000, 500}.
        if (m.Op == TMetaOp::MoveTo) lastX = a[0], lastY = a[1];
        else if (m.Op == TMetaOp::LineTo) out.push_back({lastX * 10.0f, lastY * 10.0f, a[0] * 10.0f, a[1] * 10.0f});
        else if (m.Op == TMetaOp::Polyline) out.push_back({a[0] * 10.0f, a[1] * 10.0f, a[2] * 10.0f, a[3] * 10.0f});
    }
    return out;
}

void BM_PrintRecord(benchmark::State& state) {
    Plan plan;
    for (auto _ : state) benchmark::DoNotOptimize(RecordBenchPage(plan.in).Records().size());
    state.SetItemsProcessed(state.iterations() * Lines);
}

void BM_BareRecord(benchmark::State& state) {
    Plan plan;
    // Recorded and unpacked ahead of the timed loop, so the loop pays only for mapping, rounding
    // and recording.
    const auto strokes = strokesOf(RecordBenchPage(plan.in));
    for (auto _ : state) {
        TMetafile page;
        {
            TMetafileCanvas c(page);
            c.Pen.Width = 1;
            c.Pen.Mode = pmMask;
            for (const auto& s : strokes) {
                const float K = 10, u = 100;
                // Takes back the factor of 10 from strokesOf: 1230 / 100 * 10 is 123 printer
                // units. The rounding matters, as 12.3 has no exact float and a plain cast could
                // end at 122.
                const TPoint pts[2] = {{int(std::nearbyint(s[0] / u * K)), int(std::nearbyint(s[1] / u * K))},
                                       {int(std::nearbyint(s[2] / u * K)), int(std::nearbyint(s[3] / u * K))}};
                c.Polyline(pts, 2);
            }
        }
        benchmark::DoNotOptimize(page.Records().size());
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

// Both PDF benchmarks write to this one path, each iteration replacing the file before it, and
// each removes it after its loop.
std::string target() { return (std::filesystem::temp_directory_path() / "qelvra_bench_print.pdf").string(); }

std::unique_ptr<QPdfWriter> a3Writer() {
    auto w = std::make_unique<QPdfWriter>(QString::fromStdString(target()));
    w->setPageSize(QPageSize(QSizeF(420, 297), QPageSize::Millimeter));
    w->setPageMargins(QMarginsF(0, 0, 0, 0));
    w->setResolution(1200);
    return w;
}

void BM_PlayPageToPdf(benchmark::State& state) {
    Plan plan;
    const TMetafile page = RecordBenchPage(plan.in);
    for (auto _ : state) {
        auto writer = a3Writer();
        QPainter p(writer.get());
        // A printer unit is 0.1 mm, so 254 make an inch. The page's 4200 units become about 19,843
        // dots, which is 420 mm at 1200 dpi.
        p.scale(1200 / 254.0, 1200 / 254.0);
        PlayPage(page.Records(), QSize(4200, 2970), p);
        // The painter must finish while the writer is still alive; ending it here also keeps the
        // completion of the PDF inside the timing.
        p.end();
    }
    std::filesystem::remove(target());
    state.SetItemsProcessed(state.iterations() * Lines);
}

void BM_BarePdf(benchmark::State& state) {
    Plan plan;
    const auto strokes = strokesOf(RecordBenchPage(plan.in));
    for (auto _ : state) {
        auto writer = a3Writer();
        QPainter p(writer.get());
        p.scale(1200 / 254.0, 1200 / 254.0);
        // The pen the page's thin lines play with: a printer unit wide, flat ends.
        QPen pen(Qt::black);
        pen.setWidthF(1);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        for (const auto& s : strokes) p.drawLine(QPointF(s[0] / 10, s[1] / 10), QPointF(s[2] / 10, s[3] / 10));
        p.end();
    }
    std::filesystem::remove(target());
    state.SetItemsProcessed(state.iterations() * Lines);
}

BENCHMARK(BM_PrintRecord)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareRecord)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlayPageToPdf)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_BarePdf)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The second and third strings repeat the function names registered above, so a renamed benchmark
// has to be renamed here too.
FastestRunRatios ratios({{"Recording 100,000 printed lines", "BM_PrintRecord", "BM_BareRecord"},
                         {"Playing the page into a PDF file", "BM_PlayPageToPdf", "BM_BarePdf"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
