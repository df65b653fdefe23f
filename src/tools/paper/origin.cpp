// The change of origin: the paper-sized frame follows the pointer, and a
// click moves the whole drawing so that the frame's corner becomes the
// origin in every layer group. It is no undo step.
#include <array>
#include "state/workingview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

// Arcs, sectors, ellipses and elliptical arcs, filled or not, keep a radius
// and a ratio in their second point: only their centre moves.
bool movesCentreOnly(uint8_t kind) {
    switch (kind) {
    case ekArc: case ekSector: case ekEllipticalArc: case ekEllipse:
    case ekFilledArc: case ekFilledEllipticalArc: case ekFilledEllipse: return true;
    default: return false;
    }
}

struct Shift {
    float dx = 0, dy = 0;
};

template <typename R> void moveRect(R& r, const Shift& s) {
    r.X1 -= s.dx;
    r.X2 -= s.dx;
    r.Y1 -= s.dy;
    r.Y2 -= s.dy;
}

void release(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    const uint8_t d = CurrentDrawing;
    // The frame's corner in each group's units; all of them before anything moves.
    std::array<Shift, 16> shift;
    for (size_t g = 0; g < shift.size(); ++g)
        shift[g] = {PixelToDrawingX(LastPointer.x, GroupScale[g]), PixelToDrawingY(LastPointer.y, GroupScale[g])};
    for (TBitmapItem& b : RecordsOf<TBitmapItem>(DrawingBitmaps[d])) moveRect(b, shift[b.Group & 15]);
    for (TMetafileItem& m : RecordsOf<TMetafileItem>(DrawingMetafiles[d])) moveRect(m, shift[m.Group & 15]);
    // Deleted entities stay where they were; undone ones move with the rest.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Step <= 0) continue;
        const Shift& s = shift[e.Group & 15];
        if (movesCentreOnly(e.Kind)) {
            e.X1 -= s.dx;
            e.Y1 -= s.dy;
        } else {
            moveRect(e, s);
        }
    }
    ViewRebuild = 1;
    w.Image1Paint();
    FirstPointTaken = ToolBusyFlag = 0;
    CacheBitmapStale = 1;
    DrawingModified[d] = 1;
}

}  // namespace

extern const ToolArm OriginTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
