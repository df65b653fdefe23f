// Chains of horizontal (and, with x and y exchanged, vertical) dimensions:
// the base click, the end click, the drag that places the dimension line and
// every further click that adds one dimension on that line, stepping one
// spacing outward where the chain turns back. Each click is one undo step.
#include "tools/annotation/linear_dimension.h"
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
#include "state/drawingwindow.h"

namespace {

using LD = long double;

// The chain's coordinates along the measured direction (a) and across it
// (c): x and y for the horizontal tool, y and x for the vertical one.
struct Axis {
    bool vertical;
    // Returned by reference, so assigning through x.baseA() or x.endC() changes the shared DimBase
    // and DimEnd values themselves.
    float& baseA() const { return vertical ? DimBaseY : DimBaseX; }
    float& baseC() const { return vertical ? DimBaseX : DimBaseY; }
    float& endA() const { return vertical ? DimEndY : DimEndX; }
    float& endC() const { return vertical ? DimEndX : DimEndY; }
    LD along(const ToolEvent& e) const { return vertical ? e.y : e.x; }
    LD across(const ToolEvent& e) const { return vertical ? e.x : e.y; }
    LD lastAcross() const { return vertical ? LastPointer.x : LastPointer.y; }
    float worldA(LD p) const { return vertical ? DimensionWorldY(p) : DimensionWorldX(p); }
    float worldC(LD p) const { return vertical ? DimensionWorldX(p) : DimensionWorldY(p); }
    void frame(TCanvas& c, LD p) const {
        if (vertical) DrawVerticalDimensionFrame(c, p);
        else DrawHorizontalDimensionFrame(c, p);
    }
    // Entities from (a1, c1) to (a2, c2) in drawing units.
    void extension(DrawingWindowBase& w, LD a1, LD c1, LD a2, LD c2) const {
        if (vertical) AddExtensionLine(w, c1, a1, c2, a2);
        else AddExtensionLine(w, a1, c1, a2, c2);
    }
    void dimension(DrawingWindowBase& w, LD a1, LD a2, LD c, int32_t fill) const {
        if (vertical) AddDimensionEntity(w, c, a1, c, a2, fill, 90);
        else AddDimensionEntity(w, a1, c, a2, c, fill, 0);
    }
};


LD negativeGap() { return -SunpoOff * DimensionUnits(); }

// The end of a dimension: the chain goes on from its end.
void advance(const Axis& x, LD b, LD e) {
    DimChainForward = e > b ? 1 : 0;
    // The old base is recorded before the next line overwrites it. Only the coordinate along the
    // chain moves on, so later extension lines still start from the row or column of the first
    // base.
    RecordDimensionBase(DimensionWorldX(DimBaseX), DimensionWorldY(DimBaseY));
    x.baseA() = float(e);
}

void chained(DrawingWindowBase& w, const ToolEvent& ev, const Axis& x) {
    const LD b = x.baseA(), e = x.endA(), cb = x.baseC(), cl = x.endC();
    const LD k = SunpoKankaku * DimensionUnits();
    // Distance from the base to the dimension line in drawing units. Without extension lines
    // endClick() put both at one place, so c is 0 and neither extension test below can pass.
    const LD c = std::fabs(cb - cl) * DimensionUnits() / Zoom;
    FirstPointTaken = 0;
    SetStatusText(DimensionChainPrompt);
    BeginShape();
    const bool distinct = std::nearbyint(x.worldA(b)) != std::nearbyint(x.worldA(e));
    // With a chain run from 100 to 200, a click at 150 turns back and steps the line one spacing
    // outward; a further click at 120 keeps that direction and stays on the level. The 2 left by
    // the base click matches neither way, so without extension lines the first stretch enters the
    // branch too, where gap and shift are set to 0.
    const bool keeps = (e > b && DimChainForward == 1) || (e < b && DimChainForward == 0);
    LD gap = DimExtGap, shift = DimLineShift;
    if (!keeps) {
        // Outward: away from the measured points, or towards the click without extension lines.
        const bool down = hikidasisen ? x.across(ev) > cb : cb < cl;
        if (down) shift += k;
        else gap = negativeGap(), shift -= k;
        if (hikidasisen && DimPointCount == 0) gap = shift = 0;
        DimExtGap = CheckedFloat(gap);
        DimLineShift = CheckedFloat(shift);
        // The line has a new level, so the point where the chain turned needs an extension line
        // out to it; where the direction holds, the last stretch has already dealt with that
        // point.
        if (c > std::fabs(gap) && distinct)
            x.extension(w, x.worldA(b), x.worldC(cb) + gap, x.worldA(b), x.worldC(cl) + shift);
    }
    // Ends that round to the same drawing unit, such as 10.2 and 10.4, get no dimension, but the
    // chain still moves on to the new end.
    if (distinct) {
        if (c > std::fabs(gap)) x.extension(w, x.worldA(e), x.worldC(cb) + gap, x.worldA(e), x.worldC(cl) + shift);
        if (!OnlyCtrl(ev)) x.dimension(w, x.worldA(b), x.worldA(e), x.worldC(cl) + shift, 0);
    }
    w.ImageDraw2();
    advance(x, b, e);
}

void endClick(DrawingWindowBase& w, const ToolEvent& ev, const Axis& x) {
    const ScreenPoint b = DimensionPixel(RefPoint1X, RefPoint1Y), e = DimensionPixel(RefPoint2X, RefPoint2Y);
    DimBaseX = float(b.x), DimBaseY = float(b.y);
    // Across the chain the end holds the dimension line placed by dragConfirmation(), not the
    // clicked point; taking it from the drawing point keeps the line in place when the view has
    // moved.
    x.endC() = float(x.vertical ? e.x : e.y);
    if (hikidasisen) {
        DimLinePlaced = 1;
        x.endC() = x.baseC();
    } else {
        SetStatusText(DimensionDragPrompt);
        FirstPointTaken = 1;
    }
    const ScreenPoint p = TakeDimensionEnd(w, ev);
    const float end = float(x.vertical ? p.y : p.x);
    (x.vertical ? StepScreenY : StepScreenX) = end;
    x.endA() = end;
    PressPoint = TPoint{ev.x, ev.y};
    TCanvas& c = *w.image1->Canvas();
    SetDimensionFramePen(c);
    if (!DimLinePlaced) {
        // Drawn at the last pointer position, not at the click, because the next move or the
        // confirming click takes the frame off there by drawing it again with the not-xor pen.
        x.frame(c, x.lastAcross());
        NoteDimensionFrameDrawn(*w.image1);
    } else {
        chained(w, ev, x);
    }
    DimensionPointsToWorld();
}

void dragConfirmation(DrawingWindowBase& w, const ToolEvent& ev, const Axis& x) {
    SetStatusText(DimensionChainPrompt);
    DimensionPointsFromWorld();
    BeginShape();
    FirstPointTaken = 0;
    SnapHitNext = 0;
    const LD at = x.across(ev), last = x.lastAcross();
    TCanvas& c = *w.image1->Canvas();
    SetDimensionFramePen(c);
    if (DimensionFrameShown()) x.frame(c, last);
    if (last < x.baseC()) DimExtGap = CheckedFloat(negativeGap());
    const LD b = x.baseA(), e = x.endA();
    if (std::nearbyint(x.worldA(b)) != std::nearbyint(x.worldA(e))) {
        const LD line = x.worldC(at) + DimLineShift, from = x.worldC(x.baseC()) + DimExtGap;
        // With DimensionUnits() 100 and Zoom 4, a drag of 10 pixels is 250 units and clears a gap
        // of 200; 8 pixels make exactly 200 and leave the extension lines out.
        if (std::fabs(x.baseC() - last) * DimensionUnits() / Zoom > std::fabs(DimExtGap)) {
            x.extension(w, x.worldA(b), from, x.worldA(b), line);
            x.extension(w, x.worldA(e), from, x.worldA(e), line);
        }
        x.dimension(w, x.worldA(b), x.worldA(e), line, x.vertical ? 0 : 0x1FFFFFFF);
    }
    w.ImageDraw2();
    DimLinePlaced = 1;
    x.endC() = float(at);
    advance(x, b, e);
    DimensionPointsToWorld();
}

}  // namespace

