// The polyline in a 3D view: left clicks collect corners on the work plane
// (or on the ground at the Z box height), a right click the last one; the
// polyline is stored as a row of thin strips off the plane toward the eye,
// or, sweeping after drawing, the next click gives the height of the walls.
// One undo step either way.
#include "input/preview.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/draw3d_state.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "store/entities.h"
#include "tools/draw3d/figure_place3d.h"
#include "tools/draw3d/vertices3d.h"

namespace {

constexpr TColor Silver = 0xC0C0C0;

struct Steps {
    Band3D band;
};
Steps steps;
void reset() { steps = {}; }

// Apart, the corners come in pairs: only the segments from an even corner.
bool stored(int i) { return PolyVerticesJoined || i % 2 == 0; }

// The band through the corners to the pointer's point p: on a work plane in
// the plane through the band's start, off one as the pointer shows it.
void drawFlat(TCanvas& c, Point3D p) {
    Band3D& band = steps.band;
    SetFacePen3D(c, false);
    const Point3D moving = WorkPlaneDefined
                               ? Point3D{p.x - D3PerpX + LastPoint3DX, p.y - D3PerpY + LastPoint3DY, p.z - D3PerpZ + LastPoint3DZ}
                               : p;
    std::vector<TPoint> pts = VertexPixels3D(1, false);
    pts.push_back(Pixel3D(moving, 1));
    band.Polyline(c, pts);
    if (!ZBoxNonZero) return;
    std::vector<TPoint> ground = VertexPixels3D(1, true);
    ground.push_back(GroundPixel3D(p, 1));
    c.Pen.Color = Silver;
    band.Polyline(c, ground);
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    MoveVertexBand3D(w, steps.band, e.y, stored, false, true, drawFlat);
}

void storeFlat(DrawingWindowBase& w) {
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    StampFigure3D();
    const Point3D d = EyeSideOffset(Vertex3D(VertexCount >= 1 ? 1 : 0)), d2{2 * d.x, 2 * d.y, 2 * d.z};
    for (int i = 0; i < VertexCount; ++i) {
        if (!stored(i)) continue;
        const Point3D a = Vertex3D(i), b = Vertex3D(i + 1);
        const Point3D face[4] = {OffsetBy(a, d), OffsetBy(b, d), OffsetBy(b, d2), OffsetBy(a, d2)};
        AppendFace3D(face);
    }
    w.ImageDraw2();
}

void sweepRelease(DrawingWindowBase& w) {
    const long double h = SweepHeight(float(LastPointer.y), InputZ);
    if (h == 0) return;   // no walls of no height: the sweep step stays
    steps.band.TakeOff(w);
    FirstPointTaken = SweepHeightPhase = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    StampFigure3D();
    AppendSweptWalls3D(h, stored, false);
    w.ImageDraw2();
    if (FigureSweepReturn) {
        FigureSweepReturn = 0;
        ReturnToFigurePlacement3D();
    }
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    const bool left = e.button == Qt::LeftButton;
    if (SweepHeightPhase) {
        if (left) sweepRelease(w);
        return;
    }
    if (!FirstPointTaken) {
        PolyVerticesJoined = 1;
        // A polyline of its own: an outline's sweep left unfinished does not return here.
        FigureSweepReturn = 0;
        TakeFirstVertex3D(w, e);
        return;
    }
    steps.band.TakeOff(w);
    // Full arrays refuse the corner; a right click still ends the polyline.
    TakeNextVertex3D(w, e);
    if (left) return;
    if (SweepAfterDrawing == 1) EnterSweepStep3D();
    else if (SweepAfterDrawing == 0) storeFlat(w);
}

}  // namespace

extern const ToolArm Polyline3DTool = {nullptr, move, release, nullptr, nullptr, reset};
