/*
 * Describes the plane through three points by strike, tilt and trace line, and finds the nearest
 * point of it to another point. Heimenkaku turns PlaneP1 to PlaneP3 into PlaneStrike, PlaneTilt
 * and PlaneTrace; PlaneProjectorOfWorkArea reads those three into a projector that
 * ProjectOntoPlane can apply to many points. Heimenlay does both steps for a single point, so
 * Heimenkaku must have run first and PlaneP3 must then hold the point to project. Calculation is
 * in long double and results are kept as float.
 */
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
    // Tested again after narrowing: 1e39 is finite as a long double but infinite as a float.
    if (!std::isfinite(float(checked(v)))) throw PlaneFault{};
    return float(v);
}

float direction(const PlanePoint& a, const PlanePoint& b) {
    // The angle of an undirected line, between -pi/2 and pi/2; equal x is split off because it
    // would divide by zero.
    if (a.x != b.x) return stored(std::atan((Real(b.y) - a.y) / (Real(b.x) - a.x)));
    return b.y > a.y ? RightAngle : -RightAngle;
}

Real across(const PlanePoint& a, const PlanePoint& b) { return std::hypot(Real(a.x) - b.x, Real(a.y) - b.y); }

// One straight above the other.
bool stacked(const PlanePoint& a, const PlanePoint& b) { return a.x == b.x && a.y == b.y && a.z != b.z; }

// So steep that the pair counts as upright.
bool nearlyStacked(const PlanePoint& a, const PlanePoint& b) {
    // With a height difference of 100, a pair less than 0.01 apart in x and y counts as upright.
    return a.z != b.z && across(a, b) < 0.0001L * std::fabs(Real(a.z) - b.z);
}

// Two identical points give 0/0 here, which checked turns into a PlaneFault.
Real slope(const PlanePoint& a, const PlanePoint& b) { return checked(std::fabs(Real(a.z) - b.z) / across(a, b)); }

// Where the line through a and b reaches z = 0.
std::array<float, 2> zeroCrossing(const PlanePoint& a, const PlanePoint& b) {
    // The share of the way from a to b: heights 10 and -10 give 0.5, the midpoint. Equal heights
    // divide by zero and end in a fault.
    const Real t = checked(Real(a.z) / (Real(a.z) - b.z));
    return {stored(a.x + (Real(b.x) - a.x) * t), stored(a.y + (Real(b.y) - a.y) * t)};
}

void upright(const PlanePoint& from, const PlanePoint& to) {
    PlaneStrike = direction(from, to);
    PlaneTilt = RightAngle;
    PlaneTrace = {from.x, from.y, to.x, to.y};
}

void level(float height) {
    // Strike and tilt both 0 are the mark by which PlaneProjectorOfWorkArea knows a level plane
    // and takes PlaneTrace[0] as its height.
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
    // The two steeper pairs give the trace, since a pair of equal heights never reaches z = 0. r
    // is the point those two pairs share, and the tilt is measured at it.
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
    // The signed distance of r from the trace in the reference plane. With r at z 10 and q 10 the
    // tilt is pi/4; opposite signs of z and q give a negative tilt.
    const Real q = -std::sin(angle) * (Real(r->x) - X1) + std::cos(angle) * (Real(r->y) - Y1);
    PlaneTilt = q != 0 ? stored(std::atan(Real(r->z) / q)) : RightAngle;
}

void formPlane() {
    const PlanePoint p1 = PlaneP1, p2 = PlaneP2, p3 = PlaneP3;
    // The exact stacked cases come first because slope would divide by zero on them. upright gets
    // the third point and one of the stacked pair, as the pair itself has no direction in x and y.
    if (stacked(p1, p2)) return upright(p1, p3);
    if (stacked(p1, p3)) return upright(p1, p2);
    if (stacked(p2, p3)) return upright(p2, p1);
    if (p1.z == p2.z && p2.z == p3.z) return level(p1.z);
    if (nearlyStacked(p1, p2)) return upright(p1, p3);
    if (nearlyStacked(p1, p3)) return upright(p1, p2);
    if (nearlyStacked(p2, p3)) return upright(p2, p1);
    // A rise of less than 1 in 10,000 between the points of every pair counts as level.
    if (slope(p1, p2) < 0.0001L && slope(p1, p3) < 0.0001L && slope(p2, p3) < 0.0001L) return level(p1.z);
    sloped(p1, p2, p3);
}

}  // namespace

