// The 3D preview frame of the pointer move: the tool's base point and the old
// and new pointer points worked out on the work plane (or on the ground at
// the Z box height), the orthogonal constraint in 3D, then the tool's 3D arm.
#include <QLineEdit>
#include <cmath>
#include "input/plane3d.h"
#include "input/preview.h"
#include "pointer/moveparts.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "tools/draw3d/conventions3d.h"

namespace {

using LD = long double;

void put(Point3D p, float& x, float& y, float& z) { x = float(p.x), y = float(p.y), z = float(p.z); }

// The rectangles and the ellipses keep their own directions.
bool constrained() {
    if (!SnapOrtho) return false;
    switch (ToolMode) {
        case tmEllipse: case tmRectangle: case tmRectangleByCentre: case tmEllipticalArc: case tmInscribedEllipse:
            return false;
        default:
            return true;
    }
}

// Carries LastPointer, the pointer and the tool's base point from the screen to the ground and
// gives them InputZ as height. LastPointer is still the previous move's pixel, because
// guardedSteps updates it after Preview3D returns.
void onGround(int X, int Y) {
    const Point3D was = GroundPointUnder(LastPointer.x, LastPointer.y), now = GroundPointUnder(X, Y);
    const Point3D base = GroundPointUnder(BasePointX, BasePointY);
    D3ProjX1 = float(was.x), D3ProjY1 = float(was.y);
    D3ProjX2 = float(now.x), D3ProjY2 = float(now.y);
    LastPoint3DX = float(base.x), LastPoint3DY = float(base.y), LastPoint3DZ = InputZ;
    D3PerpX = LastPoint3DX, D3PerpY = LastPoint3DY, D3PerpZ = 0;
    if (constrained()) {
        OrthoMovingEnds(LastPoint3DX, LastPoint3DY, D3ProjX1, D3ProjY1, D3ProjX2, D3ProjY2);
    } else {
        OldEndX = D3ProjX1, OldEndY = D3ProjY1;
        NewEndX = D3ProjX2, NewEndY = D3ProjY2;
    }
    // Both branches leave their result in OldEnd and NewEnd, so this copy gives the tool's 3D arm
    // its ends whether or not the constraint ran.
    D3ProjX1 = OldEndX, D3ProjY1 = OldEndY;
    D3ProjX2 = NewEndX, D3ProjY2 = NewEndY;
    D3ProjH1 = D3ProjH = InputZ;
}

void onPlane(int X, int Y) {
    put(PlanePointUnder(LastPointer.x, LastPointer.y), D3ProjX1, D3ProjY1, D3ProjH1);
    put(PlanePointUnder(X, Y), D3ProjX2, D3ProjY2, D3ProjH);
    put(PlaneFoot({LastPoint3DX, LastPoint3DY, LastPoint3DZ}), D3PerpX, D3PerpY, D3PerpZ);
    // A snapped start keeps its own 3D position, which may lie off the plane; otherwise the base
    // point is projected afresh from its current screen position.
    if (!Start3DSnapped) put(PlanePointUnder(BasePointX, BasePointY), LastPoint3DX, LastPoint3DY, LastPoint3DZ);
    if (!constrained()) return;
    if (WorkPlaneLevel) {
        OrthoMovingEnds(LastPoint3DX, LastPoint3DY, D3ProjX1, D3ProjY1, D3ProjX2, D3ProjY2);
        // The constrained ends are turned in plan about the base point by minus D3CoordAngle, in
        // radians. With the base at (5, 5), an angle of pi/2 and an end at (15, 5), cos is 0 and
        // sin is -1, which gives (5, -5).
        const LD d = -LD(D3CoordAngle), bx = LastPoint3DX, by = LastPoint3DY;
        auto turn = [&](float ex, float ey, float& x, float& y) {
            x = float(std::cos(d) * (ex - bx) - std::sin(d) * (ey - by) + bx);
            y = float(std::sin(d) * (ex - bx) + std::cos(d) * (ey - by) + by);
        };
        turn(OldEndX, OldEndY, D3ProjX1, D3ProjY1);
        turn(NewEndX, NewEndY, D3ProjX2, D3ProjY2);
        D3ProjH1 = D3ProjH = PlanePointsZ[0];
        return;
    }
    auto rightAngle = [](float x, float y, float z) {
        return Point3D{d3chokkaku(1, x, y, z), d3chokkaku(2, x, y, z), d3chokkaku(3, x, y, z)};
    };
    const Point3D was = rightAngle(D3ProjX1, D3ProjY1, D3ProjH1), now = rightAngle(D3ProjX2, D3ProjY2, D3ProjH);
    put(was, D3ProjX1, D3ProjY1, D3ProjH1);
    put(now, D3ProjX2, D3ProjY2, D3ProjH);
}

}  // namespace

void Preview3D(DrawingWindowBase& w, TShiftState shift, int X, int Y) {
    w.image1->Canvas()->Brush.Style = bsClear;
    // The screen position of the base point is refreshed first, since onPlane and onGround read
    // BasePointX and BasePointY.
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    SweepRefScreenX = PreviewX(RefPoint3X);
    SweepRefScreenY = PreviewY(RefPoint3Y);
    // Before the first point, and during the sweep's height phase, the projected points are not
    // worked out anew, but the tool's step still runs.
    if (FirstPointTaken && !SweepHeightPhase) {
        ReadZBox(w);
        if (WorkPlaneDefined) onPlane(X, Y);
        else onGround(X, Y);
    }
    RunToolStep3D(ToolStep::Move, w, {Qt::NoButton, shift, X, Y});
}
