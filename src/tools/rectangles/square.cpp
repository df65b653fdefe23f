// The square by its diagonal: the first click gives a corner, the second the
// opposite one, taken where the band last showed it. One closed figure and
// one undo step; with every figure drawn as a double line, two outlines
// about the square joined by a ring face, after the square itself as a grey
// base line when that is shown.
#include "state/tooltable.h"
#include "tools/rectangles/rectangle_bands.h"
#include "tools/rectangles/square_figures.h"

namespace {

void commit(DrawingWindowBase& w, const ToolEvent&) { CommitSquare(w, true, "正方形の頂点を指示してください。(左クリック)"); }

void release(DrawingWindowBase& w, const ToolEvent& ev) { RectangleRelease(w, ev, commit, commit); }

}  // namespace

extern const ToolArm SquareTool = {nullptr, MoveRectangleBand, release, nullptr, nullptr, nullptr};
