// The JWC read of 100,000 line records against a bare loop that takes the
// same 22-byte records' fields with memcpy and applies the same paper-unit
// rule into the same list of records.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <cstring>
#include <random>
#include "exchange/jwc/jwc_format.h"
#include "exchange/jwc/jwc_read.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

constexpr int Records = 100000;

const std::string& lines() {
    // The bytes are built once, on the first call, from a fixed seed, so both benchmarks take the
    // same records and the building stays outside their timed loops.
    static const std::string bytes = [] {
        std::string s = JwcTextBlock(JwcSignature) +
                        JwcTextBlock(std::to_string(Records) + ",0,0,0,0,3,2,3,1,100,0,3," + std::string(JwcSettingsTail)) +
                        JwcTextBlock(JwcBlock3) + JwcTextBlock("", false);
        s.append(JwcUnreadTables, '\0');
        // The table is stored by field, not by type: the colours of all types, then the widths,
        // the heights and the spacings, two bytes a value.
        for (auto field : {&JwcTextType::colour, &JwcTextType::width, &JwcTextType::height, &JwcTextType::spacing})
            for (const JwcTextType& t : JwcTextTypeTable) s.append(reinterpret_cast<const char*>(&(t.*field)), 2);
        const int16_t scale = 100;
        s.append(reinterpret_cast<const char*>(&scale), 2);
        s.append(30 + 16 + 256, '\0');
        s.append(16 + 256 + 16, '\1');
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> c(0, 518);
        // The codes stay within the tables of the bare loop, which indexes them by code minus one:
        // record 10 gets 3, 5 and 10, read there as line type 2, colour 0xFF0000, group 0 and
        // layer 10.
        for (int i = 0; i < Records; ++i)
            JwcAppend(s, JwcLine{c(rng), c(rng), c(rng), c(rng), uint8_t(1 + i % 8), uint8_t(1 + i % 6), uint8_t(i % 16)});
        s.append(JwcNamesSize, ' ');
        return s;
    }();
    return bytes;
}

void BM_JwcReadLines(benchmark::State& state) {
    FileContext context;
    const std::string& bytes = lines();
    for (auto _ : state) {
        const FileResult r = ReadJwcBytes(bytes, 2, false, context);
        benchmark::DoNotOptimize(r.Ok);
        state.PauseTiming();
        if (!r.Ok) state.SkipWithError(r.Message.c_str());
        // Drawing 2 is emptied with the clock stopped, so the lists do not grow from one read to
        // the next and the freeing is not counted.
        FreeDrawingLists(2);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

void BM_BareLineRecords(benchmark::State& state) {
    const std::string& bytes = lines();
    const double k = 100, width = 420, height = 297;
    static constexpr int32_t lineTypes[] = {1, 3, 2, 2, 4, 4, 5, 5, 13};
    static constexpr TColor colours[] = {0x000000, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x800080};
    for (auto _ : state) {
        TDList* out = TDList::Init();
        size_t at = JwcOffsetsOf(false).lines;
        for (int i = 0; i < Records; ++i, at += JwcLineSize) {
            float p[4];
            uint8_t codes[3];
            // The 22-byte step leaves the floats at unaligned addresses, so they are copied out
            // and not read through a cast pointer. The last three bytes of a record are not used.
            std::memcpy(p, bytes.data() + at, sizeof p);
            std::memcpy(codes, bytes.data() + at + 16, sizeof codes);
            TDrawEntity e;
            e.Kind = ekLine;
            e.LineType = lineTypes[codes[0] - 1];
            e.Colour = colours[codes[1] - 1];
            e.Group = codes[2] / 16;
            e.Layer = codes[2] % 16;
            e.Width = 1;
            e.BrushStyle = 2;
            e.Text = " ";
            e.Step = 1;
            e.ShapeNo = i + 1;
            // 518 file units span the paper's width, the same unit serves both axes, and Y is
            // turned over: a point at (259, 259) lands at X = 21000 and Y = 29700 - 21000 = 8700.
            e.X1 = float(p[0] * k * width / 518);
            e.Y1 = float(height * k - p[1] * k * width / 518);
            e.X2 = float(p[2] * k * width / 518);
            e.Y2 = float(height * k - p[3] * k * width / 518);
            out->Add(TDrawEntity::Init(nullptr, e));
        }
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        FreeEntityList(out);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

BENCHMARK(BM_JwcReadLines)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_BareLineRecords)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);

FastestRunRatios ratios({{"100,000 JWC line records", "BM_JwcReadLines", "BM_BareLineRecords"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
