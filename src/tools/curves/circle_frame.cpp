/*
 * Turns the clicks of the circle tools into stored circles and keeps the rubber band shown in
 * between. On a move, BeginCircleBandMove replays the kept shapes to take them away before
 * ShowCircleBand overwrites them; in the other order the old band would be lost and could not be
 * erased. On a click, the points are resolved in pixels, a CircleBox is made with the offset
 * BeginCircleClick returned, and the Emit functions store it. They all fill the one
 * EntityTemplate, which keeps what the last entity left, so the kind is set again before each
 * entity is added.
 */
#include "tools/curves/circle_frame.h"
#include <cmath>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "input/releaseparts.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/lines/later_point.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/rectangle_settings.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

using LD = long double;

// The band the last move showed; empty once a click took it away.
BandShapes drawnCircleBand;
KEEP_START_VALUE(drawnCircleBand);

// FillMode 1 to 5 selects the filled entity kinds; outside that range a face or a ring edge is
// stored under the plain ones.
bool filledKind() { return FillMode >= 1 && FillMode <= 5; }

void setBox(const CircleBox& b) {
    EntityTemplate.X1 = CheckedFloat(b.x1);
    EntityTemplate.Y1 = CheckedFloat(b.y1);
    EntityTemplate.X2 = CheckedFloat(b.x2);
    EntityTemplate.Y2 = CheckedFloat(b.y2);
    // The template still holds the previous entity's values, so these are cleared for a flat
    // figure that belongs to no polygon chain.
    EntityTemplate.Z1 = EntityTemplate.Z2 = 0;
    EntityTemplate.PolyIndex = 0;
}

// The fill picture over the box, its rectangle in the box's own corner order.
int32_t addPicture(const CircleBox& b) {
    const std::array<DrawingPoint, 2> corners = {DrawingPoint{b.x1, b.y1}, DrawingPoint{b.x2, b.y2}};
    const int32_t id = AddFillPicture(corners);
    // The item's rectangle is written again to keep the corner order of b, which may run right to
    // left. Callers come here for FillMode 1 or 2 alone, so the else branch means 2.
    auto inOrder = [&](auto* item) {
        item->X1 = CheckedFloat(b.x1), item->Y1 = CheckedFloat(b.y1);
        item->X2 = CheckedFloat(b.x2), item->Y2 = CheckedFloat(b.y2);
    };
    if (FillMode == 1) inOrder(CurBitmapItem);
    else inOrder(CurMetafileItem);
    return id;
}

// The auxiliary line type gets no face. BrushPattern 1 drops the face only while FillMode is
// outside 1 to 5, so pattern 1 with FillMode 3 still has one.
bool hasFace() { return !AuxLineTypeSelected && !(BrushPattern == 1 && !filledKind()); }

void addOutline(DrawingWindowBase& w, const CircleBox& b) {
    EntityTemplate.Kind = ekCircle;
    setBox(b);
    AddTemplateEntity(w, Recorded::Yes);
}

// The ring's edge along circle b as a closed arc: centre, radius, the
// direction flag, a whole turn.
void ringArc(DrawingWindowBase& w, const CircleBox& b, int32_t polyIndex) {
    EntityTemplate.Kind = filledKind() ? ekFilledArc : ekArc;
    const DrawingPoint centre{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
    // The radius comes from the width alone, so b has to be square; fabs keeps it positive for a
    // box given right to left.
    AddEdge(w, centre, {std::fabs(b.x2 - b.x1) / 2, 1.0L}, polyIndex, 0, 360, false);
}

void ringLine(DrawingWindowBase& w, DrawingPoint from, DrawingPoint to, int32_t polyIndex) {
    EntityTemplate.Kind = filledKind() ? ekFilledEdge : ekLine;
    AddEdge(w, from, to, polyIndex, 0, 0, false);
}

}  // namespace

