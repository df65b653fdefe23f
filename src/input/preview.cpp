#include "input/preview.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include "state/workingview.h"
#include "state/among.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "platform/faults.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

float checkedPixel(long double v) {
    const float f = float(v);
    if (!std::isfinite(f)) throw EMathError("no finite pixel");
    return f;
}

long double groupScale() { return GroupScale[CurrentGroup & 15]; }

struct Pt {
    long double x, y;
};

Pt turned(Pt p, long double phi) {
    return {p.x * std::cos(phi) - p.y * std::sin(phi), p.x * std::sin(phi) + p.y * std::cos(phi)};
}

long double distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The foot of the perpendicular from p on the line through b with slope m.
Pt foot(Pt p, Pt b, long double m) {
    const long double intercept = b.y - m * b.x;
    const long double x = (p.x / m + p.y - intercept) / (1 / m + m);
    return {x, m * x + intercept};
}

// Square tools without a base angle: the nearest snap direction, then the
// opposite corner of the square on the side from the base to that point.
Pt squareEnd(Pt p, Pt b, long double n) {
    Pt end{p.x, b.y};
    long double d = std::fabs(b.y - p.y);
    for (long i = 0; i <= long(std::nearbyint(n / 2)) - 1; ++i) {
        Pt candidate;
        long double dist;
        if (4 * i == n) {
            candidate = {b.x, p.y};
            dist = distance(p, candidate);
        } else {
            const long double theta = 2 * Pi * i / n;
            if (std::sin(theta) == 0 || std::cos(theta) == 0) continue;
            candidate = foot(p, b, std::sin(theta) / std::cos(theta));
            dist = distance(p, candidate);
        }
        if (d > dist) {
            end = candidate;
            d = dist;
        }
    }
    const Pt side = turned({std::sqrt(2.0L) * (end.x - b.x), std::sqrt(2.0L) * (end.y - b.y)}, -Pi / 4);
    return {b.x + side.x, b.y + side.y};
}

// Square tools with a base angle a: the diagonal corner in the turned frame;
// false where the pointer lies on an axis of that frame.
bool turnedSquareEnd(Pt p, Pt b, long double a, Pt& end) {
    const Pt u = turned({p.x - b.x, p.y - b.y}, -a);
    const long double product = u.x * u.y;
    if (product == 0) return false;
    Pt corner;
    if (std::fabs(u.x) >= std::fabs(u.y)) corner = product > 0 ? Pt{u.x, u.x} : Pt{u.x, -u.x};
    else corner = product > 0 ? Pt{u.y, u.y} : Pt{-u.y, u.y};
    const Pt t = turned(corner, a);
    end = {b.x + t.x, b.y + t.y};
    return true;
}

// Other constrained tools: the nearest of the snap directions through the
// base, turned by the base angle and by rho.
Pt orthoEnd(Pt p, Pt b, long double n, long double rho) {
    Pt end{};
    long double best = 0;
    for (long i = 0; i <= long(std::nearbyint(n / 2)) - 1; ++i) {
        const long double theta = 2 * Pi * i / n - BaseCoordAngle * Pi / 180 - rho;
        Pt candidate;
        long double dist;
        if (std::nearbyint(100 * std::sin(theta)) == 0) {
            candidate = {p.x, b.y};
            dist = std::fabs(b.y - p.y);
        } else if (std::nearbyint(100 * std::cos(theta)) == 0) {
            candidate = {b.x, p.y};
            dist = std::fabs(b.x - p.x);
        } else {
            candidate = foot(p, b, std::tan(theta));
            dist = distance(p, candidate);
        }
        if (i == 0 || dist < best) {
            end = candidate;
            best = dist;
        }
    }
    return end;
}

