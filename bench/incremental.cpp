// The incremental draw of one new line in a drawing of 100,000 entities,
// against a bare walk over the same list that tests the marks and draws the
// one line it finds.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <random>
#include "app/appstate.h"
#include "app/workingview.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "render/incremental.h"
#include "render/styleline.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

constexpr int PaintW = 800, PaintH = 600, Entities = 100000;

// Short lines inside the paint box; the last one, handed back, is the new one.
TDrawEntity& makeDrawing() {
    CurrentDrawing = 1;
    DrawingEntities[1] = TDList::Init();
    DrawingBitmaps[1] = TDList::Init();
    DrawingMetafiles[1] = TDList::Init();
    DrawingStep[1] = 1;
    for (auto& g : LayerVisible[1]) g.fill(1);
    GroupVisible[1].fill(1);
    ScaleDenominator = 1, Zoom = 1, ViewOriginX = ViewOriginY = 0;
    GroupScale.fill(1);
    MemoryPriority = 1;
    DrawingCacheValid[1] = 1;
    DrawingCacheZoom[1] = 0.5f;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, PaintW - 1), y(0, PaintH - 1), d(-12, 12);
    for (int i = 0; i < Entities; ++i) {
        TDrawEntity f;
        f.Text = " ";
        f.Kind = ekLine;
        f.LineType = 1;
        f.Width = 1;
        f.BrushStyle = 2;
        f.DrawMode = 1;
        f.Step = 1;
        f.X1 = float(x(rng)), f.Y1 = float(y(rng));
        f.X2 = f.X1 + float(d(rng)) + 13, f.Y2 = f.Y1 + float(d(rng));
        DrawingEntities[1]->Add(CurEntity = TDrawEntity::Init(nullptr, f));
    }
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

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
