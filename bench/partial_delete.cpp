// The end click of a partial delete on a 100,000-entity drawing, from the
// release's block to the cut drawn, against a bare walk that tests every
// record's liveness and pick colour.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_window.h"
#include "state/editstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "state/keystate.h"
#include "window/mdichild.h"
#include "state/windowvars.h"

namespace {

constexpr int Entities = 100000;

struct Drawing : BenchWindow {
    TDrawEntity* line = nullptr;
    Drawing() : BenchWindow(Entities) {
        Jujicursor = JujicursorActive = 0;
        CopyBuffer = TDList::Init();
        line = AddBenchLine(400, 100, 400, 500);
    }
    ~Drawing() { FreeFigureList(CopyBuffer); }
    // The line picked and its start given at y 300, as the start click leaves them.
    void startGiven() {
        line->X1 = 400, line->Y1 = 100, line->X2 = 400, line->Y2 = 500;
        line->Step = 1;
        line->Colour = 0;
        SelectEntity(*line);
        line->DrawState = 0;
        ToolMode = tmEditCommand;
        EditCommand = ecPartDelete;
        PartDeleteStartGiven = 1;
        PartDeleteLinePicked = 0;
        PartDeleteStartX = PartDeleteMarkX = 400;
        PartDeleteStartY = PartDeleteMarkY = 300;
        PickedEntityGroup = 0;
    }
};

void BM_PartialDeleteEnd(benchmark::State& state) {
    Drawing drawing;
    const ToolEvent release{Qt::LeftButton, {}, 400, 350};
    for (auto _ : state) {
        state.PauseTiming();
        drawing.startGiven();
        state.ResumeTiming();
        ReleasePartDelete(*drawing.w, release);
    }
}
BENCHMARK(BM_PartialDeleteEnd)->Unit(benchmark::kMicrosecond);

void BM_BareWalk(benchmark::State& state) {
    Drawing drawing;
    drawing.startGiven();
    for (auto _ : state) benchmark::DoNotOptimize(CountLivePicked());
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMicrosecond);

FastestRunRatios ratios({{"a partial-delete end click", "BM_PartialDeleteEnd", "BM_BareWalk"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
