// The fitting elevations: the base point, then the diagonal point of a
// two-pane or three-pane sliding window, the figure following the pointer in
// between; the frame, each pane's inner outline set in by A and the lines
// where the panes meet, as one undo step. The two-pane window is always the
// rectangle put in order; the three-pane one is taken as clicked.
#include <algorithm>
#include <cmath>
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/part_settings.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "tools/architecture/part_figure.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/later_point.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"

using LD = long double;

PartFigure TwoPaneFigure(ScreenPoint s, ScreenPoint e, LD a) {
    const LD m = (s.x + e.x) / 2;
    return {{{s, {e.x, s.y}, e, {s.x, e.y}}, true},
            {{{m + a / 2, s.y + a}, {e.x - a, s.y + a}, {e.x - a, e.y - a}, {m + a / 2, e.y - a}}, true},
            {{{m - a / 2, s.y}, {m - a / 2, e.y}}},
            {{{m - a / 2, s.y + a}, {s.x + a, s.y + a}, {s.x + a, e.y - a}, {m - a / 2, e.y - a}}}};
}

PartFigure ThreePaneFigure(ScreenPoint b, ScreenPoint p, LD a) {
    const LD t1 = b.x + (p.x - b.x) / 3, t2 = b.x + 2 * (p.x - b.x) / 3;
    return {{{b, {p.x, b.y}, p, {b.x, p.y}}, true},
            {{{t1 - a / 2, b.y}, {t1 - a / 2, p.y}}},
            {{{t2 - a / 2, b.y}, {t2 - a / 2, p.y}}},
            {{{t2 + a / 2, b.y + a}, {p.x - a, b.y + a}, {p.x - a, p.y - a}, {t2 + a / 2, p.y - a}}, true},
            {{{t2 - a / 2, b.y + a}, {t1 + a / 2, b.y + a}, {t1 + a / 2, p.y - a}, {t2 - a / 2, p.y - a}}},
            {{{t1 - a / 2, b.y + a}, {b.x + a, b.y + a}, {b.x + a, p.y - a}, {t1 - a / 2, p.y - a}}}};
}

