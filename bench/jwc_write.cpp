// The JWC write of 60,000 lines (a file holds at most 65,535 of one family)
// against a bare loop that packs the same 22-byte records into a buffer and
// writes it.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <filesystem>
#include "exchange/jwc/jwc_write.h"
#include "platform/files.h"

namespace {

constexpr int Lines = 60000;

std::string target() { return (std::filesystem::temp_directory_path() / "qelvra_bench_jwc_write.jwc").string(); }

void BM_JwcWriteLines(benchmark::State& state) {
    BenchLinePlan plan(Lines);
    const FileContext c = ExportBenchContext();
    const std::string path = target();
    for (auto _ : state)
        if (!SaveJwcFile(1, path, c).Ok) state.SkipWithError("not written");
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Lines);
}

// The same records: four floats in paper units and six bytes each.
void BM_JwcPackLines(benchmark::State& state) {
    BenchLinePlan plan(Lines);
    const std::string path = target();
    for (auto _ : state) {
        std::string out;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            const float v[4] = {e.X1 * 518 / 42000.0f, (29700 - e.Y1) * 518 / 42000.0f, e.X2 * 518 / 42000.0f,
                                (29700 - e.Y2) * 518 / 42000.0f};
            out.append(reinterpret_cast<const char*>(v), sizeof v);
            const char tail[6] = {1, 1, 0, 0, 1, 1};
            out.append(tail, 6);
        }
        benchmark::DoNotOptimize(AtomicWriteFile(path, out));
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Lines);
}

BENCHMARK(BM_JwcWriteLines)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_JwcPackLines)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"JWC write of 60,000 lines", "BM_JwcWriteLines", "BM_JwcPackLines"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