DrawingPoint StoredPoint(ScreenPoint p, DrawingPoint shift) {
    const DrawingPoint q = DrawingPointOf(p);
    return {q.x + shift.x, q.y + shift.y};
}

CircleBox StoredCircleBox(ScreenPoint c, long double r, DrawingPoint shift) {
    // Both corners are converted, not the centre and radius, so the scale needs no separate
    // handling. Where a stored axis runs against the pixels, the box comes out with its second
    // coordinate smaller, which GrownBox allows for.
    const DrawingPoint a = StoredPoint({c.x - r, c.y - r}, shift), b = StoredPoint({c.x + r, c.y + r}, shift);
    return {a.x, a.y, b.x, b.y};
}

CircleBox GrownBox(const CircleBox& b, long double by) {
    // The sign follows the corner order of each axis: growing by 1 turns 2..10 into 1..11, and
    // 10..2 into 11..1.
    const LD sx = b.x2 >= b.x1 ? by : -by, sy = b.y2 >= b.y1 ? by : -by;
    return {b.x1 - sx, b.y1 - sy, b.x2 + sx, b.y2 + sy};
}

bool CircleDoubled() { return DoubleAllFigures && EditCommand2 != ecCircleCutOut; }

void AddCircleToBand(BandBuilder& band, ScreenPoint c, long double r) {
    if (!CircleDoubled()) {
        band.pen(PreviewPen::AttributeVisible);
        band.ellipse({c.x - r, c.y - r}, {c.x + r, c.y + r});
        return;
    }
    // The offsets are taken in pixels here, while EmitConcentricCircle applies the same settings
    // in drawing units; the band matches the stored circles only as long as both use left for
    // outside and right for inside.
    const LD outer = r + DoubleLineOffsetPixels(DoubleLineLeftOffset);
    const LD inner = r - DoubleLineOffsetPixels(DoubleLineRightOffset);
    band.pen(PreviewPen::DoubleLine);
    band.ellipse({c.x - outer, c.y - outer}, {c.x + outer, c.y + outer});
    band.ellipse({c.x - inner, c.y - inner}, {c.x + inner, c.y + inner});
    band.pen(PreviewPen::DoubleLineCentre);
    band.ellipse({c.x - r, c.y - r}, {c.x + r, c.y + r});
}

void ShowCircleBand(TCanvas& c, const BandBuilder& band) {
    drawnCircleBand = band.shapes();
    DrawBandShapes(c, drawnCircleBand);
}

// While PreviewEraseSkipOnce is set, a band left from before the click counts as none.
bool CircleBandMoved() { return drawnCircleBand.count > 0 && !PreviewEraseSkipOnce; }
bool CircleBandShown() { return CircleBandMoved() && !PreviewOffScreen; }

void EraseCircleBand(TCanvas& c) {
    // The band is forgotten even when it was not drawn again, so a second call does nothing.
    if (CircleBandShown()) DrawBandShapes(c, drawnCircleBand);
    drawnCircleBand = {};
}

void BeginCircleBandMove(TCanvas& c) {
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    const int times = CountErasePasses(EraseForm::OneShot);
    // The shapes are replayed as kept, not rebuilt from the anchor just refreshed, because only
    // the same shapes cover the old drawing.
    for (int k = 0; k < times; ++k) DrawBandShapes(c, drawnCircleBand);
}

void ForgetCircleBand() { drawnCircleBand = {}; }

ScreenPoint CircleLaterPoint(DrawingWindowBase& w, ScreenPoint release) {
    const ScreenPoint p = SnappedOrTypedLater(*w.image1->Canvas(), release);
    StepScreenX = float(p.x);
    StepScreenY = float(p.y);
    return p;
}


ScreenPoint PickOnScreen(float x, float y) {
    if (ScaleDenominator == 0) throw EMathError("division by zero");
    // With origin 10, scale 2 and zoom 3, a stored 50 lands on pixel (50 - 10) / 2 * 3 = 60.
    return {((LD)x - ViewOriginX) / ScaleDenominator * Zoom, ((LD)y - ViewOriginY) / ScaleDenominator * Zoom};
}