namespace {

constexpr const char* kBasePrompt = "窓の基点をクリックしてください。";

struct Steps {
    FigureBand band;
    // The two-pane window's corners: the frame's move sets NewEnd to the
    // pointer, which on the base point's row or column would cross them.
    ScreenPoint s, e;
};
Steps steps;
void reset() { steps = {}; }

LD frameWidth() { return PreviewPixels(ElevationA); }

// The two-pane rectangle for the pointer p put in order into StepScreen
// (upper left) and NewEnd (lower right); on the base point's row or column
// both corners stay as they were.
void order(ScreenPoint b, ScreenPoint p) {
    if (p.x != b.x && p.y != b.y) {
        steps.s = {float(std::min(b.x, p.x)), float(std::min(b.y, p.y))};
        steps.e = {float(std::max(b.x, p.x)), float(std::max(b.y, p.y))};
    }
    StepScreenX = float(steps.s.x), StepScreenY = float(steps.s.y);
    NewEndX = float(steps.e.x), NewEndY = float(steps.e.y);
}

void firstClick(DrawingWindowBase& w, const ToolEvent& ev) {
    const ScreenPoint p = SnappedOrTypedStart(*w.image1->Canvas(), ev);
    FirstPointTaken = 1;
    BasePointX = float(p.x), BasePointY = float(p.y);
    LastPointer = TPoint{ev.x, ev.y};
    if (ToolMode == tmElevationTwoPane) {
        StepScreenX = OldEndX = NewEndX = float(ev.x);
        StepScreenY = OldEndY = NewEndY = float(ev.y);
        steps.s = steps.e = {LD(ev.x), LD(ev.y)};
    }
    const LD s = GroupScale[CurrentGroup & 15];
    BaseX = PixelToDrawingX(p.x, s), BaseY = PixelToDrawingY(p.y, s);
    // No figure is on the screen now: the last one took its own away, and a
    // cancelled one went with the repaint.
    steps.band.drawn = false;
    SetStatusText("窓の対角基点をクリックしてください。(右クリック：作図キャンセル)");
}

void store(DrawingWindowBase& w, PartFigure&& f) {
    SetNewLine();
    SetPenLook();
    StoreFigure(w, f, TurnedOffset());
    w.ImageDraw2();
}

void twoPane(DrawingWindowBase& w) {
    SetStatusText(kBasePrompt);
    TCanvas& c = *w.image1->Canvas();
    EraseFigureBand(c, steps.band, PreviewStillShown(w) ? 1 : 0);
    const ScreenPoint b = BandBaseOnScreen();
    // A snapped or typed corner makes the rectangle between the base point and it.
    bool given = false;
    ScreenPoint p{};
    if (SnapHitNext) {
        p = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, p);
        if (!DoubleAllFigures) SnapHitNext = 0;
        given = true;
    }
    if (TypedPointPending) {
        if (!DoubleAllFigures) TypedPointPending = 0;
        p = {SnapNextX, SnapNextY};
        given = true;
    }
    ScreenPoint s = steps.s, e = steps.e;
    if (given) {
        s = {std::min(b.x, p.x), std::min(b.y, p.y)};
        e = {std::max(b.x, p.x), std::max(b.y, p.y)};
    }
    const uint8_t group = ConversionGroup();
    PartFigure f = TwoPaneFigure(s, e, frameWidth());
    f[0].scale = GroupScale[group & 15];
    BeginShape();
    SetNewLine();
    SetPenLook();
    EntityTemplate.Group = group;
    StoreFigure(w, f, TurnedOffset());
    w.ImageDraw2();
    FirstPointTaken = ToolBusyFlag = 0;
}

void threePane(DrawingWindowBase& w, const ToolEvent& ev) {
    const ScreenPoint b = BandBaseOnScreen();
    if (LD(ev.x) == b.x && LD(ev.y) == b.y) return;
    BeginShape();
    FirstPointTaken = ToolBusyFlag = 0;
    SetStatusText(kBasePrompt);
    TCanvas& c = *w.image1->Canvas();
    EraseFigureBand(c, steps.band, PreviewStillShown(w) ? 1 : 0);
    const ScreenPoint p = SnappedOrTypedLater(c, {LD(ev.x), LD(ev.y)});
    NewEndX = float(p.x), NewEndY = float(p.y);
    store(w, ThreePaneFigure(b, p, frameWidth()));
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return firstClick(w, ev);
    if (ToolMode == tmElevationTwoPane) twoPane(w);
    else if (ToolMode == tmElevationThreePane) threePane(w, ev);
    // The third kind has no figure: its second click only ends the step.
    else FirstPointTaken = ToolBusyFlag = 0;
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken || ToolMode == tmElevationThird) return;
    TCanvas& c = *w.image1->Canvas();
    const ScreenPoint b = BandBaseOnScreen(), p{LD(ev.x), LD(ev.y)};
    const bool shown = CountErasePasses(EraseForm::Cover) == 1;
    if (p.x == b.x && p.y == b.y) return EraseFigureBand(c, steps.band, shown ? 1 : 0);
    SetPreviewPen(c, PreviewPen::Pen);
    const LD a = frameWidth();
    if (ToolMode == tmElevationTwoPane) {
        order(b, p);
        WorkSegment[0] = float(a);
        MoveFigureBand(c, steps.band, TwoPaneFigure({StepScreenX, StepScreenY}, {NewEndX, NewEndY}, a), shown);
    } else {
        MoveFigureBand(c, steps.band, ThreePaneFigure(b, p, a), shown);
    }
}

}  // namespace

extern const ToolArm FittingElevationTool = {nullptr, move, release, nullptr, nullptr, reset};
