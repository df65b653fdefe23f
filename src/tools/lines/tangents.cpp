/*
 * Finds where tangent lines touch picked circles. TangentClickEnd reads the shared pick state and
 * goes to CommonTangent for two circles, or to TangentTouchPoint for one circle and the base
 * point, with the picks first scaled by PickedCircleOnScreen. Both paths can change that state:
 * the picks may be reordered, or the radius's sign turned. KeepOnPickedArc is a separate step that
 * holds a touching point to an arc's extent.
 */
#include "tools/lines/tangents.h"
#include <cmath>
#include <utility>
#include "state/workingview.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "platform/faults.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr LD DegreesToRad = Pi / 180;

LD squaredDistance(ScreenPoint a, ScreenPoint b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

ScreenPoint onCircle(const ScreenCircle& c, LD degrees) {
    return {c.centre.x + c.radius * std::cos(degrees * DegreesToRad),
            c.centre.y - c.radius * std::sin(degrees * DegreesToRad)};
}

// The angle of b about c in degrees, anticlockwise on the screen.
LD angleAbout(ScreenPoint b, ScreenPoint c) {
    // Up is smaller y, hence c.y - b.y: one pixel right and one up gives 45. The branches together
    // cover -90 up to just under 270.
    if (b.x > c.x) return std::atan((c.y - b.y) / (b.x - c.x)) / DegreesToRad;
    if (b.x < c.x) return std::atan((c.y - b.y) / (b.x - c.x)) / DegreesToRad + 180;
    if (c.y > b.y) return 90;
    if (c.y < b.y) return -90;
    return 0;
}

}  // namespace

ScreenCircle PickedCircleOnScreen(const std::array<float, 6>& pick) {
    const LD u = ScaleDenominator, z = Zoom;
    // Floating-point division by zero could carry infinity or NaN into the geometry, so a zero
    // scale stops here.
    if (u == 0) throw EMathError("division by zero");
    return {{(pick[0] - ViewOriginX) / u * z, (pick[1] - ViewOriginY) / u * z}, pick[2] / u * z};
}

bool TangentTouchPoint(ScreenPoint p, const ScreenCircle& circle, LD pickY, ScreenPoint& touch) {
    const ScreenPoint c = circle.centre;
    const LD rho = circle.radius;
    const LD d = std::hypot(p.x - c.x, p.y - c.y);
    // A pick level with the centre names neither tangent.
    if (d <= std::fabs(rho) || p.x == c.x || pickY == c.y) return false;
    const LD theta = std::atan((p.y - c.y) / (p.x - c.x));
    const bool right = p.x > c.x, above = pickY < c.y;
    // atan covers half a turn, so a negative L reverses the direction when p is left of the
    // centre. With centre (0, 0), radius 3, p (5, 0) and a pick above, L is 4 and touch is (1.8,
    // -2.4); radius -3 gives (1.8, 2.4).
    const LD L = right ? std::sqrt(d * d - rho * rho) : -std::sqrt(d * d - rho * rho);
    const LD phi = above == right ? std::atan(rho / L) : -std::atan(rho / L);
    touch = {p.x - L * std::cos(theta + phi), p.y - L * std::sin(theta + phi)};
    return true;
}

int CommonTangent(ScreenPoint& start, ScreenPoint& end) {
    ScreenCircle c1 = PickedCircleOnScreen(PickLine), c2 = PickedCircleOnScreen(WorkShapeB);
    ScreenPoint q1{PickScreenPts[0], PickScreenPts[1]}, q2{PickScreenPts[2], PickScreenPts[3]};
    if (c2.centre.x < c1.centre.x) {
        std::swap(c1, c2);
        std::swap(q1, q2);
        PickScreenPts = {float(q1.x), float(q1.y), float(q2.x), float(q2.y)};
    }
    const LD r1 = std::fabs(c1.radius), r2 = std::fabs(c2.radius);
    const LD dx = c2.centre.x - c1.centre.x, dy = c2.centre.y - c1.centre.y;
    // Two circles about one centre have no line of centres.
    if (dx == 0 && dy == 0) return 0;
    // After the swap dx is never negative, so atan is enough except at dx == 0.
    const LD alpha = dx != 0 ? -std::atan(dy / dx) : dy < 0 ? Pi / 2 : -Pi / 2;
    const LD D2 = dx * dx + dy * dy;
    // Signed distances of the picks from the line of centres; only their signs matter, and with dx
    // > 0 negative means above it.
    const LD s1 = std::sin(alpha) * (q1.x - c1.centre.x) + std::cos(alpha) * (q1.y - c1.centre.y);
    const LD s2 = std::sin(alpha) * (q2.x - c2.centre.x) + std::cos(alpha) * (q2.y - c2.centre.y);
    if (s1 == 0 || s2 == 0) return 0;
    const bool outer = (s1 < 0) == (s2 < 0);
    const LD across = outer ? r2 - r1 : r1 + r2;
    // For centres 5 apart and radii 1 and 4, the outer case has across 3 and L 4; the inner has
    // across 5, which leaves 0 and no tangent.
    if (!(D2 - across * across > 0)) return 0;
    const LD L = std::sqrt(D2 - across * across);
    const LD beta = s1 < 0 ? std::atan(across / L) : -std::atan(across / L);
    // The first circle's touching point is turned a quarter from the line of
    // centres, and the tangent runs L from it.
    const LD towards = outer ? Pi / 2 + beta + alpha : Pi / 2 - beta + alpha;
    const LD side = s1 < 0 ? 1 : -1;
    start = {c1.centre.x + side * r1 * std::cos(towards), c1.centre.y - side * r1 * std::sin(towards)};
    const LD direction = outer ? beta + alpha : alpha - beta;
    end = {start.x + L * std::cos(direction), start.y - L * std::sin(direction)};
    if (s1 < 0) return s2 < 0 ? 1 : 2;
    return s2 < 0 ? 3 : 4;
}

ScreenPoint KeepOnPickedArc(ScreenPoint b, ScreenPoint end, const ScreenCircle& circle) {
    const LD s = PickedArcStartAngle, e = PickedArcEndAngle, rho = circle.radius;
    LD alpha = angleAbout(b, circle.centre);
    if (e > 270 && alpha < 0) alpha += 360;
    // For an arc from 300 to 400 and b at 20, the second range, -60 to 40, finds it.
    const bool onArc = (s < alpha && alpha < e) || (s - 360 < alpha && alpha < e - 360) ||
                       (s + 360 < alpha && alpha < e + 360);
    if (onArc && std::sqrt(squaredDistance(end, circle.centre)) > rho) return b;
    // The radius's sign chose the tangent; the arc's points lie where the arc is.
    const ScreenCircle arc{circle.centre, std::fabs(rho)};
    const ScreenPoint p = onCircle(arc, alpha), first = onCircle(arc, s), last = onCircle(arc, e);
    return squaredDistance(first, p) < squaredDistance(last, p) ? first : last;
}

int TangentClickEnd(ScreenPoint& start, ScreenPoint& end) {
    if (TangentCircleFirst) return CommonTangent(start, end);
    const ScreenPoint base{BasePointX, BasePointY};
    // With the base left of the centre, a positive radius would touch on the side opposite the
    // pick.
    if (NewEndX > base.x) WorkShapeB[2] = -WorkShapeB[2];
    ScreenPoint touch;
    if (TangentTouchPoint(base, PickedCircleOnScreen(WorkShapeB), PickScreenPts[3], touch)) end = touch;
    return 0;
}
