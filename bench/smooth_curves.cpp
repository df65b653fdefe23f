// The Bezier curve and the splines at their most control points over a
// drawing of 100,000 entities: one preview move of each against a bare
// smoothing of the same control polygon in fixed arrays and the curve and
// the polygon drawn, twice as a not-xor move draws them; the finish of a
// Bezier curve of 255 lines against a bare walk of the drawing and those
// lines drawn. The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <array>
#include <cmath>
#include <vector>
#include "bench_drawing.h"
#include "bench_window.h"
#include "state/editstate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "input/preview.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/curves/curve_smoothing.h"
#include "tools/lines/polyline_state.h"
#include "window/mdichild.h"

namespace {

constexpr int Entities = 100000;

// n + 1 control points zigzagging across the view.
void controlPoints(int32_t n) {
    for (int32_t i = 0; i <= n; ++i) {
        PolyVertexX[size_t(i)] = float(50 + i * 700 / n);
        PolyVertexY[size_t(i)] = float(i % 2 ? 150 : 450);
    }
}

struct Window : BenchWindow {
    Window(int32_t mode, int32_t n) : BenchWindow(Entities) {
        ToolMode = mode;
        ToolBusyFlag = FirstPointTaken = 1;
        VertexCount = n;
        controlPoints(n);
        LastPointer = TPoint{400, 300};
    }
};

void BM_BezierMove(benchmark::State& state) {
    Window win(tmBezierCurve, 63);
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_BezierMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_OpenSplineMove(benchmark::State& state) {
    Window win(tmOpenSpline, 30);
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_OpenSplineMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_ClosedSplineMove(benchmark::State& state) {
    Window win(tmClosedSpline, 34);
    ToolBandMoves(state, *win.w);
}
BENCHMARK(BM_ClosedSplineMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The bare band: the expanded polygon (as many points, each a copy), the
// averaging passes in fixed arrays, the curve and the polygon drawn.
void bareBand(benchmark::State& state, int32_t n, int perPoint, int rounds, bool closed) {
    Window win(tmLine, n);
    TCanvas& c = *win.w->image1->Canvas();
    SetPreviewPen(c, PreviewPen::Pen);
    std::array<float, 256> x{}, y{}, tx{}, ty{};
    std::array<TPoint, 256> curve{}, polygon{};
    auto band = [&](int px, int py) {
        int32_t count = 0;
        for (int32_t i = 0; i <= n; ++i)
            for (int k = 0; k < perPoint; ++k) x[size_t(count)] = PolyVertexX[size_t(i)], y[size_t(count++)] = PolyVertexY[size_t(i)];
        x[size_t(count)] = float(px), y[size_t(count++)] = float(py);
        for (int r = 0; r < rounds; ++r) {
            if (closed) {
                for (int32_t j = 0; j < count; ++j) {
                    const size_t p = size_t((j + count - 1) % count);
                    tx[size_t(j)] = (x[p] + x[size_t(j)]) / 2, ty[size_t(j)] = (y[p] + y[size_t(j)]) / 2;
                }
                for (int32_t j = 0; j < count; ++j) {
                    const size_t s = size_t((j + 1) % count);
                    x[size_t(j)] = (tx[size_t(j)] + tx[s]) / 2, y[size_t(j)] = (ty[size_t(j)] + ty[s]) / 2;
                }
                continue;
            }
            for (int pass = 0; pass < 2 && count < 256; ++pass) {
                tx[0] = x[0], ty[0] = y[0];
                for (int32_t j = 1; j < count; ++j) tx[size_t(j)] = (x[size_t(j - 1)] + x[size_t(j)]) / 2, ty[size_t(j)] = (y[size_t(j - 1)] + y[size_t(j)]) / 2;
                tx[size_t(count)] = x[size_t(count - 1)], ty[size_t(count)] = y[size_t(count - 1)];
                ++count;
                x = tx, y = ty;
            }
        }
        for (size_t i = 0; i < 256; ++i) curve[i] = TPoint{RoundPixel(x[i]), RoundPixel(y[i])};
        for (size_t i = 0; i < 256; ++i)
            polygon[i] = i <= size_t(n) ? TPoint{RoundPixel(PolyVertexX[i]), RoundPixel(PolyVertexY[i])} : TPoint{px, py};
        c.Polyline(curve.data(), 256);
        c.Polyline(polygon.data(), 256);
    };
    BareBandMoves(state, band);
}

void BM_BareBezierBand(benchmark::State& state) { bareBand(state, 63, 3, 32, false); }
BENCHMARK(BM_BareBezierBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareOpenSplineBand(benchmark::State& state) { bareBand(state, 30, 7, 18, false); }
BENCHMARK(BM_BareOpenSplineBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);
void BM_BareClosedSplineBand(benchmark::State& state) { bareBand(state, 34, 7, 24, true); }
BENCHMARK(BM_BareClosedSplineBand)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The right click that finishes a Bezier curve of 64 control points. Each
// finish adds its 255 lines to the drawing: a fixed, small number of runs
// keeps it near the 100,000 entities the bare walk goes over (left to
// itself the benchmark ran some 600 times and walked 175,000 on average).
void BM_BezierFinish(benchmark::State& state) {
    Window win(tmBezierCurve, 63);
    for (auto _ : state) {
        state.PauseTiming();
        ToolBusyFlag = FirstPointTaken = 1;
        VertexCount = 63;
        SmoothCurve(SmoothCurveKind::Bezier, 63, 750, 300);
        state.ResumeTiming();
        RunToolStep(ToolStep::Release, *win.w, {Qt::RightButton, {}, 750, 300});
    }
    if (DrawingStep[1] < 2) state.SkipWithError("no curve");
}
BENCHMARK(BM_BezierFinish)->Unit(benchmark::kMicrosecond)->Iterations(40)->Repetitions(5);

void BM_BareCurveWalk(benchmark::State& state) {
    Window win(tmBezierCurve, 63);
    SmoothCurve(SmoothCurveKind::Bezier, 63, 750, 300);
    std::vector<TPoint> points(256);
    for (size_t i = 0; i < 256; ++i) points[i] = TPoint{RoundPixel(VertexX[i]), RoundPixel(VertexY[i])};
    TCanvas& c = *win.w->image1->Canvas();
    c.Pen.Mode = pmCopy;
    BareWalkAndDraw(state, c, [&](TCanvas& canvas, int) {
        for (size_t i = 0; i < 255; ++i) {
            canvas.MoveTo(points[i].x, points[i].y);
            canvas.LineTo(points[i + 1].x, points[i + 1].y);
        }
    });
}
BENCHMARK(BM_BareCurveWalk)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"Bezier move", "BM_BezierMove", "BM_BareBezierBand"},
                         {"open spline move", "BM_OpenSplineMove", "BM_BareOpenSplineBand"},
                         {"closed spline move", "BM_ClosedSplineMove", "BM_BareClosedSplineBand"},
                         {"Bezier finish", "BM_BezierFinish", "BM_BareCurveWalk"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
