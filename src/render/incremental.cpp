// The incremental draw and erase of a drawing window. For now both bring the
// back image up to date with a full rebuild, which shows the same picture; the
// state changes each pass leaves on the records are its own.
#include "store/drawings.h"
#include "input/toolstate.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "window/mdichild.h"
#include "window/requests.h"

void TMDIChild::ImageDraw2() {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot) return;
    DrawingModified[d] = 1;
    FullRepaintNow();
    if (SkyDlgOpen) RepaintOverview();
}

void TMDIChild::ImageErase() {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return;
    const bool redrawLater = EditCommand == ecMakeCurved || EditCommand == ecStretch || ToolMode == tmPolyline;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.DrawState != -2 && e.Colour != PickColour) continue;
        e.DrawState = redrawLater ? -1 : 0;
        if (EditCommand2 == ecPipingSymbol) e.Step = -1;
    }
    FullRepaintNow();
}
