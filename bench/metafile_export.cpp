// The EMF export of 100,000 entities (lines, circles, arcs and texts) against
// a bare loop that writes the same polyline, ellipse, arc and text records
// straight into a byte buffer.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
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
        auto head = [&](uint32_t type, uint32_t size) { b.U32(type), b.U32(size); };
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            const int x = int(e.X1), y = int(e.Y1), x2 = int(e.X2), y2 = int(e.Y2);
            switch (e.Kind) {
            case ekLine: head(87, 36), b.I32(x), b.I32(y), b.I32(x2), b.I32(y2), b.U32(2);
                b.I16(x), b.I16(y), b.I16(x2), b.I16(y2); break;
            case ekCircle: head(42, 24), b.I32(x), b.I32(y), b.I32(x2), b.I32(y2); break;
            case ekArc: head(45, 40);
                for (int v : {x - x2, y - x2, x + x2, y + x2, x + x2, y, x, y - x2}) b.I32(v);
                break;
            default: {
                const std::u16string s = QString::fromStdString(e.Text).toStdU16String();
                head(84, uint32_t(76 + (s.size() * 2 + 3) / 4 * 4));
                for (int v : {0, 0, -1, -1, 1, 0, 0, x, y, int(s.size()), 76, 0, 0, 0, -1, -1, 0}) b.I32(v);
                for (char16_t ch : s) b.U16(ch);
                while (b.out.size() % 4) b.U8(0);
            }
            }
        }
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
