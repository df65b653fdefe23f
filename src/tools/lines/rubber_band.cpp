#include "tools/lines/rubber_band.h"
#include <QComboBox>
#include <cmath>
#include <string>
#include "calc/keisan.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/band.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

using LD = long double;
constexpr LD DegreesToRad = 3.141592653589793238462643383279502884L / 180;

void segment(TCanvas& c, ScreenPoint p, ScreenPoint q) {
    c.MoveTo(RoundPixel(float(p.x)), RoundPixel(float(p.y)));
    c.LineTo(RoundPixel(float(q.x)), RoundPixel(float(q.y)));
}

// The band as the last move drew it, drawn over as often as the erase
// count says: once takes it away; twice, when it is no longer on the
// screen, leaves the screen as it was.
struct Drawn {
    ScreenPoint base, end;
};

// The band drawn with the given pens and offsets.
void drawBand(TCanvas& c, int32_t mode, ScreenPoint b, ScreenPoint e, const LineBandLook& look) {
    c.Pen = look.line;
    SetBrushStyle(c, bsClear);
    if (mode != tmDoubleLine) {
        segment(c, b, e);
        return;
    }
    if (e.x != b.x || e.y != b.y) {
        // Left and right as seen walking from b to e, y growing downward.
        const LD d = std::hypot(e.x - b.x, e.y - b.y);
        const ScreenPoint left{(e.y - b.y) / d, -(e.x - b.x) / d};
        const LD l = look.left, r = look.right;
        segment(c, {b.x + l * left.x, b.y + l * left.y}, {e.x + l * left.x, e.y + l * left.y});
        segment(c, {b.x - r * left.x, b.y - r * left.y}, {e.x - r * left.x, e.y - r * left.y});
    }
    c.Pen = look.centre;
    segment(c, b, e);
    c.Pen = look.line;
}

// Taken away as it was drawn: with its own pens and offsets, which a change
// of the attributes or of the double line's widths since does not touch.
void eraseDrawn(TCanvas& c, int32_t mode, const Drawn& last) {
    const int times = CountErasePasses(EraseForm::OneShot);
    for (int k = 0; k < times; ++k) drawBand(c, mode, last.base, last.end, LineBandDrawnLook);
}

void keepDrawn(ScreenPoint b, ScreenPoint end) {
    BasePointX = float(b.x);
    BasePointY = float(b.y);
    VertexX[1] = float(end.x);
    VertexY[1] = float(end.y);
}

// The base slides along the circle of a tangent start, so that the band
// stays tangent to it; on an arc it stops at the arc's ends.
void tangentForm(TCanvas& c, int32_t mode, const ToolEvent& ev, const Drawn& last) {
    // The first move after the click only chooses the tangent's side.
    if (PreviewDrawn && ev.x != BasePointX) {
        PreviewDrawn = 0;
        if (ev.x < BasePointX) PickLine[2] = -PickLine[2];
        return;
    }
    const ScreenCircle circle = PickedCircleOnScreen(PickLine);
    ScreenPoint b{BasePointX, BasePointY};
    auto baseFor = [&](ScreenPoint end) {
        TangentTouchPoint(end, circle, PickScreenPts[1], b);
        if (TangentArcFirst) b = KeepOnPickedArc(b, end, circle);
    };
    // A new end without a tangent keeps the old end's base.
    baseFor({OldEndX, OldEndY});
    eraseDrawn(c, mode, last);
    const ScreenPoint newEnd{NewEndX, NewEndY};
    baseFor(newEnd);
    DrawLineRubberBand(c, mode, b, newEnd);
    keepDrawn(b, newEnd);
}

// With the orthogonal snap the band is the horizontal tangent at the top or
// bottom of the circle, or the vertical one at its side, whichever the
// pointer's way from the base is nearer; the end keeps the pointer's other
// coordinate.
void orthogonalTangentForm(TCanvas& c, int32_t mode, const Drawn& last) {
    const ScreenCircle circle = PickedCircleOnScreen(PickLine);
    const ScreenPoint centre = circle.centre;
    const LD rho = circle.radius;
    ScreenPoint b{BasePointX, BasePointY};
    auto turn = [&](float& endX, float& endY) {
        const LD across = std::fabs(b.x - endX), down = std::fabs(b.y - endY);
        if (across > down) {
            b = {centre.x, endY < centre.y ? centre.y - rho : centre.y + rho};
            endY = float(b.y);
        } else if (across < down) {
            b = {endX > centre.x ? centre.x + rho : centre.x - rho, centre.y};
            endX = float(b.x);
        }
    };
    turn(OldEndX, OldEndY);
    eraseDrawn(c, mode, last);
    turn(NewEndX, NewEndY);
    DrawLineRubberBand(c, mode, b, {NewEndX, NewEndY});
    keepDrawn(b, {NewEndX, NewEndY});
}

// What the band's boxes hold in the length-and-angle phase; a text that is no
// number counts as none.
struct TypedBand {
    bool hasLength = false, hasAngle = false;
    LD length = 0;    // pixels
    LD degrees = 0;
};

bool numberIn(const QComboBox* box, LD& value) {
    const std::string text = box->currentText().toStdString();
    if (text.empty()) return false;
    // Read as the release reads it, so that the band is the line it makes.
    try {
        value = StrToFloat(CalculateExpression(text));
        return std::isfinite(value);
    } catch (const EConvertError&) {
        return false;
    } catch (const EMathError&) {
        return false;
    }
}

