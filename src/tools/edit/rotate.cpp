// Rotate: the drag's preview (the sector of the turn, the selection's box or
// outlines turned, the angle in the main window's caption) and the carry-out
// of rotate-move and rotate-copy. Preview, caption and carry-out turn by one
// direction angle: that of the pointer seen from the centre.
#include <array>
#include <cmath>
#include <vector>
#include <QWidget>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/dragstate.h"
#include "tools/edit/edit_drags.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/editoption_settings.h"
#include "platform/beep.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "platform/programstate.h"
#include "render/circles.h"
#include "render/fills.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/edit/copies.h"
#include "tools/edit/movedrag.h"
#include "tools/edit/outline.h"
#include "tools/edit/transform.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double Radian = Pi / 180;
constexpr TColor GuideMagenta = 0xFF00FF;
constexpr TColor DragGrey = 0x808080;
constexpr TColor CopySourceMark = TColor(-1);
constexpr int32_t AuxLineType = 13;

int px(long double v) { return RoundPixel(float(v)); }

// The direction of p seen from c, in degrees counter-clockwise on the screen
// (y grows downward): right 0, straight up 90, left 180; 0 where they meet.
long double directionAngle(long double cx, long double cy, long double x, long double y) {
    if (x > cx) return std::atan((cy - y) / (x - cx)) / Radian;
    if (x < cx) return std::atan((cy - y) / (x - cx)) / Radian + 180;
    if (y < cy) return 90;
    if (y > cy) return -90;
    return 0;
}

// A point turned counter-clockwise on the screen by `degrees` about c.
struct Turned {
    long double x, y;
};
Turned turnedAbout(long double cx, long double cy, long double x, long double y, const CosSin& a) {
    return {cx + a.cos * (x - cx) + a.sin * (y - cy), cy + a.cos * (y - cy) - a.sin * (x - cx)};
}

// A turn by `degrees` with its sines worked out once: a carry-out turns
// every point of the selection by the same angle.
struct Turn {
    long double degrees;
    CosSin k;
    explicit Turn(long double d) : degrees(d), k(DegreeCosSin(d)) {}
};

int copiesShown() { return EditCommand == ecRotateMove ? 1 : std::max(RepeatCount, int32_t(0)); }

// ---- Preview -----------------------------------------------------------------

// The sector from the centre's rightward horizontal to the pointer: pies
// run counter-clockwise, so the radial point that comes first decides.
void sector(TCanvas& c, TPoint q) {
    const long double bx = BasePointX, by = BasePointY;
    const long double r = std::hypot(q.x - bx, q.y - by);
    const int l = px(bx - r), t = px(by - r), rr = px(bx + r), b = px(by + r);
    const int hx = px(bx + r), hy = px(by);
    if (q.y < by) c.Pie(l, t, rr, b, hx, hy, q.x, q.y);
    else c.Pie(l, t, rr, b, q.x, q.y, hx, hy);
}

// The selection's box about (cx, cy), its corners turned by k.
std::array<Turned, 4> turnedCorners(long double cx, long double cy, const CosSin& k) {
    const float xs[4] = {SelBoxScreen[0], SelBoxScreen[2], SelBoxScreen[2], SelBoxScreen[0]};
    const float ys[4] = {SelBoxScreen[1], SelBoxScreen[1], SelBoxScreen[3], SelBoxScreen[3]};
    std::array<Turned, 4> corners;
    for (int i = 0; i < 4; ++i) corners[size_t(i)] = turnedAbout(cx, cy, cx + xs[i], cy + ys[i], k);
    return corners;
}

// The box's corners turned k times as far as the pointer's direction.
void box(TCanvas& c, long double angle) {
    const std::array<Turned, 4> corners = turnedCorners(BasePointX, BasePointY, DegreeCosSin(angle));
    TPoint pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = TPoint{px(corners[size_t(i)].x), px(corners[size_t(i)].y)};
    c.Polygon(pts, 4);
}

