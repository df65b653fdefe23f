// One trim pick and one chamfer on a 100,000-entity drawing, each from the
// release's pass to its completion, against a bare walk that tests every
// record's liveness and pick colour.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_window.h"
#include "state/editstate.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "window/mdichild.h"
#include "state/windowvars.h"

namespace {

// Times the trim and the chamfer on two crossing lines added to the large drawing, and sets each
// against one count over the same list. The fixture builds the drawing once per benchmark run.
// Before each iteration, with the clock stopped, it puts both lines and the program-wide pick
// state back, since the timed passes start from that shared state.
constexpr int Entities = 100000;

struct Drawing : BenchWindow {
    TDrawEntity *edge = nullptr, *line = nullptr;
    Drawing() : BenchWindow(Entities) {
        Jujicursor = JujicursorActive = 0;
        CopyBuffer = TDList::Init();
        edge = AddBenchLine(100, 300, 700, 300);
        line = AddBenchLine(400, 100, 400, 500);
    }
    ~Drawing() { FreeFigureList(CopyBuffer); }
    // The edge picked first, the line picked second, as the pick leaves them.
    void picked(int32_t command) {
        // DrawState is cleared after SelectEntity, so whatever that call leaves in it does not
        // reach the timed pass.
        for (TDrawEntity* e : {edge, line}) {
            e->Step = 1;
            e->Colour = 0;
            SelectEntity(*e);
            e->DrawState = 0;
        }
        // The ends go back to the constructor's values, so a line cut by one iteration is whole
        // again for the next. The two cross at (400, 300).
        edge->X1 = 100, edge->X2 = 700;
        line->Y1 = 100, line->Y2 = 500;
        edge->WorkMark = 1;
        line->WorkMark = 0;
        PickLine = {100, 300, 700, 300, 0, 0};
        CrossPointX = 200, CrossPointY = 300;
        FirstPickGroup = 0;
        TrimPhase = TrimEdgePicked = 1;
        PickHit = 1;
        ToolMode = tmEditCommand;
        EditCommand = command;
        // The butt joint runs with ecTrim as its second command, the chamfer with none.
        EditCommand2 = command == ecButtJoint ? ecTrim : ecNone;
        ActiveChamferSide1 = ActiveChamferSide2 = ActiveChamferSlant = 20;
        DrawingStep[1] = 1;
    }
};

void BM_TrimPick(benchmark::State& state) {
    Drawing drawing;
    const ToolEvent release{Qt::LeftButton, {}, 400, 450};
    for (auto _ : state) {
        state.PauseTiming();
        drawing.picked(ecButtJoint);
        state.ResumeTiming();
        RunTrimJoinPass(*drawing.w, release, {});
    }
}
BENCHMARK(BM_TrimPick)->Unit(benchmark::kMicrosecond);

void BM_ChamferPick(benchmark::State& state) {
    Drawing drawing;
    const ToolEvent release{Qt::LeftButton, {}, 400, 450};
    for (auto _ : state) {
        state.PauseTiming();
        drawing.picked(ecSquareChamfer);
        state.ResumeTiming();
        RunTrimJoinPass(*drawing.w, release, {});
        CompleteChamfer(*drawing.w, release);
    }
}
BENCHMARK(BM_ChamferPick)->Unit(benchmark::kMicrosecond);

void BM_BareWalk(benchmark::State& state) {
    Drawing drawing;
    for (auto _ : state) {
        state.PauseTiming();
        // Picking here too gives the count the same two picked lines, and the same cost of pausing
        // the clock, as the passes it is compared with.
        drawing.picked(ecButtJoint);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CountLivePicked());
    }
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMicrosecond);

FastestRunRatios ratios({{"one trim pick", "BM_TrimPick", "BM_BareWalk"},
                         {"one chamfer", "BM_ChamferPick", "BM_BareWalk"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
