// The move drag: one pointer move with 1,000 held entities shown as outlines
// against a bare not-xor draw of the same outlines twice; one pointer move of
// the box form against a bare pair of rectangles; and the move's carry-out
// of 10,000 selected entities among 100,000 (the undo copies and the change
// of every selected record) against a bare loop that copies and transforms
// the same records, and the undo of that move against the move. The last
// lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <memory>
#include <vector>
#include "bench_drawing.h"
#include "bench_window.h"
#include "state/dragstate.h"
#include "tools/edit/edit_drags.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/edit/copies.h"
#include "tools/edit/movedrag.h"
#include "tools/edit/placement.h"
#include "window/mdichild.h"
#include "state/requests.h"
#include "window/undo.h"

namespace {

constexpr int HeldEntities = 1000;
constexpr int Entities = 100000, Selected = 10000;
constexpr int BaseAtX = 300, BaseAtY = 250;

struct Window : BenchWindow {
    explicit Window(int lines) : BenchWindow(lines) {
        ToolMode = tmEditCommand;
        EditCommand = ecMove;
    }
    ~Window() { FreeFigureList(CopyBuffer); }
    // Every entity held for the drag, based at (BaseX, BaseY), as the commit leaves them.
    void holdAll() {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) SelectEntity(e);
        CopyBuffer = TDList::Init();
        KeepSelectionForUndo(1, UndoCopyMarks::ClearUnselected);
        EditPicked = ToolBusyFlag = 1;
        BaseX = BaseAtX, BaseY = BaseAtY;
        SelBoxWorld = {-300, -250, 500, 350};
        LastPointer = TPoint{400, 300};
        PreviewOffScreen = PreviewEraseSkipOnce = 0;
    }
};

TPoint pointerAt(int k) { return TPoint{400 + k % 2, 300 + k % 3}; }

void dragMoves(benchmark::State& state, uint8_t outlines) {
    Window win(HeldEntities);
    win.holdAll();
    Shosaiido = outlines;
    TCanvas& c = *win.w->image1->Canvas();
    int k = 0;
    for (auto _ : state) {
        const TPoint p = pointerAt(++k);
        EditDragAnchor(*win.w, p.x, p.y);
        DrawMoveDrag(c, p.x, p.y);
        LastPointer = p;
    }
}

void BM_MoveDragOutlines(benchmark::State& state) { dragMoves(state, 1); }
BENCHMARK(BM_MoveDragOutlines)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_MoveDragBox(benchmark::State& state) { dragMoves(state, 0); }
BENCHMARK(BM_MoveDragBox)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same lines, already relative to the base point, drawn at the old and
// the new place with the one grey not-xor pen.
void BM_BareOutlinesTwice(benchmark::State& state) {
    Window win(HeldEntities);
    std::vector<TPoint> rel;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
        rel.push_back(TPoint{int(e.X1) - BaseAtX, int(e.Y1) - BaseAtY});
        rel.push_back(TPoint{int(e.X2) - BaseAtX, int(e.Y2) - BaseAtY});
    }
    TCanvas& c = *win.w->image1->Canvas();
    c.Pen.Color = 0x808080;
    c.Pen.Mode = pmNotXor;
    TPoint last{400, 300};
    int k = 0;
    for (auto _ : state) {
        const TPoint p = pointerAt(++k);
        for (size_t i = 0; i < rel.size(); i += 2) {
            const TPoint was[2] = {{rel[i].x + last.x, rel[i].y + last.y}, {rel[i + 1].x + last.x, rel[i + 1].y + last.y}};
            const TPoint now[2] = {{rel[i].x + p.x, rel[i].y + p.y}, {rel[i + 1].x + p.x, rel[i + 1].y + p.y}};
            c.Polyline(was, 2);
            c.Polyline(now, 2);
        }
        last = p;
    }
}
BENCHMARK(BM_BareOutlinesTwice)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareRectanglePair(benchmark::State& state) {
    Window win(HeldEntities);
    TCanvas& c = *win.w->image1->Canvas();
    c.Pen.Color = 0x808080;
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    TPoint last{400, 300};
    int k = 0;
    for (auto _ : state) {
        const TPoint p = pointerAt(++k);
        c.Rectangle(last.x - 300, last.y - 250, last.x + 500, last.y + 350);
        c.Rectangle(p.x - 300, p.y - 250, p.x + 500, p.y + 350);
        last = p;
    }
}
BENCHMARK(BM_BareRectanglePair)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Every tenth entity selected again, at generation 1.
void reselect() {
    DrawingStep[1] = 1;
    int i = 0;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
        e.Step = 1;
        if (i++ % (Entities / Selected) == 0) SelectEntity(e);
    }
}

// The move's carry-out on a fresh selection, the redo branch cut as the
// press before the release cuts it.
struct MoveRun {
    Window win{Entities};
    MoveTarget t;
    MoveRun() {
        BasePointX = BaseAtX, BasePointY = BaseAtY;
        t.offset = {40, 30};
    }
    static void freshSelection() {
        reselect();
        EmptyBuffer(CopyBuffer);
        RetireRedoBranch(1);
    }
    void carryOut() const {
        KeepSelectionForUndo(1, UndoCopyMarks::ClearUnselected);
        MoveSelectedRecords(1, t, 0);
    }
};

void BM_MoveCarryOut(benchmark::State& state) {
    MoveRun run;
    for (auto _ : state) {
        state.PauseTiming();
        MoveRun::freshSelection();
        state.ResumeTiming();
        run.carryOut();
    }
}
BENCHMARK(BM_MoveCarryOut)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The undo of that move: the records back in their states before it.
void BM_MoveUndo(benchmark::State& state) {
    MoveRun run;
    for (auto _ : state) {
        state.PauseTiming();
        MoveRun::freshSelection();
        run.carryOut();
        state.ResumeTiming();
        UndoInPlaceEdit(1);
    }
}
BENCHMARK(BM_MoveUndo)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareCopyAndTransform(benchmark::State& state) {
    Window win(Entities);
    std::vector<TFigureEntity*> copies;
    for (auto _ : state) {
        state.PauseTiming();
        reselect();
        for (TFigureEntity* f : copies) delete f;
        copies.clear();
        state.ResumeTiming();
        const int32_t step = ++DrawingStep[1];
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Step < 1 || e.Step > step || e.Colour != PickColour) continue;
            auto* f = new TFigureEntity;
            f->Text = e.Text, f->Kind = e.Kind, f->Colour = e.Colour, f->SavedColour = e.SavedColour;
            f->Step = e.Step, f->X1 = e.X1, f->Y1 = e.Y1, f->X2 = e.X2, f->Y2 = e.Y2;
            copies.push_back(f);
            e.X1 += 40, e.Y1 += 30, e.X2 += 40, e.Y2 += 30;
            e.Step = step;
            e.Colour = e.SavedColour;
        }
    }
    for (TFigureEntity* f : copies) delete f;
}
BENCHMARK(BM_BareCopyAndTransform)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"outline drag move", "BM_MoveDragOutlines", "BM_BareOutlinesTwice"},
                         {"box drag move", "BM_MoveDragBox", "BM_BareRectanglePair"},
                         {"move carry-out", "BM_MoveCarryOut", "BM_BareCopyAndTransform"},
                         {"move undo against its carry-out", "BM_MoveUndo", "BM_MoveCarryOut"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
