// The aligned dimension: chains measured along the line through the first two
// points, the dimension line parallel to it at the dragged offset and its
// extension lines square to it. Later points are moved onto that line. Base
// and end on one pixel column or row hand the chain to the vertical or
// horizontal tool, whose end of chain comes back here.
#include <cmath>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "tools/annotation/dimension_chain.h"
#include "tools/lines/skeleton.h"
#include "state/band.h"
#include "state/drawingwindow.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;

// Without extension lines: the chain's angle and the side the dimension
// steps to; how many stretches the chain has dimensioned.
struct Steps {
    LD angle = 0;
    ScreenPoint normal;
    int stretches = 0;
};
Steps steps;
void reset() { steps = {}; }

ScreenPoint base() { return {DimBaseX, DimBaseY}; }
ScreenPoint end() { return {DimEndX, DimEndY}; }
void setBase(ScreenPoint p) { DimBaseX = float(p.x), DimBaseY = float(p.y); }
void setEnd(ScreenPoint p) { DimEndX = float(p.x), DimEndY = float(p.y); }

// The offset of pixel p from its foot on the measured line, in drawing units.
ScreenPoint offsetOf(ScreenPoint p) {
    const ScreenPoint f = DimensionFoot(base(), end(), p);
    const LD k = DimensionUnits() / Zoom;
    return {(p.x - f.x) * k, (p.y - f.y) * k};
}

int32_t textAngle() {
    const LD dx = DimEndX - DimBaseX;
    if (dx == 0) return 90;
    return int32_t(std::nearbyint(std::atan((DimBaseY - DimEndY) / dx) * 180 / Pi));
}

// Extension lines and the dimension of the stretch B-E; which lines come is the caller's.
struct Stretch {
    LD bx, by, ex, ey;   // drawing units
    LD dx, dy, d;        // the offset D and its length
    LD ux, uy;           // D's direction
};
Stretch stretch() {
    Stretch s{DimensionWorldX(DimBaseX), DimensionWorldY(DimBaseY), DimensionWorldX(DimEndX), DimensionWorldY(DimEndY),
              DimOffsetX, DimOffsetY, std::hypot(LD(DimOffsetX), LD(DimOffsetY)), 0, 0};
    if (s.d != 0) s.ux = s.dx / s.d, s.uy = s.dy / s.d;
    return s;
}
void extensionAt(DrawingWindowBase& w, const Stretch& s, LD x, LD y) {
    const LD g = DimExtGap, h = DimLineShift;
    AddExtensionLine(w, x + g * s.ux, y + g * s.uy, x + s.dx + h * s.ux, y + s.dy + h * s.uy);
}
void dimension(DrawingWindowBase& w, const Stretch& s) {
    const LD h = DimLineShift;
    if (s.d != 0) {
        const LD ox = s.dx + h * s.ux, oy = s.dy + h * s.uy;
        AddDimensionEntity(w, s.bx + ox, s.by + oy, s.ex + ox, s.ey + oy, 0, textAngle());
    } else {
        const LD nx = hikidasisen ? steps.normal.x : 0, ny = hikidasisen ? steps.normal.y : 0;
        AddDimensionEntity(w, s.bx + h * nx, s.by + h * ny, s.ex + h * nx, s.ey + h * ny, 0, textAngle());
    }
}
bool extensionLinesFit() {
    return !hikidasisen && DimOffsetX != 0 && DimOffsetY != 0 &&
           std::hypot(LD(DimOffsetX), LD(DimOffsetY)) > DimExtGap;
}

bool sameRoundedX() { return std::nearbyint(DimensionWorldX(DimBaseX)) == std::nearbyint(DimensionWorldX(DimEndX)); }

void advance() {
    DimChainForward = DimEndX > DimBaseX ? 1 : 0;
    RecordDimensionBase(DimensionWorldX(DimBaseX), DimensionWorldY(DimBaseY));
    setBase(end());
}

void chained(DrawingWindowBase& w, const ToolEvent& ev) {
    FirstPointTaken = 0;
    SetStatusText(DimensionChainPrompt);
    BeginShape();
    if (!sameRoundedX()) {
        const bool keeps = (DimEndX > DimBaseX && DimChainForward == 1) || (DimEndX < DimBaseX && DimChainForward == 0);
        const bool first = steps.stretches++ == 0;
        if (!keeps || (hikidasisen && first)) {
            const LD k = SunpoKankaku * DimensionUnits();
            if (!hikidasisen) {
                DimLineShift = CheckedFloat(DimLineShift + k);
            } else if (first) {
                DimExtGap = DimLineShift = 0;
            } else {
                const LD a = steps.angle;
                const LD side = -std::sin(a) * (ev.x - DimBaseX) + std::cos(a) * (ev.y - DimBaseY);
                DimLineShift = CheckedFloat(DimLineShift + (side > 0 ? k : -k));
            }
            if (extensionLinesFit()) extensionAt(w, stretch(), DimensionWorldX(DimBaseX), DimensionWorldY(DimBaseY));
        }
        const Stretch s = stretch();
        if (extensionLinesFit()) extensionAt(w, s, s.ex, s.ey);
        if (!OnlyCtrl(ev)) dimension(w, s);
    }
    advance();
}

