// The square on a side: the first click gives the start of the base side,
// the second its end (along the base directions with the orthogonal snap),
// the third chooses the side of the base the square stands on. One closed
// figure and one undo step; with every figure drawn as a double line, two
// outlines about the square joined by a ring face, after the square itself
// as a grey base line when that is shown.
#include "state/mainwindow.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/preview.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "tools/lines/skeleton.h"
#include "tools/rectangles/rectangle_bands.h"
#include "tools/rectangles/square_figures.h"
#include "state/drawingwindow.h"

namespace {

constexpr const char* BaseStartPrompt = "正方形の底辺の始点を指示してください。(左クリック)";

// The base side stays on the screen while the side is asked.
void baseEnd(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!TakeBaseEnd(w, ev)) return;
    SetStatusText("左クリック：正方形の作図方向の指示、右クリック：作図キャンセル");
    BaseSideGiven = 1;
}

// The side: the release itself, without snap, typed point or constraint.
// The base follows a zoom or scroll made since the second click.
void side(DrawingWindowBase& w, const ToolEvent& ev) {
    SetStatusText(BaseStartPrompt);
    BaseSideOnScreen();
    BeginShape();
    EraseRectangleBand(w);
    const ScreenPoint b{BasePointX, BasePointY}, e{StepScreenX, StepScreenY};
    const ScreenPoint n = SquareSide(b, e, ev.x, ev.y);
    const ScreenPoint bn{b.x + n.x, b.y + n.y}, en{e.x + n.x, e.y + n.y};
    BaseSideGiven = 0;
    // The square as the figure, or as the base line of its double lines.
    if (!DoubleAllFigures || WLineShowBaseLine)
        EmitClosedFigure(w, StoredCorners({b, bn, en, e}, TurnedOffset()), SideSquareRules);
    // The double lines about its centre, on the diagonal through the base end.
    if (DoubleAllFigures && (e.x != b.x || e.y != b.y))
        EmitDoubleSquare(w, {(b.x + en.x) / 2, (b.y + en.y) / 2}, e, true);
    w.ImageDraw2();
    ToolBusyFlag = 0;
}

void release(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return TakeBaseStart(w, ev);
    FirstPointTaken = 0;
    if (BaseSideGiven) return side(w, ev);
    baseEnd(w, ev);
    FirstPointTaken = 1;
}

// While the side is asked nothing follows the pointer; the base side comes
// back where a repaint took it away.
void move(DrawingWindowBase& w, const ToolEvent& ev) {
    if (!FirstPointTaken) return;
    if (BaseSideGiven) return RedrawFixedBaseSide(w);
    MoveRectangleBand(w, ev);
}

}  // namespace

extern const ToolArm SideSquareTool = {nullptr, move, release, nullptr, nullptr, nullptr};
