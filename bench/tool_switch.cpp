// The reset after a tool switch, on the pointer move that runs it, over a
// drawing of 100,000 entities, against a bare walk of the same list that
// reads what the reset reads of every record. The last line printed is the
// ratio.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_window.h"
#include "pointer/moveparts.h"
#include "state/toolstate.h"
#include "render/renderstate.h"

namespace {

constexpr int Entities = 100000;

// The move command chosen: the reset shows the selection panel too.
struct Window : BenchWindow {
    Window() : BenchWindow(Entities) {
        ToolMode = tmEditCommand;
        EditCommand = ecMove;
    }
};

void BM_ToolSwitchReset(benchmark::State& state) {
    Window win;
    for (auto _ : state) {
        ToolSwitched = 1;
        benchmark::DoNotOptimize(ToolSwitchReset(*win.w));
    }
}
BENCHMARK(BM_ToolSwitchReset)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalk(benchmark::State& state) {
    Window win;
    for (auto _ : state) {
        int32_t picked = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (e.Step > 0 && e.Colour == PickColour) ++picked;
        benchmark::DoNotOptimize(picked);
    }
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"tool-switch reset", "BM_ToolSwitchReset", "BM_BareWalk"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
