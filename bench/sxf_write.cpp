// The SXF write of 100,000 lines against a bare loop that formats the same
// numbers with the same four-decimal function into a buffer and writes it.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <filesystem>
#include "exchange/sxf/sxf_write.h"
#include "platform/files.h"

namespace {

constexpr int Lines = 100000;

std::string target() { return (std::filesystem::temp_directory_path() / "qelvra_bench_sxf_write.sfc").string(); }

void BM_SxfWriteLines(benchmark::State& state) {
    BenchLinePlan plan(Lines);
    const FileContext c = ExportBenchContext();
    const std::string path = target();
    for (auto _ : state)
        if (!SaveSxfFile(1, path, c).Ok) state.SkipWithError("not written");
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Lines);
}

// The four numbers of each line, each followed by a comma.
void BM_SxfFormatNumbers(benchmark::State& state) {
    BenchLinePlan plan(Lines);
    const std::string path = target();
    for (auto _ : state) {
        std::string out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            for (double v : {double(e.X1), 29700.0 - e.Y1, double(e.X2), 29700.0 - e.Y2}) {
                AppendSxfNumber(out, v);
                out += ',';
            }
        benchmark::DoNotOptimize(AtomicWriteFile(path, out));
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Lines);
}

BENCHMARK(BM_SxfWriteLines)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SxfFormatNumbers)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"SXF write of 100,000 lines", "BM_SxfWriteLines", "BM_SxfFormatNumbers"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
