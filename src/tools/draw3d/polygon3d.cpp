// The polygon in a 3D view: left clicks collect corners, a right click adds
// the last one and closes it; it is stored as one face off the work plane
// toward the eye, or, sweeping after drawing, as a prism of walls with, on
// request, a bottom and a top. One undo step either way.
#include "input/preview.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "store/entities.h"
#include "tools/draw3d/vertices3d.h"

namespace {

constexpr TColor Silver = 0xC0C0C0;

struct Steps {
    Band3D band;
};
Steps steps;
void reset() { steps = {}; }

bool everySide(int) { return true; }

long double groupScale() { return GroupScale[CurrentGroup & 15]; }

void drawFlat(TCanvas& c, Point3D p) {
    Band3D& band = steps.band;
    SetFacePen3D(c, false);
    std::vector<TPoint> pts = VertexPixels3D(groupScale(), false);
    pts.push_back(Pixel3D(p, groupScale()));
    band.Polygon(c, pts);
    if (!ZBoxNonZero) return;
    std::vector<TPoint> ground = VertexPixels3D(groupScale(), true);
    ground.push_back(GroundPixel3D(p, groupScale()));
    c.Pen.Color = Silver;
    band.Polygon(c, ground);
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    MoveVertexBand3D(w, steps.band, e.y, everySide, true, false, drawFlat);
}

// The face through every corner, each moved by d.
void face(Point3D d) {
    std::vector<Point3D> corners;
    for (int i = 0; i <= VertexCount; ++i) corners.push_back(OffsetBy(Vertex3D(i), d));
    AppendFace3D(corners);
}

void storeFlat(DrawingWindowBase& w) {
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    StampFigure3D();
    face(EyeSideOffset(Vertex3D(VertexCount >= 1 ? 1 : 0)));
    w.ImageDraw2();
}

void sweepRelease(DrawingWindowBase& w) {
    const long double h = SweepHeight(float(LastPointer.y), InputZ);
    if (h == 0) return;   // no prism of no height: the sweep step stays
    steps.band.TakeOff(w);
    FirstPointTaken = SweepHeightPhase = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    StampFigure3D();
    AppendSweptWalls3D(h, everySide, true);
    // The top has the size of the bottom; a ratio of 0 only leaves both out.
    if (CapEnds3D && SweepTopRatioX != 0) {
        face(SweepOffset((h > 0 ? 1 : -1) * (long double)ScaleDenominator / 1000));
        face(SweepOffset(h));
    }
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    const bool left = e.button == Qt::LeftButton;
    if (!FirstPointTaken && !SweepHeightPhase) {
        TakeFirstVertex3D(w, e);
        return;
    }
    if (SweepHeightPhase) {
        if (left) sweepRelease(w);
        return;
    }
    if (left) {
        steps.band.TakeOff(w);
        TakeNextVertex3D(w, e);
        return;
    }
    if (e.button != Qt::RightButton) return;
    steps.band.TakeOff(w);
    TakeNextVertex3D(w, e);   // full arrays still close with the corners they hold
    if (SweepAfterDrawing == 1) EnterSweepStep3D();
    else if (SweepAfterDrawing == 0) storeFlat(w);
}

}  // namespace

extern const ToolArm Polygon3DTool = {nullptr, move, release, nullptr, nullptr, reset};
