// The rectangle by its diagonal: the first click gives a corner, the second
// the opposite corner, which fixes the sides along the base directions, and
// the third turns the rectangle about its first corner until its diagonal
// points at the pointer, or by an angle typed into the X box. The rectangle
// is one closed figure and one undo step. With every figure drawn as a
// double line it is two outlines about the given rectangle joined by a ring
// face; while a cut-out is under way the rectangle is the hole it cuts.
#include <array>
#include <cmath>
#include <vector>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/releaseparts.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/input_settings.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/cut_out.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;
constexpr const char* CornerPrompt = "長方形の頂点を指示してください。(左クリック)";

bool cutOut() { return EditCommand2 == ecRectangleCutOut; }
bool doubled() { return DoubleAllFigures && !cutOut(); }

DrawingPoint plus(DrawingPoint a, DrawingPoint b) { return {a.x + b.x, a.y + b.y}; }
DrawingPoint along(DrawingPoint a, LD k, DrawingPoint u) { return {a.x + k * u.x, a.y + k * u.y}; }

// The sides in drawing units from the first corner b to the second p: along
// the screen's axes, or, with a base angle, the lengths along and across it;
// false for a second corner on the first, which gives no rectangle.
bool singleSides(ScreenPoint b, ScreenPoint p) {
    const LD k = PixelsPerUnit();
    if (BaseCoordAngle == 0) {
        RectSideX = CheckedFloat((p.x - b.x) / k);
        RectSideY = CheckedFloat(-(p.y - b.y) / k);
        return RectSideX != 0 || RectSideY != 0;
    }
    const LD beta = BaseCoordAngle * DegreesToRad, t = std::tan(beta), ct = 1 / t;
    const LD qx = (p.x * ct + b.x * t + b.y - p.y) / (ct + t), qy = b.y - t * (qx - b.x);
    const LD rx = b.x + p.x - qx, ry = b.y + p.y - qy;
    RectSideX = CheckedFloat(std::hypot(qx - b.x, qy - b.y) / k);
    RectSideY = CheckedFloat(-std::hypot(rx - b.x, ry - b.y) / k);
    return RectSideX != 0 || RectSideY != 0;
}

// The double-line sides, the corner rule of the diagonal and the outlines'
// extents; false for a diagonal that fixes no sides (level with the first
// corner or straight above it), which the click does not take.
bool doubleSides(ScreenPoint b, ScreenPoint p) {
    const LD k = PixelsPerUnit(), dx = p.x - b.x, dy = p.y - b.y;
    if (BaseCoordAngle == 0) {
        if (dx * dy == 0) return false;
        SetDoubleSides(dx / k, -dy / k, DiagonalKind(dx, dy));
        return true;
    }
    if (dx == 0) return false;
    const LD beta = BaseCoordAngle * DegreesToRad, c = std::cos(beta), s = std::sin(beta);
    SetDoubleSides((s * dx + c * dy) / k, (c * dx - s * dy) / k, DiagonalKind(dx, dy));
    return true;
}

void secondClick(DrawingWindowBase& w, const ToolEvent& ev) {
    const ScreenPoint b{BasePointX, BasePointY}, p = TakeLaterPoint(w, ev);
    LastPointer = TPoint{ev.x, ev.y};
    EraseRectangleBand(w);
    PreviewEraseSkipOnce = 1;
    if (!(doubled() ? doubleSides(b, p) : singleSides(b, p))) return;
    SetStatusText(TurnPrompt);
    OldEndX = NewEndX = float(ev.x);
    OldEndY = NewEndY = float(ev.y);
    RotateStepAsked = 1;
    LastPointer = TPoint{RoundPixel(float(p.x)), RoundPixel(float(p.y))};
    InputPhase = 5;
}

// Corners of the turned rectangle of sides sx, sy from w1 (drawing units).
std::array<DrawingPoint, 4> corners(DrawingPoint w1, LD sx, LD sy) {
    const DrawingPoint u1{RectCos, RectSin}, u2{RectSin, -RectCos};
    const DrawingPoint w2 = along(w1, sx, u1);
    return {w1, w2, along(w2, sy, u2), along(w1, sy, u2)};
}

void emitDouble(DrawingWindowBase& w, ScreenPoint b, DrawingPoint shift) {
    const LD k = PixelsPerUnit(), c = RectCos, n = RectSin;
    const LD r = DoubleLineLeftOffset * k, l = DoubleLineRightOffset * k;
    // The first corners of the outer and the inner outline.
    const LD sign = RectDiagonalKind == 0 ? 1 : -1;
    const ScreenPoint P{b.x - r * c - sign * r * n, b.y - r * n + sign * r * c};
    const ScreenPoint Q{b.x + l * c + sign * l * n, b.y + l * n - sign * l * c};
    const auto outer = corners(DrawingPointOf(P), RectDoubleLine[0], RectDoubleLine[1]);
    const auto inner = corners(DrawingPointOf(Q), RectDoubleLine[2], RectDoubleLine[3]);
    const std::array<DrawingPoint, 10> v = {outer[0], outer[1], outer[2], outer[3], outer[0],
                                           inner[0], inner[1], inner[2], inner[3], inner[0]};
    EmitDoubleFigure(w, v, shift);
    if (WLineShowBaseLine) {
        std::array<DrawingPoint, 4> base = corners(DrawingPointOf(b), RectSideX, RectSideY);
        for (DrawingPoint& q : base) q = plus(q, shift);
        AddBaseRectangle(w, base, true);
    }
}

void thirdClick(DrawingWindowBase& w, const ToolEvent& ev) {
    TakeLaterPoint(w, ev);
    LastPointer = TPoint{ev.x, ev.y};
    // A cut-out whose figure has no face to cut makes nothing.
    const bool cuts = cutOut() && CutOutHasFace();
    if (!cutOut() || cuts) BeginShape();
    const DrawingPoint shift = TurnedOffset();
    FirstPointTaken = ToolBusyFlag = 0;
    SetStatusText(CornerPrompt);
    RotateStepAsked = 0;
    EraseRectangleBand(w);
    const ScreenPoint b{BasePointX, BasePointY};
    TurnTowards(b, {NewEndX, NewEndY});
    TakeTypedTurn(w);
    InputPhase = 1;
    if (doubled()) {
        emitDouble(w, b, shift);
        w.ImageDraw2();
        return;
    }
    ++WorkMarkCounter;
    if (cutOut()) {
        if (!cuts) return;
        const auto hole = corners(DrawingPointOf(b), RectSideX, RectSideY);
        CutOutHole(w, std::vector<DrawingPoint>(hole.begin(), hole.end()));
        return;
    }
    EmitClosedFigure(w, corners(plus(DrawingPointOf(b), shift), RectSideX, RectSideY));
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { RectangleRelease(w, ev, secondClick, thirdClick); }

}  // namespace

extern const ToolArm RectangleTool = {nullptr, MoveRectangleBand, release, nullptr, nullptr, nullptr};
