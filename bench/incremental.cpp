// The incremental draw of one new line in a drawing of 100,000 entities,
// against a bare walk over the same list that tests the marks and draws the
// one line it finds.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <random>
#include "bench_drawing.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "render/incremental.h"
#include "render/styleline.h"

namespace {

constexpr int PaintW = 800, PaintH = 600, Entities = 100000;

// Short lines inside the paint box; the last one, handed back, is the new one.
TDrawEntity& makeDrawing() {
    EmptyBenchDrawing();
    MemoryPriority = 1;
    DrawingCacheValid[1] = 1;
    DrawingCacheZoom[1] = 0.5f;
    AddRandomBenchLines(Entities, PaintW, PaintH);
    return *CurEntity;
}

void BM_IncrementalDrawOneLine(benchmark::State& state) {
    TDrawEntity& newest = makeDrawing();
    TBitmap back, cache;
    back.SetSize(PaintW, PaintH);
    cache.SetSize(PaintW / 2, PaintH / 2);
    TStyleLine painter;
    painter.Canvas = back.Canvas();
    IncrementalSurface s;
    s.Screen = RenderSurface{back.Canvas(), &painter, PaintW, PaintH, PaintW, PaintH};
    s.Cache = cache.Canvas();
    for (auto _ : state) {
        newest.DrawState = -1;
        IncrementalDraw(s);
        back.Canvas()->Flush();
        benchmark::DoNotOptimize(back.image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Entities);
    FreeEntityList(DrawingEntities[1]);
}
BENCHMARK(BM_IncrementalDrawOneLine)->Unit(benchmark::kMicrosecond);

void BM_BareWalkOneLine(benchmark::State& state) {
    TDrawEntity& newest = makeDrawing();
    TBitmap back;
    back.SetSize(PaintW, PaintH);
    TCanvas& c = *back.Canvas();
    for (auto _ : state) {
        newest.DrawState = -1;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.DrawState != -1 || !EntityLive(e.Step, 1)) continue;
            c.MoveTo(int(e.X1), int(e.Y1));
            c.LineTo(int(e.X2), int(e.Y2));
            e.DrawState = 0;
        }
        c.Flush();
        benchmark::DoNotOptimize(back.image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Entities);
    FreeEntityList(DrawingEntities[1]);
}
BENCHMARK(BM_BareWalkOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN(QGuiApplication)
