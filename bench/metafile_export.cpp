// The EMF export of 100,000 entities (lines, circles, arcs and texts) against
// a bare loop that writes the same polyline, ellipse, arc and text records
// straight into a byte buffer.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include "bench_emf.h"
#include <QApplication>
#include <QString>
#include <filesystem>
#include "output/metafile_export.h"
#include "platform/files.h"
#include "platform/metafile_write.h"

namespace {

constexpr int Entities = 100000;

void BM_EmfWrite(benchmark::State& state) {
    ExportBenchPlan plan(Entities, 3500);
    const FileContext c = ExportBenchContext();
    const std::string path = (std::filesystem::temp_directory_path() / "qelvra_bench_emf_write.emf").string();
    for (auto _ : state) benchmark::DoNotOptimize(SaveEmfFile(1, path, c).Ok);
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Entities);
}

void BM_EmfBareRecords(benchmark::State& state) {
    ExportBenchPlan plan(Entities, 3500);
    const std::string path = (std::filesystem::temp_directory_path() / "qelvra_bench_emf_bare.emf").string();
    for (auto _ : state) {
        MetafileBytes b;
        WriteBareEmfRecords(b);
        benchmark::DoNotOptimize(AtomicWriteFile(path, b.out));
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Entities);
}

BENCHMARK(BM_EmfWrite)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_EmfBareRecords)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"EMF export of 100,000 entities", "BM_EmfWrite", "BM_EmfBareRecords"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
