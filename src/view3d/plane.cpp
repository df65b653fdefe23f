#include "view3d/plane.h"
#include <cmath>
#include "state/workingview.h"

namespace {

using Real = long double;

// The float nearest to pi/2, as the angle is kept.
constexpr float RightAngle = 1.5707964f;

// A division by zero or 0/0 on the way: the plane cannot be formed.
struct PlaneFault {};

Real checked(Real v) {
    if (!std::isfinite(v)) throw PlaneFault{};
    return v;
}

// A result as the work area keeps it: no infinity stored.
float stored(Real v) {
    if (!std::isfinite(float(checked(v)))) throw PlaneFault{};
    return float(v);
}

float direction(const PlanePoint& a, const PlanePoint& b) {
    if (a.x != b.x) return stored(std::atan((Real(b.y) - a.y) / (Real(b.x) - a.x)));
    return b.y > a.y ? RightAngle : -RightAngle;
}

Real across(const PlanePoint& a, const PlanePoint& b) { return std::hypot(Real(a.x) - b.x, Real(a.y) - b.y); }

// One straight above the other.
bool stacked(const PlanePoint& a, const PlanePoint& b) { return a.x == b.x && a.y == b.y && a.z != b.z; }

// So steep that the pair counts as upright.
bool nearlyStacked(const PlanePoint& a, const PlanePoint& b) {
    return a.z != b.z && across(a, b) < 0.0001L * std::fabs(Real(a.z) - b.z);
}

Real slope(const PlanePoint& a, const PlanePoint& b) { return checked(std::fabs(Real(a.z) - b.z) / across(a, b)); }

// Where the line through a and b reaches z = 0.
std::array<float, 2> zeroCrossing(const PlanePoint& a, const PlanePoint& b) {
    const Real t = checked(Real(a.z) / (Real(a.z) - b.z));
    return {stored(a.x + (Real(b.x) - a.x) * t), stored(a.y + (Real(b.y) - a.y) * t)};
}

void upright(const PlanePoint& from, const PlanePoint& to) {
    PlaneStrike = direction(from, to);
    PlaneTilt = RightAngle;
    PlaneTrace = {from.x, from.y, to.x, to.y};
}

void level(float height) {
    PlaneStrike = 0;
    PlaneTilt = 0;
    PlaneTrace = {height, PaperHeight * ScaleDenominator, PaperWidth * ScaleDenominator, PaperHeight * ScaleDenominator};
}

void sloped(const PlanePoint& p1, const PlanePoint& p2, const PlanePoint& p3) {
    const Real s12 = slope(p1, p2), s13 = slope(p1, p3), s23 = slope(p2, p3);
    const Real m = std::min({s12, s13, s23});
    // The flattest pair is left out of the trace.
    std::array<float, 2> a, b;
    const PlanePoint* r;
    if (m == s23) a = zeroCrossing(p1, p3), b = zeroCrossing(p1, p2), r = &p1;
    else if (m == s13) a = zeroCrossing(p1, p2), b = zeroCrossing(p2, p3), r = &p2;
    else a = zeroCrossing(p1, p3), b = zeroCrossing(p2, p3), r = &p3;
    PlaneTrace = {a[0], a[1], b[0], b[1]};
    const auto& [X1, Y1, X2, Y2] = PlaneTrace;
    Real angle;
    if (X1 != X2) {
        angle = checked(std::atan((Real(Y2) - Y1) / (Real(X2) - X1)));
        PlaneStrike = stored(angle);
    } else {
        angle = Y2 > Y1 ? RightAngle : -RightAngle;
        if (Y2 != Y1) PlaneStrike = float(angle);
    }
    const Real q = -std::sin(angle) * (Real(r->x) - X1) + std::cos(angle) * (Real(r->y) - Y1);
    PlaneTilt = q != 0 ? stored(std::atan(Real(r->z) / q)) : RightAngle;
}

void formPlane() {
    const PlanePoint p1 = PlaneP1, p2 = PlaneP2, p3 = PlaneP3;
    if (stacked(p1, p2)) return upright(p1, p3);
    if (stacked(p1, p3)) return upright(p1, p2);
    if (stacked(p2, p3)) return upright(p2, p1);
    if (p1.z == p2.z && p2.z == p3.z) return level(p1.z);
    if (nearlyStacked(p1, p2)) return upright(p1, p3);
    if (nearlyStacked(p1, p3)) return upright(p1, p2);
    if (nearlyStacked(p2, p3)) return upright(p2, p1);
    if (slope(p1, p2) < 0.0001L && slope(p1, p3) < 0.0001L && slope(p2, p3) < 0.0001L) return level(p1.z);
    sloped(p1, p2, p3);
}

}  // namespace

void Heimenkaku() {
    PlaneError = 0;
    try {
        formPlane();
    } catch (const PlaneFault&) {
        level(PlaneP1.z);
        PlaneError = 1;
    }
}

void Heimenlay() {
    PlaneError = 0;
    const PlanePoint p = PlaneP3;
    const Real A = PlaneStrike, B = PlaneTilt;
    const auto [X1, Y1, X2, Y2] = PlaneTrace;
    if (PlaneStrike == 0 && PlaneTilt == 0) {
        PlaneP1 = {p.x, p.y, X1};
        return;
    }
    Real bx, by;
    if (X1 == X2) {
        bx = X1, by = p.y;
    } else if (Y1 == Y2) {
        bx = p.x, by = Y1;
    } else {
        const Real k = (Real(Y1) - Y2) / (Real(X1) - X2);
        const Real c = (Real(X1) * Y2 - Real(X2) * Y1) / (Real(X1) - X2);
        bx = (p.x / k + p.y - c) / (k + 1 / k);
        by = k * bx + c;
    }
    const Real cosA = std::cos(A), sinA = std::sin(A), sinB = std::sin(B), cosB = std::cos(B);
    const Real q1 = cosA * (p.x - bx) + sinA * (p.y - by);
    const Real q2 = -sinA * (p.x - bx) + cosA * (p.y - by);
    Real r, z;
    if (sinB != 0 && cosB != 0) {
        const Real tanB = sinB / cosB, cotB = cosB / sinB;
        r = (cotB * q2 + p.z) / (cotB + tanB);
        z = tanB * r;
    } else if (sinB == 0) {
        r = q2, z = 0;
    } else {
        r = 0, z = p.z;
    }
    const Real x = bx + cosA * q1 - sinA * r, y = by + sinA * q1 + cosA * r;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || std::fabs(x) > 3.4e38L ||
        std::fabs(y) > 3.4e38L || std::fabs(z) > 3.4e38L) {
        PlaneError = 1;
        return;
    }
    PlaneP1 = {float(x), float(y), float(z)};
}
