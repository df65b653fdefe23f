// Places the held figure at the click: the content of PlaceBuffer (drawn
// from its corner at 0, 0) joins the drawing under one new generation, with
// shape numbers of its own; a right click ends the placement. Its preview,
// scale and turn come with the figure library.
#include <algorithm>
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "state/tooltable.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/drawingwindow.h"
#include "state/requests.h"

namespace {

void place(DrawingWindowBase& w, long double px, long double py) {
    const uint8_t d = CurrentDrawing;
    std::vector<TDrawEntity> made;
    int32_t shapes = 0;
    for (const TFigureEntity& f : RecordsOf<TFigureEntity>(PlaceBuffer)) {
        TDrawEntity e = EntityFromFigure(f);
        e.X1 = CheckedFloat(f.X1 + px);
        e.Y1 = CheckedFloat(f.Y1 + py);
        // Arcs, sectors and elliptical arcs hold a radius and a second value there.
        if (f.Kind != ekArc && f.Kind != ekSector && f.Kind != ekEllipticalArc) {
            e.X2 = CheckedFloat(f.X2 + px);
            e.Y2 = CheckedFloat(f.Y2 + py);
        }
        shapes = std::max(shapes, f.ShapeNo);
        made.push_back(std::move(e));
    }
    if (made.empty()) return;
    const int32_t step = BeginDrawingOperation();
    const int32_t firstShape = DrawingShapeCounter[d];
    DrawingShapeCounter[d] += shapes;
    for (TDrawEntity& e : made) {
        e.ShapeNo += firstShape;
        e.Step = step;
        e.DrawState = -1;
        EntityTemplate = std::move(e);
        AddEntityFromTemplate();
    }
    w.ImageDraw2();
    CacheBitmapStale = 1;
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (e.button == Qt::RightButton) {
        ToolBusyFlag = 0;
        FirstPointTaken = 0;
        ToolMode = tmEditCommand;
        return;
    }
    long double x = e.x, y = e.y;
    if (SnapHitFirst) {
        SnapHitFirst = 0;
        x = SnapFirstX;
        y = SnapFirstY;
    }
    const long double s = GroupScale[CurrentGroup & 15];
    place(w, PixelToDrawingX(x, s), PixelToDrawingY(y, s));
    PreviewEraseSkipOnce = 1;
    // A sky-factor diagram placed: the next click measures again.
    if (PrevToolMode == tmSkyFactorPoint && EditCommand2 == ecSkyFactor) {
        ToolMode = tmSkyFactorPoint;
        PrevToolMode = tmEditCommand;
        EditCommand = ecSkyFactor;
        EditCommand2 = ecNone;
        ToolBusyFlag = 0;
    }
}

}  // namespace

extern const ToolArm FigurePlaceTool = {nullptr, nullptr, release, nullptr, nullptr, nullptr};
