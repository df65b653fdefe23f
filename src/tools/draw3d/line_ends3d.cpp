/*
 * Turns the clicks of the 3D drawing tools into points in space and leaves them in shared state:
 * the first point in LastPoint3DX/Y/Z, the pixels of a later click in NextPointX/Y.
 * TakeFirstPoint3DOfLine must run first, since the later clicks measure from the point it stores.
 * TakeLineEnd3D works out both ends without moving that stored point; TakeShapePoint3D builds on
 * it and does move it. Handling a snapped or typed click clears its flag, so one click must not be
 * taken twice.
 */
#include "tools/draw3d/line_ends3d.h"
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include "calc/keisan.h"
#include "input/releaseparts.h"
#include "input/pick.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "tools/draw3d/conventions3d.h"

namespace {

using LD = long double;

// The box shows height with the opposite sign to z: callers negate a point's z for it, so z = -30
// is shown as 30.
void setZBox(DrawingWindowBase& w, const std::string& text) { w.Edit3->setText(QString::fromStdString(text)); }

LD distance(Point3D a, Point3D b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

void nextPixels(Point3D p) {
    const TPoint at = GroundPixel3D(p, GroupScale[CurrentGroup & 15]);
    NextPointX = float(at.x), NextPointY = float(at.y);
}

}  // namespace

void TakeFirstPoint3DOfLine(DrawingWindowBase& w, const ToolEvent& e) {
    // Copied because SnapHitFirst is cleared below, while the height steps after that still depend
    // on it.
    const bool snapped = SnapHitFirst;
    const bool ctrl = CtrlAlone(e);
    FirstPointTaken = 1;
    PressPoint = LastPointer = TPoint{e.x, e.y};
    const Point3D p = TakeFirstPoint3D(w, e.x, e.y, ctrl ? SnappedOffPlane::DropOntoPlane : SnappedOffPlane::KeepHeight);
    SnapHitFirst = 0;
    if (snapped && !WorkPlaneDefined) {
        if (ctrl) setZBox(w, "0");
        ZBoxNonZero = w.Edit3->text() != QStringLiteral("0");
    }
    // Must follow the snap step above, which may just have rewritten the box.
    ReadZBox(w);
    LastPoint3DX = CheckedFloat(p.x), LastPoint3DY = CheckedFloat(p.y), LastPoint3DZ = CheckedFloat(p.z);
    if (!WorkPlaneDefined && !snapped) LastPoint3DZ = InputZ;
}

LineEnd3D TakeLineEnd3D(DrawingWindowBase& w, const ToolEvent& e) {
    LineEnd3D r;
    const bool ctrl = CtrlAlone(e);
    const Point3D start{LastPoint3DX, LastPoint3DY, LastPoint3DZ};
    NextPointX = float(e.x), NextPointY = float(e.y);
    if (SnapHitNext) {
        PickBeep();
        SnapHitNext = 0;
        const Point3D s{SnapNextX, SnapNextY, SnapNextZ};
        nextPixels(s);
        r.given = true;
        if (!WorkPlaneDefined) {
            // Both ends go to the snapped height, or to the ground with Ctrl alone.
            const LD z = ctrl ? 0 : s.z;
            setZBox(w, ctrl ? std::string("0") : FloatToStr(-s.z));
            InputZ = float(z);
            // Only z changes: start (0, 0, 0) and a snap at (100, 50, -30) give (0, 0, -30) to
            // (100, 50, -30), and with Ctrl alone both ends get z = 0.
            r.start = {start.x, start.y, z};
            r.end = {s.x, s.y, z};
            return r;
        }
        Point3D from = PlaneFoot(start);
        const Point3D foot = PlaneFoot(s);
        SnapPlaneDistance = CheckedFloat(distance(s, foot));
        if (ctrl) {
            r.end = foot;
        } else {
            // The line runs parallel to the plane at the snapped point's
            // distance, on its side: the start moves as the point stands off its foot.
            from = {from.x + s.x - foot.x, from.y + s.y - foot.y, from.z + s.z - foot.z};
            r.end = s;
        }
        r.start = from;
        return r;
    }
    if (TypedPointPending) {
        TypedPointPending = 0;
        // On a work plane the typed values already count from the start, with y reversed; without
        // one they are coordinates, so start x 100 and typed 250 give dx = 150.
        const LD dx = WorkPlaneDefined ? LD(SnapNextX) : LD(SnapNextX) - start.x;
        const LD dy = WorkPlaneDefined ? -LD(SnapNextY) : LD(SnapNextY) - start.y;
        const Point3D o{nyuryokux(dx, dy, 0, 0, 0), nyuryokuy(dx, dy, 0, 0, 0), nyuryokuz(dx, dy, 0, 0, 0)};
        if (!WorkPlaneDefined && !ctrl) {
            setZBox(w, FloatToStr(-LD(SnapNextZ)));
            InputZ = SnapNextZ;
        }
        r.given = true;
        r.start = start;
        r.end = {start.x + o.x, start.y + o.y, start.z + o.z};
        nextPixels(r.end);
    }
    return r;
}

void TakeFigureStart3D(DrawingWindowBase& w, const ToolEvent& e) {
    TakeFirstPoint3DOfLine(w, e);
    // Clearing RotateStepAsked makes the second click size the figure; left set, the rectangle
    // would take it as a turn.
    RotateStepAsked = PreviewDrawn = 0;
    InputPhase = 1;
}

Point3D TakeShapePoint3D(DrawingWindowBase& w, const ToolEvent& e) {
    const LineEnd3D end = TakeLineEnd3D(w, e);
    if (!end.given) {
        LastPointer = TPoint{e.x, e.y};
        return {D3ProjX2, D3ProjY2, D3ProjH};
    }
    // The old first point is lost here, so a caller that may refuse the click must save it
    // beforehand.
    RestoreFirstPoint3D(end.start);
    return end.end;
}

ShapeClick3D TakeShapeClick3D(DrawingWindowBase& w, const ToolEvent& e) {
    // A snap wins over a typed point, as the line's end takes them.
    const auto kind = SnapHitNext ? ShapeClick3D::Snapped : TypedPointPending ? ShapeClick3D::Typed : ShapeClick3D::Plain;
    // The kind is worked out before this call because the call clears the flags it is read from.
    return {kind, TakeShapePoint3D(w, e)};
}

void RestoreFirstPoint3D(Point3D p) {
    LastPoint3DX = CheckedFloat(p.x), LastPoint3DY = CheckedFloat(p.y), LastPoint3DZ = CheckedFloat(p.z);
}

TurnClick3D TakeTurnClick3D(DrawingWindowBase& w, const ToolEvent& e) {
    TurnClick3D r;
    PressPoint = LastPointer = TPoint{e.x, e.y};
    NextPointX = float(e.x), NextPointY = float(e.y);
    // Here a typed value wins over a snap, the reverse of the shape click.
    if (SnapHitNext && !TypedPointPending) {
        PickBeep();
        SnapHitNext = 0;
        const Point3D t{SnapNextX, SnapNextY, SnapNextZ};
        const TPoint px = Pixel3D(t, GroupScale[CurrentGroup & 15]);
        NextPointX = float(px.x), NextPointY = float(px.y);
        if (!CtrlAlone(e)) {
            setZBox(w, FloatToStr(-LD(t.z)));
            InputZ = t.z;
        }
        r.kind = TurnClick3D::Snapped;
        // Height plays no part: a point straight above the first one gives (0, 0) and leaves the
        // angle empty, which the rectangle takes as no turn yet.
        const PlaneCoords plan{t.x - LastPoint3DX, t.y - LastPoint3DY};
        if (plan.u != 0 || plan.v != 0) r.angle = PlaneDirectionAngle(plan);
    } else if (TypedPointPending) {
        TypedPointPending = SnapHitNext = 0;
        r.kind = TurnClick3D::Typed;
        r.angle = SnapNextX;
        w.Edit1->setEditText(QString());
    }
    return r;
}