// The outlines of the held lines and arcs turned; other kinds show nothing.
void outline(TCanvas& c, const TFigureEntity& e, const Turn& turning) {
    const long double bx = BasePointX, by = BasePointY, angle = turning.degrees;
    if (e.Kind == ekLine) {
        const OutlinePoint a = HeldPixel(e, e.X1, e.Y1), b = HeldPixel(e, e.X2, e.Y2);
        if ((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) <= 16) return;
        const Turned ta = turnedAbout(bx, by, a.x, a.y, turning.k), tb = turnedAbout(bx, by, b.x, b.y, turning.k);
        const TPoint pts[2] = {TPoint{px(ta.x), px(ta.y)}, TPoint{px(tb.x), px(tb.y)}};
        c.Polyline(pts, 2);
    } else if (e.Kind == ekArc) {
        if (std::fabs(e.X2) <= 4) return;
        const long double r = HeldPixels(e, std::fabs(e.X2));
        const OutlinePoint centre = HeldPixel(e, e.X1, e.Y1);
        const Turned m = turnedAbout(bx, by, centre.x, centre.y, turning.k);
        const CosSin s = DegreeCosSin(e.Z1 + angle), f = DegreeCosSin(e.Z2 + angle);
        c.Arc(px(m.x - r), px(m.y - r), px(m.x + r), px(m.y + r), px(m.x + r * s.cos), px(m.y - r * s.sin),
              px(m.x + r * f.cos), px(m.y - r * f.sin));
    }
}

// The turned selection of pointer q, `times` times; nothing straight above
// or below the centre.
void objects(TCanvas& c, TPoint q, int times) {
    if ((long double)q.x == BasePointX) return;
    const long double a = directionAngle(BasePointX, BasePointY, q.x, q.y);
    const int n = copiesShown();
    if (Shosaiido && !Is3DView) {
        c.Pen.Style = psSolid;
        // Each copy's turn once, not once a record.
        std::vector<Turn> turns;
        turns.reserve(size_t(n));
        for (int k = 1; k <= n; ++k) turns.emplace_back(k * a);
        for (const TFigureEntity& e : RecordsOf<TFigureEntity>(CopyBuffer)) {
            if (e.Step <= 0 || e.LineType == AuxLineType) continue;
            SetOutlineStyle(c, e.LineType, true);
            for (const Turn& turning : turns)
                for (int t = 0; t < times; ++t) outline(c, e, turning);
        }
        return;
    }
    for (int k = 1; k <= n; ++k)
        for (int t = 0; t < times; ++t) box(c, k * a);
}

// ---- 3D --------------------------------------------------------------------

// The pointer's point in 3D: the old one or the new one of the anchor step.
struct Point3 {
    long double x, y, h;
};

// The sector on the plan, or on the work plane about the base point.
void sector3D(TCanvas& c, Point3 q) {
    if (!WorkPlaneDefined) {
        const long double cx = LastPoint3DX, cy = LastPoint3DY;
        const long double r = std::hypot(q.x - cx, q.y - cy);
        const TPoint a = PlanPointPixel(cx - r, cy - r), b = PlanPointPixel(cx + r, cy + r);
        const TPoint radial = PlanPointPixel(cx + r, cy), pointer = PlanPointPixel(q.x, q.y);
        if (q.y < cy) c.Pie(a.x, a.y, b.x, b.y, radial.x, radial.y, pointer.x, pointer.y);
        else c.Pie(a.x, a.y, b.x, b.y, pointer.x, pointer.y, radial.x, radial.y);
        return;
    }
    auto inPlane = [](long double x, long double y, long double h) {
        return std::pair<long double, long double>{zahyo_x(float(x), float(y), float(h)),
                                                   -zahyo_y(float(x), float(y), float(h))};
    };
    const auto [cx, cy] = inPlane(LastPoint3DX, LastPoint3DY, LastPoint3DZ);
    const auto [qx, qy] = inPlane(q.x, q.y, q.h);
    const long double r = std::hypot(qx - cx, qy - cy);
    auto shown = [](long double u, long double v) {
        const Point3D at = PlacePlanePoint(u, v);
        const ScreenPoint p = ScreenOf3D(PlanePointsX[0] + at.x, PlanePointsY[0] + at.y, PlanePointsZ[0] + at.z, 1);
        return TPoint{px(p.x), px(p.y)};
    };
    const TPoint a = shown(cx - r, cy - r), b = shown(cx + r, cy + r);
    const TPoint radial = shown(cx + r, cy), pointer = shown(qx, qy);
    if (pointer.y >= radial.y) c.Pie(a.x, a.y, b.x, b.y, pointer.x, pointer.y, radial.x, radial.y);
    else c.Pie(a.x, a.y, b.x, b.y, radial.x, radial.y, pointer.x, pointer.y);
}

