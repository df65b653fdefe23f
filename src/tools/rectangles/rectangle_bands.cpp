/*
 * Builds the preview shapes of the rectangle tools, draws them, replays them to take them away,
 * and holds the turn and scale arithmetic behind them. MoveRectangleBand replays the stored shapes
 * as often as it is told, has DrawRectangleBand build, keep and draw new ones, then notes the
 * refill serial. EraseRectangleBand and RedrawFixedBaseSide compare that serial to learn whether
 * the stored shapes are still on the screen. The turning step works through shared state:
 * SetDoubleSides fills the sides, and TurnTowards or TurnByTyped sets RectCos and RectSin, which
 * turnedCorners then reads.
 */
#include "tools/rectangles/rectangle_bands.h"
#include <array>
#include <cmath>
#include <QComboBox>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/releaseparts.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "tools/lines/band_shapes.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/square_figures.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;

// The band the last move drew, and the paint box's refill it was drawn at:
// after another refill it is no longer on the screen.
BandShapes drawnBand;
uint64_t drawnSerial = 0;
KEEP_START_VALUE(drawnBand, drawnSerial);

ScreenPoint plus(ScreenPoint a, ScreenPoint b) { return {a.x + b.x, a.y + b.y}; }
ScreenPoint minus(ScreenPoint a, ScreenPoint b) { return {a.x - b.x, a.y - b.y}; }
ScreenPoint times(LD k, ScreenPoint a) { return {k * a.x, k * a.y}; }
// The corners of the first step with a base angle: b, the foot c2 of the
// perpendicular from p on the base direction, p and c4; about a centre b the
// same rectangle mirrored so that b is its middle.
std::array<ScreenPoint, 4> turnedFirstCorners(bool centred, ScreenPoint b, ScreenPoint p) {
    // BaseCoordAngle must not be 0 here, since ct divides by its tangent; firstStep takes its
    // plain rectangle branch for that angle.
    const LD beta = BaseCoordAngle * DegreesToRad, t = std::tan(beta), ct = 1 / t;
    ScreenPoint c2;
    // The base line through b falls by t per pixel of x, the perpendicular through p rises by ct;
    // equating the two gives c2.x. With 45 degrees, b (0, 0) and p (10, 0), c2 is (5, -5) and c4
    // becomes (5, 5).
    c2.x = (p.x * ct + b.x * t + b.y - p.y) / (ct + t);
    c2.y = b.y - t * (c2.x - b.x);
    const ScreenPoint c4 = minus(plus(b, p), c2);
    if (!centred) return {b, c2, p, c4};
    // This doubles the figure's size away from p, which stays put, so the old corner b ends up in
    // the middle. In the 45 degree example the corners become (-10, 0), (0, -10), (10, 0) and (0,
    // 10).
    auto mirrored = [&](ScreenPoint q) { return minus(times(2, q), p); };
    return {minus(times(2, b), p), mirrored(c2), p, mirrored(c4)};
}

// The turned rectangle of sides sx, sy (drawing units) at the turn of
// RectCos, RectSin: from b, or about b as its centre.
std::array<ScreenPoint, 4> turnedCorners(bool centred, ScreenPoint b, LD sx, LD sy) {
    const LD k = PixelsPerUnit(), c = RectCos, s = RectSin;
    // Screen y grows downwards, so a positive sy leads up the screen when unturned. With k = 2, sx
    // = 3 and sy = 4, a is (6, 0) and h is (0, -8); a centred rectangle about (0, 0) then starts
    // at (-3, 4).
    const ScreenPoint a{k * sx * c, k * sx * s}, h{k * sy * s, -k * sy * c};
    const ScreenPoint o = centred ? minus(b, times(0.5L, plus(a, h))) : b;
    return {o, plus(o, a), plus(plus(o, a), h), plus(o, h)};
}

ScreenPoint mirror(ScreenPoint b, ScreenPoint p) { return minus(times(2, b), p); }

