// The JWW read of 100,000 line records against a bare loop that takes the
// same records' fields with memcpy and applies the same paper-to-world rule
// into the same list of records.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include "bench_jww.h"
#include <QApplication>
#include <cstring>
#include <random>
#include "exchange/jww/jww_read.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

constexpr int Records = 100000;
constexpr size_t LineRecord = 2 + 15 + 32;   // tag, shared fields, four coordinates

// Set by lines() to the byte after the class name, where the shared fields of the first record
// begin.
size_t firstRecordAt = 0;

const std::string& lines() {
    static const std::string bytes = [] {
        std::string s = JwwBenchHeader();
        // A count too large for 16 bits is written as 0xFFFF and then again in 32 bits.
        JwwPut<uint16_t>(s, 0xFFFF), JwwPut<uint32_t>(s, Records);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> c(-200, 200);
        for (int i = 0; i < Records; ++i) {
            if (i == 0) {
                // The first record spells out its class and so has 14 bytes before its fields,
                // where the later ones have a 2-byte tag.
                JwwPut<uint16_t>(s, 0xFFFF), JwwPut<uint16_t>(s, 600), JwwPut<uint16_t>(s, 8);
                s += "CDataSen";
                firstRecordAt = s.size();
            } else {
                JwwPut<uint16_t>(s, 0x8001);
            }
            // Fifteen bytes, with the layer at offset 4 + 1 + 2 + 2 = 9, where the bare loop picks
            // it up.
            JwwPut<int32_t>(s, 0), JwwPut<uint8_t>(s, uint8_t(1 + i % 9)), JwwPut<uint16_t>(s, uint16_t(1 + i % 10));
            JwwPut<uint16_t>(s, 0), JwwPut<uint16_t>(s, uint16_t(i % 16)), JwwPut<uint16_t>(s, 0), JwwPut<uint16_t>(s, 0);
            for (int k = 0; k < 4; ++k) JwwPut<double>(s, c(rng));
        }
        return s;
    }();
    return bytes;
}

void BM_JwwReadLines(benchmark::State& state) {
    FileContext context;
    const std::string& bytes = lines();
    for (auto _ : state) {
        const FileResult r = ReadJwwBytes(bytes, "plan.jww", 2, context);
        benchmark::DoNotOptimize(r.Ok);
        state.PauseTiming();
        // Emptied off the clock, so that lines do not pile up between reads.
        FreeDrawingLists(2);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

void BM_BareLineRecords(benchmark::State& state) {
    const std::string& bytes = lines();
    const double scale = 100, width = 420, height = 297;
    for (auto _ : state) {
        TDList* out = TDList::Init();
        // lines() has to run before this, or firstRecordAt would still be 0 and the subtraction
        // would wrap. Going back 2 bytes lets the end of the class name stand where later records
        // have their tag; it is skipped like a tag, so one step of 49 bytes serves the first
        // record too.
        size_t at = firstRecordAt - 2;
        for (int i = 0; i < Records; ++i, at += LineRecord) {
            uint16_t layer = 0;
            double p[4];
            std::memcpy(&layer, bytes.data() + at + 2 + 9, 2);
            std::memcpy(p, bytes.data() + at + 2 + 15, sizeof p);
            TDrawEntity e;
            e.Kind = ekLine;
            e.Layer = uint8_t(layer);
            e.Width = 1;
            // The file's origin is the centre of the paper with Y upwards: (-200, 100) becomes X =
            // 10 * 100 = 1000 and Y = 48.5 * 100 = 4850.
            e.X1 = float((p[0] + width / 2) * scale);
            e.Y1 = float((height / 2 - p[1]) * scale);
            e.X2 = float((p[2] + width / 2) * scale);
            e.Y2 = float((height / 2 - p[3]) * scale);
            out->Add(TDrawEntity::Init(nullptr, e));
        }
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        FreeEntityList(out);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

BENCHMARK(BM_JwwReadLines)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_BareLineRecords)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);

FastestRunRatios ratios({{"100,000 JWW line records", "BM_JwwReadLines", "BM_BareLineRecords"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
