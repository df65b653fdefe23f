#include "tools/rectangles/square_figures.h"
#include <cmath>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;

ScreenPoint plus(ScreenPoint a, ScreenPoint b) { return {a.x + b.x, a.y + b.y}; }

// A pixel the turned snap puts the base end on; one that no pixel holds
// (a base angle of a right angle) ends the click.
int32_t snappedPixel(LD v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e9L) throw EMathError("no pixel for the base end");
    return int32_t(std::nearbyint(v));
}

// The orthogonal snap of the base end, chosen by the release (x, y) about
// the start b: onto the horizontal or vertical through it, or, with a base
// angle, onto the line at that angle or the one at right angles to it.
bool snapBaseEnd(ScreenPoint b, int x, int y, ScreenPoint& end) {
    if (BaseCoordAngle == 0) {
        if (std::fabs(x - b.x) >= std::fabs(y - b.y)) {
            end.y = b.y;
            LastPointer.y = RoundPixel(float(b.y));
        } else {
            end.x = b.x;
            LastPointer.x = RoundPixel(float(b.x));
        }
        return true;
    }
    if (x == b.x) return false;
    const LD t = BaseCoordAngle * Pi / 180;
    const LD a = -std::atan((y - b.y) / (x - b.x)) * 180 / Pi - BaseCoordAngle;
    if (-45 < a && a <= 45) {
        LastPointer.y = snappedPixel(b.y - std::sin(t) * (x - b.x) / std::cos(t));
        end.y = LastPointer.y;
    } else {
        LastPointer.x = snappedPixel(b.x - std::cos(t + Pi / 2) * (y - b.y) / std::sin(t + Pi / 2));
        end.x = LastPointer.x;
    }
    return true;
}

// The corner of the squares' second click: where the band ended, a snap
// (confirmed), then a typed point; `clear` uses both up.
ScreenPoint takeCorner(DrawingWindowBase& w, bool clear) {
    ScreenPoint p{NewEndX, NewEndY};
    if (SnapHitNext) {
        p = {SnapNextX, SnapNextY};
        ShowSnapMarker(*w.image1->Canvas(), p);
    }
    if (TypedPointPending) p = {SnapNextX, SnapNextY};
    if (clear) SnapHitNext = TypedPointPending = 0;
    return p;
}

}  // namespace

std::array<DrawingPoint, 4> StoredCorners(const ScreenCorners& q, DrawingPoint shift) {
    std::array<DrawingPoint, 4> out{};
    for (size_t k = 0; k < 4; ++k) {
        const DrawingPoint p = DrawingPointOf(q[k]);
        out[k] = {p.x + shift.x, p.y + shift.y};
    }
    return out;
}

ScreenCorners SquareAbout(ScreenPoint c, ScreenPoint p) {
    const ScreenPoint h{p.y - c.y, c.x - p.x};
    return {ScreenPoint{2 * c.x - p.x, 2 * c.y - p.y}, plus(c, h), p, ScreenPoint{c.x - h.x, c.y - h.y}};
}

ScreenCorners SquareOnDiagonal(ScreenPoint b, ScreenPoint o) {
    return SquareAbout({(b.x + o.x) / 2, (b.y + o.y) / 2}, o);
}

bool DoubleSquareAbout(ScreenPoint c, ScreenPoint p, long double r, long double l, DoubleSquareCorners& out) {
    const LD d = std::hypot(p.x - c.x, p.y - c.y);
    if (d == 0) return false;
    const LD k = std::sqrt(2.0L) / d;
    const ScreenPoint e{(p.x - c.x) * k, (p.y - c.y) * k};
    out.outer = SquareAbout(c, {p.x + r * e.x, p.y + r * e.y});
    out.inner = SquareAbout(c, {p.x - l * e.x, p.y - l * e.y});
    return true;
}

