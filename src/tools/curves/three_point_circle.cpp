// The circle through three points: the first two clicks give points on it,
// each marked with a red cross, and the band shows the circle through them
// and the pointer until the third click. With the orthogonal snap a third
// point of a level or upright chord stays on the chord's perpendicular
// bisector. Three points on one line make no circle. One undo step.
#include <cmath>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/releaseparts.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/curves/circle_frame.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

using LD = long double;
constexpr const char* FirstPrompt = "円周上の一点を指示してください。(左クリック)";
constexpr const char* SecondPrompt = "円周上の２点目を指示してください。";
constexpr const char* ThirdPrompt = "左クリック：円周上の３点目の指示、右クリック：作図キャンセル";

// The third point p held on the perpendicular bisector of a level or upright
// chord ab under the orthogonal snap; `mid` rounds the bisector's place.
ScreenPoint heldThird(ScreenPoint a, ScreenPoint b, ScreenPoint p, bool roundMid) {
    if (!SnapOrtho) return p;
    auto mid = [&](LD u, LD v) { return roundMid ? std::nearbyint((u + v) / 2) : (u + v) / 2; };
    if (a.x == b.x) return {p.x, mid(a.y, b.y)};
    if (a.y == b.y) return {mid(a.x, b.x), p.y};
    return p;
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    if (!ThreePointBandMove(c)) return;
    const ScreenPoint a = FirstThreePoint(), b = SecondThreePoint();
    const ScreenPoint q = heldThird(a, b, {(LD)ev.x, (LD)ev.y}, false);
    NewEndX = float(q.x);
    NewEndY = float(q.y);
    BandBuilder band(c);
    PixelCircle circle;
    if (CircleThroughPoints(a, b, q, circle)) AddCircleToBand(band, circle.centre, circle.radius);
    ShowCircleBand(c, band);
}

void secondClick(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText(ThirdPrompt);
    const ScreenPoint a = FirstThreePoint(), click{(LD)ev.x, (LD)ev.y};
    // Held to the level or upright through the first point; a snapped or typed one is not.
    ScreenPoint r = click;
    if (SnapOrtho) r = std::fabs(click.x - a.x) > std::fabs(click.y - a.y) ? ScreenPoint{click.x, a.y} : ScreenPoint{a.x, click.y};
    const ScreenPoint p = ThreePointClickPoint(w, r, false);
    FirstPointTaken = 1;
    LineCrossWork[0] = float(p.x);
    LineCrossWork[1] = float(p.y);
    const DrawingPoint anchor = DrawingPointOf(p);
    RefPoint2X = CheckedFloat(anchor.x);
    RefPoint2Y = CheckedFloat(anchor.y);
    PressPoint = LastPointer = TPoint{RoundPixel(float(p.x)), RoundPixel(float(p.y))};
    ThreePointStep3 = 1;
    ForgetCircleBand();
    PreviewEraseSkipOnce = 1;
    ShowThreePointCrosses(*w.image1->Canvas());
}

void thirdClick(DrawingWindowBase& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    // Points in a line make no circle and book no generation.
    const DrawingPoint shift = BeginCircleClick(FirstPrompt, false);
    ThreePointStep2 = ThreePointStep3 = 0;
    const ScreenPoint a = FirstThreePoint(), b = SecondThreePoint();
    const ScreenPoint r = heldThird(a, b, {(LD)ev.x, (LD)ev.y}, true);
    EraseCircleBand(c);
    ScreenPoint third = r;
    if (SnapHitNext) {
        third = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, third);
        SnapHitNext = 0;
    }
    if (TypedPointPending) {
        TypedPointPending = 0;
        // A typed point keeps the held coordinate.
        const ScreenPoint typed{SnapNextX, SnapNextY};
        if (!SnapOrtho) third = typed;
        else if (a.x == b.x) third = {typed.x, r.y};
        else if (a.y == b.y) third = {r.x, typed.y};
    }
    PixelCircle circle;
    const bool made = CircleThroughPoints(a, b, third, circle);
    RemoveThreePointCrosses(c);
    // The crosses go as after a circle, not with what lay under them.
    if (!made) return w.BackImage->Changed();
    BeginShape();
    EmitConcentricCircle(w, StoredCircleBox(circle.centre, circle.radius, shift), true);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { ThreePointRelease(w, ev, SecondPrompt, secondClick, thirdClick); }

}  // namespace

extern const ToolArm ThreePointCircleTool = {nullptr, move, release, nullptr, nullptr, ForgetCircleBand};
