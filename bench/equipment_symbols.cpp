// One electric and one piping symbol placed on a 100,000-entity drawing,
// each from the click's pick through the in-place edit, the new records and
// the incremental draw, and each once more from the found line on, against a
// bare walk of the list that appends the same records and draws them. The
// last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_window.h"
#include "input/releaseparts.h"
#include "state/editstate.h"
#include "state/palette_settings.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "store/inplace_edits.h"
#include "tools/edit/pick_act.h"
#include "window/mdichild.h"

namespace {

constexpr int Entities = 100000;

// A wire or pipe below the random lines, picked at pixel (400, 560): the
// view shows the paper 100 pixels higher.
struct Drawing : BenchWindow {
    TDrawEntity* wire = nullptr;
    Drawing() : BenchWindow(Entities) {
        Jujicursor = JujicursorActive = 0;
        DensetuFont = 100;   // h of 10 pixels
        PipeSymbolKind = 5, ElectricSymbolKind = 0;
        wire = AddBenchLine(100, 660, 700, 660);
        DrawingStep[1] = 1;
        ViewOriginY = 100;
        w->image1->Repaint();
    }
    void ready(int32_t symbol) {
        wire->Step = 1;
        wire->DrawState = 0;
        ToolMode = tmEditCommand;
        EditCommand = ecPickEntity;
        EditCommand2 = symbol;
        SelectionClickPending = ToolBusyFlag = 1;
        PressPoint = TPoint{400, 560};
        BasePointX = 400, BasePointY = 560;
    }
};

void placements(benchmark::State& state, int32_t symbol) {
    Drawing drawing;
    const ToolEvent release{Qt::LeftButton, {}, 400, 560};
    for (auto _ : state) {
        state.PauseTiming();
        drawing.ready(symbol);
        state.ResumeTiming();
        PickOutcome pick;
        RunEditPick(*drawing.w, release, pick);
    }
    if (drawing.wire->Step == 1) state.SkipWithError("the wire was not picked");
}

// The same placement with the line already found, as the pick hands it over:
// what the symbol itself costs beyond the pick's walk.
void placementsOnly(benchmark::State& state, int32_t symbol) {
    Drawing drawing;
    const ToolEvent release{Qt::LeftButton, {}, 400, 560};
    PickOutcome pick;
    pick.footX = 400, pick.footY = 660;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.ready(symbol);
        state.ResumeTiming();
        PickAndActOnLine(*drawing.w, release, *drawing.wire, pick);
    }
}

void BM_ElectricPlacement(benchmark::State& state) { placementsOnly(state, ecElectricSymbol); }
BENCHMARK(BM_ElectricPlacement)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_PipingPlacement(benchmark::State& state) { placementsOnly(state, ecPipingSymbol); }
BENCHMARK(BM_PipingPlacement)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_ElectricSymbol(benchmark::State& state) { placements(state, ecElectricSymbol); }
BENCHMARK(BM_ElectricSymbol)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_PipingSymbol(benchmark::State& state) { placements(state, ecPipingSymbol); }
BENCHMARK(BM_PipingSymbol)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The circle and two slashes of the electric symbol, appended and drawn.
void BM_BareElectric(benchmark::State& state) {
    Drawing drawing;
    TCanvas& canvas = *drawing.w->image1->Canvas();
    BareWalkAndDraw(state, canvas, [](TCanvas& c, int) {
        AddBenchLine(398, 658, 402, 662)->Kind = ekCircle;
        AddBenchLine(397, 665, 407, 655);
        AddBenchLine(393, 665, 403, 655);
        c.Ellipse(398, 558, 402, 562);
        c.MoveTo(397, 565), c.LineTo(407, 555);
        c.MoveTo(393, 565), c.LineTo(403, 555);
    });
}
BENCHMARK(BM_BareElectric)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The two pieces of the pipe and its label, appended and drawn.
void BM_BarePiping(benchmark::State& state) {
    Drawing drawing;
    TCanvas& canvas = *drawing.w->image1->Canvas();
    BareWalkAndDraw(state, canvas, [](TCanvas& c, int) {
        AddBenchLine(100, 660, 395, 660);
        AddBenchLine(700, 660, 405, 660);
        TDrawEntity* label = AddBenchLine(397.5f, 665, 407.5f, 665);
        label->Kind = ekText, label->Text = "G";
        c.MoveTo(100, 560), c.LineTo(395, 560);
        c.MoveTo(700, 560), c.LineTo(405, 560);
        c.TextOut(398, 555, "G");
    });
}
BENCHMARK(BM_BarePiping)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"one electric symbol", "BM_ElectricSymbol", "BM_BareElectric"},
                         {"one piping symbol", "BM_PipingSymbol", "BM_BarePiping"},
                         {"the electric symbol on a found wire", "BM_ElectricPlacement", "BM_BareElectric"},
                         {"the piping symbol on a found pipe", "BM_PipingPlacement", "BM_BarePiping"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
