// The JWW read of 10,000 drawing references to one definition of 10 lines
// against a bare loop that copies the same 10 lines through the same
// reference transform and paper-to-world rule into the same list of records.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include "bench_jww.h"
#include <QApplication>
#include <cmath>
#include <random>
#include "exchange/jww/jww_read.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

constexpr int References = 10000, Members = 10;

struct Placed {
    double x, y, sx, sy, angle;
};
// The values drawn while drawing() builds the bytes, kept with those in member so that the bare
// loop can place the same lines. Both are filled once, on the first call.
std::vector<Placed> placed;
double member[Members][4];

// Fifteen bytes that come before the own fields of a reference, a definition or a line: 4 + 1 + 2
// and four times 2.
void shared(std::string& s) {
    JwwPut<int32_t>(s, 0), JwwPut<uint8_t>(s, 1), JwwPut<uint16_t>(s, 2);
    JwwPut<uint16_t>(s, 0), JwwPut<uint16_t>(s, 0), JwwPut<uint16_t>(s, 0), JwwPut<uint16_t>(s, 0);
}

const std::string& drawing() {
    static const std::string bytes = [] {
        std::string s = JwwBenchHeader();
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> c(-200, 200), k(0.5, 2), turn(0, 6.28);
        JwwPut<uint16_t>(s, References);
        for (int i = 0; i < References; ++i) {
            // The first object of a class declares it with the tag 0xFFFF, a version, the length
            // of the name and the name. Later ones carry 0x8000 plus the number of the class,
            // which is 1 for the first class in the list.
            if (i == 0) {
                JwwPut<uint16_t>(s, 0xFFFF), JwwPut<uint16_t>(s, 600), JwwPut<uint16_t>(s, 10);
                s += "CDataBlock";
            } else {
                JwwPut<uint16_t>(s, 0x8001);
            }
            shared(s);
            // Braces fix the order of the random draws from left to right, which function
            // arguments would not do.
            const Placed p{c(rng), c(rng), k(rng), k(rng), turn(rng)};
            placed.push_back(p);
            for (double v : {p.x, p.y, p.sx, p.sy, p.angle}) JwwPut<double>(s, v);
            JwwPut<uint32_t>(s, 1);
        }
        // The definition: its record, then its lines.
        JwwPut<uint16_t>(s, 1);
        JwwPut<uint16_t>(s, 0xFFFF), JwwPut<uint16_t>(s, 600), JwwPut<uint16_t>(s, 9);
        s += "CDataList";
        shared(s);
        JwwPut<uint32_t>(s, 1), JwwPut<int32_t>(s, 0), JwwPut<int32_t>(s, 0), JwwPut<uint8_t>(s, 0), JwwPut<uint16_t>(s, Members);
        std::uniform_real_distribution<double> m(-5, 5);
        for (int i = 0; i < Members; ++i) {
            if (i == 0) {
                JwwPut<uint16_t>(s, 0xFFFF), JwwPut<uint16_t>(s, 600), JwwPut<uint16_t>(s, 8);
                s += "CDataSen";
            } else {
                // Classes and objects share one count from 1: the reference class is 1, the
                // references 2 to 10001, the definition's class 10002, the definition 10003 and
                // the line class 10004. Another class or object put before it shifts this number,
                // and the sum has to stay below 0xFFFF, the tag of a declaration.
                JwwPut<uint16_t>(s, uint16_t(0x8000 + References + 4));   // the line class: references, two declarations, the definition
            }
            shared(s);
            for (double& v : member[i]) JwwPut<double>(s, v = m(rng));
        }
        return s;
    }();
    return bytes;
}

void BM_JwwReadReferences(benchmark::State& state) {
    FileContext context;
    const std::string& bytes = drawing();
    for (auto _ : state) {
        const FileResult r = ReadJwwBytes(bytes, "plan.jww", 2, context);
        benchmark::DoNotOptimize(r.Ok);
        state.PauseTiming();
        // 10,000 references to 10 lines have to give 100,000; a read that dropped some of them
        // would otherwise pass for a fast one.
        if (r.Read.Lines != References * Members) state.SkipWithError("not every line was placed");
        FreeDrawingLists(2);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * References * Members);
}

void BM_BareMemberCopies(benchmark::State& state) {
    // Called for its side effect: it fills placed and member when this benchmark is run alone.
    drawing();
    const double scale = 100, width = 420, height = 297;
    for (auto _ : state) {
        TDList* out = TDList::Init();
        for (const Placed& p : placed) {
            const double c = std::cos(p.angle), s = std::sin(p.angle);
            for (const double* m : member) {
                const float mx1 = float(m[0]), my1 = float(m[1]), mx2 = float(m[2]), my2 = float(m[3]);
                TDrawEntity e;
                e.Kind = ekLine;
                e.Width = 1;
                // A point is scaled, turned and shifted, then the origin moves from the paper's
                // centre to its top left corner. With p at (10, 20), scales 2 and 1 and no turn,
                // the point (3, 4) gives X = (10 + 6 + 210) * 100 = 22600 and Y = (148.5 - 24) *
                // 100 = 12450.
                e.X1 = float((p.x + c * p.sx * mx1 - s * p.sy * my1 + width / 2) * scale);
                e.Y1 = float((height / 2 - (p.y + s * p.sx * mx1 + c * p.sy * my1)) * scale);
                e.X2 = float((p.x + c * p.sx * mx2 - s * p.sy * my2 + width / 2) * scale);
                e.Y2 = float((height / 2 - (p.y + s * p.sx * mx2 + c * p.sy * my2)) * scale);
                out->Add(TDrawEntity::Init(nullptr, e));
            }
        }
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        FreeEntityList(out);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * References * Members);
}

BENCHMARK(BM_JwwReadReferences)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_BareMemberCopies)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);

FastestRunRatios ratios({{"10,000 references to 10 JWW lines", "BM_JwwReadReferences", "BM_BareMemberCopies"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
