// The rectangle by side: the first click gives the start of the base side,
// the second its end (along the base directions with the orthogonal snap),
// the third the height, at right angles to the base on the pointer's side.
// One closed figure and one undo step; there is no double-line form.
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "render/renderstate.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "tools/rectangles/square_figures.h"
#include "state/drawingwindow.h"

namespace {

// A base end on the start's pixel fixes no side, so the click is not taken
// and the tool waits for the end again.
void baseEnd(DrawingWindowBase& w, const ToolEvent& ev) {
    TakeBaseEnd(w, ev);
    if (RoundPixel(StepScreenX) == RoundPixel(BasePointX) && RoundPixel(StepScreenY) == RoundPixel(BasePointY)) return;
    SetStatusText("左クリック：高さの指示、右クリック：作図キャンセル");
    EraseRectangleBand(w);
    // The height band starts afresh: the base band is gone.
    PreviewEraseSkipOnce = 1;
    BaseSideGiven = 1;
}

// The height: the release itself, without snap, typed point or constraint.
void height(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText("長方形の底辺の始点を指示してください。(左クリック)");
    EraseRectangleBand(w);
    const DrawingPoint shift = TurnedOffset();
    BeginShape();
    BaseSideOnScreen();
    const ScreenCorners q = HeightCorners({BasePointX, BasePointY}, {StepScreenX, StepScreenY},
                                          {(long double)ev.x, (long double)ev.y});
    EmitClosedFigure(w, StoredCorners(q, shift), SideRectangleRules);
    w.ImageDraw2();
    BaseSideGiven = FirstPointTaken = ToolBusyFlag = 0;
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) TakeBaseStart(w, ev);
    else if (!BaseSideGiven) baseEnd(w, ev);
    else height(w, ev);
}

}  // namespace

extern const ToolArm SideRectangleTool = {nullptr, MoveRectangleBand, release, nullptr, nullptr, nullptr};
