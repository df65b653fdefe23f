// A session of 4,000 cycles of a line drawn and undone, each step guarded as
// the program runs it: the time of the last 400 cycles against the first 400,
// and the records the drawing's list holds at the end. Records cut from the
// redo branch are freed as the next step begins, so neither grows. The same
// steps called outside the guard keep every record, as tests calling
// handlers directly do: the measure of what the free saves.
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <unistd.h>
#include <QApplication>
#include "bench_window.h"
#include "platform/guard.h"
#include "store/place_index.h"
#include "window/mdichild.h"

namespace {

constexpr int Cycles = 4000;
constexpr int Measured = 400;
// Cycles before the session's count: the window's first pictures and pages.
constexpr int WarmUp = 200;

// Resident bytes of the process.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE));
}

void drawLine(float x) {
    BeginDrawingOperation();
    AddBenchLine(x, 10, x + 100, 110)->Step = DrawingStep[1];
}

void BM_DrawUndoCycles(benchmark::State& state) {
    for (auto _ : state) {
        BenchWindow bench(int(state.range(0)));
        TMDIChild& w = *bench.w;
        DrawingStep[1] = 1;
        double first = 0, last = 0;
        double residentBefore = 0;
        const bool guarded = state.range(1) != 0;
        auto run = [guarded](auto f) {
            if (guarded) RunGuarded(f);
            else f();
        };
        for (int i = -WarmUp; i < Cycles; ++i) {
            if (i == 0) residentBefore = residentBytes();
            const auto start = std::chrono::steady_clock::now();
            run([&] { drawLine(float(i % 700)); });
            run([&] { w.UndoGo(); });
            const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (i >= 0 && i < Measured) first += took;
            if (i >= Cycles - Measured) last += took;
        }
        state.counters["first400_ms"] = first;
        state.counters["last400_ms"] = last;
        state.counters["last_to_first"] = last / first;
        state.counters["records"] = double(DrawingEntities[1]->Count());
        state.counters["index_bytes"] = double(PlaceIndexBytes(1));
        state.counters["resident_growth_kb"] = (residentBytes() - residentBefore) / 1024;
    }
}
BENCHMARK(BM_DrawUndoCycles)
    ->ArgNames({"lines", "guarded"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_MAIN(QApplication)
