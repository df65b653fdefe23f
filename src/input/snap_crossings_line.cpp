// Crossings in which one entity is a line. Only line with line bounds a line
// by its ends; with a curve the line counts as unbounded.
#include <algorithm>
#include <cmath>
#include "input/snap_crossings.h"
#include "render/ellipses.h"

namespace {

bool between(long double v, long double a, long double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

// Distance of point (x, y) from the line through (x1, y1) and (x2, y2):
// across a vertical or horizontal line, else along the perpendicular.
long double distanceFromLine(long double x1, long double y1, long double x2, long double y2, long double x,
                             long double y) {
    if (x1 == x2) return std::fabs(x - x1);
    if (y1 == y2) return std::fabs(y - y1);
    const LineForm l = LineFormOf(x1, y1, x2, y2);
    return std::fabs(l.m * x - y + l.c) / std::sqrt(l.m * l.m + 1);
}

// The two crossings of the line through (x1, y1), (x2, y2) with the circle of
// radius r about (cx, cy), in the order they are tried: on a vertical line
// the smaller y first, on a horizontal one (unless it takes the quadratic
// like a sloped one) the smaller x, on a sloped one the root with +sqrt.
std::optional<std::array<Crossing, 2>> lineCircleCrossings(long double x1, long double y1, long double x2,
                                                           long double y2, long double cx, long double cy,
                                                           long double r, bool horizontalByQuadratic) {
    if (x1 == x2) {
        const long double h = r * r - (x1 - cx) * (x1 - cx);
        if (!(h > 0)) return std::nullopt;
        const long double s = std::sqrt(h);
        return std::array<Crossing, 2>{Crossing{true, float(x1), float(cy - s)}, Crossing{true, float(x1), float(cy + s)}};
    }
    if (y1 == y2 && !horizontalByQuadratic) {
        const long double h = r * r - (y1 - cy) * (y1 - cy);
        if (!(h > 0)) return std::nullopt;
        const long double s = std::sqrt(h);
        return std::array<Crossing, 2>{Crossing{true, float(cx - s), float(y1)}, Crossing{true, float(cx + s), float(y1)}};
    }
    const LineForm l = LineFormOf(x1, y1, x2, y2);
    const long double A = l.m * l.m + 1, B = 2 * l.m * l.c - 2 * cx - 2 * cy * l.m,
                      K = l.c * l.c + cx * cx - 2 * cy * l.c + cy * cy - r * r;
    const auto xs = QuadraticRoots(A, B, K);
    if (!xs) return std::nullopt;
    std::array<Crossing, 2> out;
    for (int i = 0; i < 2; ++i) out[i] = {true, (*xs)[i], float(l.m * (*xs)[i] + l.c)};
    return out;
}

void keepSix(std::array<float, 6>& into, const CrossingRecord& r) {
    into = {r.X1, r.Y1, r.X2, r.Y2, r.Z1, r.Z2};
}

}  // namespace

std::optional<std::array<float, 2>> QuadraticRoots(long double A, long double B, long double K, bool doubleRoot) {
    if (A == 0 || (!doubleRoot && 4 * A * K > B * B)) return std::nullopt;
    const long double s = doubleRoot ? 0 : std::sqrt(B * B - 4 * A * K);
    const float a = float((s - B) / (2 * A)), b = float((-B - s) / (2 * A));
    if (!std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
    return std::array<float, 2>{a, b};
}

// The first line bounded by its ends, the second one unbounded, except that
// a vertical line is always unbounded and the crossing must lie on the other.
void LineWithLine(const CrossingRecord& f, const CrossingRecord& g, const CrossingSearch& s) {
    const bool fVertical = f.X1 == f.X2, gVertical = g.X1 == g.X2;
    long double x = 0, y = 0;
    if (!fVertical && !gVertical) {
        const LineForm a = LineFormOf(f.X1, f.Y1, f.X2, f.Y2), b = LineFormOf(g.X1, g.Y1, g.X2, g.Y2);
        if (a.m == b.m) return;
        x = float((b.c - a.c) / (a.m - b.m));
        y = float((a.m * b.c - a.c * b.m) / (a.m - b.m));
        if (!between(x, f.X1, f.X2)) return;
    } else if (fVertical != gVertical) {
        const CrossingRecord& vertical = fVertical ? f : g;
        const CrossingRecord& sloped = fVertical ? g : f;
        const LineForm l = LineFormOf(sloped.X1, sloped.Y1, sloped.X2, sloped.Y2);
        x = vertical.X1;
        y = float(l.m * x + l.c);
        if (!between(x, sloped.X1, sloped.X2) || !between(y, sloped.Y1, sloped.Y2)) return;
    } else {
        return;
    }
    const float px = s.view.X(x), py = s.view.Y(y);
    if (PixelDistance(px, py, s.X, s.Y) <= s.T) s.Store(px, py);
}

void LineWithCircle(const CrossingRecord& line, const CrossingRecord& circle, const CrossingSearch& s) {
    PickLine[0] = line.X1, PickLine[1] = line.Y1, PickLine[2] = line.X2, PickLine[3] = line.Y2;
    WorkShapeB[0] = circle.X1, WorkShapeB[1] = circle.Y1, WorkShapeB[2] = circle.X2, WorkShapeB[3] = circle.Y2;
    const long double cx = ((long double)WorkShapeB[0] + WorkShapeB[2]) / 2;
    const long double cy = ((long double)WorkShapeB[1] + WorkShapeB[3]) / 2;
    const long double r = std::fabs((long double)WorkShapeB[2] - WorkShapeB[0]) / 2;
    // The pointer must be near the circle, not only near the line.
    if (std::fabs(std::hypot(s.view.wx - cx, s.view.wy - cy) - r) > s.view.Units(s.T)) return;
    if (r <= distanceFromLine(line.X1, line.Y1, line.X2, line.Y2, cx, cy)) return;
    const auto roots = lineCircleCrossings(line.X1, line.Y1, line.X2, line.Y2, cx, cy, r, false);
    if (roots) TryCrossings(*roots, [&](const Crossing& c) { return TryAgainstPointer(s, c, false, true); });
}

void LineWithArc(const CrossingRecord& line, const CrossingRecord& arc, const CrossingSearch& s) {
    keepSix(PickLine, line);
    keepSix(WorkShapeB, arc);
    const long double cx = arc.X1, cy = arc.Y1, r = arc.X2;
    if (r <= distanceFromLine(line.X1, line.Y1, line.X2, line.Y2, cx, cy)) return;
    const auto roots = lineCircleCrossings(line.X1, line.Y1, line.X2, line.Y2, cx, cy, r, true);
    if (!roots) return;
    TryCrossings(*roots, [&](const Crossing& c) {
        return TryAgainstPointer(s, c, false, InAngleRange(AngleAbout(c.x, c.y, cx, cy), arc.Z1, arc.Z2, true));
    });
}

// In the frame of the ellipse turned onto its first axis and its second axis
// stretched by 1 / k, the ellipse is the circle of its first radius about the
// origin; the tests run there, in pixels of that frame, with twice T.
void LineWithEllipse(const CrossingRecord& line, const CrossingRecord& curve, const CrossingSearch& s) {
    keepSix(PickLine, line);
    keepSix(WorkShapeB, curve);
    const long double rotation = curve.Kind == ekEllipse ? (long double)curve.Z1 : (long double)curve.Rotation / 1000;
    const long double cx = curve.X1, cy = curve.Y1, a = curve.X2, k = curve.Y2;
    if (k == 0 || !std::isfinite(k)) return;
    const Turn turn(rotation);
    struct Frame {
        float u, v;
    };
    auto toFrame = [&](long double x, long double y) {
        const long double dx = x - cx, dy = y - cy;
        return Frame{float(turn.cosR * dx - turn.sinR * dy), float((turn.sinR * dx + turn.cosR * dy) / k)};
    };
    const Frame e1 = toFrame(line.X1, line.Y1), e2 = toFrame(line.X2, line.Y2), p = toFrame(s.view.wx, s.view.wy);
    WorkY1 = p.v;
    WorkX2 = s.view.Pixels(p.u);
    WorkY2 = s.view.Pixels(p.v);
    if (std::fabs(std::hypot((long double)p.u, (long double)p.v) - std::fabs(a)) > s.view.Units(s.T)) return;
    if (std::fabs(a) <= distanceFromLine(e1.u, e1.v, e2.u, e2.v, 0, 0)) return;
    const auto roots = lineCircleCrossings(e1.u, e1.v, e2.u, e2.v, 0, 0, a, false);
    if (!roots) return;
    const float T2 = 2 * s.T;
    TryCrossings(*roots, [&](const Crossing& c) {
        const float pu = s.view.Pixels(c.x), pv = s.view.Pixels(c.y);
        if (!(std::fabs(pu - WorkX2) < T2 && std::fabs(pv - WorkY2) < T2)) return CrossingVerdict::Next;
        if (!(std::hypot((long double)pu - WorkX2, (long double)pv - WorkY2) <= T2)) return CrossingVerdict::Stop;
        // Back by the opposite turn.
        const long double vk = (long double)c.y * k;
        const float x = float(cx + turn.cosR * c.x + turn.sinR * vk);
        const float y = float(cy - turn.sinR * c.x + turn.cosR * vk);
        s.Store(s.view.X(x), s.view.Y(y));
        return CrossingVerdict::Taken;
    });
}