void Heimenkaku() {
    PlaneError = 0;
    try {
        formPlane();
    } catch (const PlaneFault&) {
        // sloped may have written part of its result before the fault; level sets strike, tilt and
        // trace anew, so no mixture remains.
        level(PlaneP1.z);
        PlaneError = 1;
    }
}

PlaneProjector PlaneProjectorOfWorkArea() {
    PlaneProjector f;
    const auto [X1, Y1, X2, Y2] = PlaneTrace;
    if (PlaneStrike == 0 && PlaneTilt == 0) {
        f.level = true;
        f.height = X1;
        return f;
    }
    const Real A = PlaneStrike, B = PlaneTilt;
    f.cosA = std::cos(A), f.sinA = std::sin(A), f.sinB = std::sin(B), f.cosB = std::cos(B);
    // Left at 0 when either is zero; ProjectOntoPlane then takes a branch that uses neither.
    if (f.sinB != 0 && f.cosB != 0) f.tanB = f.sinB / f.cosB, f.cotB = f.cosB / f.sinB;
    f.X1 = X1, f.Y1 = Y1;
    if (X1 == X2) {
        f.foot = 0;
    } else if (Y1 == Y2) {
        f.foot = 1;
    } else {
        f.foot = 2;
        // The trace as y = k * x + c: through (0, 2) and (4, 10), k is 2 and c is 2. The cases
        // above keep both k and 1 / k finite for ProjectOntoPlane.
        f.k = (Real(Y1) - Y2) / (Real(X1) - X2);
        f.c = (Real(X1) * Y2 - Real(X2) * Y1) / (Real(X1) - X2);
    }
    return f;
}

bool ProjectOntoPlane(const PlaneProjector& f, const PlanePoint& p, PlanePoint& out) {
    if (f.level) {
        out = {p.x, p.y, f.height};
        return true;
    }
    // The foot of the perpendicular from the point onto the trace line.
    Real bx, by;
    if (f.foot == 0) {
        bx = f.X1, by = p.y;
    } else if (f.foot == 1) {
        bx = p.x, by = f.Y1;
    } else {
        // Where the trace meets its perpendicular through p: for k 1 and c 0 the point (2, 0)
        // gives bx 1 and by 1.
        bx = (p.x / f.k + p.y - f.c) / (f.k + 1 / f.k);
        by = f.k * bx + f.c;
    }
    // The offset from the foot, turned into the frame of the trace: q1 runs along it, q2 across.
    const Real q1 = f.cosA * (p.x - bx) + f.sinA * (p.y - by);
    const Real q2 = -f.sinA * (p.x - bx) + f.cosA * (p.y - by);
    // The nearest point in the cross-section across the trace.
    Real r, z;
    // At a tilt of 45 degrees, q2 10 and height 0 give r 5 and z 5. RightAngle is not exactly
    // pi/2, so upright planes can come through here too: tanB is then huge, r close to 0 and z
    // close to p.z.
    if (f.sinB != 0 && f.cosB != 0) {
        r = (f.cotB * q2 + p.z) / (f.cotB + f.tanB);
        z = f.tanB * r;
    } else if (f.sinB == 0) {
        r = q2, z = 0;
    } else {
        r = 0, z = p.z;
    }
    const Real x = bx + f.cosA * q1 - f.sinA * r, y = by + f.sinA * q1 + f.cosA * r;
    // Just under the largest float, so the narrowing below cannot overflow.
    constexpr Real Largest = 3.4e38L;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || std::fabs(x) > Largest ||
        std::fabs(y) > Largest || std::fabs(z) > Largest)
        return false;
    out = {float(x), float(y), float(z)};
    return true;
}

void Heimenlay() {
    PlaneError = 0;
    PlanePoint p;
    if (!ProjectOntoPlane(PlaneProjectorOfWorkArea(), PlaneP3, p)) {
        PlaneError = 1;
        return;
    }
    // PlaneP1 no longer holds a corner of the plane after this; set it again before the next
    // Heimenkaku.
    PlaneP1 = p;
}
