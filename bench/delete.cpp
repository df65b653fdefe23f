// Deleting 10,000 selected entities of a 100,000-entity drawing by the right
// release of the delete command, against a bare loop that copies the same
// records into the undo buffer and clears them.
#include <benchmark/benchmark.h>
#include <vector>
#include <QApplication>
#include "bench_window.h"
#include "tools/edit/edit_drags.h"
#include "state/toolstate.h"
#include "input/selectparts.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "window/mdichild.h"
#include "state/windowvars.h"

namespace {

// Times the delete command's right release on a tenth of the drawing, against a loop that copies
// and clears the same records. Both cases share the Drawing fixture, whose reselect() must run
// before each timed pass, because a pass uses up the selection. It runs with the clock paused, so
// only the deletion is measured.
constexpr int Entities = 100000;
constexpr int Selected = 10000;

struct Drawing : BenchWindow {
    std::vector<TDrawEntity*> picked;
    Drawing() : BenchWindow(Entities) {
        int i = 0;
        // Every tenth record is picked: 0, 10, 20 and so on to 99,990. The pointers are kept for
        // all runs, so records must be cleared in place, not freed or moved.
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (i++ % (Entities / Selected) == 0) picked.push_back(&e);
        Jujicursor = JujicursorActive = 0;
        CopyBuffer = TDList::Init();
        DrawingBitmaps[BatchSlot] = TDList::Init();
    }
    ~Drawing() {
        FreeFigureList(CopyBuffer);
        FreeBitmapItemList(DrawingBitmaps[BatchSlot]);
    }
    // The same records selected again as lines of generation 1.
    void reselect() {
        for (TDrawEntity* e : picked) {
            // A record cleared by the last run has lost its fields and is made a line again;
            // others keep their shape.
            if (e->Kind == ekEmpty) {
                e->Kind = ekLine;
                e->Text = " ";
                e->LineType = e->Width = 1;
                e->BrushStyle = 2;
                e->X2 = e->X1 + 10;
            }
            e->Step = 1;
            e->Colour = 0;
            SelectEntity(*e);
            e->DrawState = 0;
        }
        // Back to generation 1, so that each run starts from the same step and the records stamped
        // 1 above are live.
        DrawingStep[1] = 1;
        ToolMode = tmEditCommand;
        EditCommand = ecDelete;
        SelectionDone = ToolBusyFlag = 1;
    }
};

void BM_DeleteSelection(benchmark::State& state) {
    Drawing drawing;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.reselect();
        state.ResumeTiming();
        HandOverCarryOuts(*drawing.w, {Qt::RightButton, {}, 400, 300});
    }
}
BENCHMARK(BM_DeleteSelection)->Unit(benchmark::kMicrosecond);

void BM_BareCopyAndClear(benchmark::State& state) {
    Drawing drawing;
    for (auto _ : state) {
        state.PauseTiming();
        drawing.reselect();
        state.ResumeTiming();
        // Last run's copies go first, so the buffer never holds more than one deletion.
        EmptyBuffer(CopyBuffer);
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Step < 1 || e.Step > DrawingStep[1] || e.Colour != PickColour) continue;
            // The copy has to be taken before the next line overwrites the record in place.
            CopyBuffer->Add(TFigureEntity::Init(nullptr, FigureCopyOf(e)));
            TDrawEntity::Init(&e, TDrawEntity{});
        }
    }
}
BENCHMARK(BM_BareCopyAndClear)->Unit(benchmark::kMicrosecond);

FastestRunRatios ratios({{"delete of 10,000 selected", "BM_DeleteSelection", "BM_BareCopyAndClear"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