// The box turned on the plan about the base point, copy by copy.
void boxes3D(TCanvas& c, Point3 q, int times) {
    const long double cx = LastPoint3DX, cy = LastPoint3DY;
    if (q.x == cx) return;
    const long double a = directionAngle(cx, cy, q.x, q.y);
    for (int k = 1; k <= copiesShown(); ++k) {
        const std::array<Turned, 4> corners = turnedCorners(cx, cy, DegreeCosSin(k * a));
        TPoint pts[4];
        for (int i = 0; i < 4; ++i) {
            const Turned& t = corners[size_t(i)];
            VertexX[size_t(i + 1)] = float(t.x), VertexY[size_t(i + 1)] = float(t.y);
            pts[i] = PlanPointPixel(t.x, t.y);
        }
        for (int t = 0; t < times; ++t) c.Polygon(pts, 4);
    }
}

void pen(TCanvas& c, TColor colour, TPenStyle style) {
    c.Pen.Color = colour;
    c.Pen.Width = 1;
    c.Pen.Mode = pmNotXor;
    c.Pen.Style = style;
    SetBrushStyle(c, bsClear);
}

// The figures of the pointers `was` (`passes` times) and `now` (once): on
// the screen's pixels in 2D, at the points in space in 3D.
template <class At>
void figures(TCanvas& c, At was, int passes, const At* now, void (*sectorOf)(TCanvas&, At),
             void (*turned)(TCanvas&, At, int)) {
    pen(c, GuideMagenta, psDot);
    for (int t = 0; t < passes; ++t) sectorOf(c, was);
    if (now) sectorOf(c, *now);
    pen(c, DragGrey, psSolid);
    turned(c, was, passes);
    if (now) turned(c, *now, 1);
}
void figures(TCanvas& c, TPoint was, int passes, const TPoint* now) { figures(c, was, passes, now, sector, objects); }
void figures3D(TCanvas& c, Point3 was, int passes, const Point3* now) {
    figures(c, was, passes, now, sector3D, boxes3D);
}

TPoint shownPointer{};
Point3 shownPoint{};
KEEP_START_VALUE(shownPointer, shownPoint);

// The main window's title shows the angle while the turn is dragged; what it
// said before comes back when the command ends.
QString titleBeforeAngle;
uint8_t angleInTitle = 0;
KEEP_START_VALUE(titleBeforeAngle, angleInTitle);

void showAngle(long double degrees) {
    if (!TheMainWindow()) return;
    if (!angleInTitle) titleBeforeAngle = TheMainWindow()->Widget()->windowTitle();
    angleInTitle = 1;
    TheMainWindow()->Widget()->setWindowTitle(QString::number(std::lround(degrees)));
}

}  // namespace

void TakeAngleOutOfTitle() {
    if (!angleInTitle) return;
    angleInTitle = 0;
    if (TheMainWindow()) TheMainWindow()->Widget()->setWindowTitle(titleBeforeAngle);
}

void DrawRotateDrag(TCanvas& c, int X, int Y) {
    const uint8_t passes = CountErasePasses(EraseForm::OneShot);
    const TPoint now{X, Y};
    if (Is3DView) {
        const Point3 was{D3ProjX1, D3ProjY1, D3ProjH1}, point{D3ProjX2, D3ProjY2, D3ProjH};
        figures3D(c, was, passes, &point);
        showAngle(directionAngle(LastPoint3DX, LastPoint3DY, point.x, point.y));
        shownPoint = point;
    } else {
        figures(c, LastPointer, passes, &now);
        showAngle(directionAngle(BasePointX, BasePointY, X, Y));
    }
    shownPointer = now;
    SetDragFiguresShown(true);
}

void EraseRotateDrag(TCanvas& c) {
    if (!DragFiguresShown()) return;
    if (Is3DView) figures3D(c, shownPoint, 1, nullptr);
    else figures(c, shownPointer, 1, nullptr);
    SetDragFiguresShown(false);
}

void RotateDragPreview(DrawingWindowBase& w, int X, int Y) {
    if (!EditPicked || (EditCommand != ecRotateMove && EditCommand != ecRotateCopy)) return;
    DrawRotateDrag(*w.image1->Canvas(), X, Y);
}

// ---- Carry-out -------------------------------------------------------------

