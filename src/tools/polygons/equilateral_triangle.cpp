// The equilateral triangle: the first click gives the centre, the second a
// vertex; the other two are that vertex turned by 120 and 240 degrees. In the
// 3D plane input the corners take the Z box's heights of both clicks.
#include <cmath>
#include "tools/polygons/regular_figure.h"

namespace {

RegularCorners corners(ScreenPoint c, ScreenPoint v) {
    const long double s3 = std::sqrt(3.0L) / 2;
    RegularCorners q;
    q.n = 3;
    q.p[0] = {1.5L * c.x - 0.5L * v.x - s3 * (v.y - c.y), 1.5L * c.y - 0.5L * v.y + s3 * (v.x - c.x)};
    q.p[1] = {1.5L * c.x - 0.5L * v.x + s3 * (v.y - c.y), 1.5L * c.y - 0.5L * v.y - s3 * (v.x - c.x)};
    q.p[2] = v;
    return q;
}

const RegularFigure triangle = {corners, 2, "正三角形の中心を指示してください。(左クリック)", true, false};

void move(DrawingWindowBase& w, const ToolEvent& e) { MoveRegularBand(w, e, triangle); }
void release(DrawingWindowBase& w, const ToolEvent& e) { RegularRelease(w, e, triangle); }

}  // namespace

extern const ToolArm EquilateralTriangleTool = {nullptr, move, release, nullptr, nullptr, ForgetRegularBand};