bool constrainedTool() {
    switch (ToolMode) {
        case tmLine:
        case tmDoubleLine: return !TangentCircleFirst && !TangentArcFirst;
        case tmRectangle:
        case tmEllipse:
        case tmInscribedEllipse:
        case tmRectangleByCentre: return RotateStepAsked != 0;
        case tmEllipticalArc: return ToolStepCounter == 2;
        case tmCircleByDiameter: return !TangentCircleFirst && !TangentLineFirst && !TangentArcFirst;
        case tmTriangleBySide: return ToolStepCounter == 1;
        case tmPlaceFigure: return FigureRef1Given && !FigureRef2Given;
        default:
            return among(ToolMode, {tmSquare, tmTriangle, tmTextPlacement, tmSquareByCentre, tmPolyline,
                                    tmRectangleBySide, tmSquareBySide, tmPentagon, tmStar, tmHexagon, tmPolygon,
                                    tmArc, tmSector, tmFreeCurve, tmHatching, tmWall});
    }
}

void setEnds(Pt oldEnd, Pt newEnd) {
    OldEndX = float(oldEnd.x);
    OldEndY = float(oldEnd.y);
    NewEndX = float(newEnd.x);
    NewEndY = float(newEnd.y);
}

void followPointer(int X, int Y) { setEnds({(long double)(LastPointer.x), (long double)(LastPointer.y)}, {(long double)(X), (long double)(Y)}); }

}  // namespace

float PreviewX(long double x) { return checkedPixel(ScreenX(x, groupScale())); }
float PreviewY(long double y) { return checkedPixel(ScreenY(y, groupScale())); }
float PreviewWorldX(long double px) {
    const long double g = groupScale();
    return checkedPixel(ScaleDenominator / g * px / Zoom + ViewOriginX / g);
}
float PreviewWorldY(long double py) {
    const long double g = groupScale();
    return checkedPixel(ScaleDenominator / g * py / Zoom + ViewOriginY / g);
}

uint8_t CountErasePasses(EraseForm form) {
    if (form == EraseForm::OneShot && (PreviewOffScreen || PreviewEraseSkipOnce)) {
        PreviewEraseSkipOnce = 0;
        return ErasePasses = 2;
    }
    return ErasePasses = PreviewOffScreen ? 2 : 1;
}

void NoteWipedOverlay(TPaintBox& box) {
    if (box.OverlayWiped()) PreviewOffScreen = CrosshairOffScreen = 1;
}

void NoteOverlayDrawn(TPaintBox& box) { box.OverlaySerial = box.RefillSerial(); }

bool PreviewStillShown(DrawingWindowBase& w) { return !PreviewOffScreen && !w.image1->OverlayWiped(); }

namespace {
void pen(TCanvas& c, TColor colour, int style, int width) {
    c.Pen.Color = colour;
    if (style >= psSolid && style <= psInsideFrame) c.Pen.Style = TPenStyle(style);
    c.Pen.Width = width;
}
// The current attributes; the clear style is drawn visible where asked.
void attributes(TCanvas& c, bool visibleClear) {
    if (visibleClear && LineStyle == psClear) pen(c, 0x808080, psSolid, 1);
    else pen(c, PenColour, LineStyle, PenWidth);
}
}  // namespace

void SetPreviewPen(TCanvas& c, PreviewPen kind) {
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    switch (kind) {
        case PreviewPen::Attribute:
        case PreviewPen::AttributeVisible:
            if (AuxLineTypeSelected) pen(c, 0x808080, psDot, 1);
            else attributes(c, kind == PreviewPen::AttributeVisible);
            break;
        case PreviewPen::Guide: pen(c, 0x808080, psDot, 1); break;
        case PreviewPen::DoubleLine: attributes(c, true); break;
        case PreviewPen::Pen: attributes(c, false); break;
        case PreviewPen::DoubleLineCentre: pen(c, 0x808080, psDashDot, 1); break;
        case PreviewPen::Offset:
            if (AuxLineTypeSelected) pen(c, 0x8000FF, psDot, 1);
            else pen(c, 0x8000FF, LineStyle, PenWidth);
            break;
        case PreviewPen::Measuring: pen(c, clRed, psDot, 1); break;
    }
}

void SetGreyPreviewPen(TCanvas& c) {
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    pen(c, 0x808080, psSolid, 1);
}