void firstStep(BandBuilder& band, bool centred, bool doubled, bool cutOut, ScreenPoint b, ScreenPoint p) {
    const LD r = DoubleLineOffsetPixels(DoubleLineLeftOffset), l = DoubleLineOffsetPixels(DoubleLineRightOffset);
    // The cut-out's first step shows the pen even for the auxiliary line type.
    const PreviewPen outline = doubled || cutOut ? PreviewPen::DoubleLine : PreviewPen::AttributeVisible;
    band.pen(doubled ? PreviewPen::DoubleLineCentre : outline);
    if (BaseCoordAngle == 0) {
        const ScreenPoint q = centred ? mirror(b, p) : b;
        band.rectangle(q, p);
        if (doubled) {
            band.pen(outline);
            // The sign of the product tells a falling diagonal from a rising one, and so whether x
            // and y take the offset with equal or opposite signs. From q (0, 0) to p (10, 6) with
            // r = 2 the first outline runs from (-2, -2) to (12, 8).
            if ((p.x - b.x) * (p.y - b.y) > 0) {
                band.rectangle(minus(q, {r, r}), plus(p, {r, r}));
                band.rectangle(plus(q, {l, l}), minus(p, {l, l}));
            } else {
                band.rectangle({q.x - r, q.y + r}, {p.x + r, p.y - r});
                band.rectangle({q.x + l, q.y - l}, {p.x - l, p.y + l});
            }
        }
    } else {
        const std::array<ScreenPoint, 4> K = turnedFirstCorners(centred, b, p);
        band.polygon(K);
        // DiagonalKind divides by the x difference, so a pointer straight above or below b gets
        // the base polygon and the guide but no outlines.
        if (doubled && p.x != b.x) {
            const LD beta = BaseCoordAngle * DegreesToRad;
            const bool first = DiagonalKind(p.x - b.x, p.y - b.y) == 0;
            // u runs along the base direction and v at right angles to it. A sum or difference of
            // the two moves a corner by one unit along both sides, so scaling by l or r keeps each
            // outline parallel at exactly that distance.
            const ScreenPoint u{std::cos(beta), -std::sin(beta)}, v{std::sin(beta), std::cos(beta)};
            const ScreenPoint upv = plus(u, v), umv = minus(u, v), vmu = minus(v, u);
            const ScreenPoint mupv = times(-1, upv);
            // Inner and outer corners by the quadrant of the pointer.
            const std::array<ScreenPoint, 4> inner =
                first ? std::array<ScreenPoint, 4>{upv, vmu, mupv, umv} : std::array<ScreenPoint, 4>{umv, mupv, vmu, upv};
            const std::array<ScreenPoint, 4> outer =
                first ? std::array<ScreenPoint, 4>{mupv, umv, upv, vmu} : std::array<ScreenPoint, 4>{vmu, upv, umv, mupv};
            std::array<ScreenPoint, 4> in{}, out{};
            for (size_t i = 0; i < 4; ++i) {
                in[i] = plus(K[i], times(l, inner[i]));
                out[i] = plus(K[i], times(r, outer[i]));
            }
            band.pen(outline);
            band.polygon(out);
            band.polygon(in);
        }
    }
    band.pen(PreviewPen::Guide);
    band.line(b, p);
}

void rotationStep(BandBuilder& band, bool centred, bool doubled, ScreenPoint b, ScreenPoint p, ScreenPoint e) {
    // This overwrites the shared RectCos and RectSin, so it has to come before the upright test
    // and every turnedCorners call below.
    TurnTowards(b, e);
    // The comparison is exact but on a float, so a turn tiny enough to round to 1 also counts as
    // upright.
    const bool upright = RectCos == 1.0f && !SnapOrtho;
    const std::array<ScreenPoint, 4> K = turnedCorners(centred, b, RectSideX, RectSideY);
    band.pen(doubled ? PreviewPen::DoubleLineCentre : PreviewPen::AttributeVisible);
    if (upright) band.rectangle(centred ? mirror(b, p) : b, p);
    else band.polygon(K);
    if (doubled) {
        const LD r = DoubleLineOffsetPixels(DoubleLineLeftOffset), l = DoubleLineOffsetPixels(DoubleLineRightOffset);
        const LD c = RectCos, s = RectSin;
        // g is one step along the first side plus (kind 0) or minus (kind 1) one step along the
        // second. Unturned, that is (1, -1) or (1, 1).
        const ScreenPoint g = RectDiagonalKind == 0 ? ScreenPoint{c + s, s - c} : ScreenPoint{c - s, s + c};
        band.pen(PreviewPen::DoubleLine);
        if (upright) {
            const ScreenPoint outerEnd = plus(e, times(r, g)), innerEnd = minus(e, times(l, g));
            band.rectangle(centred ? mirror(b, outerEnd) : minus(b, times(r, g)), outerEnd);
            band.rectangle(centred ? mirror(b, innerEnd) : plus(b, times(l, g)), innerEnd);
        } else {
            const std::array<ScreenPoint, 4> outer = turnedCorners(centred, b, RectDoubleLine[0], RectDoubleLine[1]);
            const std::array<ScreenPoint, 4> inner = turnedCorners(centred, b, RectDoubleLine[2], RectDoubleLine[3]);
            auto moved = [](std::array<ScreenPoint, 4> q, ScreenPoint by) {
                for (ScreenPoint& x : q) x = plus(x, by);
                return q;
            };
            // The outer sides are longer by twice the offset, so a rectangle built from its corner
            // must start one offset further back along both sides. A centred one already grows
            // evenly about b.
            band.polygon(centred ? outer : moved(outer, times(-r, g)));
            band.polygon(centred ? inner : moved(inner, times(l, g)));
        }
    }
    band.pen(PreviewPen::Guide);
    // To the corner opposite the first: the far corner, or from the centre.
    band.line(b, K[2]);
}

}  // namespace

