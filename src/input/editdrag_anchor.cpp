// Where an edit drag is anchored and its moving ends, on every pointer move:
// the base point on the screen, the selection box in pixels, and the old and
// new ends under the orthogonal constraint (in 3D the points on the plan or
// on the work plane under the pointer).
#include "state/dragstate.h"
#include "input/editdrag.h"
#include "state/movestate.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "input/plane3d.h"
#include "state/projection3d.h"

namespace {

bool anchored() {
    const bool held = EditCommand == ecMove || EditCommand == ecCopy || EditCommand == ecRotateMove ||
                      EditCommand == ecRotateCopy;
    return (EditPicked && held) || (EditCommand == ecStretch && StretchBaseFixed && !Is3DView);
}

// The plan point under a paint-box pixel.
void planPoint(float px, float py, float& x, float& y) {
    const Point3D p = GroundPointUnder(px, py);
    x = float(p.x);
    y = float(p.y);
}

void onPlan(int X, int Y) {
    planPoint(float(LastPointer.x), float(LastPointer.y), D3ProjX1, D3ProjY1);
    planPoint(float(X), float(Y), D3ProjX2, D3ProjY2);
    planPoint(BasePointX, BasePointY, LastPoint3DX, LastPoint3DY);
    if (SnapOrtho) {
        OrthoMovingEnds(LastPoint3DX, LastPoint3DY, D3ProjX1, D3ProjY1, D3ProjX2, D3ProjY2);
    } else {
        OldEndX = D3ProjX1, OldEndY = D3ProjY1;
        NewEndX = D3ProjX2, NewEndY = D3ProjY2;
    }
    D3ProjX1 = OldEndX, D3ProjY1 = OldEndY;
    D3ProjX2 = NewEndX, D3ProjY2 = NewEndY;
}

void onWorkPlane(int X, int Y) {
    auto under = [](float px, float py, float& x, float& y, float& h) {
        const Point3D p = PlanePointUnder(px, py);
        x = float(p.x), y = float(p.y), h = float(p.z);
    };
    under(BasePointX, BasePointY, LastPoint3DX, LastPoint3DY, LastPoint3DZ);
    under(float(LastPointer.x), float(LastPointer.y), D3ProjX1, D3ProjY1, D3ProjH1);
    under(float(X), float(Y), D3ProjX2, D3ProjY2, D3ProjH);
    const Point3D foot = PlaneFoot({LastPoint3DX, LastPoint3DY, LastPoint3DZ});
    D3PerpX = float(foot.x), D3PerpY = float(foot.y), D3PerpZ = float(foot.z);
    if (!SnapOrtho) return;
    auto rightAngle = [](float& x, float& y, float& h) {
        const float ux = x, uy = y, uh = h;
        x = float(d3chokkaku(1, ux, uy, uh));
        y = float(d3chokkaku(2, ux, uy, uh));
        h = float(d3chokkaku(3, ux, uy, uh));
    };
    rightAngle(D3ProjX1, D3ProjY1, D3ProjH1);
    rightAngle(D3ProjX2, D3ProjY2, D3ProjH);
}

}  // namespace

void EditDragAnchor(DrawingWindowBase&, int X, int Y) {
    if (!anchored()) return;
    BasePointX = PreviewX(BaseX);
    BasePointY = PreviewY(BaseY);
    if (Is3DView) {
        if (WorkPlaneDefined) onWorkPlane(X, Y);
        else onPlan(X, Y);
        return;
    }
    for (size_t i = 0; i < SelBoxWorld.size(); ++i) SelBoxScreen[i] = PreviewPixels(SelBoxWorld[i]);
    if (SnapOrtho) OrthoMovingEnds(BasePointX, BasePointY, LastPointer.x, LastPointer.y, X, Y);
    else {
        OldEndX = float(LastPointer.x), OldEndY = float(LastPointer.y);
        NewEndX = float(X), NewEndY = float(Y);
    }
}
