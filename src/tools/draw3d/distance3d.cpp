// The distance in a 3D view: a chain of snapped end points, each click
// showing the length of its segment in space and the running total.
#include <cmath>
#include "input/pick.h"
#include "input/releaseparts.h"
#include "input/preview.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "tools/draw3d/vertices3d.h"
#include "tools/lines/polyline_state.h"

namespace {

// TColor keeps red in its low byte, so 255 is pure red.
constexpr TColor Red = 255;

struct Steps {
    Band3D band;
};
Steps steps;
// Drops only the band; the chain's count and totals are zeroed by the next first click.
void reset() { steps = {}; }

void warn() {
    StatusWarning = 1;
    SetStatusText("端点が検出できません。");
}

// Redraws the whole chain on each move, from the stored vertices plus the pointer's projected
// point as a loose end.
void move(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    PreviewDrawn = 0;
    steps.band.TakeOff(w);
    TCanvas& c = steps.band.Begin(w);
    c.Pen.Style = psDot;
    c.Pen.Width = 1;
    c.Pen.Color = Red;
    std::vector<TPoint> pts = VertexPixels3D(1, false);
    pts.push_back(Pixel3D({D3ProjX2, D3ProjY2, D3ProjH}, 1));
    steps.band.Polyline(c, pts);
}

// Clears the count and both lengths before testing the snap, so a miss leaves FirstPointTaken at 0
// and the next click starts here again.
void first(const ToolEvent& e) {
    VertexCount = 0;
    LastPointer = TPoint{e.x, e.y};
    SegmentLength = TotalLength = 0;
    if (!SnapHitFirst) {
        warn();
        return;
    }
    PickBeep();
    SnapHitFirst = 0;
    const Point3D s{SnapFirstX, SnapFirstY, SnapFirstZ};
    const long double g = GroupScale[CurrentGroup & 15];
    const TPoint at = Pixel3D(s, g);
    BasePointX = float(at.x), BasePointY = float(at.y);
    BaseX = PixelToDrawingX(BasePointX, g), BaseY = PixelToDrawingY(BasePointY, g);
    PreviewEraseSkipOnce = 1;
    FirstPointTaken = 1;
    // Vertex 0 is written directly while VertexCount stays 0: the count is the index of the newest
    // vertex, not how many there are.
    VertexX[0] = SnapFirstX, VertexY[0] = SnapFirstY, VertexZ[0] = SnapFirstZ;
    PreviewPoints2.fill(TPoint{e.x, e.y});
    PreviewDrawn = 0;
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!FirstPointTaken) {
        first(e);
        return;
    }
    if (e.button == Qt::LeftButton) steps.band.TakeOff(w);
    // A miss leaves vertices and total as they were, so the chain can go on from its last point.
    if (!SnapHitNext) {
        warn();
        return;
    }
    PickBeep();
    SnapHitNext = 0;
    const Point3D s{SnapNextX, SnapNextY, SnapNextZ};
    const TPoint at = Pixel3D(s, GroupScale[CurrentGroup & 15]);
    NextPointX = float(at.x), NextPointY = float(at.y);
    steps.band.TakeOff(w);
    // A refused vertex must leave here, or the previous segment would be added to the total again.
    if (!AddVertex3D(s)) return;
    PreviewEraseSkipOnce = 1;
    // A right click still has its own segment measured below.
    if (e.button == Qt::RightButton) InputPhase = 6;
    const Point3D a = Vertex3D(VertexCount - 1), b = Vertex3D(VertexCount);
    // From (0, 0, 0) to (3, 4, 12) gives 13; going on to (3, 4, 20) gives 8 and a total of 21.
    SegmentLength = float(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)));
    TotalLength += SegmentLength;
    SetStatusText("距離=" + StatusNumber3D(SegmentLength) + "  TOTAL=" + StatusNumber3D(TotalLength));
}

}  // namespace

extern const ToolArm Distance3DTool = {nullptr, move, release, nullptr, nullptr, reset};
