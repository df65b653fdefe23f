// The DXF write of 100,000 entities (lines, circles, arcs and texts) against
// a bare loop that formats the same numbers with the same fixed-form
// function into a buffer and writes it.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <filesystem>
#include "exchange/dxf_write.h"
#include "platform/files.h"

namespace {

constexpr int Entities = 100000;

std::string target() { return (std::filesystem::temp_directory_path() / "qelvra_bench_dxf_write.dxf").string(); }

void BM_DxfWrite(benchmark::State& state) {
    ExportBenchPlan plan(Entities, 35);
    const FileContext c = ExportBenchContext();
    const std::string path = target();
    for (auto _ : state) benchmark::DoNotOptimize(SaveDxfFile(1, path, c).Ok);
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Entities);
}

// The numbers each entity writes, each with a code line, into a buffer.
void BM_DxfFormatNumbers(benchmark::State& state) {
    ExportBenchPlan plan(Entities, 35);
    const std::string path = target();
    for (auto _ : state) {
        std::string out;
        auto put = [&](double v) {
            out += " 10\r\n";
            DxfAppendFixed(out, v);
            out += "\r\n";
        };
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            switch (e.Kind) {
            case ekLine: put(e.X1), put(29700 - e.Y1), put(0), put(e.X2), put(29700 - e.Y2), put(0); break;
            case ekCircle: put((e.X1 + e.X2) / 2), put(29700 - (e.Y1 + e.Y2) / 2), put(0), put(e.X2 - e.X1); break;
            case ekArc: put(e.X1), put(29700 - e.Y1), put(0), put(e.X2), put(e.Z1), put(e.Z2); break;
            default: put(e.X1 + 0.4375), put(29700 - e.Y1 + 0.4375), put(0), put(2.625), put(e.X2); break;
            }
        }
        benchmark::DoNotOptimize(AtomicWriteFile(path, out));
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Entities);
}

BENCHMARK(BM_DxfWrite)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DxfFormatNumbers)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"DXF write of 100,000 entities", "BM_DxfWrite", "BM_DxfFormatNumbers"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
