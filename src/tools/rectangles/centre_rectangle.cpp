// The rectangle by its centre: the first click gives the centre, the second
// a corner (its mirror through the centre is the opposite one), the third
// turns the rectangle about its centre until its diagonal points at the
// pointer, or by an angle typed into the X box. One closed figure and one
// undo step; with every figure drawn as a double line, the grey base
// rectangle (when shown) first, then two outlines about the centre joined by
// a ring face.
#include <array>
#include <cmath>
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "input/releaseparts.h"
#include "state/pressstate.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "state/editstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "tools/lines/closed_figure.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;
constexpr const char* CentrePrompt = "長方形の中心を指示してください。(左クリック)";

// The sides, twice the way from the centre b to the corner p: along the
// screen's axes, or the lengths along and across the base angle.
void singleSides(ScreenPoint b, ScreenPoint p) {
    const LD k = PixelsPerUnit(), dx = p.x - b.x, dy = p.y - b.y;
    if (BaseCoordAngle == 0) {
        RectSideX = CheckedFloat(2 * dx / k);
        RectSideY = CheckedFloat(-2 * dy / k);
        return;
    }
    const LD a = BaseCoordAngle * DegreesToRad, c = std::cos(a), s = std::sin(a);
    const LD t = c * dx - s * dy;
    const ScreenPoint q{b.x + c * t, b.y - s * t};
    RectSideX = CheckedFloat(2 * std::hypot(q.x - b.x, q.y - b.y) / k);
    RectSideY = CheckedFloat(-2 * std::hypot(p.x - q.x, p.y - q.y) / k);
}

// The double-line sides, corner rule and outline extents; false for a corner
// that fixes no sides, which the click does not take.
bool doubleSides(ScreenPoint b, ScreenPoint p) {
    const LD k = PixelsPerUnit(), dx = p.x - b.x, dy = p.y - b.y;
    if (BaseCoordAngle == 0) {
        if (dx * dy == 0) return false;
        SetDoubleSides(2 * dx / k, -2 * dy / k, DiagonalKind(dx, dy));
        return true;
    }
    if (dx == 0) return false;
    const LD a = BaseCoordAngle * DegreesToRad, c = std::cos(a), s = std::sin(a);
    const LD sx = 2 * (s * dx + c * dy) / k;
    SetDoubleSides(sx, (2 * dx / k - s * sx) / c, DiagonalKind(dx, dy));
    return true;
}

void secondClick(DrawingWindowBase& w, const ToolEvent& ev) {
    const ScreenPoint b{BasePointX, BasePointY}, p = TakeLaterPoint(w, ev);
    EraseRectangleBand(w);
    PreviewEraseSkipOnce = 1;
    if (DoubleAllFigures) {
        TypedPointPending = 0;
        if (!doubleSides(b, p)) return;
    } else {
        singleSides(b, p);
    }
    SetStatusText(TurnPrompt);
    RotateStepAsked = 1;
    LastPointer = TPoint{RoundPixel(float(p.x)), RoundPixel(float(p.y))};
    InputPhase = 5;
}

// The corners about the centre m of the rectangle with the diagonal (vx, vy)
// at the current turn.
std::array<DrawingPoint, 4> corners(DrawingPoint m, LD vx, LD vy) {
    const LD c = RectCos, s = RectSin;
    const DrawingPoint e1{vx * c, vx * s}, e2{vy * s, -vy * c};
    const DrawingPoint k1{m.x - (e1.x + e2.x) / 2, m.y - (e1.y + e2.y) / 2};
    return {k1, {k1.x + e1.x, k1.y + e1.y}, {k1.x + e1.x + e2.x, k1.y + e1.y + e2.y}, {k1.x + e2.x, k1.y + e2.y}};
}

std::array<DrawingPoint, 4> shifted(std::array<DrawingPoint, 4> q, DrawingPoint by) {
    for (DrawingPoint& p : q) p = {p.x + by.x, p.y + by.y};
    return q;
}

void thirdClick(DrawingWindowBase& w, const ToolEvent& ev) {
    TakeLaterPoint(w, ev);
    BeginShape();
    EntityTemplate.Text = " ";
    const DrawingPoint shift = TurnedOffset();
    FirstPointTaken = ToolBusyFlag = RotateStepAsked = 0;
    SetStatusText(CentrePrompt);
    EraseRectangleBand(w);
    const ScreenPoint b{BasePointX, BasePointY};
    TurnTowards(b, {NewEndX, NewEndY});
    TakeTypedTurn(w);
    const DrawingPoint m = DrawingPointOf(b);
    if (!DoubleAllFigures) {
        EmitClosedFigure(w, shifted(corners(m, RectSideX, RectSideY), shift));
        w.ImageDraw2();
        return;
    }
    // The base rectangle first, drawn at once, in the figure's shape.
    if (WLineShowBaseLine) {
        ++WorkMarkCounter;
        AddBaseRectangle(w, shifted(corners(m, RectSideX, RectSideY), shift), false);
        w.ImageDraw2();
    }
    const auto outer = corners(m, RectDoubleLine[0], RectDoubleLine[1]);
    const auto inner = corners(m, RectDoubleLine[2], RectDoubleLine[3]);
    const std::array<DrawingPoint, 10> v = {outer[0], outer[1], outer[2], outer[3], outer[0],
                                           inner[0], inner[1], inner[2], inner[3], inner[0]};
    EmitDoubleFigure(w, v, shift);
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { RectangleRelease(w, ev, secondClick, thirdClick); }

}  // namespace

extern const ToolArm CentreRectangleTool = {nullptr, MoveRectangleBand, release, nullptr, nullptr, nullptr};
