// A 範囲 selection window of the move command over a drawing of 100,000
// lines (in part rectangles drawn as one shape), circles, arcs, ellipses and
// texts, whole shapes kept and the changed entities drawn, against a bare
// walk that turns every entity's two points into the window and runs the
// crossing test on them; and the draw of what the window selects alone. A
// window of 60 pixels takes a few hundred entities, one of 240 thousands,
// and then the draw of what it changed costs the most.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>
#include <QApplication>
#include "bench_drawing.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "window/mdichild.h"
#include "state/projection3d.h"

namespace {

constexpr int Entities = 100000;
// The drag, in pixels: up and to the left from the press, the benchmark's
// argument pixels wide and three quarters of that high.
constexpr int PressX = 900, PressY = 700;

struct Drag {
    PickOutcome pick;
    ToolEvent release;
    explicit Drag(int width) : release{Qt::LeftButton, {}, PressX - width, PressY - width * 3 / 4} {
        const long double a = BaseCoordAngle * 3.14159265358979323846L / 180;
        const long double dx = release.x - PressX, dy = release.y - PressY;
        pick.dx = float(std::cos(a) * dx - std::sin(a) * dy), pick.dy = float(std::sin(a) * dx + std::cos(a) * dy);
    }
    void run(TMDIChild& w) const {
        SelectionClickPending = ToolBusyFlag = 1;
        PressPoint = LastPointer = TPoint{PressX, PressY};
        BasePointX = PressX, BasePointY = PressY;
        RunEditSelection(w, release, pick);
    }
};

// A3 landscape at 1/100, four pixels a paper millimetre.
void makeDrawing() {
    EmptyBenchDrawing();
    ScaleDenominator = 100, Zoom = 4;
    PaperWidth = 420, PaperHeight = 297;
    BaseCoordAngle = 10;
    std::mt19937 rng(29);
    std::uniform_real_distribution<float> x(0, 42000), y(0, 29700), size(100, 1500), angle(0, 360);
    int32_t shape = 0;
    for (int i = 0; i < Entities;) {
        const float cx = x(rng), cy = y(rng), r = size(rng);
        ++shape;
        switch (shape % 6) {
            case 0: {   // a rectangle of four lines
                const float w = size(rng), h = size(rng);
                const float xs[] = {cx, cx + w, cx + w, cx, cx}, ys[] = {cy, cy, cy + h, cy + h, cy};
                for (int k = 0; k < 4 && i < Entities; ++k, ++i)
                    AddBenchEntity(ekLine, xs[k], ys[k], xs[k + 1], ys[k + 1]).ShapeNo = shape;
                continue;
            }
            case 1: AddBenchEntity(ekLine, cx, cy, cx + size(rng), cy + size(rng) - 800); break;
            case 2: AddBenchEntity(ekCircle, cx - r, cy - r, cx + r, cy + r); break;
            case 3: {
                TDrawEntity& e = AddBenchEntity(ekArc, cx, cy, r, 1);
                e.Z1 = angle(rng), e.Z2 = e.Z1 + angle(rng);
                break;
            }
            case 4: {
                TDrawEntity& e = AddBenchEntity(ekEllipse, cx, cy, r, 0.5f);
                e.Z1 = angle(rng);
                break;
            }
            default: {
                TDrawEntity& e = AddBenchEntity(ekText, cx, cy, cx + r, cy + 300);
                e.Text = "A";
                e.LineType = 3000, e.FillColour = 1500;
            }
        }
        CurEntity->ShapeNo = shape;
        ++i;
    }
    ToolMode = tmEditCommand;
    EditCommand = ecMove;
    ScreenCursorHook = nullptr;
}

struct Window {
    std::unique_ptr<TMDIChild> w;
    Window() {
        makeDrawing();
        w = std::make_unique<TMDIChild>();
        w->resize(1700, 1200);
    }
    ~Window() {
        w.reset();
        FreeBenchDrawing();
    }
};

// Each run toggles what the previous one did, so runs alternate between
// selecting and deselecting the same entities.
void BM_RangeWindowWithWholeShapes(benchmark::State& state) {
    Window win;
    const Drag drag(int(state.range(0)));
    for (auto _ : state) drag.run(*win.w);
    int64_t selected = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) selected += e.Colour == 0x8000FF;
    state.counters["selected"] = double(selected);
    state.SetItemsProcessed(state.iterations() * Entities);
}
BENCHMARK(BM_RangeWindowWithWholeShapes)->Arg(60)->Arg(240)->Unit(benchmark::kMicrosecond);

// The part of the window above that is the incremental draw: the entities
// one window selects, drawn again.
void BM_DrawOfTheSelection(benchmark::State& state) {
    Window win;
    Drag(int(state.range(0))).run(*win.w);
    std::vector<TDrawEntity*> selected;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
        if (e.Colour == 0x8000FF) selected.push_back(&e);
    for (auto _ : state) {
        for (TDrawEntity* e : selected) e->DrawState = -1;
        win.w->ImageDraw2();
    }
    state.counters["drawn"] = double(selected.size());
    state.SetItemsProcessed(state.iterations() * Entities);
}
BENCHMARK(BM_DrawOfTheSelection)->Arg(60)->Arg(240)->Unit(benchmark::kMicrosecond);

// The crossing test of a segment against the window [W, 0] x [H, 0].
bool crosses(double W, double H, double p1, double q1, double p2, double q2) {
    auto in = [&](double p, double q) { return W < p && p < 0 && H < q && q < 0; };
    if (in(p1, q1) || in(p2, q2)) return true;
    if (p1 == p2) return q1 != q2 && W <= p1 && p1 < 0 && (((q1 >= H) != (q2 >= H)) || ((q1 < 0) != (q2 < 0)));
    if (q1 == q2) return H <= q1 && q1 < 0 && (((p1 >= W) != (p2 >= W)) || ((p1 < 0) != (p2 < 0)));
    const double m = (q1 - q2) / (p1 - p2), b = (p1 * q2 - p2 * q1) / (p1 - p2);
    auto between = [](double v, double lo) { return lo < v && v < 0; };
    return (between(b, H) || between(m * W + b, H) || between(-b / m, W) || between((H - b) / m, W)) &&
           std::max(p1, p2) >= W && std::min(p1, p2) <= 0 && std::max(q1, q2) >= H && std::min(q1, q2) <= 0;
}

void BM_BareCrossingWalk(benchmark::State& state) {
    Window win;
    const double k = ScaleDenominator / Zoom, a = BaseCoordAngle * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const Drag drag(int(state.range(0)));
    const double ox = PressX * k, oy = PressY * k, rx = drag.release.x * k, ry = drag.release.y * k;
    const double W = (rx - ox) * c - (ry - oy) * s, H = (rx - ox) * s + (ry - oy) * c;
    int64_t taken = 0;
    for (auto _ : state) {
        taken = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            const double p1 = (e.X1 - ox) * c - (e.Y1 - oy) * s, q1 = (e.X1 - ox) * s + (e.Y1 - oy) * c;
            const double p2 = (e.X2 - ox) * c - (e.Y2 - oy) * s, q2 = (e.X2 - ox) * s + (e.Y2 - oy) * c;
            taken += crosses(W, H, p1, q1, p2, q2);
        }
        benchmark::DoNotOptimize(taken);
    }
    state.counters["taken"] = double(taken);
    state.SetItemsProcessed(state.iterations() * Entities);
}
BENCHMARK(BM_BareCrossingWalk)->Arg(60)->Arg(240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN(QApplication)
