// The square on a base side in a 3D view: the third click only says on which
// side of the base it lies. With the double option two rings about it, the
// outer one DoubleLineLeftOffset out, the inner DoubleLineRightOffset in.
#include <cmath>
#include "state/movestate.h"
#include "state/toolstate.h"
#include "tools/draw3d/side_figure3d.h"

namespace {

using LD = long double;

// Corner by corner away from the centre m, so that the ring's sides lie
// `grow` off the square's.
std::vector<PlaneCoords> ringAbout(const std::vector<PlaneCoords>& corners, PlaneCoords m, LD grow) {
    std::vector<PlaneCoords> out;
    for (const PlaneCoords& c : corners) {
        const LD du = c.u - m.u, dv = c.v - m.v, r = std::hypot(du, dv), f = (r + std::sqrt(2.0L) * grow) / r;
        out.push_back({m.u + du * f, m.v + dv * f});
    }
    return out;
}

}  // namespace

std::optional<SideCorners3D> SideSquareCorners3D(PlaneCoords b, PlaneCoords p) {
    const LD u = b.u, v = b.v;
    const PlaneCoords left{-v, u}, right{v, -u};
    PlaneCoords s;
    if (std::abs(v) <= std::abs(u)) s = (b.v >= p.v) == (u >= 0) ? right : left;
    else s = (b.u >= p.u) == (v >= 0) ? left : right;
    SideCorners3D f;
    f.main = {{0, 0}, s, {u + s.u, v + s.v}, b};
    if (!DoubleAllFigures) return f;
    // Half the diagonal against the inner ring's corner offset.
    const LD half = std::hypot(u, v) / std::sqrt(2.0L);
    if (half <= std::sqrt(2.0L) * LD(DoubleLineRightOffset)) return std::nullopt;
    const PlaneCoords m{(u + s.u) / 2, (v + s.v) / 2};
    f.outer = ringAbout(f.main, m, DoubleLineLeftOffset);
    f.inner = ringAbout(f.main, m, -LD(DoubleLineRightOffset));
    return f;
}

extern const ToolArm SideSquare3DTool = {nullptr, SideFigureMove3D, SideFigureRelease3D, nullptr, nullptr,
                                         SideFigureReset3D};
