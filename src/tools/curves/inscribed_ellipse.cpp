// The ellipse inscribed in a rectangle: the first click gives a corner, the
// second the opposite corner of a rectangle whose sides run along the base
// directions, the third turns the rectangle about its first corner until
// its diagonal points at the pointer (its side, with the orthogonal snap),
// or by an angle typed into the X box. A rectangle without area gives no
// ellipse, nor does a double one whose inner outline would vanish; the tool
// then waits for another corner. One undo step, doubled or not.
#include <cmath>
#include "state/mainwindow.h"
#include "state/rectangle_settings.h"
#include "state/colour_settings.h"
#include "state/projection3d.h"
#include "input/releaseparts.h"
#include "state/pickstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/curves/circle_frame.h"
#include "tools/curves/ellipse_frame.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;
constexpr const char* CornerPrompt = "内接楕円の外接長方形の頂点を指示してください。(左クリック)";
constexpr const char* OppositePrompt = "左クリック：外接長方形の対角頂点の指示、右クリック：作図キャンセル";
constexpr const char* TurnPrompt = "左クリック：外接長方形の回転角の指示、右クリック：作図キャンセル";

ScreenPoint operator-(ScreenPoint a, ScreenPoint b) { return {a.x - b.x, a.y - b.y}; }
ScreenPoint plus(ScreenPoint a, ScreenPoint b) { return {a.x + b.x, a.y + b.y}; }
// v turned by phi degrees, clockwise on the screen.
ScreenPoint rot(ScreenPoint v, LD phi) {
    const LD c = std::cos(phi * DegreesToRad), s = std::sin(phi * DegreesToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
LD length(ScreenPoint v) { return std::hypot(v.x, v.y); }

ScreenPoint corner() { return {PreviewX(BaseX), PreviewY(BaseY)}; }
ScreenPoint opposite() { return {PreviewX(WorkX3), PreviewY(WorkY3)}; }

// The rectangle from b to its opposite corner q with sides along the base
// directions: b, the corner beside b on the first side, q, the other.
std::array<ScreenPoint, 4> frame(ScreenPoint b, ScreenPoint q) {
    const LD theta = BaseCoordAngle;
    const ScreenPoint v = plus(b, rot(q - b, theta));
    return {b, plus(b, rot({v.x - b.x, 0}, -theta)), q, plus(b, rot({0, v.y - b.y}, -theta))};
}

// The turn of the rectangle for the moving end e: its diagonal (or with the
// orthogonal snap its first side) towards e; on the corner the last turn.
LD turnFor(ScreenPoint b, ScreenPoint e) {
    if (e.x == b.x && e.y == b.y) return WorkX2;
    const LD phi = DirectionFrom(b, e, 0) - BaseCoordAngle;
    return SnapOrtho ? phi : phi + std::atan(LD(WorkY1)) / DegreesToRad;
}

void sizingBand(EllipseBand& band, ScreenPoint b, ScreenPoint q) {
    const std::array<ScreenPoint, 4> k = frame(b, q);
    band.greyPen();
    band.shapes().polygon(k);
    const LD a = length(k[1] - b) / 2;
    if (q.x == b.x || a == 0) {
        // No width: the single band keeps the ellipse it showed.
        if (!DoubleAllFigures && KeptEllipseOutline()) {
            band.pen(PreviewPen::AttributeVisible);
            band.outline(*KeptEllipseOutline());
        }
        return;
    }
    AddEllipseToBand(band, {(b.x + q.x) / 2, (b.y + q.y) / 2}, a, length(k[1] - q) / 2, BaseCoordAngle);
}

void turningBand(EllipseBand& band, ScreenPoint b, ScreenPoint e) {
    WorkX2 = CheckedFloat(turnFor(b, e));
    const LD psi = WorkX2;
    const ScreenPoint w = opposite();
    std::array<ScreenPoint, 4> k = frame(b, w);
    for (ScreenPoint& p : k) p = plus(b, rot(p - b, -psi));
    band.greyPen();
    band.shapes().polygon(k);
    const ScreenPoint m = plus(b, rot({(w.x - b.x) / 2, (w.y - b.y) / 2}, -psi));
    const LD a = PreviewPixels(WorkX1);
    AddEllipseToBand(band, m, a, a * WorkY1, psi + BaseCoordAngle);
}

void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    const ScreenPoint b = corner();
    BasePointX = float(b.x), BasePointY = float(b.y);
    EllipseBand band(*w.image1->Canvas());
    // The kept outline is read before the erase forgets it.
    if (!RotateStepAsked) sizingBand(band, b, {(LD)ev.x, (LD)ev.y});
    else turningBand(band, b, {NewEndX, NewEndY});
    EraseEllipseBand(w);
    ShowEllipseBand(w, band);
}

void oppositeClick(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText(TurnPrompt);
    EraseEllipseBand(w);
    PreviewDrawn = 1;
    const ScreenPoint b = corner(), release{(LD)ev.x, (LD)ev.y};
    const LD k = PixelsPerUnit();
    LD a = 0, ratio = 0;
    ScreenPoint s = EllipseSnapOrRelease(w, release);
    if (TypedPointPending) {
        // A typed corner gives the extents along the drawing's axes; the
        // release chooses the side of the first corner.
        TypedPointPending = 0;
        const ScreenPoint t{SnapNextX, SnapNextY};
        if (SameScreenLine(t.x, b.x) || SameScreenLine(t.y, b.y)) return RefuseEllipse();
        a = std::fabs(t.x - b.x) / 2;
        ratio = std::fabs((t.y - b.y) / (t.x - b.x));
        s = {release.x >= b.x ? b.x + 2 * a : b.x - 2 * a, release.y >= b.y ? b.y + 2 * a * ratio : b.y - 2 * a * ratio};
    } else {
        const std::array<ScreenPoint, 4> f = frame(b, s);
        a = length(f[1] - b) / 2;
        if (a == 0 || length(s - f[1]) == 0) return RefuseEllipse();
        ratio = length(s - f[1]) / 2 / a;
    }
    if (!DoubleEllipseHasThickness(a / k, a * ratio / k)) return RefuseEllipse();
    WorkX1 = CheckedFloat(a / k);
    WorkY1 = CheckedFloat(ratio);
    AskForTurn(s);
}

void turnClick(DrawingWindowBase& w, const ToolEvent& ev) {
    const ScreenPoint b = corner();
    if (!EllipseBandShown(w)) WorkX2 = CheckedFloat(turnFor(b, {(LD)ev.x, (LD)ev.y}));
    EraseEllipseBand(w);
    LD turn = WorkX2;
    LD typed = 0;
    if (TakeTypedAngle(w, typed)) turn = typed;
    const ScreenPoint h = opposite() - b;
    const ScreenPoint c = plus(b, rot({h.x / 2, h.y / 2}, -turn));
    RotateStepAsked = 0;
    InputPhase = 1;
    const DrawingPoint shift = BeginCircleClick(CornerPrompt);
    const DrawingPoint o = DrawingPointOf(c);
    const LD a = WorkX1, ratio = WorkY1;
    EmitEllipseFigure(w, {{o.x + shift.x, o.y + shift.y}, a, ratio, turn + BaseCoordAngle},
                      ratio <= 1 ? a : a * ratio, AuxLineTypeSelected);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { EllipseRelease(w, ev, OppositePrompt, oppositeClick, turnClick); }

}  // namespace

extern const ToolArm InscribedEllipseTool = {nullptr, move, release, nullptr, nullptr, ForgetEllipseBands};
