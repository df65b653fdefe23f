// Arcs, elliptical arcs and ellipses of the division copy: each new curve is
// fitted through the start, end and middle points stepped from the first pick
// to the second. A curve the formulas cannot fit refuses the whole division.
#include <cmath>
#include <numbers>
#include <optional>
#include "tools/edit/division.h"

namespace {

using LD = long double;
constexpr LD Rad = std::numbers::pi_v<LD> / 180;

struct Pt {
    LD x, y;
};
Pt lerp(Pt a, Pt b, int32_t i, int32_t n) { return {a.x + i * ((b.x - a.x) / n), a.y + i * ((b.y - a.y) / n)}; }

// A pick as three points and, as a flat or true elliptical arc, its main
// radius, ratio and rotation in degrees.
struct Curve {
    Pt S, E, M;
    LD a = 0, k = 1, phi = 0;
};

bool between(LD v, LD p, LD q) { return (p <= v && v <= q) || (q <= v && v <= p); }

// A line counts as a flat curve along its own direction from middle to start.
std::optional<Curve> lineCurve(const DivisionPick& l) {
    Curve c;
    c.S = {l.V[0], l.V[1]}, c.E = {l.V[2], l.V[3]}, c.M = {(c.S.x + c.E.x) / 2, (c.S.y + c.E.y) / 2};
    if (c.S.x == c.E.x && c.S.y == c.E.y) return std::nullopt;
    c.a = std::hypot(c.E.x - c.S.x, c.E.y - c.S.y) / 2;
    c.k = 0;
    if (c.S.x == c.M.x) c.phi = c.M.y > c.S.y ? 90 : -90;
    else c.phi = std::atan((c.M.y - c.S.y) / (c.S.x - c.M.x)) / Rad + (c.S.x < c.M.x ? 180 : 0);
    return c;
}

// The points of parameter z1, z2 and their middle on an elliptical arc.
Curve ellipticalCurve(Pt centre, LD a, LD k, LD z1, LD z2, LD phi) {
    if (z2 < z1) z2 += 360;
    const LD cp = std::cos(phi * Rad), sp = std::sin(phi * Rad);
    auto at = [&](LD t) {
        const LD u = a * std::cos(t * Rad), v = a * k * std::sin(t * Rad);
        return Pt{centre.x + u * cp - v * sp, centre.y - (u * sp + v * cp)};
    };
    return {at(z1), at(z2), at((z1 + z2) / 2), a, k, phi};
}

// Which of the connector cases joins the starts and the ends; whether the
// second pick's ends are swapped, and where the connectors' lines cross.
struct Pairing {
    bool swap = false;
    Pt X{0, 0};
};
Pairing pairing(Pt sa, Pt sb, Pt ea, Pt eb) {
    Pairing p;
    if (sa.x != sb.x && ea.x != eb.x) {
        const LD ms = (sa.y - sb.y) / (sa.x - sb.x), me = (ea.y - eb.y) / (ea.x - eb.x);
        if (ms != me) {
            const LD cs = (sa.x * sb.y - sb.x * sa.y) / (sa.x - sb.x), ce = (ea.x * eb.y - eb.x * ea.y) / (ea.x - eb.x);
            p.X = {(ce - cs) / (ms - me), (ms * ce - cs * me) / (ms - me)};
            p.swap = between(p.X.x, sa.x, sb.x);
        }
    } else if (sa.x == sb.x && ea.y == eb.y) {
        p.X = {sa.x, ea.y};
        p.swap = between(ea.y, sa.y, sb.y) && between(sa.x, ea.x, eb.x);
    } else if (sa.x == sb.x && ea.x != eb.x) {
        const LD me = (ea.y - eb.y) / (ea.x - eb.x), ce = (ea.x * eb.y - eb.x * ea.y) / (ea.x - eb.x);
        p.X = {sa.x, me * sa.x + ce};
        p.swap = between(sa.x, ea.x, eb.x) && between(p.X.y, ea.y, eb.y);
    } else if (sa.y == sb.y && ea.y != eb.y) {
        p.X = {ea.x, sa.y};
        p.swap = between(ea.x, sa.x, sb.x);
    }
    return p;
}

// The angle of P seen from C in degrees, y downward.
LD angleSeen(Pt c, Pt p) {
    if (p.x == c.x) return p.y < c.y ? 90 : -90;
    return std::atan((c.y - p.y) / (p.x - c.x)) / Rad + (p.x < c.x ? 180 : 0);
}

// The arc through S, M and E, running from S to E through M.
std::optional<DivisionShape> arcThrough(Pt s, Pt e, Pt m) {
    LD cx, cy;
    const LD q = e.x * e.x - s.x * s.x + e.y * e.y - s.y * s.y;
    if (s.x != e.x) {
        const LD d = (m.y - e.y) * (e.x - s.x) - (s.y - e.y) * (e.x - m.x);
        if (d == 0) return std::nullopt;
        cy = ((e.x - m.x) * q - (e.x - s.x) * (e.x * e.x - m.x * m.x + e.y * e.y - m.y * m.y)) / 2 / d;
        cx = (q + 2 * cy * (s.y - e.y)) / 2 / (e.x - s.x);
    } else {
        if (e.x == m.x) return std::nullopt;
        cy = (s.y + e.y) / 2;
        cx = (e.x * e.x + e.y * e.y - 2 * e.y * cy - m.x * m.x - m.y * m.y + 2 * m.y * cy) / 2 / (e.x - m.x);
    }
    LD sigma;
    if (s.x != e.x) {
        const LD yc = ((s.y - e.y) / (s.x - e.x)) * m.x + (s.x * e.y - e.x * s.y) / (s.x - e.x);
        sigma = (e.x - s.x) * (m.y - yc);
    } else {
        sigma = (s.y - e.y) * (s.x - cx);
    }
    if (sigma == 0) return std::nullopt;
    const Pt c{cx, cy};
    const LD as = angleSeen(c, s), ae = angleSeen(c, e);
    DivisionShape arc{ekArc, float(cx), float(cy), float(std::hypot(s.x - cx, s.y - cy)), 1,
                      float(sigma > 0 ? as : ae), float(sigma > 0 ? ae : as), 0};
    return arc;
}

// The elliptical arc of ratio k turned by phi through S, M and E.
std::optional<DivisionShape> ellipticalArcThrough(Pt s, Pt e, Pt m, LD k, LD phi) {
    if (k == 0) return std::nullopt;
    const LD cp = std::cos(phi * Rad), sp = std::sin(phi * Rad);
    auto turn = [&](Pt p) { return Pt{p.x * cp - p.y * sp, p.x * sp + p.y * cp}; };
    const Pt s1 = turn(s), e1 = turn(e), m1 = turn(m);
    const LD x0 = s1.x, y0 = s1.y, x1 = e1.x, y1 = e1.y, x2 = m1.x, y2 = m1.y, k2 = k * k;
    const LD den = 2 * (y0 - y2) * (x2 - x1) - 2 * (y1 - y2) * (x2 - x0);
    if (den == 0 || x2 == x0) return std::nullopt;
    const LD cy = ((x2 - x0) * (y2 * y2 - y1 * y1 + k2 * x2 * x2 - k2 * x1 * x1) -
                   (x2 - x1) * (y2 * y2 - y0 * y0 + k2 * x2 * x2 - k2 * x0 * x0)) /
                  den;
    const LD cx = ((2 * (y0 - y2) * cy + y2 * y2 - y0 * y0) / k2 + x2 * x2 - x0 * x0) / (2 * (x2 - x0));
    auto param = [&](Pt p) {
        if (p.x == cx) return p.y < cy ? LD(90) : LD(-90);
        return std::atan(((cy - p.y) / k) / (p.x - cx)) / Rad + (p.x < cx ? 180 : 0);
    };
    const LD as = param(s1), am = param(m1);
    LD ae = param(e1);
    if (as > ae) ae += 360;
    bool inside = false;
    for (LD shift : {0, -360, 360, -720, 720})
        if (as < am + shift && am + shift < ae) inside = true;
    DivisionShape arc{ekEllipticalArc,
                      float(cx * cp + cy * sp),
                      float(-cx * sp + cy * cp),
                      float(std::hypot(cx - x0, (cy - y0) / k)),
                      float(k),
                      float(inside ? as : ae),
                      float(inside ? ae : as),
                      int32_t(std::nearbyint(phi * 1000))};
    return arc;
}

bool finite(const DivisionShape& s) {
    for (float v : {s.X1, s.Y1, s.X2, s.Y2, s.Z1, s.Z2})
        if (!std::isfinite(v)) return false;
    return true;
}

// The curves stepped from A to B, nothing when one of them cannot be made.
template <class Fit> std::vector<DivisionShape> stepped(const Curve& a, const Curve& b, int32_t n, Fit fit) {
    std::vector<DivisionShape> made;
    made.reserve(size_t(n - 1));
    for (int32_t i = 1; i < n; ++i) {
        const std::optional<DivisionShape> s =
            fit(lerp(a.S, b.S, i, n), lerp(a.E, b.E, i, n), lerp(a.M, b.M, i, n), i);
        if (!s || !finite(*s)) return {};
        made.push_back(*s);
    }
    return made;
}

}  // namespace

