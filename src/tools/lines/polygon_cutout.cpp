// The polygon cut-out: while a filled figure is picked for it, each polygon
// the polygon tool closes is cut out of the figure as a hole, and the figure
// stays picked for the next one. The cut itself is the cut-out's own; the
// polygon numbers the next hole on from the rebuilt face's closing edge.
#include "state/editstate.h"
#include "tools/lines/polygon.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/cut_out.h"

void CutPolygonOut(DrawingWindowBase& w, const std::vector<DrawingPoint>& hole) {
    if (hole.empty() || !CutOutHasFace(false)) return;
    BeginShape();
    CutOutHole(w, hole);
    // The face runs on through the bridge, the hole and the bridge back: the
    // next hole's edges follow its closing edge, not the hole outline's.
    CutOutEdgeBase = CutOutFaceClosing();
}
