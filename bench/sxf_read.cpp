// The SXF read of 100,000 line_feature instances against a plain pass that
// splits the same file into lines, converts the same numbers with
// std::from_chars and applies the same paper-to-world rule into the same
// list of records.
#include <benchmark/benchmark.h>
#include "bench_drawing.h"
#include <QApplication>
#include <charconv>
#include <random>
#include <string_view>
#include "exchange/sxf/sxf_read.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

constexpr int Instances = 100000;

const std::string& lines() {
    static const std::string bytes = [] {
        std::string s = "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n";
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> c(0, 400);
        char number[32];
        for (int i = 0; i < Instances; ++i) {
            s += "/*SXF\r\n#" + std::to_string(10 * i + 10) + " = line_feature(" + std::to_string(1 + i % 16) + "," +
                 std::to_string(1 + i % 8) + ",1,1";
            for (int k = 0; k < 4; ++k) {
                std::snprintf(number, sizeof number, ",%.6f", c(rng));
                s += number;
            }
            s += ")\r\nSXF*/\r\n";
        }
        return s + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    }();
    return bytes;
}

void BM_SxfReadLines(benchmark::State& state) {
    FileContext context;
    const std::string& bytes = lines();
    for (auto _ : state) {
        const FileResult r = ReadSxfBytes(bytes, "plan.sfc", 2, context);
        benchmark::DoNotOptimize(r.Ok);
        state.PauseTiming();
        FreeDrawingLists(2);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Instances);
}

void BM_PlainLinePass(benchmark::State& state) {
    const std::string_view bytes = lines();
    const double height = 297;
    for (auto _ : state) {
        TDList* out = TDList::Init();
        for (size_t at = 0; at < bytes.size();) {
            size_t end = bytes.find('\n', at);
            if (end == std::string_view::npos) end = bytes.size();
            const std::string_view line = bytes.substr(at, end - at);
            at = end + 1;
            const size_t open = line.find("line_feature(");
            if (open == std::string_view::npos) continue;
            double v[8];
            const char* p = line.data() + open + 13;
            for (double& x : v) {
                p = std::from_chars(p, line.data() + line.size(), x).ptr + 1;
            }
            TDrawEntity e;
            e.Kind = ekLine;
            e.Layer = uint8_t(int(v[0]) - 1);
            e.Width = 1;
            e.X1 = float(v[4]);
            e.Y1 = float(height - v[5]);
            e.X2 = float(v[6]);
            e.Y2 = float(height - v[7]);
            out->Add(TDrawEntity::Init(nullptr, e));
        }
        benchmark::DoNotOptimize(out);
        state.PauseTiming();
        FreeEntityList(out);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Instances);
}

BENCHMARK(BM_SxfReadLines)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);
BENCHMARK(BM_PlainLinePass)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->Repetitions(5);

FastestRunRatios ratios({{"100,000 SXF line_feature instances", "BM_SxfReadLines", "BM_PlainLinePass"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
