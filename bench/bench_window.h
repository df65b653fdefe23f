// A drawing window over the benchmarks' drawing: slot 1 of `lines` random
// lines on an 800 x 600 paper, shown at one pixel a millimetre.
#pragma once
#include <memory>
#include "bench_drawing.h"
#include "state/colour_settings.h"
#include "state/requests.h"
#include "state/pressstate.h"
#include "input/preview.h"
#include "state/tooltable.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "window/mdichild.h"

struct BenchWindow {
    std::unique_ptr<TMDIChild> w;
    explicit BenchWindow(int lines) {
        ResetProgramState();
        EmptyBenchDrawing();
        DrawingScale[1] = 1, DrawingZoom[1][0] = 1, DrawingPaperWidth[1] = 800, DrawingPaperHeight[1] = 600;
        DrawingGroupScales[1].fill(1);
        AddRandomBenchLines(lines, 800, 600);
        w = std::make_unique<TMDIChild>();
        w->resize(800, 600);
        w->image1->resize(800, 600);
        CurrentDrawing = 1;
    }
    ~BenchWindow() {
        w.reset();
        FreeBenchDrawing();
    }
};

// A bare walk of slot 1's list counting its live records, then draw(canvas, k)
// at the k-th run: the floor a click that walks the drawing and draws is measured against.
template <class Draw> void BareWalkAndDraw(benchmark::State& state, TCanvas& c, Draw draw) {
    int k = 0;
    for (auto _ : state) {
        ++k;
        int live = 0;
        for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1])) live += EntityLive(e.Step, 1);
        draw(c, k);
        benchmark::DoNotOptimize(live);
    }
}

// A plain line of generation 1 at the end of the current drawing's list.
inline TDrawEntity* AddBenchLine(float x1, float y1, float x2, float y2) {
    EntityTemplate = TDrawEntity{};
    EntityTemplate.Kind = ekLine;
    EntityTemplate.Text = " ";
    EntityTemplate.LineType = EntityTemplate.Width = 1;
    EntityTemplate.BrushStyle = 2;
    EntityTemplate.Step = 1;
    EntityTemplate.X1 = x1, EntityTemplate.Y1 = y1, EntityTemplate.X2 = x2, EntityTemplate.Y2 = y2;
    return AddEntityFromTemplate();
}

// The bare walk an edit command's click is measured against: every record of
// slot 1 tested once for being live and picked.
inline int CountLivePicked() {
    int n = 0;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[1]))
        n += e.Step >= 1 && e.Step <= DrawingStep[1] && e.Colour == PickColour;
    return n;
}

// The band drawn over at the pointer's last point and drawn at the next, as a
// not-XOR move does, with band(x, y) drawing it once.
// The tool's own pointer moves about (x, y) as the move handler runs them:
// the moving ends, then the tool's move step with the not-xor pen.
inline void ToolBandMoves(benchmark::State& state, TMDIChild& w, int x = 400, int y = 300) {
    TCanvas& c = *w.image1->Canvas();
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int X = x + k % 2, Y = y + k % 3;
        c.Pen.Mode = pmNotXor;
        ComputeMovingEnds(X, Y);
        RunToolStep(ToolStep::Move, w, {Qt::NoButton, {}, X, Y});
        LastPointer = TPoint{X, Y};
    }
}

// The committing release of the current tool at (400, 300) filled with a
// picture, each run from the step that ready() sets up; `what` names the
// figure when none was made.
template <class Ready> void PictureFilledCommits(benchmark::State& state, TMDIChild& w, Ready ready, const char* what) {
    TBitmap picture;
    FillBitmap = &picture;
    FillMode = 1;
    for (auto _ : state) {
        state.PauseTiming();
        ready();
        RetireRedoBranch(1);
        state.ResumeTiming();
        RunToolStep(ToolStep::Release, w, {Qt::LeftButton, {}, 400, 300});
    }
    FillBitmap = nullptr;
    if (DrawingStep[1] < 2) state.SkipWithError(what);
}

template <class Band> void BareBandMoves(benchmark::State& state, Band band) {
    int k = 0, lastX = 400, lastY = 300;
    for (auto _ : state) {
        ++k;
        const int X = 400 + k % 2, Y = 300 + k % 3;
        band(lastX, lastY);
        band(X, Y);
        lastX = X, lastY = Y;
    }
}

// The k-th line of a held figure: red, solid, 30 x 20, laid `perRow` to a row.
inline TFigureEntity BenchFigureLine(int k, int perRow) {
    TFigureEntity f;
    f.Kind = ekLine;
    f.Step = 1;
    f.Colour = 0xFF0000;
    f.LineType = 1;
    f.Width = 1;
    f.Text = " ";
    f.X1 = float(k % perRow) * 5, f.Y1 = float(k / perRow) * 4, f.X2 = f.X1 + 30, f.Y2 = f.Y1 + 20;
    return f;
}
