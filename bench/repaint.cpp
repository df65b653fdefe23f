// The full repaint of a drawing of 100,000 entities (single lines, rectangles
// and arc-edged figures) against bare QPainter lines on the same image.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <random>
#include "app/appstate.h"
#include "app/workingview.h"
#include "render/repaint.h"
#include "render/styleline.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "window/requests.h"

namespace {

constexpr int PaintW = 800, PaintH = 600, Entities = 100000;

// Pixels drawn, so that both sides can be seen to draw the same lines.
double inkedPixels(const QImage& img) {
    double n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

struct Line {
    int x1, y1, x2, y2;
};

// Segments inside the paint box, the same for both sides of the comparison.
std::vector<Line> segments() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, PaintW - 1), y(0, PaintH - 1), d(-12, 12);
    std::vector<Line> out;
    for (int i = 0; i < Entities; ++i) {
        const int x1 = x(rng), y1 = y(rng);
        out.push_back({x1, y1, std::clamp(x1 + d(rng), 0, PaintW - 1), std::clamp(y1 + d(rng), 0, PaintH - 1)});
    }
    return out;
}

TDrawEntity& add(uint8_t kind, float x1, float y1, float x2, float y2, int32_t polyIndex = 0) {
    TDrawEntity f;
    f.Text = " ";
    f.Kind = kind;
    f.LineType = 1;
    f.Width = 1;
    f.BrushStyle = 2;
    f.DrawMode = 1;
    f.Step = 1;
    f.PolyIndex = polyIndex;
    f.X1 = x1, f.Y1 = y1, f.X2 = x2, f.Y2 = y2;
    auto* e = TDrawEntity::Init(nullptr, f);
    DrawingEntities[1]->Add(e);
    return *e;
}

// 100,000 entities: with mixed set, 70,000 single lines, 4,000 rectangles
// of 4 edges and 4,667 figures of a quarter-arc edge (47 points) and two
// line edges; else single lines only.
void makeDrawing(const std::vector<Line>& lines, bool mixed) {
    CurrentDrawing = 1;
    DrawingEntities[1] = TDList::Init();
    DrawingBitmaps[1] = TDList::Init();
    DrawingMetafiles[1] = TDList::Init();
    DrawingStep[1] = 1;
    for (auto& g : LayerVisible[1]) g.fill(1);
    GroupVisible[1].fill(1);
    ScaleDenominator = 1, Zoom = 1, ViewOriginX = ViewOriginY = 0;
    GroupScale.fill(1);
    int n = 0;
    const int singles = mixed ? 70000 : Entities;
    for (; n < singles; ++n) add(1, lines[n].x1, lines[n].y1, lines[n].x2, lines[n].y2);
    for (int r = 0; mixed && r < 4000; ++r, n += 4) {
        const Line& l = lines[n];
        const float x1 = l.x1, y1 = l.y1, x2 = l.x2 + 1, y2 = l.y2 + 1;
        add(1, x1, y1, x2, y1, -1);
        add(1, x2, y1, x2, y2, -2);
        add(1, x2, y2, x1, y2, -3);
        add(1, x1, y2, x1, y1, 4);
    }
    while (n < Entities) {
        const Line& l = lines[n];
        const float cx = l.x1, cy = l.y1, r = 30;
        TDrawEntity& arc = add(5, cx, cy, r, 1, -1);
        arc.Z1 = 0, arc.Z2 = 90;
        add(1, cx, cy - r, cx, cy, -2);
        add(1, cx, cy, cx + r, cy, 3);
        n += 3;
    }
}

void BM_FullRepaint(benchmark::State& state) {
    static const std::vector<Line> lines = segments();
    makeDrawing(lines, state.range(0) != 0);
    MemoryPriority = 1;   // the back image the size of the paint box, as the QPainter side
    TBitmap back;
    TStyleLine painter;
    for (auto _ : state) {
        ViewRebuild = 1;
        RepaintTarget t;
        t.BackPicture = &back;
        t.StyleLine = &painter;
        t.PaintWidth = PaintW, t.PaintHeight = PaintH, t.FormHeight = PaintH + 100;
        FullRepaint(t);
        back.Canvas()->Flush();
        benchmark::DoNotOptimize(back.image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Entities);
    state.counters["ink"] = inkedPixels(back.image);
    FreeEntityList(DrawingEntities[1]);
}
// Argument 1: lines, rectangles and arc figures; 0: lines only.
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BareQPainterLines(benchmark::State& state) {
    static const std::vector<Line> lines = segments();
    QImage img(PaintW, PaintH, QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 0));
        for (const Line& l : lines) p.drawLine(l.x1, l.y1, l.x2, l.y2);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Entities);
    state.counters["ink"] = inkedPixels(img);
}
BENCHMARK(BM_BareQPainterLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