long double PixelsPerUnit() {
    const LD s = GroupScale[CurrentGroup & 15];
    // Both values are tested before the division. With Zoom 4, a group scale of 50 and a
    // denominator of 100, one unit takes 2 pixels.
    if (ScaleDenominator == 0 || s == 0) throw EMathError("division by zero");
    return LD(Zoom) * s / ScaleDenominator;
}

DrawingPoint DrawingPointOf(ScreenPoint p) {
    // PixelsPerUnit throws for a zero group scale, so the divisions by s below are never reached
    // with one. The origin is divided by s alone, without the zoom: with k = 2, s = 50 and an
    // origin of 100, pixel 10 becomes 5 + 2 = 7.
    const LD s = GroupScale[CurrentGroup & 15], k = PixelsPerUnit();
    return {p.x / k + ViewOriginX / s, p.y / k + ViewOriginY / s};
}

void TurnTowards(ScreenPoint b, ScreenPoint d) {
    const LD dx = d.x - b.x, dy = d.y - b.y, sx = RectSideX, sy = RectSideY;
    const LD length = std::hypot(dx, dy) * std::hypot(sx, sy);
    if (length == 0) {
        RectCos = 1, RectSin = 0;
        return;
    }
    // These are the cosine and sine of the angle from the unturned diagonal (sx, -sy) to (dx, dy).
    // Sides 3 and 4 with d 5 pixels to the right of b give 0.6 and 0.8, and turnedCorners then
    // puts the far corner level with b.
    RectCos = float((dx * sx - dy * sy) / length);
    RectSin = float((dy * sx + dx * sy) / length);
}

void TurnByTyped(long double degrees) {
    // The minus sign is there because a positive RectSin turns clockwise with y down. A base angle
    // of 30 and a typed 60 give a sine of -1, so the first side points straight up.
    const LD a = -(BaseCoordAngle + degrees) * DegreesToRad;
    RectCos = CheckedFloat(std::cos(a));
    RectSin = CheckedFloat(std::sin(a));
}

ScreenPoint SnapOrClick(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!SnapHitNext) return {(LD)ev.x, (LD)ev.y};
    const ScreenPoint p{SnapNextX, SnapNextY};
    ShowSnapMarker(*w.image1->Canvas(), p);
    // A snap serves one click only; SnapNextX/Y keep their values.
    SnapHitNext = 0;
    return p;
}

ScreenPoint TakeLaterPoint(DrawingWindowBase& w, const ToolEvent& ev) {
    ScreenPoint p = SnapOrClick(w, ev);
    // A typed point arrives in the same SnapNextX/Y and wins over the click. TypedPointPending
    // stays set, and TakeTypedTurn still tests it.
    if (TypedPointPending) p = {SnapNextX, SnapNextY};
    StepScreenX = float(p.x);
    StepScreenY = float(p.y);
    return p;
}

void TakeTypedTurn(DrawingWindowBase& w) {
    if (!TypedPointPending) return;
    // At the turning click the typed X value is read as degrees, not as a coordinate.
    TurnByTyped(SnapNextX);
    TypedPointPending = TypedAnglePending = 0;
    w.Edit1->setEditText(QString());
}

DrawingPoint TurnedOffset() { return TurnedOffset(OffsetBoxX, OffsetBoxY); }

DrawingPoint TurnedOffset(LD x, LD y) {
    const LD a = BaseCoordAngle * DegreesToRad, c = std::cos(a), s = std::sin(a);
    return {c * x - s * y, s * x + c * y};
}

void RectangleRelease(DrawingWindowBase& w, const ToolEvent& ev, void (*second)(DrawingWindowBase&, const ToolEvent&),
                      void (*third)(DrawingWindowBase&, const ToolEvent&)) {
    SetBrushStyle(*w.image1->Canvas(), bsClear);
    if (!FirstPointTaken) {
        TakeFirstPoint(w, ev);
        // If no first point was taken, the prompt stays and the next release tries again.
        if (FirstPointTaken) SetStatusText(DiagonalPrompt);
    } else if (!RotateStepAsked) {
        second(w, ev);
    } else {
        third(w, ev);
    }
}