std::vector<DivisionShape> DivideArcs(DivisionPick a, DivisionPick b, int32_t n) {
    auto curve = [](const DivisionPick& p) -> std::optional<Curve> {
        if (p.Kind == ekLine) return lineCurve(p);
        return ellipticalCurve({p.V[0], p.V[1]}, p.V[2], 1, p.V[4], p.V[5], 0);
    };
    const std::optional<Curve> ca = curve(a);
    std::optional<Curve> cb = curve(b);
    if (!ca || !cb) return {};
    if (pairing(ca->S, cb->S, ca->E, cb->E).swap) std::swap(cb->S, cb->E);
    return stepped(*ca, *cb, n, [](Pt s, Pt e, Pt m, int32_t) { return arcThrough(s, e, m); });
}

std::vector<DivisionShape> DivideEllipticalArcs(DivisionPick a, DivisionPick b, int32_t n) {
    auto rotationOf = [](const DivisionPick& p) -> std::optional<LD> {
        if (p.Kind == ekEllipticalArc) return p.V[6];
        if (p.Kind == ekLine) {
            if (const std::optional<Curve> c = lineCurve(p)) return c->phi;
        }
        return std::nullopt;
    };
    // An arc takes its partner's rotation, its angles turned back by it so
    // that its points stay on the arc picked.
    auto curve = [](const DivisionPick& p, std::optional<LD> partner) -> std::optional<Curve> {
        if (p.Kind == ekLine) return lineCurve(p);
        const Pt c{p.V[0], p.V[1]};
        if (p.Kind == ekEllipticalArc) return ellipticalCurve(c, p.V[2], p.V[3], p.V[4], p.V[5], p.V[6]);
        const LD phi = partner.value_or(0);
        return ellipticalCurve(c, p.V[2], 1, p.V[4] - phi, p.V[5] - phi, phi);
    };
    const std::optional<Curve> ca = curve(a, rotationOf(b));
    std::optional<Curve> cb = curve(b, rotationOf(a));
    if (!ca || !cb) return {};
    const Pairing p = pairing(ca->S, cb->S, ca->E, cb->E);
    if (p.swap) {
        const Pt ma = ca->M, mb = cb->M;
        LD delta;
        if (ma.x == mb.x) delta = std::fabs(p.X.x - ma.x);
        else if (ma.y == mb.y) delta = std::fabs(p.X.y - ma.y);
        else
            delta = std::fabs((mb.x - ma.x) * (ma.y - p.X.y) - (ma.x - p.X.x) * (mb.y - ma.y)) /
                    std::hypot(mb.x - ma.x, mb.y - ma.y);
        if (delta < std::fabs(ca->a) / 2 && delta < std::fabs(cb->a) / 2) std::swap(cb->S, cb->E);
    }
    // A turn by 180 with the ratio negated is the same curve: the rotation
    // then changes by at most 90 over the division.
    LD phiB = cb->phi, kB = cb->k;
    const LD phiA = ca->phi;
    if (phiB - phiA > 360) phiB -= 360;
    else if (phiB - phiA < -360) phiB += 360;
    if (phiB - phiA > 180) phiB -= 180, kB = -kB;
    else if (phiB - phiA < -180) phiB += 180, kB = -kB;
    if (phiB - phiA > 90) phiB -= 180, kB = -kB;
    else if (phiB - phiA < -90) phiB += 180, kB = -kB;
    const LD kA = ca->k;
    return stepped(*ca, *cb, n, [&](Pt s, Pt e, Pt m, int32_t i) {
        return ellipticalArcThrough(s, e, m, kA + i * ((kB - kA) / n), phiA + i * ((phiB - phiA) / n));
    });
}

std::vector<DivisionShape> DivideEllipses(const DivisionPick& a, const DivisionPick& b, int32_t n) {
    auto values = [](const DivisionPick& p) {
        if (p.Kind == ekCircle)
            return std::array<LD, 5>{(p.V[0] + p.V[2]) / 2, (p.V[1] + p.V[3]) / 2, (p.V[2] - p.V[0]) / 2, 1, 0};
        return std::array<LD, 5>{p.V[0], p.V[1], p.V[2], p.V[3], p.V[4]};
    };
    const std::array<LD, 5> va = values(a), vb = values(b);
    std::vector<DivisionShape> made;
    made.reserve(size_t(n - 1));
    for (int32_t i = 1; i < n; ++i) {
        std::array<float, 5> v;
        for (size_t j = 0; j < 5; ++j) v[j] = float(va[j] + i * ((vb[j] - va[j]) / n));
        const DivisionShape s{ekEllipse, v[0], v[1], v[2], v[3], v[4], 0, 0};
        if (!finite(s)) return {};
        made.push_back(s);
    }
    return made;
}
