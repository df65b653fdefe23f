// The double line in a 3D view: two lines at the left and right offsets of
// the pointed centre line, each stored as a thin strip off the work plane,
// or swept into two walls with, on request, end caps, a lid and (off a work
// plane) a bottom. One undo step either way.
#include <QLineEdit>
#include <cmath>
#include "input/releaseparts.h"
#include "input/preview.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "state/windowvars.h"
#include "store/entities.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/draw3d/line_ends3d.h"

namespace {

using LD = long double;
constexpr TColor Silver = 0xC0C0C0, Grey = 0x808080;

struct Steps {
    Band3D band;
};
Steps steps;
void reset() { steps = {}; }

Point3D base() { return {LastPoint3DX, LastPoint3DY, LastPoint3DZ}; }
Point3D at(Point3D b, int i) { return {b.x + VertexX[i], b.y + VertexY[i], b.z + VertexZ[i]}; }

// The four ends of the two lines for a centre line along plane offset (u, v),
// into vertices 1..4 as world offsets; false for no direction.
bool sides(PlaneCoords c) {
    if (c.u == 0 && c.v == 0) return false;
    const LD l = std::sqrt(c.u * c.u + c.v * c.v), L = DoubleLineLeftOffset, R = DoubleLineRightOffset;
    const LD plane[5][2] = {{0, 0},
                            {-L * c.v / l, L * c.u / l},
                            {c.u - L * c.v / l, c.v + L * c.u / l},
                            {R * c.v / l, -R * c.u / l},
                            {c.u + R * c.v / l, c.v - R * c.u / l}};
    for (int i = 1; i <= 4; ++i) {
        const Point3D p = PlacePlanePoint(plane[i][0], plane[i][1]);
        VertexX[i] = CheckedFloat(p.x), VertexY[i] = CheckedFloat(p.y), VertexZ[i] = CheckedFloat(p.z);
    }
    return true;
}

void line(TCanvas& c, Point3D a, Point3D b) { steps.band.Line(c, Pixel3D(a, 1), Pixel3D(b, 1)); }

// The two lines, the centre guide at the base point's height and, at a
// typed height, the guide over the footprint, for a pass point.
void drawFlat(TCanvas& c, Point3D p) {
    const Point3D b = base();
    if (sides(PlaneCoordinates(p.x - b.x, p.y - b.y, p.z - b.z))) {
        SetFacePen3D(c, false);
        line(c, at(b, 1), at(b, 2));
        line(c, at(b, 3), at(b, 4));
    }
    c.Pen.Color = Grey;
    c.Pen.Style = psDashDot;
    c.Pen.Width = 1;
    line(c, b, {p.x, p.y, b.z});
    if (ZBoxNonZero) {
        c.Pen.Color = Silver;
        line(c, {D3PerpX, D3PerpY, D3PerpZ}, {p.x, p.y, D3PerpZ});
    }
}

// The two walls for the pointer at pixel y.
void drawSweep(TCanvas& c, LD y) {
    SetFacePen3D(c, false);
    const Point3D b = base(), s = SweepVectorAt(y);
    const LD g = GroupScale[CurrentGroup & 15];
    for (int k : {1, 3}) {
        const TPoint q[4] = {Pixel3D(at(b, k), g), Pixel3D(at(b, k + 1), g), Pixel3D(OffsetBy(at(b, k + 1), s), g),
                             Pixel3D(OffsetBy(at(b, k), s), g)};
        steps.band.Polygon(c, q);
    }
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    if (!SweepHeightPhase && !FirstPointTaken) return;
    CountErasePasses(EraseForm::OneShot);
    steps.band.TakeOff(w);
    TCanvas& c = steps.band.Begin(w);
    if (SweepHeightPhase) {
        LastPoint3DX = WorkSegment[0], LastPoint3DY = WorkSegment[1], LastPoint3DZ = WorkSegment[2];
        drawSweep(c, e.y);
        return;
    }
    drawFlat(c, {D3ProjX2, D3ProjY2, D3ProjH});
    WorkSegment[0] = LastPoint3DX, WorkSegment[1] = LastPoint3DY, WorkSegment[2] = LastPoint3DZ;
}

void takeBandOff(DrawingWindowBase& w) { steps.band.TakeOff(w); }

void storeFlat(DrawingWindowBase& w) {
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    const OpaqueFaces3D opaque;
    StampFigure3D();
    const Point3D b = base();
    const Point3D d = EyeSideOffset(at(b, 1)), d2{2 * d.x, 2 * d.y, 2 * d.z};
    for (int a : {1, 3}) {
        const Point3D p = at(b, a), q = at(b, a + 1);
        const Point3D face[4] = {OffsetBy(p, d), OffsetBy(q, d), OffsetBy(q, d2), OffsetBy(p, d2)};
        AppendFace3D(face);
    }
    w.ImageDraw2();
}

void sweepRelease(DrawingWindowBase& w, const ToolEvent&) {
    const LD h = SweepHeight(float(LastPointer.y), InputZ);
    if (h == 0) return;   // no wall of no height: the sweep step stays
    LastPoint3DX = WorkSegment[0], LastPoint3DY = WorkSegment[1], LastPoint3DZ = WorkSegment[2];
    takeBandOff(w);
    FirstPointTaken = ToolBusyFlag = SweepHeightPhase = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    StampFigure3D();
    const Point3D b = base(), d = SweepOffset(h), lid = SweepOffset(1.001L * h);
    const Point3D p1 = at(b, 1), p2 = at(b, 2), p3 = at(b, 3), p4 = at(b, 4);
    auto face = [](std::initializer_list<Point3D> corners) {
        AppendFace3D(std::span<const Point3D>(corners.begin(), corners.size()));
    };
    if (CapEnds3D) {
        if (!WorkPlaneDefined) face({p1, p2, p4, p3});
        face({p2, p4, OffsetBy(p4, d), OffsetBy(p2, d)});
        face({OffsetBy(p1, lid), OffsetBy(p2, lid), OffsetBy(p4, lid), OffsetBy(p3, lid)});
        face({p1, p3, OffsetBy(p3, d), OffsetBy(p1, d)});
    }
    face({p1, p2, OffsetBy(p2, d), OffsetBy(p1, d)});
    face({p3, p4, OffsetBy(p4, d), OffsetBy(p3, d)});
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
        if (w.Edit3->isEnabled()) SnapFirstZ = InputZ;
        return;
    }
    takeBandOff(w);
    PressPoint = LastPointer = TPoint{e.x, e.y};
    const LineEnd3D end = TakeLineEnd3D(w, e);
    const Point3D from = end.given ? end.start : base();
    const Point3D to = end.given ? end.end : Point3D{D3ProjX2, D3ProjY2, D3ProjH};
    LastPoint3DX = CheckedFloat(from.x), LastPoint3DY = CheckedFloat(from.y), LastPoint3DZ = CheckedFloat(from.z);
    sides(PlaneCoordinates(to.x - from.x, to.y - from.y, to.z - from.z));
    if (SweepAfterDrawing == 1) {
        EnterSweepStep3D();
        WorkSegment[0] = LastPoint3DX, WorkSegment[1] = LastPoint3DY, WorkSegment[2] = LastPoint3DZ;
    } else if (SweepAfterDrawing == 0) {
        storeFlat(w);
    }
}

}  // namespace

extern const ToolArm DoubleLine3DTool = {nullptr, move, release, nullptr, nullptr, reset};
