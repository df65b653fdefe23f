// The arc by its centre, start and end: the first click gives the centre,
// the second the radius and the start's direction, the third only the end's
// direction. The arc runs from the start the way the pointer left it. One
// arc, or a double one about it, is one undo step.
#include <utility>
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "tools/curves/arc_bands.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

using LD = long double;

void move(DrawingWindowBase& w, const ToolEvent&) { MoveCentreArcBand(w, false); }

void endClick(DrawingWindowBase& w, const ToolEvent& ev) {
    const DrawingPoint shift = BeginCircleClick("円弧の中心を指示してください。", false);
    const CentreArcEnd e = TakeArcEnd(w, ev);
    LD z1 = 0, z2 = 0;
    // A start or an end on the centre has no direction: no arc.
    if (!DirectionAngle(e.centre, e.start, z1) || !DirectionAngle(e.centre, e.end, z2)) return;
    BeginShape();
    if (!ToolAuxFlag) std::swap(z1, z2);
    const DrawingPoint centre{BaseX + shift.x, BaseY + shift.y};
    EmitArc(w, centre, e.radius, z1, z2, true, false);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { CentreArcRelease(w, ev, endClick); }

}  // namespace

extern const ToolArm ArcTool = {nullptr, move, release, nullptr, nullptr, ForgetCircleBand};