float PreviewPixels(long double length) { return checkedPixel(length / (ScaleDenominator / groupScale()) * Zoom); }
float DoubleLineOffsetPixels(float millimetres) { return PreviewPixels(millimetres); }

void ComputeMovingEnds(int X, int Y) {
    const long double n = OrthoSnapCount;
    if (!constrainedTool()) {
        const bool held = (EditPicked && among(EditCommand, {ecCopy, ecMove, ecRotateCopy, ecRotateMove})) ||
                          (EditCommand == ecStretch && StretchBaseFixed) || ToolMode == tmLeaderLine;
        if (!held) followPointer(X, Y);
        return;
    }
    if (ToolMode == tmPlaceFigure) {
        BasePointX = PreviewX(StepScreenX);
        BasePointY = PreviewY(StepScreenY);
    }
    // The rectangles' bands stand on their base as the drawing keeps it,
    // which a pan or a view key has moved on the screen: so do their ends.
    // The hatch boundary's ends stand on its first corner, the first move
    // after a corner's click as well, whose click left the base on that corner.
    if (FirstPointTaken && among(ToolMode, {tmRectangle, tmRectangleByCentre, tmSquare, tmSquareByCentre,
                                            tmRectangleBySide, tmSquareBySide, tmHatching})) {
        BasePointX = PreviewX(BaseX);
        BasePointY = PreviewY(BaseY);
    }
    const Pt b{BasePointX, BasePointY};
    const Pt oldP{(long double)(LastPointer.x), (long double)(LastPointer.y)}, newP{(long double)(X), (long double)(Y)};
    if (ToolMode == tmSquare || ToolMode == tmSquareByCentre) {
        if (!SnapOrtho) return followPointer(X, Y);
        if (BaseCoordAngle == 0) return setEnds(squareEnd(oldP, b, n), squareEnd(newP, b, n));
        const long double a = BaseCoordAngle * Pi / 180;
        Pt end;
        if (turnedSquareEnd(oldP, b, a, end)) OldEndX = float(end.x), OldEndY = float(end.y);
        if (turnedSquareEnd(newP, b, a, end)) NewEndX = float(end.x), NewEndY = float(end.y);
        return;
    }
    if (ToolMode == tmTextPlacement && SnapOrtho) return;
    if (!SnapOrtho || ToolMode == tmArc) return followPointer(X, Y);
    long double rho = 0;
    if (ToolMode == tmRectangle || ToolMode == tmRectangleByCentre) {
        // The first side's own direction; sides of no length are the unturned rectangle.
        if (RectSideX != 0 || RectSideY != 0) rho = std::atan2((long double)RectSideY, (long double)RectSideX);
    }
    setEnds(orthoEnd(oldP, b, n, rho), orthoEnd(newP, b, n, rho));
}

void OrthoMovingEnds(long double baseX, long double baseY, long double oldX, long double oldY, long double newX,
                     long double newY) {
    const Pt b{baseX, baseY};
    setEnds(orthoEnd({oldX, oldY}, b, OrthoSnapCount, 0), orthoEnd({newX, newY}, b, OrthoSnapCount, 0));
}

void ConvertBeforeDispatch() {
    if (among(ToolMode, {tmDoor, tmPlanOpening, tmSectionOpening})) {
        StepScreenX = PreviewX(RefPoint1X);
        StepScreenY = PreviewY(RefPoint1Y);
        PickLine[0] = PreviewX(RefPoint2X);
        PickLine[1] = PreviewY(RefPoint2Y);
        PickLine[2] = PreviewX(RefPoint3X);
        PickLine[3] = PreviewY(RefPoint3Y);
    } else if (ToolMode == tmHatching) {
        // The count is unsigned: a negative one runs to the end of the buffers.
        const uint32_t last = std::min<uint32_t>(uint32_t(HatchVertexCount), BoundaryWorldX.size() - 1);
        for (uint32_t k = 0; k <= last && k < VertexX.size(); ++k) {
            VertexX[k] = PreviewX(BoundaryWorldX[k]);
            VertexY[k] = PreviewY(BoundaryWorldY[k]);
        }
    }
}
