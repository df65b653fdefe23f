// The DXF read of 100,000 entities (lines, circles, arcs, texts and
// four-vertex lightweight polylines) against a plain tokenizer pass over the
// same bytes that splits them into pairs and converts the numbers.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <charconv>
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

BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfTokenize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_MAIN(QApplication)