TypedBand typedBand(DrawingWindowBase& w) {
    TypedBand t;
    LD millimetres = 0;
    t.hasLength = numberIn(w.Edit1, millimetres);
    if (t.hasLength) {
        if (ScaleDenominator == 0) throw EMathError("division by zero");
        t.length = millimetres / ScaleDenominator * Zoom;
    }
    t.hasAngle = numberIn(w.Edit2, t.degrees);
    return t;
}

// The end for a moving end m: the pointer's direction at the typed length,
// or the typed angle (turned half round to the pointer's side of the base)
// at the typed length or the pointer's distance.
ScreenPoint typedEnd(ScreenPoint m, ScreenPoint b, const TypedBand& t) {
    const LD d = std::hypot(m.x - b.x, m.y - b.y);
    const LD length = t.hasLength ? t.length : d;
    if (!t.hasAngle) return {b.x + (m.x - b.x) * length / d, b.y + (m.y - b.y) * length / d};
    const LD a = t.degrees;
    ScreenPoint foot{m.x, b.y};
    if (a != 0) {
        // The angle in radians taken as the slope, as the band always did.
        const LD k = a * DegreesToRad;
        foot.x = k / (k * k + 1) * (m.x / k + m.y - b.y + k * b.x);
        foot.y = k * foot.x + b.y - k * b.x;
    }
    const LD across = std::fabs(b.x - m.x), down = std::fabs(b.y - m.y);
    const bool behind = (across > down && foot.x < b.x) || (across < down && foot.y > b.y);
    const LD direction = (behind ? a + 180 : a) * DegreesToRad;
    return {b.x + std::cos(direction) * length, b.y - std::sin(direction) * length};
}

bool apart(ScreenPoint p, ScreenPoint b) { return (p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y) != 0; }

void plainForm(DrawingWindowBase& w, TCanvas& c, int32_t mode, const Drawn& last) {
    const ScreenPoint b{BasePointX, BasePointY};
    ScreenPoint oldEnd{OldEndX, OldEndY}, newEnd{NewEndX, NewEndY};
    if (InputPhase == 2) {
        // The band the texts gave before they changed is the one taken away.
        InputBoxEdited = 0;
        const TypedBand typed = typedBand(w);
        if ((typed.hasLength || typed.hasAngle) && apart(oldEnd, b) && apart(newEnd, b)) {
            oldEnd = typedEnd(oldEnd, b, typed);
            newEnd = typedEnd(newEnd, b, typed);
        }
    }
    EntScreen = {float(oldEnd.x), float(oldEnd.y), float(newEnd.x), float(newEnd.y)};
    eraseDrawn(c, mode, last);
    const ScreenPoint drawn{EntScreen[2], EntScreen[3]};
    DrawLineRubberBand(c, mode, b, drawn);
    keepDrawn(b, drawn);
}

}  // namespace

void DrawLineRubberBand(TCanvas& c, int32_t mode, ScreenPoint b, ScreenPoint e) {
    LineBandLook look;
    SetPreviewPen(c, PreviewPen::DoubleLineCentre);
    look.centre = c.Pen;
    SetPreviewPen(c, PreviewPen::Attribute);
    look.line = c.Pen;
    if (mode == tmDoubleLine) {
        look.left = DoubleLineOffsetPixels(DoubleLineLeftOffset);
        look.right = DoubleLineOffsetPixels(DoubleLineRightOffset);
    }
    drawBand(c, mode, b, e, look);
    LineBandDrawnLook = look;
}

ScreenPoint TypedBandEnd(DrawingWindowBase& w, ScreenPoint m, ScreenPoint b) {
    const TypedBand typed = typedBand(w);
    if (!(typed.hasLength || typed.hasAngle) || !apart(m, b)) return m;
    return typedEnd(m, b, typed);
}

void EraseLineRubberBand(TCanvas& c, int32_t mode) {
    if (PreviewEraseSkipOnce || PreviewOffScreen) return;
    drawBand(c, mode, {BasePointX, BasePointY}, {VertexX[1], VertexY[1]}, LineBandDrawnLook);
}

ScreenPoint BandBaseOnScreen() {
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    return {BasePointX, BasePointY};
}

void DrawSegmentBand(TCanvas& c, SegmentBand& band, ScreenPoint b, ScreenPoint e) {
    segment(c, b, e);
    band = {true, b, e, c.Pen};
}

void EraseSegmentBand(TCanvas& c, SegmentBand& band, int passes) {
    if (band.drawn) {
        const TPen pen = c.Pen;
        c.Pen = band.pen;
        for (int k = 0; k < passes; ++k) segment(c, band.b, band.e);
        c.Pen = pen;
    }
    band.drawn = false;
}

void MoveLineRubberBand(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    // What is on the screen is taken away as it was drawn, not as the old
    // end would give it now: a tangent base that found no tangent and box
    // texts that changed would give another band.
    const Drawn last{{BasePointX, BasePointY}, {VertexX[1], VertexY[1]}};
    BandBaseOnScreen();
    SetPreviewPen(c, PreviewPen::Attribute);
    if ((TangentCircleFirst || TangentArcFirst) && !SnapOrtho) tangentForm(c, ToolMode, ev, last);
    else if (TangentCircleFirst && SnapOrtho) orthogonalTangentForm(c, ToolMode, last);
    else plainForm(w, c, ToolMode, last);
}