// The end point: the first of a chain as clicked, the later ones on the chain's line.
ScreenPoint chainEnd(ScreenPoint p) {
    if (!TypedSizePending) {
        TypedSizePending = 1;
        return p;
    }
    const ScreenPoint o = DimensionPixel(DimChainOriginX, DimChainOriginY), e = end();
    if (o.x == e.x || o.y == e.y) return e;
    return DimensionFoot(o, e, p);
}

void endClick(DrawingWindowBase& w, const ToolEvent& ev) {
    DimensionPointsFromWorld();
    const ScreenPoint p = TakeDimensionEnd(w, ev);
    // Without extension lines a first end on the base point makes and counts nothing.
    if (hikidasisen && !TypedSizePending && p.x == base().x && p.y == base().y) return;
    StepScreenX = float(p.x), StepScreenY = float(p.y);
    setEnd(chainEnd(p));
    PressPoint = TPoint{ev.x, ev.y};
    TCanvas& c = *w.image1->Canvas();
    SetDimensionFramePen(c);
    const ScreenPoint b = base(), e = end();
    if (hikidasisen) {
        DimLinePlaced = 1;
        SetStatusText(DimensionChainPrompt);
        const LD L = std::hypot(e.x - b.x, e.y - b.y);
        if (L == 0) return;
        steps.angle = e.x == b.x ? 0 : std::atan((e.y - b.y) / (e.x - b.x));
        const LD s = std::cos(steps.angle) * (ev.x - b.x) + std::sin(steps.angle) * (ev.y - b.y);
        const LD sign = s > 0 ? 1 : -1;
        steps.normal = {sign * (b.y - e.y) / L, sign * (e.x - b.x) / L};
        DimOffsetX = DimOffsetY = 0;
    } else {
        SetStatusText(DimensionDragPrompt);
        FirstPointTaken = 1;
    }
    if (DimLinePlaced) {
        chained(w, ev);
        w.ImageDraw2();
        DimensionPointsToWorld();
        return;
    }
    // The moves take the frame off as the points kept in the drawing's units
    // place it: it is drawn from them here too, a half pixel rounded alike.
    DimensionPointsToWorld();
    DimensionPointsFromWorld();
    const ScreenPoint last{LD(LastPointer.x), LD(LastPointer.y)};
    if (!DrawAlignedDimensionFrame(c, last)) {
        PrevToolMode = tmAlignedDimension;
        ToolMode = DimBaseX == DimEndX ? tmVerticalDimension : tmHorizontalDimension;
        RedrawDimensionFrame(c);
    }
    NoteDimensionFrameDrawn(*w.image1);
}

void dragConfirmation(DrawingWindowBase& w) {
    SetStatusText(DimensionChainPrompt);
    DimensionPointsFromWorld();
    FirstPointTaken = 0;
    SnapHitNext = 0;
    BeginShape();
    const ScreenPoint last{LD(LastPointer.x), LD(LastPointer.y)};
    const ScreenPoint d = offsetOf(last);
    DimOffsetX = CheckedFloat(d.x), DimOffsetY = CheckedFloat(d.y);
    TCanvas& c = *w.image1->Canvas();
    SetDimensionFramePen(c);
    if (DimensionFrameShown()) DrawAlignedDimensionFrame(c, last);
    if (!sameRoundedX()) {
        const Stretch s = stretch();
        ++steps.stretches;
        if (s.d > DimExtGap) {
            extensionAt(w, s, s.bx, s.by);
            extensionAt(w, s, s.ex, s.ey);
        }
        dimension(w, s);
    }
    DimLinePlaced = 1;
    advance();
    w.ImageDraw2();
    DimensionPointsToWorld();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    const bool left = e.button == Qt::LeftButton;
    if (!FirstPointTaken && !DimPointsSet) {
        TakeDimensionBase(w, e);
        TypedSizePending = 0;
        DimChainOriginX = RefPoint1X, DimChainOriginY = RefPoint1Y;
        steps = {};
    } else if (e.button == Qt::RightButton && DimLinePlaced) {
        EndDimensionChain(e);
    } else if (left && !FirstPointTaken && DimPointsSet) {
        endClick(w, e);
    } else if (left && FirstPointTaken && DimPointsSet) {
        dragConfirmation(w);
    }
}

// The frame follows the pointer; its offset is kept for the confirming click.
void move(DrawingWindowBase& w, const ToolEvent& e) {
    if (!DimPointsSet || !FirstPointTaken) return;
    DimensionPointsFromWorld();
    if (DimLinePlaced || DimBaseX == DimEndX || DimBaseY == DimEndY) return;
    TCanvas& c = *w.image1->Canvas();
    SetDimensionFramePen(c);
    if (DimensionFrameShown()) DrawAlignedDimensionFrame(c, {LD(LastPointer.x), LD(LastPointer.y)});
    const ScreenPoint p{LD(e.x), LD(e.y)};
    DrawAlignedDimensionFrame(c, p);
    const ScreenPoint d = offsetOf(p);
    DimOffsetX = CheckedFloat(d.x), DimOffsetY = CheckedFloat(d.y);
}

}  // namespace

extern const ToolArm AlignedDimensionTool = {nullptr, move, release, nullptr, nullptr, reset};
