/*
 * Works out crossings, sides and angles for corner edits in long double, and narrows a result to
 * float only in StoredValue. LineCrossing asks LinesParallel first, so its divisions rest on that
 * test. The crossing functions report no result as nullopt, while StoredValue throws. Nothing here
 * keeps state between calls.
 */
#include "tools/edit/corner_geometry.h"
#include <cmath>
#include <numbers>
#include "platform/faults.h"

namespace {
using LD = long double;
constexpr LD Degree = std::numbers::pi_v<LD> / 180;
}  // namespace

bool LinesParallel(const CornerLine& a, const CornerLine& b) {
    if (a.Vertical() || b.Vertical()) return a.Vertical() && b.Vertical();
    if (a.Horizontal() && b.Horizontal()) return true;
    if (a.Horizontal() || b.Horizontal()) return false;
    return std::fabs(a.Slope() - b.Slope()) < 0.001L;
}

std::optional<CornerPoint> LineCrossing(const CornerLine& edge, const CornerLine& e) {
    if (LinesParallel(edge, e)) return std::nullopt;
    CornerPoint i;
    // Two upright or two level lines are already gone, so no branch uses the slope of an upright
    // line or divides by that of a level one. Slanted pairs differ in slope by at least 0.001. For
    // y = x as edge and y = 4 - x as e, x = (0 - 4) / (-1 - 1) = 2 and y = 2.
    if (e.Vertical()) {
        i.x = e.x1;
        i.y = edge.Horizontal() ? edge.y1 : edge.Slope() * e.x1 + edge.Offset();
    } else if (e.Horizontal()) {
        i.y = e.y1;
        i.x = edge.Vertical() ? edge.x1 : (e.y1 - edge.Offset()) / edge.Slope();
    } else if (edge.Vertical()) {
        i.x = edge.x1;
        i.y = e.Slope() * edge.x1 + e.Offset();
    } else if (edge.Horizontal()) {
        i.y = edge.y1;
        i.x = (edge.y1 - e.Offset()) / e.Slope();
    } else {
        i.x = (edge.Offset() - e.Offset()) / (e.Slope() - edge.Slope());
        i.y = e.Slope() * i.x + e.Offset();
    }
    if (!std::isfinite(i.x) || !std::isfinite(i.y)) return std::nullopt;
    return i;
}

long double SideOfEdge(const CornerLine& edge, const CornerLine& e, CornerPoint p) {
    if (edge.Vertical()) return p.x - edge.x1;
    if (edge.Horizontal()) return p.y - edge.y1;
    // The two slanted forms can differ in sign: for the edge y = x and the point (3, 1) this gives
    // -2, the next 2. Compare only values got with the same edge and e.
    if (e.Vertical()) return p.y - (edge.Slope() * p.x + edge.Offset());
    return p.x - (p.y - edge.Offset()) / edge.Slope();
}

std::optional<CrossingPair> LineCircleCrossings(const CornerLine& l, CornerPoint c, long double r) {
    // Along the line from its foot under the centre, both ways.
    const LD dx = l.x2 - l.x1, dy = l.y2 - l.y1, len = std::hypot(dx, dy);
    if (len == 0) return std::nullopt;
    const LD ux = dx / len, uy = dy / len;
    const LD t = (c.x - l.x1) * ux + (c.y - l.y1) * uy;
    const CornerPoint foot{l.x1 + t * ux, l.y1 + t * uy};
    LD d = std::hypot(c.x - foot.x, c.y - foot.y);
    // Taken straight from the stored coordinate, so rounding in the foot can't sway the tangent
    // test below.
    if (l.Vertical()) d = std::fabs(l.x1 - c.x);
    if (l.Horizontal()) d = std::fabs(l.y1 - c.y);
    if (d >= r) return std::nullopt;
    // Half the chord: r = 5 and d = 3 give 4.
    const LD h = std::sqrt(r * r - d * d);
    CrossingPair p{{foot.x - h * ux, foot.y - h * uy}, {foot.x + h * ux, foot.y + h * uy}};
    if (l.Vertical()) p.a.x = p.b.x = l.x1;
    if (l.Horizontal()) p.a.y = p.b.y = l.y1;
    const bool swap = l.Vertical() ? p.a.y > p.b.y : p.a.x > p.b.x;
    if (swap) std::swap(p.a, p.b);
    if (!std::isfinite(p.a.x + p.a.y + p.b.x + p.b.y)) return std::nullopt;
    return p;
}

std::optional<CrossingPair> CircleCrossings(CornerPoint c1, long double r1, CornerPoint c2, long double r2) {
    const LD dx = c2.x - c1.x, dy = c2.y - c1.y, d = std::hypot(dx, dy);
    if (d == 0 || d >= r1 + r2 || d <= std::fabs(r1 - r2)) return std::nullopt;
    // On the common chord, square to the line through both centres.
    const LD a = (r1 * r1 - r2 * r2 + d * d) / (2 * d), h2 = r1 * r1 - a * a;
    // Rounding near a tangent can leave zero or less; written this way, the test also refuses NaN.
    if (!(h2 > 0)) return std::nullopt;
    // Centres (0, 0) and (6, 0) with both radii 5 give a = 3, h = 4 and the points (3, 4), (3,
    // -4). Exchanging the circles exchanges the points.
    const LD h = std::sqrt(h2), mx = c1.x + a * dx / d, my = c1.y + a * dy / d;
    CrossingPair p{{mx - h * dy / d, my + h * dx / d}, {mx + h * dy / d, my - h * dx / d}};
    if (!std::isfinite(p.a.x + p.a.y + p.b.x + p.b.y)) return std::nullopt;
    return p;
}

long double AngleAbout(CornerPoint c, CornerPoint p, AngleRange range) {
    LD a;
    if (p.x == c.x) a = p.y < c.y ? 90 : 270;
    else a = std::atan((c.y - p.y) / (p.x - c.x)) / Degree + (p.x < c.x ? 180 : 0);
    // The point (1, 1) about (0, 0) gives -45, which becomes 315 here.
    if (range == AngleRange::Full && a < 0) a += 360;
    return a;
}

CornerPoint PointAtAngle(CornerPoint c, long double r, long double degrees) {
    return {c.x + r * std::cos(degrees * Degree), c.y - r * std::sin(degrees * Degree)};
}

long double Distance(CornerPoint a, CornerPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

float StoredValue(long double v) {
    const float f = float(v);
    // Tested after narrowing, since a finite long double can be too large for a float.
    if (!std::isfinite(f)) throw EMathError("the corner gives no finite value");
    return f;
}
