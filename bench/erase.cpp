// The erase of one picked line in a drawing of 100,000 entities, alone and
// with the repair of what it painted over, against a bare walk that tests the
// marks and draws one line; the erase and repair of one filled figure against
// a full redraw of the same drawing; and a gradation-filled figure drawn at
// 50x zoom against one at fit.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <random>
#include "bench_drawing.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "render/damage.h"
#include "render/erase.h"
#include "render/incremental.h"
#include "render/kind_blocks.h"
#include "render/styleline.h"
#include "state/windowvars.h"

namespace {

constexpr int PaintW = 800, PaintH = 600, Entities = 100000;

// Short lines inside the paint box; the last one, handed back, is picked.
TDrawEntity& makeDrawing() {
    EmptyBenchDrawing();
    MemoryPriority = 1;
    BackColour = clWhite;
    DrawingCacheValid[1] = 1;
    DrawingCacheZoom[1] = 0.5f;
    AddRandomBenchLines(Entities, PaintW, PaintH);
    return *CurEntity;
}

struct Surfaces {
    TBitmap back, cache;
    TStyleLine painter;
    IncrementalSurface s;
    Surfaces() {
        back.SetSize(PaintW, PaintH);
        cache.SetSize(PaintW / 2, PaintH / 2);
        painter.Canvas = back.Canvas();
        s.Screen = RenderSurface{back.Canvas(), &painter, PaintW, PaintH, PaintW, PaintH};
        s.Cache = cache.Canvas();
    }
};

void BM_EraseOnePickedLine(benchmark::State& state) {
    TDrawEntity& picked = makeDrawing();
    picked.Colour = PickColour;
    Surfaces g;
    for (auto _ : state) {
        EraseMarked(g.s);
        EraseDamage.clear();   // the erase alone
        g.back.Canvas()->Flush();
        benchmark::DoNotOptimize(g.back.image.constBits());
    }
    FreeEntityList(DrawingEntities[1]);
}
BENCHMARK(BM_EraseOnePickedLine)->Unit(benchmark::kMicrosecond);

void BM_EraseOnePickedLineAndRepair(benchmark::State& state) {
    TDrawEntity& picked = makeDrawing();
    Surfaces g;
    for (auto _ : state) {
        picked.Colour = PickColour;
        EraseMarked(g.s);
        RepairDamageOn(g.s.Screen);
        g.back.Canvas()->Flush();
        benchmark::DoNotOptimize(g.back.image.constBits());
    }
    FreeEntityList(DrawingEntities[1]);
}
BENCHMARK(BM_EraseOnePickedLineAndRepair)->Unit(benchmark::kMicrosecond);

void BM_BareWalkOnePickedLine(benchmark::State& state) {
    TDrawEntity& picked = makeDrawing();
    picked.Colour = PickColour;
    Surfaces g;
    TCanvas& c = *g.back.Canvas();
    for (auto _ : state) {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Colour != PickColour && e.DrawState != -2) continue;
            c.MoveTo(int(e.X1), int(e.Y1));
            c.LineTo(int(e.X2), int(e.Y2));
        }
        c.Flush();
        benchmark::DoNotOptimize(g.back.image.constBits());
    }
    FreeEntityList(DrawingEntities[1]);
}
BENCHMARK(BM_BareWalkOnePickedLine)->Unit(benchmark::kMicrosecond);

// The drawing with one filled figure among the lines, marked to go.
void addFilledFigure() {
    const float pts[4][2] = {{100, 100}, {300, 100}, {300, 250}, {100, 250}};
    for (int i = 0; i < 4; ++i) {
        TDrawEntity& e = AddBenchEntity(ekLine, pts[i][0], pts[i][1], pts[(i + 1) % 4][0], pts[(i + 1) % 4][1],
                                        i < 3 ? -(i + 1) : 4);
        e.BrushStyle = 1;
        e.FillColour = 0x00FF00;
        e.DrawState = -2;
    }
}

void BM_EraseFilledFigureWithRepair(benchmark::State& state) {
    makeDrawing();
    Surfaces g;
    for (auto _ : state) {
        state.PauseTiming();
        if (DrawingEntities[1]) FreeEntityList(DrawingEntities[1]);
        makeDrawing();
        addFilledFigure();
        state.ResumeTiming();
        EraseMarked(g.s);
        RepairDamageOn(g.s.Screen);
        g.back.Canvas()->Flush();
        benchmark::DoNotOptimize(g.back.image.constBits());
    }
    FreeEntityList(DrawingEntities[1]);
}
BENCHMARK(BM_EraseFilledFigureWithRepair)->Unit(benchmark::kMillisecond);

void BM_FullRedrawOfTheSameDrawing(benchmark::State& state) {
    makeDrawing();
    addFilledFigure();
    Surfaces g;
    for (auto _ : state) {
        g.back.Canvas()->FillRect(TRect{0, 0, PaintW, PaintH});
        ImageDraw(g.s.Screen);
        g.back.Canvas()->Flush();
        benchmark::DoNotOptimize(g.back.image.constBits());
    }
    FreeEntityList(DrawingEntities[1]);
}
BENCHMARK(BM_FullRedrawOfTheSameDrawing)->Unit(benchmark::kMillisecond);

// One circular gradation figure drawn new at a zoom.
void gradationFigure(benchmark::State& state, float zoom) {
    EmptyBenchDrawing();
    MemoryPriority = 1;
    DrawingCacheValid[1] = 1;
    DrawingCacheZoom[1] = 0.5f;
    // The figure fills the back image at fit; zoomed, the view shows its middle.
    Zoom = zoom;
    ViewOriginX = PaintW / 2.0f - PaintW / 2.0f / zoom, ViewOriginY = PaintH / 2.0f - PaintH / 2.0f / zoom;
    const float pts[4][2] = {{0, 0}, {PaintW, 0}, {PaintW, PaintH}, {0, PaintH}};
    for (int i = 0; i < 4; ++i) {
        TDrawEntity& e = AddBenchEntity(ekFilledEdge, pts[i][0], pts[i][1], pts[(i + 1) % 4][0], pts[(i + 1) % 4][1],
                                        i < 3 ? -(i + 1) : 4);
        e.BrushStyle = 3, e.FillColour = 0x0000FF, e.Colour = 0xFF0000, e.DrawMode = 0;
    }
    Surfaces g;
    for (auto _ : state) {
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) e.DrawState = -1;
        IncrementalDraw(g.s);
        g.back.Canvas()->Flush();
        benchmark::DoNotOptimize(g.back.image.constBits());
    }
    FreeEntityList(DrawingEntities[1]);
}
void BM_GradationFigureAt50xZoom(benchmark::State& state) { gradationFigure(state, 50); }
void BM_GradationFigureAtFit(benchmark::State& state) { gradationFigure(state, 1); }
BENCHMARK(BM_GradationFigureAt50xZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradationFigureAtFit)->Unit(benchmark::kMillisecond);

FastestRunRatios ratios({{"erase of one line among 100,000 with its repair", "BM_EraseOnePickedLineAndRepair",
                          "BM_BareWalkOnePickedLine"},
                         {"erase and repair of a filled figure", "BM_EraseFilledFigureWithRepair",
                          "BM_FullRedrawOfTheSameDrawing"}});

}  // namespace

BENCH_MAIN(QGuiApplication, &ratios)