ScreenPoint TouchOnLineOfCentres(ScreenPoint b, ScreenPoint none) {
    const ScreenCircle circle = PickedCircleOnScreen(WorkShapeB);
    const ScreenPoint c = circle.centre;
    const LD rho = std::fabs(circle.radius);
    // With b on the centre there is no direction to follow, and d would be a zero divisor below.
    if (b.x == c.x && b.y == c.y) return none;
    const LD d = std::hypot(c.x - b.x, c.y - b.y);
    const LD h = std::hypot(PickScreenPts[2] - b.x, PickScreenPts[3] - b.y);
    // k is the fraction of the way from b to the centre. For d = 10 and radius 4 the limit is
    // about 10.8: a pick 6 from b gives k = 0.6, the near point, and one 14 away gives 1.4, the
    // far point. With b inside the circle the near k is negative and the point lies behind b.
    const LD k = h < std::sqrt(d * d + rho * rho) ? (d - rho) / d : (d + rho) / d;
    return {b.x + (c.x - b.x) * k, b.y + (c.y - b.y) * k};
}

ScreenPoint FootOnPickedLine(ScreenPoint b) {
    const ScreenPoint p1 = PickOnScreen(WorkShapeB[0], WorkShapeB[1]), p2 = PickOnScreen(WorkShapeB[2], WorkShapeB[3]);
    // Upright and level lines are answered first, since the slopes below divide by the differences
    // in x and in y. The stored values are compared, so pixel rounding does not matter.
    if (WorkShapeB[0] == WorkShapeB[2]) return {p1.x, b.y};
    if (WorkShapeB[1] == WorkShapeB[3]) return {b.x, p1.y};
    const LD m = (p1.y - p2.y) / (p1.x - p2.x), k = (p1.x * p2.y - p2.x * p1.y) / (p1.x - p2.x);
    // n is the slope of the perpendicular, -1 / m. For the line (0,0)-(4,4) and b = (4,0): m = 1,
    // n = -1, c = 4, so x = 2 and the foot is (2,2).
    const LD n = (p2.x - p1.x) / (p1.y - p2.y), c = b.y - n * b.x;
    const LD x = (c - k) / (m - n);
    return {x, m * x + k};
}

bool CircleThroughPoints(ScreenPoint a, ScreenPoint b, ScreenPoint c, PixelCircle& out) {
    // With a and b one above the other, the general formula would divide by b.x - a.x = 0; the
    // centre then lies level with their midpoint.
    if (a.x == b.x && a.x != c.x) {
        out.centre.y = (a.y + b.y) / 2;
        const LD cy = out.centre.y;
        out.centre.x = ((a.y - cy) * (a.y - cy) - (c.y - cy) * (c.y - cy) + a.x * a.x - c.x * c.x) / (2 * (a.x - c.x));
    } else {
        const LD d = (c.y - b.y) * (b.x - a.x) - (a.y - b.y) * (b.x - c.x);
        // This also catches three points with the same x, so the division by b.x - a.x below
        // cannot meet zero. For (0,0), (2,0), (2,2): d = 4, s1 = 4, s3 = -4, and the centre is
        // (1,1).
        if (d == 0) return false;
        const LD s1 = b.x * b.x - a.x * a.x + b.y * b.y - a.y * a.y, s3 = b.x * b.x - c.x * c.x + b.y * b.y - c.y * c.y;
        out.centre.y = (s1 * (b.x - c.x) - s3 * (b.x - a.x)) / 2 / d;
        out.centre.x = (s1 + 2 * out.centre.y * (a.y - b.y)) / 2 / (b.x - a.x);
    }
    out.radius = std::hypot(a.x - out.centre.x, a.y - out.centre.y);
    // Points almost on one line can overflow the radius; that counts as no circle, though out has
    // been written by then.
    return std::isfinite(out.radius);
}