ScreenCorners HeightCorners(ScreenPoint b, ScreenPoint e, ScreenPoint p) {
    const LD dx = e.x - b.x, dy = e.y - b.y;
    // The second click takes no base without a length; a view that shrinks
    // one to nothing gives a rectangle without height.
    if (dx == 0 && dy == 0) return {b, b, e, e};
    const ScreenPoint h = std::fabs(dx) >= std::fabs(dy) ? ScreenPoint{dy * (e.y - p.y) / dx, p.y - e.y}
                                                         : ScreenPoint{p.x - e.x, dx * (e.x - p.x) / dy};
    return {b, plus(b, h), plus(e, h), e};
}

ScreenPoint SquareSide(ScreenPoint b, ScreenPoint e, long double x, long double y) {
    const LD dx = e.x - b.x, dy = e.y - b.y;
    const ScreenPoint left{dy, -dx}, right{-dy, dx};
    if (std::fabs(dy) <= std::fabs(dx)) return (y <= e.y) == (e.x >= b.x) ? left : right;
    return (x <= e.x) == (e.y >= b.y) ? right : left;
}

void TakeBaseStart(DrawingWindowBase& w, const ToolEvent& ev) {
    TakeFirstPoint(w, ev);
    if (!FirstPointTaken) return;
    BaseSideGiven = 0;
    SetStatusText(BaseEndPrompt);
}

bool TakeBaseEnd(DrawingWindowBase& w, const ToolEvent& ev) {
    ScreenPoint end = SnapOrClick(w, ev);
    LastPointer = TPoint{RoundPixel(float(end.x)), RoundPixel(float(end.y))};
    const bool placed = !SnapOrtho || snapBaseEnd({BasePointX, BasePointY}, ev.x, ev.y, end);
    StepScreenX = float(end.x);
    StepScreenY = float(end.y);
    RefPoint1X = PreviewWorldX(end.x);
    RefPoint1Y = PreviewWorldY(end.y);
    return placed;
}

void BaseSideOnScreen() {
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    StepScreenX = PreviewX(RefPoint1X);
    StepScreenY = PreviewY(RefPoint1Y);
}

void CommitSquare(DrawingWindowBase& w, bool onDiagonal, const char* prompt) {
    FirstPointTaken = ToolBusyFlag = 0;
    SetStatusText(prompt);
    BeginShape();
    OldEndX = VertexX[1];
    OldEndY = VertexY[1];
    EraseRectangleBand(w);
    const ScreenPoint b{BasePointX, BasePointY};
    const bool doubled = DoubleAllFigures;
    // The square itself: the figure, or the base line of its double lines.
    if (!doubled || WLineShowBaseLine) {
        const ScreenPoint p = takeCorner(w, !doubled);
        if (onDiagonal) ++WorkMarkCounter;
        const ScreenCorners q = onDiagonal ? SquareOnDiagonal(b, p) : SquareAbout(b, p);
        EmitClosedFigure(w, StoredCorners(q, TurnedOffset()), SquareRules);
    }
    if (doubled) {
        const ScreenPoint p = takeCorner(w, true);
        EmitDoubleSquare(w, onDiagonal ? ScreenPoint{(b.x + p.x) / 2, (b.y + p.y) / 2} : b, p, false);
    }
    // One draw for the base line and the double lines: one walk of the drawing.
    w.ImageDraw2();
}

void EmitDoubleSquare(DrawingWindowBase& w, ScreenPoint c, ScreenPoint p, bool firstKeepsShape) {
    DoubleSquareCorners q;
    const LD r = DoubleLineOffsetPixels(DoubleLineLeftOffset), l = DoubleLineOffsetPixels(DoubleLineRightOffset);
    if (!DoubleSquareAbout(c, p, r, l, q)) return;
    std::array<DrawingPoint, 10> v{};
    for (size_t k = 0; k < 5; ++k) {
        v[k] = DrawingPointOf(q.outer[k % 4]);
        v[k + 5] = DrawingPointOf(q.inner[k % 4]);
    }
    EmitDoubleFigure(w, v, TurnedOffset(), firstKeepsShape);
}
