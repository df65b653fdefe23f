// The click pick of an edit command in a drawing of 100,000 mixed entities,
// hitting one plain line, against a bare loop that gives every entity the
// same box test and measures the point-to-segment distance of those within
// it. The last line printed is the ratio of the two.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include "bench_drawing.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/toolstate.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

constexpr int Entities = 100000;
constexpr int PointerX = 800, PointerY = 600;
constexpr int Tolerance = 10;

// A3 landscape at 1/100, four pixels a paper millimetre (25 drawing units a
// pixel): lines, circles, arcs, ellipses, texts, points and dimensions, none
// within 20 pixels of the pointer but one line passing 2 pixels from it,
// which it gives.
TDrawEntity* makeDrawing() {
    EmptyBenchDrawing();
    ScaleDenominator = 100, Zoom = 4;
    const float px = PointerX * 25.0f, py = PointerY * 25.0f, clear = 20 * 25.0f;
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> x(0, 42000), y(0, 29700), size(100, 2000), angle(0, 360);
    for (int i = 0; i < Entities - 1;) {
        const float cx = x(rng), cy = y(rng), r = size(rng), r2 = size(rng);
        const int kind = i % 10;
        // The extent, to keep the pointer's surroundings clear.
        const bool centred = kind <= 3;
        const float left = centred ? cx - r : cx, right = centred ? cx + r : kind == 5 ? cx : cx + r;
        const float top = centred ? cy - r : std::min(cy - 250, cy + r2 - 1000), bottom = centred ? cy + r : cy + r2;
        if (right >= px - clear && left <= px + clear && bottom >= py - clear && top <= py + clear) continue;
        ++i;
        switch (kind) {
            case 0: AddBenchEntity(ekCircle, cx - r, cy - r, cx + r, cy + r); break;
            case 1:
            case 2: {
                TDrawEntity& e = AddBenchEntity(ekArc, cx, cy, r, 1);
                e.Z1 = angle(rng), e.Z2 = e.Z1 + angle(rng);
                break;
            }
            case 3: {
                TDrawEntity& e = AddBenchEntity(ekEllipse, cx, cy, r, 0.5f);
                e.Z1 = angle(rng);
                break;
            }
            case 4: {
                TDrawEntity& e = AddBenchEntity(ekText, cx, cy, cx + r, cy);
                e.Text = "寝室";
                e.LineType = 2500, e.Z1 = r;
                break;
            }
            case 5: AddBenchEntity(ekPoint, cx, cy, 0, 0); break;
            case 6: AddBenchEntity(ekDimension, cx, cy, cx + r, cy); break;
            default: AddBenchEntity(ekLine, cx, cy, cx + r, cy + r2 - 1000);
        }
    }
    TDrawEntity& target = AddBenchEntity(ekLine, px - 1000, py + 50, px + 1000, py + 50);
    Snappixel = SnapPixelsWorking = Tolerance;
    ToolMode = tmEditCommand;
    EditCommand = ecMove;
    return &target;
}

void BM_ClickPick(benchmark::State& state) {
    TMDIChild window;
    TDrawEntity* target = makeDrawing();
    const ToolEvent click{Qt::LeftButton, {}, PointerX, PointerY};
    for (auto _ : state) {
        SelectionClickPending = ToolBusyFlag = 1;
        PressPoint = TPoint{PointerX, PointerY};
        BasePointX = PointerX, BasePointY = PointerY;
        PickOutcome pick;
        RunEditPick(window, click, pick);
        benchmark::DoNotOptimize(pick);
        // The line picked goes back out of the selection, to be picked again.
        target->Colour = target->SavedColour;
    }
    if (target->DrawState != -1) state.SkipWithError("the click picked nothing");
    state.SetItemsProcessed(state.iterations() * Entities);
    FreeBenchDrawing();
}
BENCHMARK(BM_ClickPick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BarePick(benchmark::State& state) {
    makeDrawing();
    const float perUnit = Zoom / ScaleDenominator, unitsPerPixel = ScaleDenominator / Zoom;
    const float loX = (PointerX - Tolerance) * unitsPerPixel, hiX = (PointerX + Tolerance) * unitsPerPixel;
    const float loY = (PointerY - Tolerance) * unitsPerPixel, hiY = (PointerY + Tolerance) * unitsPerPixel;
    for (auto _ : state) {
        float best = Tolerance;
        const TDrawEntity* nearest = nullptr;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (std::max(e.X1, e.X2) < loX || std::min(e.X1, e.X2) > hiX || std::max(e.Y1, e.Y2) < loY ||
                std::min(e.Y1, e.Y2) > hiY)
                continue;
            const float ax = e.X1 * perUnit, ay = e.Y1 * perUnit, ux = (e.X2 - e.X1) * perUnit,
                        uy = (e.Y2 - e.Y1) * perUnit;
            const float t = std::clamp(((PointerX - ax) * ux + (PointerY - ay) * uy) / (ux * ux + uy * uy), 0.0f, 1.0f);
            const float dist = std::hypot(PointerX - ax - t * ux, PointerY - ay - t * uy);
            if (dist <= best) best = dist, nearest = &e;
        }
        benchmark::DoNotOptimize(nearest);
    }
    state.SetItemsProcessed(state.iterations() * Entities);
    FreeBenchDrawing();
}
BENCHMARK(BM_BarePick)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratio({{"click pick", "BM_ClickPick", "BM_BarePick"}});

}  // namespace

BENCH_MAIN(QApplication, &ratio)