namespace {

// One record turned by `a` degrees about (cx, cy), given in the units of
// group scale 1: points, box centres and curve centres move, and the angles
// the kind keeps turn with them.
// A 3D view turns on the plan (no group scale), or on the work plane about
// the base point: there the points keep their distance from the plane.
bool turnOnWorkPlane(TDrawEntity& e, const Turn& turning) {
    if (!Is3DView || !WorkPlaneDefined) return false;
    if (e.Kind != ekLine && e.Kind != ekPoint && e.Kind != ekDimension && e.Kind != ekFilledEdge) return true;
    const Point3D normal = PlacePlanePoint(0, 0, 1);
    auto turn = [&](float& x, float& y, float& z) {
        const long double dx = x - LastPoint3DX, dy = y - LastPoint3DY, dz = z - LastPoint3DZ;
        const PlaneCoords c = PlaneCoordinates(dx, dy, dz);
        const long double n = dx * normal.x + dy * normal.y + dz * normal.z;
        const Turned t = turnedAbout(0, 0, c.u, c.v, turning.k);
        const Point3D back = PlacePlanePoint(t.x, t.y, n);
        x = CheckedFloat(LastPoint3DX + back.x), y = CheckedFloat(LastPoint3DY + back.y);
        z = CheckedFloat(LastPoint3DZ + back.z);
    };
    ForEachEnd(e, turn);
    if (e.Kind == ekDimension) e.Pattern = CheckedRound(e.Pattern + turning.degrees);
    return true;
}

void turnRecord(TDrawEntity& e, long double cx, long double cy, const Turn& turning) {
    if (turnOnWorkPlane(e, turning)) return;
    const long double a = turning.degrees;
    const long double s = Is3DView ? 1 : GroupScale[e.Group & 15];
    cx /= s, cy /= s;
    auto turn = [&](float& x, float& y) {
        const Turned t = turnedAbout(cx, cy, x, y, turning.k);
        x = CheckedFloat(t.x), y = CheckedFloat(t.y);
    };
    switch (e.Kind) {
        case ekLine:
        case ekPoint:
        case ekDimension:
        case ekFilledEdge:
            ForEachEnd(e, [&](float& x, float& y, float&) { turn(x, y); });
            if (e.Kind == ekDimension) e.Pattern = CheckedRound(e.Pattern + a);
            return;
        case ekText:
            turn(e.X1, e.Y1);
            turn(e.X2, e.Y2);
            e.Pattern = CheckedRound(e.Pattern + a);
            return;
        case ekCircle:
        case ekFilledCircle: {
            const long double hw = ((long double)e.X2 - e.X1) / 2, hh = ((long double)e.Y2 - e.Y1) / 2;
            float mx = float(((long double)e.X1 + e.X2) / 2), my = float(((long double)e.Y1 + e.Y2) / 2);
            turn(mx, my);
            e.X1 = CheckedFloat(mx - hw), e.X2 = CheckedFloat(mx + hw);
            e.Y1 = CheckedFloat(my - hh), e.Y2 = CheckedFloat(my + hh);
            return;
        }
        default: break;
    }
    if (!CurveKind(e.Kind)) return;
    turn(e.X1, e.Y1);
    if (e.Kind == ekEllipticalArc || e.Kind == ekFilledEllipticalArc) {
        SetEllipticalTurn(e, CheckedRound(EllipticalTurn(e) + a * 1000));
        return;
    }
    e.Z1 = CheckedFloat(e.Z1 + a);
    e.Z2 = CheckedFloat(e.Z2 + a);
}

void deselectAfterCopy(uint8_t d) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!EntityLive(e.Step, d) || !IsSelected(e)) continue;
        e.DrawState = -1;
        e.WorkMark = 0;
        e.Colour = e.SavedColour;
        e.SavedColour = e.Step == DrawingStep[d] ? 0 : CopySourceMark;
    }
}


// The held record follows its turned copy, so the next copy turns on from it.
void keepTurned(TFigureEntity& r, const TDrawEntity& e) {
    r.Text = e.Text;
    r.Pattern = e.Pattern;
    r.X1 = e.X1, r.Y1 = e.Y1, r.X2 = e.X2, r.Y2 = e.Y2, r.Z1 = e.Z1, r.Z2 = e.Z2;
}

}  // namespace

