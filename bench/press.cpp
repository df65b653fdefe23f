// A left press in a drawing of 100,000 entities right after an undo (so it
// cuts off the redo branch; snaps off) against a bare walk that tests the
// same marks and draws one line.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include <QApplication>
#include "state/workingview.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "window/mdichild.h"

namespace {

constexpr int Entities = 100000, Undone = 1000;

// The drawing in slot 1: every line of generation 1 but the last Undone,
// which an undo left above DrawingStep.
std::vector<TDrawEntity*> makeDrawing() {
    CurrentDrawing = 1;
    DrawingEntities[1] = TDList::Init();
    DrawingBitmaps[1] = TDList::Init();
    DrawingMetafiles[1] = TDList::Init();
    DrawingStep[1] = 1;
    DrawingScale[1] = 100, DrawingZoom[1][0] = 1, DrawingPaperWidth[1] = 420, DrawingPaperHeight[1] = 297;
    DrawingGroupScales[1].fill(1);
    std::vector<TDrawEntity*> undone;
    for (int i = 0; i < Entities; ++i) {
        TDrawEntity f;
        f.Kind = ekLine;
        f.Step = i < Entities - Undone ? 1 : 2;
        f.X1 = float(i % 400), f.Y1 = float(i % 300), f.X2 = f.X1 + 10, f.Y2 = f.Y1 + 5;
        auto* e = TDrawEntity::Init(nullptr, f);
        DrawingEntities[1]->Add(e);
        if (f.Step == 2) undone.push_back(e);
    }
    return undone;
}

struct Window {
    std::vector<TDrawEntity*> undone = makeDrawing();
    std::unique_ptr<TMDIChild> w = std::make_unique<TMDIChild>();
    Window() {
        w->resize(800, 600);
        ToolMode = tmLine;
        SnapGrid = SnapMidpoint = SnapIntersection = SnapTangent = SnapEndpoint = SnapOnLine = 0;
    }
    ~Window() {
        w.reset();
        FreeDrawingLists(1);
    }
    // The undo again, and no tool gesture running.
    void undo() {
        for (TDrawEntity* e : undone) e->Step = 2;
        ToolBusyFlag = 0;
    }
};

void BM_LeftPressAfterUndo(benchmark::State& state) {
    Window win;
    for (auto _ : state) {
        state.PauseTiming();
        win.undo();
        state.ResumeTiming();
        win.w->Image1MouseDown(Qt::LeftButton, ssLeft, 100, 100);
    }
    state.counters["retired"] = double(win.undone.front()->Step == -1);
}
BENCHMARK(BM_LeftPressAfterUndo)->Unit(benchmark::kMicrosecond);

void BM_BareMarkWalkAndOneLine(benchmark::State& state) {
    Window win;
    TCanvas* c = win.w->image1->Canvas();
    for (auto _ : state) {
        state.PauseTiming();
        win.undo();
        state.ResumeTiming();
        int32_t above = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (e.Step > DrawingStep[1]) {
                e.Step = -1;
                ++above;
            }
        c->MoveTo(100, 100);
        c->LineTo(110, 105);
        benchmark::DoNotOptimize(above);
    }
}
BENCHMARK(BM_BareMarkWalkAndOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ResetProgramState();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
