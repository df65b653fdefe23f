// The exchange file of an external transformation: 10,000 selected lines
// written as records, and 10,000 line records read back into entities, each
// against a bare loop that formats or parses the same numbers. The last
// lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "bench_drawing.h"
#include "macro/exchange_file.h"

namespace {

constexpr int Lines = 10000;
// The bare loops below subtract Y from the same 29700, so both sides of each ratio work on the
// same flipped heights.
constexpr ExchangeView view{29700, 100};

std::vector<TDrawEntity> selectedLines() {
    std::vector<TDrawEntity> out(Lines);
    for (int k = 0; k < Lines; ++k) {
        TDrawEntity& e = out[size_t(k)];
        e.Kind = ekLine;
        // One line in seven, from k = 0 on, carries a colour of its own; the others keep 0.
        e.SavedColour = k % 7 ? 0 : 0xFF0000;
        e.LineType = 1;
        // The commas run left to right, so X2 and Y2 build on the X1 and Y1 just set. For k = 4
        // the line goes from (50, 3001) to (1050, 2250.5).
        e.X1 = 12.5f * k, e.Y1 = 3000 + 0.25f * k, e.X2 = e.X1 + 1000, e.Y2 = e.Y1 - 750.5f;
    }
    return out;
}

std::string recordsFile() {
    const std::vector<TDrawEntity> lines = selectedLines();
    // The pointers borrow from lines, which must outlive them and must not grow.
    std::vector<const TDrawEntity*> p;
    for (const TDrawEntity& e : lines) p.push_back(&e);
    std::string file;
    for (const std::string& r : ExchangeEntityRecords(p, view)) file += r + "\r\n";
    return file;
}

void BM_WriteRecords(benchmark::State& state) {
    const std::vector<TDrawEntity> lines = selectedLines();
    std::vector<const TDrawEntity*> p;
    for (const TDrawEntity& e : lines) p.push_back(&e);
    // The pointers are gathered before the loop, so only the making and freeing of the records is
    // timed.
    for (auto _ : state) benchmark::DoNotOptimize(ExchangeEntityRecords(p, view));
}
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same numbers with printf's exponent form, one string a line.
void BM_WriteBare(benchmark::State& state) {
    const std::vector<TDrawEntity> lines = selectedLines();
    for (auto _ : state) {
        std::vector<std::string> out;
        out.reserve(lines.size());
        char buffer[128];
        for (const TDrawEntity& e : lines) {
            std::snprintf(buffer, sizeof buffer, " %.6E %.6E %.6E %.6E", double(e.X1), 29700.0 - e.Y1, double(e.X2),
                          29700.0 - e.Y2);
            out.emplace_back(buffer);
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_WriteBare)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ReadRecords(benchmark::State& state) {
    const std::string file = recordsFile();
    for (auto _ : state) {
        const ExchangeReadResult r = ReadExchangeRecords(file, view, 0);
        // A reader that dropped or added entities would give a meaningless time, so a wrong count
        // marks the run as failed.
        if (r.entities.size() != Lines) state.SkipWithError("not every line came back");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same text split into lines and its numbers parsed with strtod.
void BM_ReadBare(benchmark::State& state) {
    const std::string file = recordsFile();
    for (auto _ : state) {
        std::vector<TDrawEntity> out;
        size_t at = 0;
        while (at < file.size()) {
            // Without a further newline, find gives npos and min cuts it to the file's size; at
            // then passes the end and the loop stops.
            const size_t end = std::min(file.find('\n', at), file.size());
            const std::string line = file.substr(at, end - at);
            at = end + 1;
            // Only lines that open with a space are parsed as coordinates.
            if (line.empty() || line[0] != ' ') continue;
            const char* p = line.c_str();
            char* next = nullptr;
            TDrawEntity e;
            e.X1 = float(std::strtod(p, &next));
            // Each strtod starts where the one before stopped, so these four statements must keep
            // the order X1, Y1, X2, Y2. The subtraction undoes the writer's flip: 26700 gives 3000
            // again. The carriage return left at the line's end is never part of a number.
            e.Y1 = float(29700 - std::strtod(next, &next));
            e.X2 = float(std::strtod(next, &next));
            e.Y2 = float(29700 - std::strtod(next, &next));
            out.push_back(std::move(e));
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ReadBare)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

// Each row holds a label, the measured benchmark and its bare loop; the names must follow any
// renaming of the functions above.
FastestRunRatios ratios({{"writing 10,000 lines as records", "BM_WriteRecords", "BM_WriteBare"},
                         {"reading 10,000 line records", "BM_ReadRecords", "BM_ReadBare"}});
BENCH_MAIN(QGuiApplication, &ratios)