ScreenPoint FirstThreePoint() { return {PreviewX(RefPoint1X), PreviewY(RefPoint1Y)}; }
ScreenPoint SecondThreePoint() { return {PreviewX(RefPoint2X), PreviewY(RefPoint2Y)}; }

void ShowThreePointCrosses(TCanvas& c) {
    ShowCrossMark(c, RefPoint1X, RefPoint1Y);
    if (ThreePointStep3) ShowCrossMark(c, RefPoint2X, RefPoint2Y);
}

void RemoveThreePointCrosses(TCanvas& c) {
    // Copy mode makes the background colour replace the pixels instead of combining with them.
    c.Pen.Mode = pmCopy;
    ShowCrossMark(c, RefPoint1X, RefPoint1Y, BackColour);
    ShowCrossMark(c, RefPoint2X, RefPoint2Y, BackColour);
}

ScreenPoint ThreePointClickPoint(DrawingWindowBase& w, ScreenPoint click, bool first) {
    ScreenPoint p = click;
    const uint8_t& hit = first ? SnapHitFirst : SnapHitNext;
    // The snap is used up here, so that it cannot answer a later click as well.
    if (hit) {
        p = first ? ScreenPoint{SnapFirstX, SnapFirstY} : ScreenPoint{SnapNextX, SnapNextY};
        ShowSnapMarker(*w.image1->Canvas(), p);
        (first ? SnapHitFirst : SnapHitNext) = 0;
    }
    // Tested after the snap so that it overrides it. The typed point is read from SnapNextX/Y for
    // the first click too.
    if (TypedPointPending) {
        TypedPointPending = 0;
        p = {SnapNextX, SnapNextY};
    }
    return p;
}

void TakeFirstOfThreePoints(DrawingWindowBase& w, const ToolEvent& ev, const char* prompt) {
    const ScreenPoint p = ThreePointClickPoint(w, {(LD)ev.x, (LD)ev.y}, true);
    BasePointX = StepScreenX = float(p.x);
    BasePointY = StepScreenY = float(p.y);
    // Makes CircleBandMoved ignore any band kept from an earlier figure.
    PreviewEraseSkipOnce = 1;
    const DrawingPoint anchor = DrawingPointOf(p);
    RefPoint1X = CheckedFloat(anchor.x);
    RefPoint1Y = CheckedFloat(anchor.y);
    // These keep the raw click, not the snapped point.
    PressPoint = LastPointer = TPoint{ev.x, ev.y};
    ThreePointStep2 = 1;
    ShowThreePointCrosses(*w.image1->Canvas());
    SetStatusText(prompt);
}

void ThreePointRelease(DrawingWindowBase& w, const ToolEvent& ev, const char* secondPrompt, ToolStepFn second,
                       ToolStepFn third) {
    SetBrushStyle(*w.image1->Canvas(), bsClear);
    // In these tools FirstPointTaken means that the third point is due, so it is tested before the
    // step flags.
    if (FirstPointTaken) third(w, ev);
    else if (!ThreePointStep2) TakeFirstOfThreePoints(w, ev, secondPrompt);
    else if (!ThreePointStep3) second(w, ev);
}

bool ThreePointBandMove(TCanvas& c) {
    if (PreviewOffScreen && (FirstPointTaken || ThreePointStep2) && !ThreePointIdle()) ShowThreePointCrosses(c);
    if (!FirstPointTaken) return false;
    BeginCircleBandMove(c);
    return true;
}

DrawingPoint BeginCircleClick(const char* firstPrompt, bool makes) {
    FirstPointTaken = ToolBusyFlag = 0;
    SetStatusText(firstPrompt);
    // The caller passes this offset on to StoredCircleBox.
    const DrawingPoint shift = TurnedOffset();
    if (makes) BeginShape();
    return shift;
}

