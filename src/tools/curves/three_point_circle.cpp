// The circle through three points: the first two clicks give points on it,
// each marked with a red cross, and the band shows the circle through them
// and the pointer until the third click. With the orthogonal snap a third
// point of a level or upright chord stays on the chord's perpendicular
// bisector. Three points on one line make no circle. One undo step.
#include <cmath>
#include "app/mainform.h"
#include "input/editstate.h"
#include "input/input_settings.h"
#include "input/movestate.h"
#include "input/releaseparts.h"
#include "input/preview.h"
#include "input/pressstate.h"
#include "input/snapcascade.h"
#include "input/toolstate.h"
#include "palettes/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/curves/circle_frame.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "window/mdichild.h"
#include "window/requests.h"
#include "window/windowvars.h"

namespace {

using LD = long double;
constexpr const char* FirstPrompt = "円周上の一点を指示してください。(左クリック)";
constexpr const char* SecondPrompt = "円周上の２点目を指示してください。";
constexpr const char* ThirdPrompt = "左クリック：円周上の３点目の指示、右クリック：作図キャンセル";

struct Circle {
    ScreenPoint centre;
    LD radius = 0;
};

// The circle through three pixel points; false for points on one line.
bool circleThrough(ScreenPoint a, ScreenPoint b, ScreenPoint c, Circle& out) {
    if (a.x == b.x && a.x != c.x) {
        out.centre.y = (a.y + b.y) / 2;
        const LD cy = out.centre.y;
        out.centre.x = ((a.y - cy) * (a.y - cy) - (c.y - cy) * (c.y - cy) + a.x * a.x - c.x * c.x) / (2 * (a.x - c.x));
    } else {
        const LD d = (c.y - b.y) * (b.x - a.x) - (a.y - b.y) * (b.x - c.x);
        if (d == 0) return false;
        const LD s1 = b.x * b.x - a.x * a.x + b.y * b.y - a.y * a.y, s3 = b.x * b.x - c.x * c.x + b.y * b.y - c.y * c.y;
        out.centre.y = (s1 * (b.x - c.x) - s3 * (b.x - a.x)) / 2 / d;
        out.centre.x = (s1 + 2 * out.centre.y * (a.y - b.y)) / 2 / (b.x - a.x);
    }
    out.radius = std::hypot(a.x - out.centre.x, a.y - out.centre.y);
    return std::isfinite(out.radius);
}

ScreenPoint onScreen(float x, float y) { return {PreviewX(x), PreviewY(y)}; }
ScreenPoint firstPoint() { return onScreen(RefPoint1X, RefPoint1Y); }
ScreenPoint secondPoint() { return onScreen(RefPoint2X, RefPoint2Y); }

// The third point p held on the perpendicular bisector of a level or upright
// chord ab under the orthogonal snap; `mid` rounds the bisector's place.
ScreenPoint heldThird(ScreenPoint a, ScreenPoint b, ScreenPoint p, bool roundMid) {
    if (!SnapOrtho) return p;
    auto mid = [&](LD u, LD v) { return roundMid ? std::nearbyint((u + v) / 2) : (u + v) / 2; };
    if (a.x == b.x) return {p.x, mid(a.y, b.y)};
    if (a.y == b.y) return {mid(a.x, b.x), p.y};
    return p;
}

void crosses(TCanvas& c) {
    ShowCrossMark(c, RefPoint1X, RefPoint1Y);
    if (ThreePointStep3) ShowCrossMark(c, RefPoint2X, RefPoint2Y);
}

void move(TMDIChild& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    if (!FirstPointTaken) {
        if (ThreePointStep2 && PreviewOffScreen) crosses(c);
        return;
    }
    if (PreviewOffScreen) crosses(c);
    BeginCircleBandMove(c);
    const ScreenPoint a = firstPoint(), b = secondPoint();
    const ScreenPoint q = heldThird(a, b, {(LD)ev.x, (LD)ev.y}, false);
    NewEndX = float(q.x);
    NewEndY = float(q.y);
    BandBuilder band(c);
    Circle circle;
    if (circleThrough(a, b, q, circle)) AddCircleToBand(band, circle.centre, circle.radius);
    ShowCircleBand(c, band);
}

// A second point: the snap with its marker, else the click; a typed point wins.
ScreenPoint clickPoint(TMDIChild& w, ScreenPoint click) {
    ScreenPoint p = click;
    if (SnapHitNext) {
        p = {SnapNextX, SnapNextY};
        ShowSnapMarker(*w.image1->Canvas(), p);
        SnapHitNext = 0;
    }
    if (TypedPointPending) {
        TypedPointPending = 0;
        p = {SnapNextX, SnapNextY};
    }
    return p;
}

void firstClick(TMDIChild& w, const ToolEvent& ev) { TakeFirstOfThreePoints(w, ev, SecondPrompt); }

void secondClick(TMDIChild& w, const ToolEvent& ev) {
    SetStatusText(ThirdPrompt);
    const ScreenPoint a = firstPoint(), click{(LD)ev.x, (LD)ev.y};
    // Held to the level or upright through the first point; a snapped or typed one is not.
    ScreenPoint r = click;
    if (SnapOrtho) r = std::fabs(click.x - a.x) > std::fabs(click.y - a.y) ? ScreenPoint{click.x, a.y} : ScreenPoint{a.x, click.y};
    const ScreenPoint p = clickPoint(w, r);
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
    crosses(*w.image1->Canvas());
}

// The crosses written over in the background colour.
void removeCrosses(TCanvas& c) {
    c.Pen.Mode = pmCopy;
    ShowCrossMark(c, RefPoint1X, RefPoint1Y, BackColour);
    ShowCrossMark(c, RefPoint2X, RefPoint2Y, BackColour);
}

void thirdClick(TMDIChild& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    const DrawingPoint shift = BeginCircleClick(FirstPrompt);
    ThreePointStep2 = ThreePointStep3 = 0;
    const ScreenPoint a = firstPoint(), b = secondPoint();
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
    Circle circle;
    const bool made = circleThrough(a, b, third, circle);
    removeCrosses(c);
    if (!made) return;
    EmitConcentricCircle(w, StoredCircleBox(circle.centre, circle.radius, shift), true);
}

void release(TMDIChild& w, const ToolEvent& ev) {
    SetBrushStyle(*w.image1->Canvas(), bsClear);
    if (FirstPointTaken) thirdClick(w, ev);
    else if (!ThreePointStep2) firstClick(w, ev);
    else if (!ThreePointStep3) secondClick(w, ev);
}

}  // namespace

extern const ToolArm ThreePointCircleTool = {nullptr, move, release, nullptr, nullptr, ForgetCircleBand};
