// The MPP read of a file of 10,000 slots (lines, circles and texts) against
// a bare loop that reads its seven columns and makes the same entities; and
// the JIS X 0208 conversion of 1,000,000 codes against a bare array look-up.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>
#include "exchange/mpp/jis.h"
#include "exchange/mpp/mpp_read.h"

namespace {

// Builds one MPP file in memory and times ReadMppBytes on it against a hand-written reader of the
// same bytes, then times JIS per code against a prebuilt table. The file is a header followed by
// seven columns of 16-bit words, so a slot is one word from each column rather than a run of
// adjacent bytes. Both readers share the bytes from mppFile, and both conversion runs call codes
// for their input.
constexpr int Slots = 10000;

const std::string& mppFile() {
    static const std::string bytes = [] {
        std::array<std::vector<int16_t>, 7> c;
        // Puts one word in each column, which keeps all seven the same length; the bare reader
        // works out its column offsets from that.
        auto slot = [&](std::array<int16_t, 7> w) {
            for (int k = 0; k < 7; ++k) c[size_t(k)].push_back(w[size_t(k)]);
        };
        // Ten figures take 13 slots: eight lines of one, a circle of two and a text of three. The
        // loop stops at 9,992 slots, and the end slot makes 9,993. Stopping 8 short leaves room
        // for a figure that runs past the bound and for the end slot.
        for (int i = 0; int(c[0].size()) < Slots - 8; ++i) {
            const int16_t x = int16_t(i % 20000), y = int16_t(-(i % 15000));
            if (i % 10 == 8) {
                slot({0x0311, 0, 0x0101, x, y, 300, 0});
                slot({0, 0, 0, 0, 0, 0, 9000});
            } else if (i % 10 == 9) {
                slot({0x0511, 0, 0x0100, x, y, 6, 0});
                slot({0, 0, 30, 0, 0, 0, 0});
                slot({0, 'P', 'L', 'A', 'N', '-', '1'});
            } else {
                slot({0x0211, 0, 0x0203, x, y, int16_t(x + 500), int16_t(y - 300)});
            }
        }
        slot({-1, 0, 0, 0, 0, 0, 0});
        std::string s(MppHeaderSize, '\0');
        for (const auto& column : c) s.append(reinterpret_cast<const char*>(column.data()), column.size() * 2);
        return s;
    }();
    return bytes;
}

void BM_MppRead(benchmark::State& state) {
    EmptyBenchDrawing();
    FileContext context;
    for (auto _ : state) benchmark::DoNotOptimize(ReadMppBytes(mppFile(), 2, context).Ok);
    FreeDrawingLists(2);
    state.SetItemsProcessed(state.iterations() * Slots);
}

// The seven columns read word by word and one entity made a record start.
void BM_MppBareColumns(benchmark::State& state) {
    const std::string& bytes = mppFile();
    for (auto _ : state) {
        // A slot is seven words of 2 bytes, hence 14. With 9,993 slots a column is 19,986 bytes,
        // so column 3 starts 59,958 bytes past the header.
        const size_t n = (bytes.size() - MppHeaderSize) / 14;
        std::array<std::vector<int16_t>, 7> c;
        for (size_t k = 0; k < 7; ++k) {
            c[k].resize(n);
            std::memcpy(c[k].data(), bytes.data() + MppHeaderSize + k * n * 2, n * 2);
        }
        TDList* list = TDList::Init();
        for (size_t i = 0; i + 1 < n; ++i) {
            const int kind = c[0][i] >> 8;
            // The kind is the high byte: 0x0211 gives 2. Continuation slots start with 0 and so
            // are passed over here, their data being reached only from the figure's first slot.
            if (kind != 2 && kind != 3 && kind != 5) continue;
            TDrawEntity e;
            e.Kind = uint8_t(kind == 2 ? 1 : kind == 3 ? 5 : 4);
            // For i = 5 the file holds (5, -5) to (505, -305), which becomes (5, 995) to (505,
            // 695).
            e.X1 = c[3][i], e.Y1 = c[4][i] + 1000.0f, e.X2 = c[5][i], e.Y2 = c[6][i] + 1000.0f;
            // A text's characters lie two slots after its first, one to a word from column 1 on.
            // Only the first is taken, "P" here. The index stays in range because each text in
            // this file has both its further slots.
            if (kind == 5) e.Text = std::string(reinterpret_cast<const char*>(&c[1][i + 2]), 1);
            list->Add(TDrawEntity::Init(nullptr, e));
        }
        // Freed inside the timed run, so the lists don't pile up from run to run.
        FreeEntityList(list);
    }
    state.SetItemsProcessed(state.iterations() * Slots);
}

constexpr int Codes = 1000000;

std::vector<int16_t> codes() {
    std::vector<int16_t> v(Codes);
    for (int i = 0; i < Codes; ++i) v[size_t(i)] = int16_t(0x2121 + (i * 7919) % (0x7E7E - 0x2121));
    return v;
}

void BM_Jis(benchmark::State& state) {
    const std::vector<int16_t> v = codes();
    for (auto _ : state) {
        size_t bytes = 0;
        for (int16_t code : v) bytes += JIS(code).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * Codes);
}

// The same results looked up in one array of every 16-bit value.
void BM_JisBareTable(benchmark::State& state) {
    const std::vector<int16_t> v = codes();
    // Filled before the timed loop, so only look-ups are measured. The entries are views, not
    // copies, and rely on the characters behind JIS's results staying alive.
    static std::vector<std::string_view> table = [] {
        std::vector<std::string_view> t(0x10000);
        for (size_t c = 0; c < t.size(); ++c) t[c] = JIS(int16_t(c));
        return t;
    }();
    for (auto _ : state) {
        size_t bytes = 0;
        // The cast maps a negative code to the upper half of the table, -1 to 0xFFFF; used
        // directly, it would turn into a huge index.
        for (int16_t code : v) bytes += table[uint16_t(code)].size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * Codes);
}

BENCHMARK(BM_MppRead)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MppBareColumns)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Jis)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_JisBareTable)->Unit(benchmark::kMillisecond)->Repetitions(5);

// These strings repeat the benchmark functions' names, and the compiler doesn't check them: rename
// both together.
FastestRunRatios ratios({{"MPP read of 10,000 slots", "BM_MppRead", "BM_MppBareColumns"},
                         {"JIS conversion of 1,000,000 codes", "BM_Jis", "BM_JisBareTable"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
