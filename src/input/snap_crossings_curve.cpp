// Crossings of two circles, two arcs, and a circle with an arc.
#include <cmath>
#include <limits>
#include "input/snap_crossings.h"

namespace {

struct RingOf {
    long double x, y, r;
};
RingOf circleRing(const CrossingRecord& c) {
    return {((long double)c.X1 + c.X2) / 2, ((long double)c.Y1 + c.Y2) / 2, std::fabs((long double)c.X1 - c.X2) / 2};
}
RingOf arcRing(const CrossingRecord& a) { return {a.X1, a.Y1, a.X2}; }

// Whole number nearest v, halves to even, for the comparisons that decide
// on which half of a ring a crossing lies; none beyond 64 bits.
std::optional<long long> rounded(long double v) {
    constexpr long double most = 9.2e18L;
    if (!(std::fabs(v) < most)) return std::nullopt;
    return std::llrint(v);
}

// Half the chord of ring c at x: the root of r^2 - (x - cx)^2, none when
// rounding left it below 0.
std::optional<long double> halfChord(const RingOf& c, long double x) {
    const long double h = c.r * c.r - (x - c.x) * (x - c.x);
    if (!(h >= 0)) return std::nullopt;
    return std::sqrt(h);
}

// The crossings of ring f with ring g, worked out on the x axis; each takes
// the y of f's half that matches, to the whole unit, one of g's halves. With
// both centres at one height the two crossings share their x and take f's
// upper and lower half.
std::optional<std::array<Crossing, 2>> ringCrossings(const RingOf& f, const RingOf& g) {
    const long double d = std::hypot(f.x - g.x, f.y - g.y);
    if (!(d > 0) || f.r + g.r <= d) return std::nullopt;
    const long double dx = f.x - g.x, dy = g.y - f.y;
    const long double Q = f.r * f.r - g.r * g.r + g.x * g.x - f.x * f.x + dy * dy;
    const long double A = 4 * (dx * dx + dy * dy), B = 4 * Q * dx - 8 * dy * dy * f.x,
                      C = Q * Q - 4 * dy * dy * (f.r * f.r - f.x * f.x);
    const bool level = dy == 0;
    const auto xs = QuadraticRoots(A, B, C, level);
    if (!xs) return std::nullopt;
    std::array<Crossing, 2> out;
    for (int i = 0; i < 2; ++i) {
        const float x = (*xs)[i];
        const auto sF = halfChord(f, x);
        if (!sF) continue;
        const float upper = float(f.y + *sF), lower = float(f.y - *sF);
        if (level) {
            out[i] = {true, x, i == 0 ? upper : lower};
            continue;
        }
        const auto sG = halfChord(g, x);
        if (!sG) continue;
        const auto gUpper = rounded(g.y + *sG), gLower = rounded(g.y - *sG);
        auto matches = [&](float y) {
            const auto r = rounded(y);
            return r && ((gUpper && *r == *gUpper) || (gLower && *r == *gLower));
        };
        if (matches(upper)) out[i] = {true, x, upper};
        else if (matches(lower)) out[i] = {true, x, lower};
    }
    return out;
}

bool inArc(const CrossingRecord& arc, const Crossing& c) {
    return InAngleRange(AngleAbout(c.x, c.y, arc.X1, arc.Y1), arc.Z1, arc.Z2, true);
}

}  // namespace

// Worked out with the centres turned onto one horizontal line; the box test
// runs in that turned frame.
void CircleWithCircle(const CrossingRecord& first, const CrossingRecord& second, const CrossingSearch& s) {
    if (first.X1 == second.X1 && first.X2 == second.X2 && first.Y1 == second.Y1 && first.Y2 == second.Y2) return;
    const RingOf f = circleRing(first), g = circleRing(second);
    const long double d = std::hypot(g.x - f.x, g.y - f.y);
    if (f.r + g.r <= d || !(d > 0)) return;
    constexpr long double quarter = 1.5707963267948966192313216916397514L;
    const float theta = g.x != f.x ? float(std::atan((g.y - f.y) / (g.x - f.x))) : float(g.y > f.y ? quarter : -quarter);
    const long double c = std::cos((long double)theta), sn = std::sin((long double)theta);
    auto turnX = [&](long double x, long double y) { return float(c * x + sn * y); };
    auto turnY = [&](long double x, long double y) { return float(-sn * x + c * y); };
    const float xF = turnX(f.x, f.y), yF = turnY(f.x, f.y), xG = turnX(g.x, g.y);
    const float wx = turnX(s.view.wx, s.view.wy), wy = turnY(s.view.wx, s.view.wy);
    if (xG == xF) return;
    const float x = float((f.r * f.r - g.r * g.r + (long double)xG * xG - (long double)xF * xF) / (2 * ((long double)xG - xF)));
    const long double h = f.r * f.r - ((long double)x - xF) * ((long double)x - xF);
    if (!(h > 0)) return;
    const long double root = std::sqrt(h);
    const std::array<Crossing, 2> turned{Crossing{true, x, float(yF - root)}, Crossing{true, x, float(yF + root)}};
    const float pwx = s.view.X(wx), pwy = s.view.Y(wy);
    TryCrossings(turned, [&](const Crossing& t) {
        if (!InSnapBox(s.view.X(t.x), s.view.Y(t.y), pwx, pwy, s.T, true)) return CrossingVerdict::Next;
        const float px = s.view.X(float(c * t.x - sn * t.y)), py = s.view.Y(float(sn * t.x + c * t.y));
        if (!(PixelDistance(px, py, s.X, s.Y) <= s.T)) return CrossingVerdict::Stop;
        s.Store(px, py);
        return CrossingVerdict::Taken;
    });
}

void ArcWithArc(const CrossingRecord& first, const CrossingRecord& second, const CrossingSearch& s) {
    if (first.X1 == second.X1 && first.Y1 == second.Y1 && first.X2 == second.X2 && first.Z1 == second.Z1 &&
        first.Z2 == second.Z2)
        return;
    const auto roots = ringCrossings(arcRing(first), arcRing(second));
    if (!roots) return;
    TryCrossings(*roots, [&](const Crossing& c) { return TryAgainstPointer(s, c, true, inArc(second, c) && inArc(first, c)); });
}

void CircleWithArc(const CrossingRecord& circle, const CrossingRecord& arc, const CrossingSearch& s) {
    PickLine = {circle.X1, circle.Y1, circle.X2, circle.Y2, circle.Z1, circle.Z2};
    WorkShapeB = {arc.X1, arc.Y1, arc.X2, arc.Y2, arc.Z1, arc.Z2};
    const auto roots = ringCrossings(circleRing(circle), arcRing(arc));
    if (!roots) return;
    TryCrossings(*roots, [&](const Crossing& c) { return TryAgainstPointer(s, c, true, inArc(arc, c)); });
}
