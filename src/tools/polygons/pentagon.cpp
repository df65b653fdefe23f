// The regular pentagon: the first click gives the centre, the second a
// vertex, the last of the five corners; the others follow it clockwise.
#include <cmath>
#include "tools/polygons/regular_figure.h"

namespace {

RegularCorners corners(ScreenPoint c, ScreenPoint v) { return TurnedCorners(c, v, std::array<int, 5>{72, 144, 216, 288, 0}); }

const RegularFigure pentagon = {corners, 1 / std::cos(3.141592653589793238L / 5),
                                "正五角形の中心を指示してください。(左クリック)"};

void move(DrawingWindowBase& w, const ToolEvent& e) { MoveRegularBand(w, e, pentagon); }
void release(DrawingWindowBase& w, const ToolEvent& e) { RegularRelease(w, e, pentagon); }

}  // namespace

extern const ToolArm PentagonTool = {nullptr, move, release, nullptr, nullptr, ForgetRegularBand};
