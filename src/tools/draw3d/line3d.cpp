// The line in a 3D view: two clicks on the work plane (or on the ground at
// the Z box height) make a thin strip standing off the plane toward the eye,
// or, sweeping after drawing, a third click gives the height of the wall the
// line sweeps. Either is one face and one undo step.
#include <QLineEdit>
#include <cmath>
#include "calc/keisan.h"
#include "input/releaseparts.h"
#include "input/pick.h"
#include "input/snapcascade.h"
#include "input/preview.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "store/entities.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/draw3d/line_ends3d.h"

namespace {

constexpr TColor Silver = 0xC0C0C0;

struct Steps {
    Band3D band;
};
Steps steps;
void reset() { steps = {}; }

Point3D vertex(int i) { return {VertexX[i], VertexY[i], VertexZ[i]}; }
void setVertex(int i, Point3D p) {
    VertexX[i] = CheckedFloat(p.x), VertexY[i] = CheckedFloat(p.y), VertexZ[i] = CheckedFloat(p.z);
}

Point3D base() { return {LastPoint3DX, LastPoint3DY, LastPoint3DZ}; }

// The band from the base point to a pass point and, where the height is not
// that of the ground or the plane, the guide from the foot to the point's footprint.
void drawFlat(TCanvas& c, Point3D p) {
    Band3D& band = steps.band;
    SetFacePen3D(c, true);
    band.Line(c, Pixel3D(base(), 1), Pixel3D(p, 1));
    if ((WorkPlaneDefined && WorkPlaneLevel) || (!WorkPlaneDefined && ZBoxNonZero)) {
        c.Pen.Color = Silver;
        c.Pen.Style = psSolid;
        band.Line(c, Pixel3D({D3PerpX, D3PerpY, D3PerpZ}, 1), Pixel3D({p.x, p.y, D3PerpZ}, 1));
    }
}

// The wall the line sweeps for the pointer at pixel y.
void drawSweep(TCanvas& c, long double y) {
    SetFacePen3D(c, true);
    const Point3D s = SweepVectorAt(y);
    const Point3D p1 = vertex(1), p2 = vertex(2);
    DrawSideFace3D(steps.band, c, p1, p2, OffsetBy(p1, s), OffsetBy(p2, s), true);
}

// The band of the old pointer is the one the last move drew; it is taken off
// as drawn, and the new one drawn.
void move(DrawingWindowBase& w, const ToolEvent& e) {
    if (!SweepHeightPhase && !FirstPointTaken) return;
    CountErasePasses(EraseForm::OneShot);
    steps.band.TakeOff(w);
    TCanvas& c = steps.band.Begin(w);
    if (SweepHeightPhase) {
        drawSweep(c, e.y);
        return;
    }
    const Point3D now{D3ProjX2, D3ProjY2, D3ProjH};
    drawFlat(c, now);
    PreviewPoints[1] = Pixel3D(base(), 1);
    PreviewPoints[2] = Pixel3D(now, 1);
    setVertex(1, base());
    setVertex(2, now);
}

void takeBandOff(DrawingWindowBase& w) { steps.band.TakeOff(w); }

void storeFlat(DrawingWindowBase& w) {
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    const OpaqueFaces3D opaque;
    StampFigure3D();
    const Point3D d = EyeSideOffset(vertex(1));
    const Point3D v1 = vertex(1), v2 = vertex(2);
    const Point3D d2{2 * d.x, 2 * d.y, 2 * d.z};
    const Point3D face[4] = {OffsetBy(v1, d), OffsetBy(v2, d), OffsetBy(v2, d2), OffsetBy(v1, d2)};
    AppendFace3D(face);
    w.ImageDraw2();
}

void sweepRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const long double h = SweepHeight(float(e.y), InputZ);
    if (h == 0) return;   // no wall of no height: the sweep step stays
    takeBandOff(w);
    FirstPointTaken = ToolBusyFlag = SweepHeightPhase = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    const OpaqueFaces3D opaque;
    StampFigure3D();
    const Point3D d = SweepOffset(h), v1 = vertex(1), v2 = vertex(2);
    const Point3D face[4] = {v1, v2, OffsetBy(v2, d), OffsetBy(v1, d)};
    AppendFace3D(face);
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (e.button != Qt::LeftButton) return;
    if (SweepHeightPhase) {
        sweepRelease(w, e);
        return;
    }
    if (!FirstPointTaken) {
        TakeFirstPoint3DOfLine(w, e);
        return;
    }
    PressPoint = LastPointer = TPoint{e.x, e.y};
    takeBandOff(w);
    const LineEnd3D end = TakeLineEnd3D(w, e);
    if (end.given) {
        setVertex(1, end.start);
        setVertex(2, end.end);
    }
    if (SweepAfterDrawing == 1) EnterSweepStep3D();
    else if (SweepAfterDrawing == 0) storeFlat(w);
}

}  // namespace

extern const ToolArm Line3DTool = {nullptr, move, release, nullptr, nullptr, reset};
