// The rectangle tools over a drawing of 100,000 entities: one band move of
// the first step, the turn and the double-line turn against a bare not-xor
// erase and draw of the same figures; the click that stores a picture-filled
// rectangle against a bare walk and eight edges drawn; a cut against a bare
// walk copying the picked entities; the square bands and the rectangle by
// side's height band against the same polygons drawn bare, and the double
// square on a side over its base line against a bare walk and eighteen edges
// drawn. The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <vector>
#include "bench_drawing.h"
#include "bench_window.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/rectangles/rectangle_bands.h"
#include "window/mdichild.h"
#include "state/requests.h"

namespace {

constexpr int Entities = 100000;
constexpr int StartX = 200, StartY = 150;

struct Window : BenchWindow {
    explicit Window(int32_t mode) : BenchWindow(Entities) {
        ToolMode = mode;
        DoubleLineLeftOffset = 12, DoubleLineRightOffset = 7;
    }
    // The first corner fixed; turn: the second one too.
    void corners(bool turn, bool doubled) {
        ToolBusyFlag = FirstPointTaken = 1;
        RotateStepAsked = turn;
        DoubleAllFigures = doubled;
        BasePointX = StartX, BasePointY = StartY;
        BaseX = StartX, BaseY = StartY;   // one pixel a drawing unit
        LastPointer = TPoint{400, 300};
        NewEndX = 400, NewEndY = 300;
        if (doubled) SetDoubleSides(150, -100, 1);
        else RectSideX = 150, RectSideY = -100;
        PreviewEraseSkipOnce = 0;
    }
};

void bandMoves(benchmark::State& state, bool turn, bool doubled, int32_t mode = tmRectangle) {
    Window win(mode);
    win.corners(turn, doubled);
    // The rectangle by side asks for its height over a fixed base.
    if (mode == tmRectangleBySide) BaseSideGiven = 1, RefPoint1X = 350, RefPoint1Y = 120;
    ToolBandMoves(state, *win.w);
}

void BM_RectangleBandMove(benchmark::State& state) { bandMoves(state, false, false); }
BENCHMARK(BM_RectangleBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_RectangleTurnMove(benchmark::State& state) { bandMoves(state, true, false); }
BENCHMARK(BM_RectangleTurnMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_DoubleRectangleTurnMove(benchmark::State& state) { bandMoves(state, true, true); }
BENCHMARK(BM_DoubleRectangleTurnMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The square bands, plain and doubled, and the rectangle by side's height band.
void BM_SquareBandMove(benchmark::State& state) { bandMoves(state, false, false, tmSquare); }
BENCHMARK(BM_SquareBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_DoubleSquareBandMove(benchmark::State& state) { bandMoves(state, false, true, tmSquare); }
BENCHMARK(BM_DoubleSquareBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_HeightBandMove(benchmark::State& state) { bandMoves(state, false, false, tmRectangleBySide); }
BENCHMARK(BM_HeightBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same number of polygons drawn over and drawn anew, and the guide line.
void bareBands(benchmark::State& state, int polygons, bool guide = true) {
    Window win(tmRectangle);
    TCanvas& c = *win.w->image1->Canvas();
    BareBandMoves(state, [&](int x, int y) {
        SetPreviewPen(c, PreviewPen::AttributeVisible);
        for (int p = 0; p < polygons; ++p) {
            const TPoint q[4] = {{StartX - p, StartY}, {x, StartY + p}, {x + p, y}, {StartX, y - p}};
            c.Polygon(q, 4);
        }
        if (!guide) return;
        SetPreviewPen(c, PreviewPen::Guide);
        c.MoveTo(StartX, StartY);
        c.LineTo(x, y);
    });
}

void BM_BareRectangleErase(benchmark::State& state) { bareBands(state, 1); }
BENCHMARK(BM_BareRectangleErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareDoubleRectangleErase(benchmark::State& state) { bareBands(state, 3); }
BENCHMARK(BM_BareDoubleRectangleErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BarePolygonErase(benchmark::State& state) { bareBands(state, 1, false); }
BENCHMARK(BM_BarePolygonErase)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The turning click of a rectangle filled with a picture: the picture item,
// four faces, four outline edges, their drawing.
void BM_FilledRectangleCommit(benchmark::State& state) {
    Window win(tmRectangle);
    TBitmap picture;
    FillBitmap = &picture;
    FillMode = 1;
    for (auto _ : state) {
        state.PauseTiming();
        win.corners(true, false);
        RetireRedoBranch(1);
        state.ResumeTiming();
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 400, 300});
    }
    FillBitmap = nullptr;
    if (DrawingStep[1] < 2) state.SkipWithError("no rectangle was made");
}
BENCHMARK(BM_FilledRectangleCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A bare walk and that many edges drawn.
void bareWalkAndEdges(benchmark::State& state, int edges) {
    Window win(tmRectangle);
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [edges](TCanvas& c, int k) {
        c.Pen.Mode = pmCopy;
        for (int edge = 0; edge < edges; ++edge) {
            c.MoveTo(StartX + edge, StartY);
            c.LineTo(400 + k % 2, 300 + edge);
        }
    });
}

void BM_BareWalkAndEightEdges(benchmark::State& state) { bareWalkAndEdges(state, 8); }
BENCHMARK(BM_BareWalkAndEightEdges)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The click that stores a double square on a side over its base line: the
// base square, the ring, both outlines, their drawing.
void BM_DoubleSideSquareCommit(benchmark::State& state) {
    Window win(tmSquareBySide);
    DoubleAllFigures = WLineShowBaseLine = 1;
    for (auto _ : state) {
        state.PauseTiming();
        ToolBusyFlag = FirstPointTaken = BaseSideGiven = 1;
        BaseX = StartX, BaseY = StartY;
        RefPoint1X = StartX + 100, RefPoint1Y = StartY;
        VertexX[1] = RefPoint1X, VertexY[1] = RefPoint1Y;
        PreviewEraseSkipOnce = 1;
        RetireRedoBranch(1);
        state.ResumeTiming();
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, StartX + 50, StartY - 50});
    }
    DoubleAllFigures = WLineShowBaseLine = 0;
    if (DrawingStep[1] < 2) state.SkipWithError("no square was made");
}
BENCHMARK(BM_DoubleSideSquareCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndEighteenEdges(benchmark::State& state) { bareWalkAndEdges(state, 18); }
BENCHMARK(BM_BareWalkAndEighteenEdges)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A rectangle picked for the cut-out, its copies held as the pick leaves them.
void pickForCut() {
    const std::vector<std::pair<TPoint, TPoint>> sides = {
        {{100, 100}, {500, 100}}, {{500, 100}, {500, 400}}, {{500, 400}, {100, 400}}, {{100, 400}, {100, 100}}};
    for (int outline = 0; outline < 2; ++outline)
        for (size_t k = 0; k < 4; ++k) {
            TDrawEntity& e = AddBenchEntity(ekLine, float(sides[k].first.x), float(sides[k].first.y),
                                            float(sides[k].second.x), float(sides[k].second.y),
                                            k < 3 ? -int32_t(k + 1) : 4);
            e.Colour = outline ? 0 : 0x1FFFFFFF;
            SelectEntity(e);
        }
    EditCommand2 = ecRectangleCutOut;
    EmptyBuffer(CopyBuffer);
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
        if (IsSelected(e)) CopyBuffer->Append(TFigureEntity::Init(nullptr, FigureCopyOf(e)));
    PlacementCount = 0;
    CutOutEdgeBase = 4;
}

void BM_CutOut(benchmark::State& state) {
    Window win(tmRectangle);
    pickForCut();
    for (auto _ : state) {
        state.PauseTiming();
        win.corners(true, false);
        RectSideX = 20, RectSideY = -20;
        BasePointX = float(150 + state.iterations() % 300), BasePointY = 200;
        state.ResumeTiming();
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 400, 300});
    }
    if (PlacementCount == 0) state.SkipWithError("nothing was cut");
}
BENCHMARK(BM_CutOut)->Unit(benchmark::kMicrosecond)->Iterations(40)->Repetitions(5);

void BM_BareWalkCopyingPicks(benchmark::State& state) {
    Window win(tmRectangle);
    pickForCut();
    for (auto _ : state) {
        std::vector<TFigureEntity> copies;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
            if (IsSelected(e)) copies.push_back(FigureCopyOf(e));
        benchmark::DoNotOptimize(copies.data());
    }
}
BENCHMARK(BM_BareWalkCopyingPicks)->Unit(benchmark::kMicrosecond)->Iterations(40)->Repetitions(5);

FastestRunRatios ratios({{"rectangle band", "BM_RectangleBandMove", "BM_BareRectangleErase"},
                         {"rectangle turn band", "BM_RectangleTurnMove", "BM_BareRectangleErase"},
                         {"double-line rectangle band", "BM_DoubleRectangleTurnMove", "BM_BareDoubleRectangleErase"},
                         {"filled rectangle commit", "BM_FilledRectangleCommit", "BM_BareWalkAndEightEdges"},
                         {"cut-out", "BM_CutOut", "BM_BareWalkCopyingPicks"},
                         {"square band", "BM_SquareBandMove", "BM_BareRectangleErase"},
                         {"double-line square band", "BM_DoubleSquareBandMove", "BM_BareDoubleRectangleErase"},
                         {"height band", "BM_HeightBandMove", "BM_BarePolygonErase"},
                         {"double square on a side commit", "BM_DoubleSideSquareCommit", "BM_BareWalkAndEighteenEdges"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
