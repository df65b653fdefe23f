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
#include "store/inplace_edits.h"
#include "store/place_index.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include <cmath>
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"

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

// The drawing's paper at the current zoom, its corner at p.
void paperFrame(TCanvas& c, TPoint p) {
    const long double r = p.x + (long double)PaperWidth * Zoom, b = p.y + (long double)PaperHeight * Zoom;
    if (!std::isfinite(r) || !std::isfinite(b) || std::fabs(r) > 1e9L || std::fabs(b) > 1e9L)
        throw EMathError("invalid paper frame");
    c.Rectangle(p.x, p.y, int32_t(std::nearbyint(r)), int32_t(std::nearbyint(b)));
}

// The new origin's frame follows the pointer: drawn again at the last corner, then at the pointer.
void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    if (PreviewOffScreen) PreviewDrawn = 0;   // the box lost the frame to a refill
    TCanvas& c = *w.image1->Canvas();
    c.Pen = TPen{clBlue, psSolid, 2, pmNotXor};
    SetBrushStyle(c, bsClear);
    if (!PreviewDrawn) {
        LastPointer = TPoint{ev.x, ev.y};
        PreviewDrawn = 1;
        paperFrame(c, LastPointer);
    }
    paperFrame(c, LastPointer);
    paperFrame(c, TPoint{ev.x, ev.y});
}

// A right click ends the pick: no repaint follows for this tool, so the frame goes now.
void cancel(DrawingWindowBase& w, const ToolEvent&) {
    w.image1->Repaint();
    PreviewDrawn = 0;
}

void release(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    const uint8_t d = CurrentDrawing;
    // The frame's corner in each group's units; all of them before anything moves.
    std::array<Shift, 16> shift;
    for (size_t g = 0; g < shift.size(); ++g)
        shift[g] = {PixelToDrawingX(LastPointer.x, GroupScale[g]), PixelToDrawingY(LastPointer.y, GroupScale[g])};
    auto moveEntity = [&](TDrawEntity& e) {
        const Shift& s = shift[e.Group & 15];
        if (movesCentreOnly(e.Kind)) {
            e.X1 -= s.dx;
            e.Y1 -= s.dy;
        } else {
            moveRect(e, s);
        }
        // A dimension's value goes with it; one never drawn is still unplaced (0, 0).
        if ((e.Kind == ekDimension || e.Kind == ekTriangleAreaMark) && (e.Z1 != 0 || e.Z2 != 0)) {
            e.Z1 -= s.dx;
            e.Z2 -= s.dy;
        }
    };
    for (TBitmapItem& b : RecordsOf<TBitmapItem>(DrawingBitmaps[d])) moveRect(b, shift[b.Group & 15]);
    for (TMetafileItem& m : RecordsOf<TMetafileItem>(DrawingMetafiles[d])) moveRect(m, shift[m.Group & 15]);
    // Deleted entities stay where they were unless an undo or redo can bring
    // them back; undone ones move with the rest.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Step > 0) moveEntity(e);
    // So do the states undo and redo give records back.
    const KeptRecordStates kept = KeptStatesOf(d);
    for (TBitmapItem* b : kept.bitmaps) moveRect(*b, shift[b->Group & 15]);
    for (TMetafileItem* m : kept.metafiles) moveRect(*m, shift[m->Group & 15]);
    for (TDrawEntity* e : kept.entities) moveEntity(*e);
    PlaceIndexRebuildNext(d);
    ViewRebuild = 1;
    w.Image1Paint();
    FirstPointTaken = ToolBusyFlag = 0;
    CacheBitmapStale = 1;
    DrawingModified[d] = 1;
}

}  // namespace

extern const ToolArm OriginTool = {nullptr, move, release, cancel, nullptr, nullptr};
