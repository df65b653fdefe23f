// ｺﾋﾟｰ of 100,000 entities (lines, circles, arcs, texts) to EMF bytes against
// a bare loop writing the same records' fixed structs into a buffer; the
// drop-point search over 100,000 entities against a bare walk reading their
// end points.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include "bench_emf.h"
#include <QApplication>
#include "paste/clipboard.h"
#include "paste/drop_snap.h"
#include "platform/metafile.h"
#include "state/input_settings.h"
#include "state/palette_settings.h"

// The library's own switch (--benchmark_enable_random_interleaving).
namespace benchmark {
extern bool FLAGS_benchmark_enable_random_interleaving;
}

namespace {

constexpr int Entities = 100000;

// The repetitions of the cases run interleaved, so that a busy spell of the
// shared machine falls on both sides alike (the heap policy every benchmark
// program starts with puts both sides on warm heap pages alike).
[[maybe_unused]] const bool fairGround = [] {
    benchmark::FLAGS_benchmark_enable_random_interleaving = true;
    return true;
}();

void plan() {
    FillExportBenchPlan(Entities, 3500);
    ScaleDenominator = 100;
    PaperWidth = 420;
    PaperHeight = 297;
}

void BM_ClipboardCopy(benchmark::State& state) {
    plan();
    for (auto _ : state) {
        std::string emf;
        benchmark::DoNotOptimize(CopyDrawingAsEmf(1, emf));
        benchmark::DoNotOptimize(emf.size());
    }
    FreeBenchDrawing();
    state.SetItemsProcessed(state.iterations() * Entities);
}

void BM_ClipboardBareRecords(benchmark::State& state) {
    plan();
    for (auto _ : state) {
        MetafileBytes b;
        WriteBareEmfRecords(b);
        benchmark::DoNotOptimize(b.out.size());
    }
    FreeBenchDrawing();
    state.SetItemsProcessed(state.iterations() * Entities);
}

void BM_DropSnap(benchmark::State& state) {
    plan();
    SnapEndpoint = 1;
    Snappixel = 10;
    Zoom = 3;
    for (auto _ : state) {
        float x, y;
        benchmark::DoNotOptimize(SnapDropPoint(1, 400, 300, x, y));
        benchmark::DoNotOptimize(x);
    }
    FreeBenchDrawing();
    state.SetItemsProcessed(state.iterations() * Entities);
}

void BM_DropBareWalk(benchmark::State& state) {
    plan();
    for (auto _ : state) {
        float sum = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (e.Step > 0) sum += e.X1 + e.Y1 + e.X2 + e.Y2;
        benchmark::DoNotOptimize(sum);
    }
    FreeBenchDrawing();
    state.SetItemsProcessed(state.iterations() * Entities);
}

// Warmed up and repeated alike; the ratio takes each side's fastest run in
// the time it ran, not the time it waited for a core of the shared machine.
BENCHMARK(BM_ClipboardCopy)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(7);
BENCHMARK(BM_ClipboardBareRecords)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(7);
BENCHMARK(BM_DropSnap)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(7);
BENCHMARK(BM_DropBareWalk)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(7);

FastestRunRatios ratios({{"Clipboard copy of 100,000 entities to EMF", "BM_ClipboardCopy", "BM_ClipboardBareRecords"},
                         {"Drop snapping over 100,000 entities", "BM_DropSnap", "BM_DropBareWalk"}},
                        true);

}  // namespace

BENCH_MAIN(QApplication, &ratios)