// FirstPointTaken marks the drag between the end click and its confirmation, DimPointsSet a chain
// that has a base, DimLinePlaced a settled line. Any button sets the base; after that a right
// click does nothing until the line is placed.
void LinearDimensionRelease(DrawingWindowBase& w, const ToolEvent& e, bool vertical) {
    const Axis x{vertical};
    const bool left = e.button == Qt::LeftButton;
    if (!FirstPointTaken && !DimPointsSet) {
        TakeDimensionBase(w, e);
        if (vertical && hikidasisen) SunpoOff = 0;
    } else if (e.button == Qt::RightButton && DimLinePlaced) {
        EndDimensionChain(e);
    } else if (left && !FirstPointTaken && DimPointsSet) {
        endClick(w, e, x);
    } else if (left && FirstPointTaken && DimPointsSet) {
        dragConfirmation(w, e, x);
    }
}

void LinearDimensionMove(DrawingWindowBase& w, const ToolEvent& e, bool vertical) {
    if (!DimPointsSet || !FirstPointTaken || DimLinePlaced) return;
    DimensionPointsFromWorld();
    TCanvas& c = *w.image1->Canvas();
    SetDimensionFramePen(c);
    const Axis x{vertical};
    // The old frame comes off before the new one goes on, so LastPointer must still hold the
    // previous position when this runs.
    if (DimensionFrameShown()) x.frame(c, x.lastAcross());
    x.frame(c, x.across(e));
}
