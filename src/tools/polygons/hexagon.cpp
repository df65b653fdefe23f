// The regular hexagon: the first click gives the centre, the second a
// vertex, the last of the six corners; the others follow it clockwise.
#include <cmath>
#include "tools/polygons/regular_figure.h"

namespace {

RegularCorners corners(ScreenPoint c, ScreenPoint v) {
    return TurnedCorners(c, v, std::array<int, 6>{60, 120, 180, 240, 300, 0});
}

const RegularFigure hexagon = {corners, 1 / std::cos(3.141592653589793238L / 6),
                               "正六角形の中心を指示してください。(左クリック)"};

void move(DrawingWindowBase& w, const ToolEvent& e) { MoveRegularBand(w, e, hexagon); }
void release(DrawingWindowBase& w, const ToolEvent& e) { RegularRelease(w, e, hexagon); }

}  // namespace

extern const ToolArm HexagonTool = {nullptr, move, release, nullptr, nullptr, ForgetRegularBand};
