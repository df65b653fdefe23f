// On a 100,000-entity drawing: a right release on a layer button (the state
// steps and the drawing is rebuilt) against a full repaint of the same view;
// and a left release on a page button in the attribute change, with 10,000
// picked, against a bare count of the live picked.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_window.h"
#include "input/attribute_changes.h"
#include "render/selected.h"
#include "state/editstate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "store/entities.h"
#include "window/mdichild.h"

namespace {

constexpr int Entities = 100000;
constexpr int Selected = 10000;

struct ColumnDrawing : BenchWindow {
    ColumnDrawing() : BenchWindow(Entities) {
        for (int g = 0; g < 16; ++g) {
            GroupVisible[1][g] = 1;
            LayerVisible[1][g].fill(1);
        }
        Jujicursor = JujicursorActive = 0;
        ViewRebuild = 1;
        w->Image1Paint();
        w->FormPaint();
    }
};

void BM_LayerRightRelease(benchmark::State& state) {
    ColumnDrawing drawing;
    for (auto _ : state) {
        ClickState = 0;
        drawing.w->LayerButtonMouseUp(true, 5, Qt::RightButton);
    }
}
BENCHMARK(BM_LayerRightRelease)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareFullRepaint(benchmark::State& state) {
    ColumnDrawing drawing;
    for (auto _ : state) {
        ViewRebuild = 1;
        drawing.w->Image1Paint();
    }
}
BENCHMARK(BM_BareFullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5);

struct PickedDrawing : ColumnDrawing {
    PickedDrawing() {
        int i = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (i++ % (Entities / Selected) == 0) SelectEntity(e);
        DrawingStep[1] = 2;
        ToolMode = tmEditCommand;
        EditCommand = ecChangeAttributes;
    }
};

void BM_PageTargetRelease(benchmark::State& state) {
    PickedDrawing drawing;
    for (auto _ : state) {
        state.PauseTiming();
        ClearPendingAttributes();
        ClickState = 0;
        state.ResumeTiming();
        drawing.w->LayerButtonMouseUp(false, 3, Qt::LeftButton);
    }
}
BENCHMARK(BM_PageTargetRelease)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareLivePicked(benchmark::State& state) {
    PickedDrawing drawing;
    for (auto _ : state) benchmark::DoNotOptimize(CountLivePicked());
}
BENCHMARK(BM_BareLivePicked)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"layer right release, 100,000 entities", "BM_LayerRightRelease", "BM_BareFullRepaint"},
                         {"page target on 10,000 picked", "BM_PageTargetRelease", "BM_BareLivePicked"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
