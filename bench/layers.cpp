// On a 100,000-entity drawing over two pages and sixteen layers: a choice in
// the layer dialog's page list (its sixteen miniatures drawn again) against
// sixteen bare walks drawing the same lines on boxes of the same size; with
// 10,000 entities on one layer, a delete pass with its undo record against a
// bare walk copying and changing those records, and a move drop; and the
// move drop of 1,000 entities in drawings of 10,000, 100,000 and 1,000,000,
// a million against 10,000.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <vector>
#include "platform/speedbutton.h"
#include "bench_window.h"
#include "dialogs/layerdlg.h"
#include "platform/canvas.h"
#include "platform/paintbox.h"
#include "store/entities.h"
#include "window/mdichild.h"

namespace {

constexpr int Entities = 100000;

struct LayerDrawing : BenchWindow {
    LayerDrawing() : BenchWindow(Entities) {
        int i = 0;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            e.Layer = uint8_t(i % 16);
            e.Group = uint8_t((i / 16) % 2);
            ++i;
        }
        for (int g = 0; g < 16; ++g) {
            GroupVisible[1][g] = 1;
            LayerVisible[1][g].fill(1);
        }
        w->FormActivate();
        w->Layer2Click();
    }
    ~LayerDrawing() { delete LayerDlg; }
};

void BM_PageListChoice(benchmark::State& state) {
    LayerDrawing drawing;
    TLayerDlg& dlg = *LayerDlg;
    int k = 0;
    for (auto _ : state) dlg.ListBox1->setCurrentRow(++k % 2);
}
BENCHMARK(BM_PageListChoice)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareSixteenWalks(benchmark::State& state) {
    LayerDrawing drawing;
    const TLayerDlg& dlg = *LayerDlg;
    const int width = dlg.LBox[1]->width(), height = dlg.LBox[1]->height();
    QImage image(width, height, QImage::Format_RGB32);
    TCanvas c(&image);
    const long double k = BoxScale / ScaleDenominator;
    int page = 0;
    for (auto _ : state) {
        page = 1 - page;
        for (int n = 1; n <= 16; ++n) {
            c.Brush.Color = clWhite;
            c.Rectangle(0, 0, width + 1, height + 1);
            for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
                if (e.Step < 1 || e.Step > DrawingStep[1] || e.Layer != n - 1 || e.Group != page) continue;
                c.Pen.Color = e.Colour;
                c.MoveTo(int(e.X1 * k), int(e.Y1 * k));
                c.LineTo(int(e.X2 * k), int(e.Y2 * k));
            }
            c.Flush();
        }
    }
}
BENCHMARK(BM_BareSixteenWalks)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Page 1's layer 2 holds every tenth entity (10,000), or `onLayer` spread
// evenly over the drawing.
struct OneLayerDrawing : BenchWindow {
    explicit OneLayerDrawing(int entities = Entities, int onLayer = Entities / 10) : BenchWindow(entities) {
        int i = 0;
        const int every = entities / onLayer;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.Layer = i++ % every == 0 ? 1 : 0;
        w->FormActivate();
        w->Layer2Click();
        LayerDlg->SpeedButton1->click();
    }
    ~OneLayerDrawing() { delete LayerDlg; }
};

void BM_DeletePass(benchmark::State& state) {
    OneLayerDrawing drawing;
    TLayerDlg& dlg = *LayerDlg;
    dlg.Button[1]->click();
    for (auto _ : state) {
        dlg.LBoxClick(2);
        state.PauseTiming();
        drawing.w->UndoGo();
        // The undo that sets the drawing back leaves a redo branch; a pass
        // after no undo has none to cut.
        RetireRedoBranch(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeletePass)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_MoveDrop(benchmark::State& state, int entities, int onLayer) {
    OneLayerDrawing drawing(entities, onLayer);
    TLayerDlg& dlg = *LayerDlg;
    dlg.Button[5]->click();
    // Every run but the first finds the redo branch cut by the one before:
    // the first does too, so that each times the drop alone.
    RetireRedoBranch(1);
    for (auto _ : state) {
        dlg.LBoxStartDrag(2);
        dlg.LBoxDragDrop(5);
        state.PauseTiming();
        drawing.w->UndoGo();
        // The undo that sets the drawing back leaves a redo branch; a pass
        // after no undo has none to cut.
        RetireRedoBranch(1);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_MoveDrop, 10000_of_100k, Entities, Entities / 10)->Unit(benchmark::kMillisecond)->Repetitions(5);
// A fixed count of runs: each is set up by an undo, slow at a million.
BENCHMARK_CAPTURE(BM_MoveDrop, 1000_of_10k, 10000, 1000)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);
BENCHMARK_CAPTURE(BM_MoveDrop, 1000_of_100k, 100000, 1000)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);
BENCHMARK_CAPTURE(BM_MoveDrop, 1000_of_1M, 1000000, 1000)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

// The records of the layer copied as an undo record keeps them, then changed.
void BM_BareCopyAndChange(benchmark::State& state) {
    OneLayerDrawing drawing;
    std::vector<TDrawEntity> kept;
    for (auto _ : state) {
        kept.clear();
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (e.Step >= 1 && e.Step <= DrawingStep[1] && e.Layer == 1 && e.Group == 0) {
                kept.push_back(e);
                e.Colour = e.Colour ^ 1;
            }
        benchmark::DoNotOptimize(kept.data());
    }
}
BENCHMARK(BM_BareCopyAndChange)->Unit(benchmark::kMillisecond)->Repetitions(5);

FastestRunRatios ratios({{"sixteen miniatures, 100,000 entities", "BM_PageListChoice", "BM_BareSixteenWalks"},
                         {"delete pass, 10,000 of 100,000", "BM_DeletePass", "BM_BareCopyAndChange"},
                         {"move drop of 1,000 at 1M to 10k", "BM_MoveDrop/1000_of_1M", "BM_MoveDrop/1000_of_10k"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