void RefuseCircle(const char* message) {
    StatusWarning = 1;
    SetStatusText(message);
}

void EmitCircle(DrawingWindowBase& w, const CircleBox& b) {
    EntityTemplate.Text = " ";
    if (hasFace()) {
        // Id 0 stands for a face without a picture.
        const int32_t id = FillMode == 1 || FillMode == 2 ? addPicture(b) : 0;
        SetFaceLook(id);
        EntityTemplate.Kind = filledKind() ? ekFilledCircle : ekCircle;
        setBox(b);
        AddTemplateEntity(w, Recorded::No);
    }
    // The outline goes in after the face, and its look must replace the face's look in the
    // template first.
    SetOutlineLook(OutlineKind::Figure);
    addOutline(w, b);
}

void EmitDoubleCircle(DrawingWindowBase& w, const CircleBox& base, const CircleBox& first, const CircleBox& second) {
    EntityTemplate.Text = " ";
    EntityTemplate.DrawState = -1;
    if (WLineShowBaseLine) {
        EntityTemplate.Group = CurrentGroup;
        SetBaseLineLook();
        EntityTemplate.Kind = ekCircle;
        setBox(base);
        AddTemplateEntity(w, Recorded::No);
    }
    if (!depoly) {
        const int32_t id = FillMode == 1 || FillMode == 2 ? addPicture(first) : 0;
        SetFaceLook(id);
        // The ring is one chain of four edges: round the first circle, across the seam, round the
        // second, and back. For boxes 0..10 and 2..8 the seam runs from (10,5) to (8,5) and
        // returns. Only the last edge has a positive index.
        const LD y = (first.y1 + first.y2) / 2;
        ringArc(w, first, -1);
        ringLine(w, {first.x2, y}, {second.x2, y}, -2);
        ringArc(w, second, -3);
        ringLine(w, {second.x2, y}, {first.x2, y}, 4);
    }
    SetOutlineLook(OutlineKind::DoubleFigure);
    addOutline(w, first);
    if (depoly) EntityTemplate.ShapeNo = ++DrawingShapeCounter[CurrentDrawing];
    addOutline(w, second);
}

void EmitCircleFigure(DrawingWindowBase& w, const CircleBox& b, const CircleBox& first, const CircleBox& second,
                      bool workMarks) {
    const bool doubled = CircleDoubled();
    // Counted before emitting, so the entities are made under the new count.
    if (workMarks) WorkMarkCounter += doubled && WLineShowBaseLine ? 2 : 1;
    if (doubled) EmitDoubleCircle(w, b, first, second);
    else EmitCircle(w, b);
    w.ImageDraw2();
}

void EmitConcentricCircle(DrawingWindowBase& w, const CircleBox& b, bool workMarks) {
    // A box 0..10 with left offset 1 and right offset 2 gives -1..11 and 2..8.
    EmitCircleFigure(w, b, GrownBox(b, DoubleLineLeftOffset), GrownBox(b, -LD(DoubleLineRightOffset)), workMarks);
}

void TwoClickCircleRelease(DrawingWindowBase& w, const ToolEvent& ev, const char* laterPrompt,
                           void (*later)(DrawingWindowBase&, const ToolEvent&)) {
    SetBrushStyle(*w.image1->Canvas(), bsClear);
    if (FirstPointTaken) return later(w, ev);
    // A first point on a picked line is where the pick touched it, as on a circle.
    if (!SnapHitFirst && TangentLineFirst && !TangentCircleFirst && !TangentArcFirst) {
        // Passing the touched point off as a snap lets TakeFirstPoint use it like any other.
        SnapHitFirst = 1;
        SnapFirstX = PickScreenPts[0];
        SnapFirstY = PickScreenPts[1];
    }
    TakeFirstPoint(w, ev);
    // The prompt changes only if TakeFirstPoint did take a point.
    if (FirstPointTaken) SetStatusText(laterPrompt);
}
