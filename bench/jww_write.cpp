// The JWW write of 100,000 lines against a bare loop that packs the same
// prefixes and doubles into a buffer and writes it.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <cstring>
#include <filesystem>
#include "exchange/jww/jww_write.h"
#include "platform/files.h"

namespace {

constexpr int Lines = 100000;

// Both benchmarks write to this one path in turn, and each removes the file after its loop.
std::string target() { return (std::filesystem::temp_directory_path() / "qelvra_bench_jww_write.jww").string(); }

void BM_JwwWriteLines(benchmark::State& state) {
    BenchLinePlan plan(Lines);
    const FileContext c = ExportBenchContext();
    const std::string path = target();
    for (auto _ : state) benchmark::DoNotOptimize(SaveJwwFile(1, path, c).Ok);
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Lines);
}

// The same records: a tag, a 13-byte prefix and four doubles each.
void BM_JwwPackLines(benchmark::State& state) {
    BenchLinePlan plan(Lines);
    const std::string path = target();
    for (auto _ : state) {
        std::string out;
        auto put = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            // The first record too carries the tag of a class already declared, and no header is
            // packed, so the buffer is 100,000 times 47 bytes, 4,700,000 in all.
            const uint16_t tag = 0x8001;
            put(&tag, 2);
            char prefix[13] = {};
            prefix[4] = 1, prefix[5] = 2;
            put(prefix, 13);
            // World units are hundredths of a paper unit; the centre of the 420 by 297 paper
            // becomes the origin and Y is turned over: (21000, 14850) gives (0, 0), and (0, 0)
            // gives (-210, 148.5).
            const double v[4] = {e.X1 / 100.0 - 210, -e.Y1 / 100.0 + 148.5, e.X2 / 100.0 - 210, -e.Y2 / 100.0 + 148.5};
            put(v, sizeof v);
        }
        // Writing the file belongs to the timed part here, as the whole save does in the other
        // benchmark.
        benchmark::DoNotOptimize(AtomicWriteFile(path, out));
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Lines);
}

BENCHMARK(BM_JwwWriteLines)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_JwwPackLines)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"JWW write of 100,000 lines", "BM_JwwWriteLines", "BM_JwwPackLines"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
