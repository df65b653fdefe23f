// The 3D view window's paint of 100,000 raised lines, against a bare loop
// that projects the same end points with the same formulas and draws them
// with QPainter on a QImage.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>
#include "bench_drawing.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "view3d/d3view.h"

namespace {

// Times DrawD3View painting raised lines into an off-screen bitmap, and beside it a loop that does
// the projection and the drawing by hand. Both cases fill slot 1 through makeDrawing, which also
// sets the global view state that the bare loop projects with, and free the drawing once their
// timing loop has ended. BENCH_MAIN gets no ratio table here, so the two times are left for the
// reader to compare.
constexpr int PaintW = 316, PaintH = 227, Lines = 100000;

// A3 at 1/100 seen at 30 degrees, turned a little, lines standing up to 3 m high.
void makeDrawing() {
    EmptyBenchDrawing();
    ScaleDenominator = 100;
    PaperWidth = 420, PaperHeight = 297;
    View3DRotation = 100, View3DElevation = 150, View3DFactor = 84000;
    D3ViewDrawing = 1;
    // 316 pixels over 420 mm of paper give about 0.75 pixel a millimetre, so the sheet's width
    // fills the box.
    D3ViewZoom = float(PaintW) / PaperWidth;
    D3ViewOriginX = -2000, D3ViewOriginY = 0;
    ShowGrid = 0;
    // The fixed seed gives both cases the same lines in the same order.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 42000), y(0, 29700), z(-3000, -1);
    for (int i = 0; i < Lines; ++i) {
        const float x1 = x(rng), y1 = y(rng);
        TDrawEntity& e = AddBenchEntity(ekLine, x1, y1, x1 + 500, y1 + 300);
        e.Z1 = z(rng), e.Z2 = z(rng);
        e.Colour = 0x0000FF;
    }
}

void BM_D3ViewPaint(benchmark::State& state) {
    makeDrawing();
    TBitmap box;
    box.SetSize(PaintW, PaintH);
    TCanvas& c = *box.Canvas();
    for (auto _ : state) {
        DrawD3View(c);
        // Flushed inside the timed loop, so that drawing the canvas may still hold back counts
        // towards its own iteration.
        c.Flush();
        benchmark::DoNotOptimize(box.image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Lines);
    FreeBenchDrawing();
}
BENCHMARK(BM_D3ViewPaint)->Unit(benchmark::kMillisecond);

void BM_BareProjectAndDraw(benchmark::State& state) {
    makeDrawing();
    QImage image(PaintW, PaintH, QImage::Format_RGB32);
    const long double pi = 3.141592653589793238462643383279502884L;
    const long double u = ScaleDenominator, H = PaperHeight * u, D = View3DFactor;
    // Both angles are held in fifths of a degree: 150 * pi / 900 is 30 degrees, 100 is 20.
    const long double R = View3DRotation * pi / 900, E = View3DElevation * pi / 900;
    const long double cr = std::cos(R), sr = std::sin(R), ce = std::cos(E), se = std::sin(E);
    const long double z = D3ViewZoom, ox = D3ViewOriginX, oy = D3ViewOriginY;
    auto project = [&](float x, float y, float h) {
        const long double X1 = x * cr - (H - y) * sr, d = (H - y) * cr + x * sr;
        const long double px = X1 / (1 + d * se / D);
        const long double e = std::atan(D * se / (D * ce + h * se));
        // With this view D * ce is about 72,700 and h * se no lower than -1,500, so e stays
        // positive and the first form is taken.
        const long double py = e > 0 ? H - d * std::cos(e) / (1 + d * std::sin(e) / D) + h * std::sin(e)
                                     : H + d * std::cos(e) / (1 - d * std::sin(e) / D) - h * std::sin(e);
        return QPoint(int(std::nearbyint(float((px - ox) / u * z))), int(std::nearbyint(float((py - oy) / u * z))));
    };
    for (auto _ : state) {
        QPainter p(&image);
        p.setPen(QColor(255, 0, 0));
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Step <= 0 || e.Step > DrawingStep[1]) continue;
            p.drawLine(project(e.X1, e.Y1, e.Z1), project(e.X2, e.Y2, e.Z2));
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Lines);
    FreeBenchDrawing();
}
BENCHMARK(BM_BareProjectAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_MAIN(QGuiApplication)
