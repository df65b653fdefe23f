// The division copy of n = 1,000 between two lines (the branch and the
// records it adds) against a bare loop appending the same 999 records; and
// the text scaling of 100,000 selected texts (one in-place edit) against a
// bare loop scaling the same fields. The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <cmath>
#include <QApplication>
#include "bench_drawing.h"
#include "render/renderstate.h"
#include "store/inplace_edits.h"
#include "tools/edit/division.h"
#include "tools/edit/text_scale.h"

namespace {

// Times two edit commands, the division copy and the text scaling, each against a loop that writes
// the same fields straight into slot 1's records. Every iteration builds a fresh drawing and frees
// it with the clock paused, since both commands change the drawing they work on. The bare loops
// also raise the step and number the shapes, so that this bookkeeping is paid on both sides.
constexpr int Count = 1000;
constexpr int Texts = 100000;

DivisionPick line(float y) {
    DivisionPick p;
    p.Kind = ekLine;
    p.V = {0, y, 500, y, 0, 0, 0};
    return p;
}

void BM_DivideTwoLines(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        EmptyBenchDrawing();
        state.ResumeTiming();
        AddDivision(Divide(line(0), line(1000), Count, false));
        state.PauseTiming();
        // In-place edits noted for slot 1 are dropped while its drawing still exists, so none
        // carries over to the next iteration's drawing.
        ForgetInPlaceEdits(1, 0);
        FreeBenchDrawing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DivideTwoLines)->Unit(benchmark::kMicrosecond);

void BM_BareAppendLines(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        EmptyBenchDrawing();
        state.ResumeTiming();
        ++DrawingStep[1];
        // Dividing the gap from 0 to 1000 by 1,000 puts the copies one unit apart, at y = 1 to
        // 999; the two picked lines themselves are not added.
        for (int i = 1; i < Count; ++i) {
            TDrawEntity t;
            t.Kind = ekLine;
            t.Step = DrawingStep[1];
            t.ShapeNo = ++DrawingShapeCounter[1];
            t.X2 = 500, t.Y1 = t.Y2 = float(i);
            DrawingEntities[1]->Add(TDrawEntity::Init(nullptr, t));
        }
        state.PauseTiming();
        FreeBenchDrawing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareAppendLines)->Unit(benchmark::kMicrosecond);

void selectedTexts() {
    EmptyBenchDrawing();
    for (int i = 0; i < Texts; ++i) {
        // The texts lie 500 to a row in 200 rows: text 1,234 stands at (234, 2).
        TDrawEntity& e = AddBenchEntity(ekText, float(i % 500), float(i / 500), 0, 0);
        e.LineType = 25, e.FillColour = 20;
        // The own colour is saved before PickColour replaces it; the bare loop restores it from
        // there.
        e.SavedColour = e.Colour, e.Colour = PickColour;
    }
}

void BM_ScaleSelectedTexts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        selectedTexts();
        state.ResumeTiming();
        ScaleSelectedTexts(1.5, 2);
        state.PauseTiming();
        ForgetInPlaceEdits(1, 0);
        FreeBenchDrawing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScaleSelectedTexts)->Unit(benchmark::kMicrosecond);

void BM_BareScaleTexts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        selectedTexts();
        state.ResumeTiming();
        ++DrawingStep[1];
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[1])) {
            if (e.Colour != PickColour || e.Kind != ekText) continue;
            // This also ends the selection, which is why selectedTexts() has to run again for
            // every iteration.
            e.Colour = e.SavedColour;
            // The second factor goes to LineType and the first to FillColour: 25 becomes 50 and 20
            // becomes 30.
            e.LineType = int32_t(std::nearbyint(e.LineType * 2.0L));
            e.FillColour = int32_t(std::nearbyint(e.FillColour * 1.5L));
            e.Step = DrawingStep[1];
            e.ShapeNo = ++DrawingShapeCounter[1];
        }
        state.PauseTiming();
        FreeBenchDrawing();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareScaleTexts)->Unit(benchmark::kMicrosecond);

// Each row pairs a command with its floor by benchmark name, so a renamed function has to be
// renamed here too.
FastestRunRatios ratios({{"division of n = 1,000 between two lines", "BM_DivideTwoLines", "BM_BareAppendLines"},
                         {"text scaling of 100,000 selected texts", "BM_ScaleSelectedTexts", "BM_BareScaleTexts"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
