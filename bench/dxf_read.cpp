// The DXF read of 100,000 entities (lines, circles, arcs, texts and
// four-vertex lightweight polylines) against a plain tokenizer pass over the
// same bytes that splits them into pairs and converts the numbers; and an
// INSERT of a 10-member block in 200 x 200 cells (400,000 entities) against
// a bare loop that copies the same records with the same scale, turn and offset.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include "exchange/dxf_read.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

constexpr int Entities = 100000;

std::string dxfOfAPlan() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> c(0, 40000);
    std::string s = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n";
    for (int l = 0; l < 20; ++l) s += "  0\nLAYER\n  2\nL" + std::to_string(l) + "\n 70\n0\n 62\n" + std::to_string(l + 1) + "\n  6\nCONTINUOUS\n";
    s += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    auto num = [&](int code, double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%3d\n%.6f\n", code, v);
        s += b;
    };
    for (int i = 0; i < Entities; ++i) {
        const std::string layer = "  8\nL" + std::to_string(i % 20) + "\n";
        switch (i % 5) {
        case 0: s += "  0\nLINE\n" + layer; num(10, c(rng)); num(20, c(rng)); num(11, c(rng)); num(21, c(rng)); break;
        case 1: s += "  0\nCIRCLE\n" + layer; num(10, c(rng)); num(20, c(rng)); num(40, 50); break;
        case 2: s += "  0\nARC\n" + layer; num(10, c(rng)); num(20, c(rng)); num(40, 50); num(50, 30); num(51, 120); break;
        case 3: s += "  0\nTEXT\n" + layer; num(10, c(rng)); num(20, c(rng)); num(40, 2.5); s += "  1\n平面図 %%c25\n"; break;
        default:
            s += "  0\nLWPOLYLINE\n" + layer + " 90\n4\n 70\n1\n";
            for (int k = 0; k < 4; ++k) num(10, c(rng)), num(20, c(rng));
        }
    }
    return s + "  0\nENDSEC\n  0\nEOF\n";
}

const std::string& plan() {
    static const std::string bytes = dxfOfAPlan();
    return bytes;
}

void BM_DxfRead(benchmark::State& state) {
    const FileContext context;
    const std::string& bytes = plan();
    for (auto _ : state) {
        const FileResult r = ReadDxfBytes(bytes, "plan.dxf", 2, false, context);
        benchmark::DoNotOptimize(r.Ok);
        state.PauseTiming();
        FreeDrawingLists(2);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Entities);
}

struct Pair {
    int code;
    std::string_view value;
};

// Lines into pairs, codes and numeric values converted: what any reader must do once.
void BM_DxfTokenize(benchmark::State& state) {
    const std::string& bytes = plan();
    for (auto _ : state) {
        std::vector<Pair> pairs;
        pairs.reserve(bytes.size() / 8);
        double sum = 0;
        size_t pos = 0;
        while (pos < bytes.size()) {
            const size_t codeEnd = bytes.find('\n', pos);
            const size_t valueEnd = bytes.find('\n', codeEnd + 1);
            const char* c = bytes.data() + pos;
            while (*c == ' ') ++c;
            int code = 0;
            std::from_chars(c, bytes.data() + codeEnd, code);
            pairs.push_back({code, std::string_view(bytes).substr(codeEnd + 1, valueEnd - codeEnd - 1)});
            if (code >= 10 && code < 100) {
                double v = 0;
                std::from_chars(bytes.data() + codeEnd + 1, bytes.data() + valueEnd, v);
                sum += v;
            }
            pos = valueEnd + 1;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.SetItemsProcessed(state.iterations() * Entities);
}

constexpr int Cells = 200;

// glibc leaves small freed blocks unmerged until a request of a kilobyte or
// more comes. The reader makes one at its start (its pairs), the bare loop
// never, so the merge of the 800,000 blocks the last pause freed would count
// in the reader's time alone, and the bare loop would take its records back
// from the unmerged blocks. Both runs have them merged in the pause instead,
// by such a request; its block is held until the next pause, because giving
// it back after the merge would shrink the heap and make both runs fault
// their pages in again.
template <typename F> void FreeInPause(F freeRecords) {
    static void* held = nullptr;
    std::free(held);
    freeRecords();
    held = std::malloc(4096);
    benchmark::DoNotOptimize(held);
}

const std::string& arrayOfInserts() {
    static const std::string bytes = [] {
        std::string s = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nROOM\n 10\n0\n 20\n0\n";
        for (int k = 0; k < 10; ++k)
            s += "  0\nLINE\n  8\n0\n 10\n" + std::to_string(k) + "\n 20\n0\n 11\n" + std::to_string(k * 3) +
                 "\n 21\n50\n";
        s += "  0\nENDBLK\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  2\nROOM\n 10\n5\n 20\n7\n"
             " 41\n2\n 42\n1.5\n 50\n30\n 70\n" + std::to_string(Cells) + "\n 71\n" + std::to_string(Cells) +
             "\n 44\n100\n 45\n80\n  0\nENDSEC\n  0\nEOF\n";
        return s;
    }();
    return bytes;
}

void BM_DxfInsertArray(benchmark::State& state) {
    const FileContext context;
    for (auto _ : state) {
        const FileResult r = ReadDxfBytes(arrayOfInserts(), "rooms.dxf", 2, false, context);
        benchmark::DoNotOptimize(r.Ok);
        state.PauseTiming();
        FreeInPause([] { FreeDrawingLists(2); });
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Cells * Cells * 10);
}

// The same records copied into a list with the same scale, turn and offset per cell.
void BM_BareInsertCopy(benchmark::State& state) {
    std::vector<TDrawEntity> members(10);
    for (int k = 0; k < 10; ++k) {
        members[size_t(k)].Kind = ekLine;
        members[size_t(k)].X1 = float(k);
        members[size_t(k)].X2 = float(k * 3);
        members[size_t(k)].Y2 = -50;
    }
    const double c = std::cos(-30 * 3.14159265358979 / 180), s = std::sin(-30 * 3.14159265358979 / 180);
    for (auto _ : state) {
        TDList* out = TDList::Init();
        for (const TDrawEntity& m : members)
            for (int col = 0; col < Cells; ++col)
                for (int row = 0; row < Cells; ++row) {
                    TDrawEntity& e = *TDrawEntity::Init(nullptr, m);
                    const double x1 = (m.X1 + col * 100.0) * 2, y1 = (m.Y1 + row * 80.0) * 1.5;
                    const double x2 = (m.X2 + col * 100.0) * 2, y2 = (m.Y2 + row * 80.0) * 1.5;
                    e.X1 = float(5 + x1 * c - y1 * s);
                    e.Y1 = float(29693 + x1 * s + y1 * c);
                    e.X2 = float(5 + x2 * c - y2 * s);
                    e.Y2 = float(29693 + x2 * s + y2 * c);
                    out->Add(&e);
                }
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        FreeInPause([&] { FreeEntityList(out); });
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Cells * Cells * 10);
}

BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfTokenize)->Unit(benchmark::kMillisecond);
// The first run grows the heap by the records' 64 MB and faults its pages in
// (half a second on a virtual machine), which would leave the reader one
// timed iteration per repetition and the bare loop, run after it, a grown
// heap: both warm up first.
BENCHMARK(BM_DxfInsertArray)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_BareInsertCopy)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);

FastestRunRatios ratios({{"INSERT of 200 x 200 cells of 10 members", "BM_DxfInsertArray", "BM_BareInsertCopy"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
