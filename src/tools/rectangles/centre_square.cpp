// The square by its centre: the first click gives the centre, the second a
// corner, taken where the band last showed it; the base angle does not turn
// it. One closed figure and one undo step; with every figure drawn as a
// double line, two outlines about the square joined by a ring face, after
// the square itself as a grey base line when that is shown.
#include "state/tooltable.h"
#include "tools/rectangles/rectangle_bands.h"
#include "tools/rectangles/square_figures.h"

namespace {

void commit(DrawingWindowBase& w, const ToolEvent&) { CommitSquare(w, false, "正方形の中心を指示してください。(左クリック)"); }

void release(DrawingWindowBase& w, const ToolEvent& ev) { RectangleRelease(w, ev, commit, commit); }

}  // namespace

extern const ToolArm CentreSquareTool = {nullptr, MoveRectangleBand, release, nullptr, nullptr, nullptr};
