// The text tool over a drawing of 100,000 entities: one preview move of a
// three-line memo at 30 degrees against a bare measure of the text (its font
// made once) and two four-corner polygons, and the click that places a text
// against a bare walk of the list and the one text drawn. The last lines
// printed are the ratios.
#include <benchmark/benchmark.h>
#include <QApplication>
#include "bench_drawing.h"
#include "bench_window.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "state/text_settings.h"
#include "state/keystate.h"
#include "window/mdichild.h"

namespace {

constexpr int Entities = 100000;

struct Window : BenchWindow {
    Window() : BenchWindow(Entities) {
        ToolMode = tmTextPlacement;
        ToolBusyFlag = FirstPointTaken = 1;
        PlaceText = "Qelvra text";
        FSize = 50, FWSize = 0;
        TextMultiLine = 1, TextLineCount = 3, TextLinePitch = 1.5f;
        PlaceAngle = float(-30 * 3.14159265358979 / 180);
    }
};

// The font of the bare runs, made once.
TLogFont bareFont(int escapement) {
    TLogFont lf;
    lf.lfHeight = 5;
    lf.lfEscapement = escapement;
    lf.lfFaceName = "ＭＳ ゴシック";
    return lf;
}

void BM_TextPreviewMove(benchmark::State& state) {
    Window win;
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int X = 400 + k % 2, Y = 300 + k % 3;
        RunToolStep(ToolStep::Move, *win.w, {Qt::NoButton, {}, X, Y});
        LastPointer = TPoint{X, Y};
    }
}
BENCHMARK(BM_TextPreviewMove)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareTextMeasureAndBoxes(benchmark::State& state) {
    Window win;
    TCanvas& c = *win.w->image1->Canvas();
    c.Font.Assign(bareFont(300));
    SetGreyPreviewPen(c);
    int k = 0;
    for (auto _ : state) {
        ++k;
        const int w = c.TextWidth(PlaceText), h = c.TextHeight(PlaceText);
        const TPoint old[4] = {{400, 300}, {400 + w, 300}, {400 + w, 300 - h}, {400, 300 - h}};
        const TPoint now[4] = {{401, 300 + k % 3}, {401 + w, 300}, {401 + w, 300 - h}, {401, 300 - h}};
        c.Polygon(old, 4);
        c.Polygon(now, 4);
    }
}
BENCHMARK(BM_BareTextMeasureAndBoxes)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_TextPlacement(benchmark::State& state) {
    Window win;
    TextMultiLine = 0;
    RunToolStep(ToolStep::Move, *win.w, {Qt::NoButton, {}, 400, 300});
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RetireRedoBranch(1);
        state.ResumeTiming();
        ++k;
        RunToolStep(ToolStep::Release, *win.w, {Qt::LeftButton, {}, 400 + k % 2, 300 + k % 3});
    }
    if (DrawingStep[1] < 2) state.SkipWithError("no text was placed");
}
BENCHMARK(BM_TextPlacement)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareWalkAndOneText(benchmark::State& state) {
    Window win;
    const TLogFont lf = bareFont(0);
    BareWalkAndDraw(state, *win.w->BackImage->Canvas(), [&lf](TCanvas& c, int k) {
        c.Font.Assign(lf);
        c.TextOut(400 + k % 2, 300 + k % 3, PlaceText);
    });
}
BENCHMARK(BM_BareWalkAndOneText)->Unit(benchmark::kMicrosecond)->Repetitions(5);

FastestRunRatios ratios({{"text preview move", "BM_TextPreviewMove", "BM_BareTextMeasureAndBoxes"},
                         {"text placement", "BM_TextPlacement", "BM_BareWalkAndOneText"}});

}  // namespace

BENCH_MAIN(QApplication, &ratios)