uint8_t DiagonalKind(long double dx, long double dy) {
    if (BaseCoordAngle == 0) return dx * dy < 0 ? 0 : 1;
    // The arctangent gives the same A for opposite directions, within -90 to 90, hence several
    // ranges. With B = 30, (10, 0) gives A = 0 and kind 0, while (10, -10) gives A = 45 and kind
    // 1. An angle exactly on a range limit gives 1.
    const LD B = BaseCoordAngle, A = std::atan(-dy / dx) / DegreesToRad;
    return (B - 90 < A && A < B) || (B + 90 < A && A < B + 180) || (B + 270 < A && A < 360) ? 0 : 1;
}

void SetDoubleSides(long double sx, long double sy, uint8_t kind) {
    const LD R = 2 * LD(DoubleLineLeftOffset), L = 2 * LD(DoubleLineRightOffset);
    RectSideX = CheckedFloat(sx);
    RectSideY = CheckedFloat(sy);
    RectDiagonalKind = kind;
    // Kind 1 goes with a second side of opposite sign, so its offset is applied the other way
    // round. Offsets of 1 and 0.5 turn sides 10 and 6 of kind 0 into 12 by 8 and 9 by 5; sides 10
    // and -6 of kind 1 give 12 by -8 and 9 by -5.
    RectDoubleLine = {CheckedFloat(sx + R), CheckedFloat(kind == 0 ? sy + R : sy - R), CheckedFloat(sx - L),
                      CheckedFloat(kind == 0 ? sy - L : sy + L)};
}

void DrawRectangleBand(TCanvas& c, int32_t toolMode, ScreenPoint p, ScreenPoint e) {
    const bool centred = toolMode == tmRectangleByCentre;
    const bool cutOut = !centred && EditCommand2 == ecRectangleCutOut;
    // A cut-out stays a single outline even while every figure is drawn doubled.
    const bool doubled = DoubleAllFigures && !cutOut;
    const ScreenPoint b{BasePointX, BasePointY};
    BandBuilder band(c);
    // BuildSquareBand returns false for the modes it does not draw, which leaves the two rectangle
    // tools to the steps below.
    if (!BuildSquareBand(band, toolMode, b, p, e)) {
        if (RotateStepAsked) rotationStep(band, centred, doubled, b, p, e);
        else firstStep(band, centred, doubled, cutOut, b, p);
    }
    // The serial is not noted here; the caller must do it after drawing, or a later erase compares
    // against an older refill.
    drawnBand = band.shapes();
    DrawBandShapes(c, drawnBand);
}

void EraseRectangleBand(DrawingWindowBase& w) {
    // The canvas first: a refill the box still owes counts.
    TCanvas& c = *w.image1->Canvas();
    // Replaying a band that is no longer on the screen would draw it instead of removing it.
    if (PreviewEraseSkipOnce || PreviewOffScreen || w.image1->RefillSerial() != drawnSerial) return;
    DrawBandShapes(c, drawnBand);
}

void RedrawFixedBaseSide(DrawingWindowBase& w) {
    TCanvas& c = *w.image1->Canvas();
    const bool shown = !PreviewEraseSkipOnce && w.image1->RefillSerial() == drawnSerial;
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    // VertexX/Y[1] hold the end in drawing units here, so the side follows a zoom or scroll.
    // baseBand stops updating them once BaseSideGiven is set, which keeps the side fixed while the
    // pointer moves.
    const ScreenPoint end{PreviewX(VertexX[1]), PreviewY(VertexY[1])};
    BandBuilder band(c);
    BuildSquareBand(band, tmSquareBySide, {BasePointX, BasePointY}, end, end);
    // A pen chosen since, as the menu's width and style items give one
    // without a repaint, goes onto the side at the next move as onto a band
    // that follows the pointer.
    if (shown && band.shapes() == drawnBand) return;
    if (shown) DrawBandShapes(c, drawnBand);
    drawnBand = band.shapes();
    DrawBandShapes(c, drawnBand);
    drawnSerial = w.image1->RefillSerial();
    // The side is on the screen again, so the next erase must not be skipped.
    PreviewEraseSkipOnce = 0;
}

void MoveRectangleBand(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    // The start is worked out anew from drawing units for the new band; the old band is replayed
    // from its stored shapes and does not depend on it.
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    const int times = CountErasePasses(EraseForm::OneShot);
    for (int k = 0; k < times; ++k) DrawBandShapes(c, drawnBand);
    // The raw pointer and the moving end go in separately, because some steps follow one and some
    // the other.
    DrawRectangleBand(c, ToolMode, {(LD)ev.x, (LD)ev.y}, {NewEndX, NewEndY});
    drawnSerial = w.image1->RefillSerial();
}