ReleaseFlow RotateCarryOut(DrawingWindowBase& w, const ToolEvent& ev) {
    const uint8_t d = CurrentDrawing;
    SetStatusText("回転要素を選択してください。");
    TakeAngleOutOfTitle();
    // The drag's figures go after the erase: one that changed the picture
    // beneath takes them with it, and at a large selection drawing them away
    // costs as much as the drag.
    if (ShowPendingCopies && EditCommand == ecRotateCopy) {
        w.ImageErase();
        EraseDragUnlessRefilled(*w.image1, EraseRotateDrag);
        RetireCutOutPieces(w, d);
        w.ImageDraw2();
    }
    // The centre and the pointer: in the units of the current group, on the
    // plan, or on the work plane about the base point's foot.
    const long double s = Is3DView ? 1 : GroupScale[CurrentGroup & 15];
    long double cx = BaseX, cy = BaseY, x = 0, y = 0;
    const bool snapped = SnapHitNext;
    if (snapped) {
        if (!Beep) MessageBeep(MB_OK);
        SnapHitNext = 0;
    }
    long double a = 0;
    if (!Is3DView) {
        x = PixelToDrawingX(snapped ? SnapNextX : ev.x, s), y = PixelToDrawingY(snapped ? SnapNextY : ev.y, s);
        a = directionAngle(cx, cy, x, y);
    } else if (!WorkPlaneDefined) {
        const Point3D centre = GroundPointUnder(BasePointX, BasePointY), at = GroundPointUnder(ev.x, ev.y);
        cx = centre.x, cy = centre.y;
        x = snapped ? SnapNextX : at.x, y = snapped ? SnapNextY : at.y;
        a = directionAngle(cx, cy, x, y);
    } else {
        const Point3D at = PlanePointUnder(ev.x, ev.y);
        a = PlaneDirectionAngle(PlaneCoordinates(at.x - D3PerpX, at.y - D3PerpY, at.z - D3PerpZ));
    }
    if (TypedAnglePending) {
        a = TypedAngle;
        TypedPointPending = TypedAnglePending = 0;
    }
    // Centres in the units of group scale 1: each record divides by its own.
    const long double ux = cx * s, uy = cy * s;
    const Turn turning(a);

    w.ImageErase();
    EraseDragUnlessRefilled(*w.image1, EraseRotateDrag);
    if (EditCommand == ecRotateMove) {
        TInPlaceEdit& edit = BeginInPlaceEdit(ecRotateMove);
        std::vector<TDrawEntity*> turned;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (!EntityLive(e.Step, d) || !IsSelected(e)) continue;
            KeepStateBefore(edit, e);
            turned.push_back(&e);
            e.DrawState = -1;
            e.WorkMark = 0;
            e.Colour = e.SavedColour;
            e.Step = DrawingStep[d];
            turnRecord(e, ux, uy, turning);
            if (e.Kind == ekText) e.SavedColour = 0;
        }
        // A face's pictures follow its edges even on a hidden layer.
        PlaceEditedFigurePictures(turned);
        EditPicked = SelectionDone = ToolBusyFlag = 0;
        w.ImageDraw2();
        return ReleaseFlow::End;
    }
    ++DrawingStep[d];
    std::vector<TDrawEntity*> made;
    // Each copy turns the held records once more: copy i stands at i·a.
    for (int i = 1; i <= RepeatCount; ++i) {
        ++DrawingShapeCounter[d];
        bool first = true;
        int32_t lastShape = 0;
        for (TFigureEntity& r : RecordsOf<TFigureEntity>(CopyBuffer)) {
            if (r.Step <= 0) continue;
            if (!first && r.ShapeNo != lastShape && !Is3DView) ++DrawingShapeCounter[d];
            first = false;
            lastShape = r.ShapeNo;
            TDrawEntity e = EntityFromHeld(r);
            turnRecord(e, ux, uy, turning);
            keepTurned(r, e);
            e.DrawState = -1;
            e.Step = DrawingStep[d];
            e.ShapeNo = DrawingShapeCounter[d];
            e.WorkMark = 0;
            GiveCopyItsOwnFillPicture(d, e, DrawingStep[d]);
            EntityTemplate = e;
            if (TDrawEntity* copy = AddEntityFromTemplate(0)) made.push_back(copy);
        }
    }
    // The copies' pictures go onto them even on a hidden layer.
    PlaceEditedFigurePictures(made);
    if (ContinuousInput) {
        // The next release turns on from the last copy; its preview starts afresh.
        PreviewOffScreen = 1;
    } else {
        deselectAfterCopy(d);
        EditPicked = SelectionDone = ToolBusyFlag = 0;
    }
    w.ImageDraw2();
    return ReleaseFlow::End;
}
