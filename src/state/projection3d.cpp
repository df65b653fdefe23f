// Forward and inverse 3D projection, work-plane frames and constraints.
// Where a formula has no finite result (a division by zero at a degenerate
// angle) the conversion returns a finite fallback, so that no such value is
// stored as a coordinate.
#include "state/projection3d.h"
#include <cmath>
#include "state/workingview.h"
#include "store/drawings.h"

namespace {

// Converts drawing coordinates to the 3D view's picture and back, and expresses points in the
// coordinates of a tilted work plane. The forward path turns a point about the paper's lower left
// corner, then flattens or foreshortens its height above the paper's bottom edge by the elevation;
// the inverse undoes these two steps in reverse order. View angles, scale, eye distance and plane
// points are shared program state read at call time, except that a ForwardProjection3D keeps the
// values it was built with. Work-plane functions split a point into a level and a sloping
// component, work in that flat frame and turn the result back.
constexpr Real Pi = 3.141592653589793238462643383279502884L;

// Infinities and NaN are both replaced. A huge but finite value passes through, so an angle merely
// close to degenerate is not caught here.
Real finiteOr(Real v, Real fallback) { return std::isfinite(v) ? v : fallback; }

struct Angles {
    Real theta, phi;
};
// View angles are stored with 900 units to the half turn, so 225 becomes 45 degrees.
// ProjectCurrentAngles chooses between the live angles and the start pair; the inverse conversions
// read the live pair regardless.
Angles forwardAngles() {
    const float rot = ProjectCurrentAngles ? View3DRotation : View3DRotationStart;
    const float elev = ProjectCurrentAngles ? View3DElevation : View3DElevationStart;
    return {Real(rot) * Pi / 900, Real(elev) * Pi / 900};
}
Angles currentAngles() { return {Real(View3DRotation) * Pi / 900, Real(View3DElevation) * Pi / 900}; }

// The paper's bottom edge in drawing units. As y grows downward, H - y is a point's height above
// that edge, the quantity the projection formulas work on.
Real paperBottom() { return Real(PaperHeight) * Real(ScaleDenominator); }

using Turned = PaperCornerTurn;
Turned turn(Real x, Real y, Real theta, Real H) { return TurnAboutPaperCorner(x, y, theta, H); }

struct Pt2 {
    Real a, b;
};

// Foot of a point on the line through two points; the axis-parallel cases
// keep the point's own other coordinate.
Pt2 footOnLine(Pt2 p, Pt2 l1, Pt2 l2) {
    // Two equal line points also end here and count as an upright line, so the division below
    // never meets a zero length. The foot is not limited to the stretch between the two points.
    if (l1.a == l2.a) return {l1.a, p.b};
    if (l1.b == l2.b) return {p.a, l1.b};
    const Real da = l2.a - l1.a, db = l2.b - l1.b;
    const Real t = ((p.a - l1.a) * da + (p.b - l1.b) * db) / (da * da + db * db);
    return {l1.a + t * da, l1.b + t * db};
}

// Foot of a plane point on the line through the origin with direction (A, B).
Pt2 footThroughOrigin(Pt2 q, Real A, Real B) {
    if (A == 0) return {0, q.b};
    if (B == 0) return {q.a, 0};
    // The usual projection with numerator and denominator divided by A * B, hence the two exits
    // above. For q = (10, 0) and direction (3, 4): 7.5 / (4/3 + 3/4) = 3.6, and the other
    // coordinate is 4.8.
    const Real fa = ((A / B) * q.a + q.b) / (B / A + A / B);
    return {fa, (B / A) * fa};
}

// Coordinates of a point in the work plane through P0.
Pt2 planeCoords(Real x, Real y, Real z) {
    const Real alpha = DrawCoordAngle1, beta = DrawCoordAngle2;
    const Real dx = x - PlanePointsX[0], dy = y - PlanePointsY[0], dz = z - PlanePointsZ[0];
    // The first coordinate runs along the plane's level direction, the second up its slope. The
    // part at right angles to the plane is dropped, so a point off the plane gets the coordinates
    // of its foot. The nyuryoku functions are the way back.
    const Real a = dx * std::cos(alpha) - dy * std::sin(alpha);
    const Real b = dx * std::sin(alpha) + dy * std::cos(alpha);
    return {a, b * std::cos(beta) + dz * std::sin(beta)};
}

// Measures along the edge from P0 to the given plane point, using the foot of the point on that
// edge. The result is a length in drawing units, not a fraction of the edge.
Real zahyo(int edge, float x, float y, float z) {
    const Pt2 q = planeCoords(x, y, z);
    const Pt2 e = planeCoords(PlanePointsX[edge], PlanePointsY[edge], PlanePointsZ[edge]);
    const Pt2 f = footThroughOrigin(q, e.a, e.b);
    const Real len = std::sqrt(f.a * f.a + f.b * f.b);
    return finiteOr((f.a * e.a < 0 && f.b * e.b < 0) ? -len : len, 0);
}

Real select3(uint8_t selector, Real x, Real y, Real z) {
    switch (selector) {
    case 1: return x;
    case 2: return y;
    case 3: return z;
    default: return 0;
    }
}

}  // namespace

// Example with theta a quarter turn and H = 100: the point (10, 70) stands 30 above the edge and
// becomes x = -30, y = 90, w = 10. ForwardProjection3D::turn repeats this formula with stored
// sines, so the two must change together.
PaperCornerTurn TurnAboutPaperCorner(Real x, Real y, Real theta, Real H) {
    const Real tx = x * std::cos(theta) - (H - y) * std::sin(theta);
    const Real ty = H - ((H - y) * std::cos(theta) + x * std::sin(theta));
    return {tx, ty, H - ty};
}

// An active work plane forces the parallel view even when a finite eye distance is set.
bool ParallelView() { return ViewDistanceInfinite != 0 || WorkPlaneMode != 0; }

ForwardProjection3D::ForwardProjection3D(bool withHeight) {
    const Angles an = forwardAngles();
    setUp(an.theta, an.phi, ParallelView(), withHeight);
}

// Takes the live angles and perspective whatever ParallelView says, unlike the constructor above.
ForwardProjection3D::ForwardProjection3D(PerspectiveNow, bool withHeight) {
    const Angles an = currentAngles();
    setUp(an.theta, an.phi, false, withHeight);
}

void ForwardProjection3D::setUp(Real theta, Real angle, bool parallelView, bool withHeight) {
    H = paperBottom(), F = View3DFactor, phi = angle;
    parallel = parallelView;
    cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    cosPhi = std::cos(phi);
    if (!parallel && phi != 0) sinPhi = std::sin(phi), tanPhi = std::tan(phi);
    // In a parallel view the height angle does not depend on z, so it is worked out once here. YZ
    // with a nonzero z relies on it whenever phi is not 0, so the object must then have been built
    // with withHeight. In perspective YZ finds the angle for each z.
    if (withHeight && parallel && phi != 0) {
        sinPhi = std::sin(phi);
        const Real E = std::atan(sinPhi / cosPhi) * 900 / Pi;
        heightUp = E >= 0;
        const Real e = E * Pi / 900;
        cosHeight = std::cos(e), sinHeight = std::sin(e);
    }
}

ForwardProjection3D::Turned ForwardProjection3D::turn(float x, float y) const {
    const Real tx = x * cosTheta - (H - y) * sinTheta;
    const Real ty = H - ((H - y) * cosTheta + x * sinTheta);
    return {tx, ty, H - ty};
}

// Step 1 of the forward projection, both coordinates.
ForwardProjection3D::Plane ForwardProjection3D::forward(float x, float y) const {
    const Turned t = turn(x, y);
    if (parallel) return {t.x, H - t.w * cosPhi};
    if (phi == 0) return {t.x, t.y};
    // Both coordinates shrink by the same divisor, 1 + w sin(phi) / F; the x line reaches it
    // through the projected y. With F = 1000, phi = 30 degrees and w = 200 the divisor is 1.1, so
    // a turned x of 110 gives 100.
    const Real ys = H - t.w * cosPhi / (1 + t.w * sinPhi / F);
    const Real xs = t.x * (1 - (H - ys) * tanPhi / F);
    return {xs, ys};
}

Real ForwardProjection3D::X(float x, float y) const { return finiteOr(forward(x, y).x, x); }
Real ForwardProjection3D::Y(float x, float y) const { return finiteOr(forward(x, y).y, y); }

Real ForwardProjection3D::YZ(float x, float y, float z) const {
    if (z == 0) return Y(x, y);
    const Real w = turn(x, y).w;
    Real cosE = cosHeight, sinE = sinHeight;
    bool up = heightUp;
    // In perspective the angle under which a height is seen changes with z itself, so the stored
    // pair cannot serve.
    if (!parallel || phi == 0) {
        const Real E = phi == 0 ? std::atan(Real(z) / F) * 900 / Pi
                                : std::atan(F * sinPhi / (F * cosPhi + z * sinPhi)) * 900 / Pi;
        const Real e = E * Pi / 900;
        up = E >= 0, cosE = std::cos(e), sinE = std::sin(e);
    }
    Real r;
    // The arctangent folds elevations past 90 degrees to negative angles, and the second branch
    // undoes the fold. At 135 degrees in a parallel view E is -225 (-45 degrees), and H + w cosE -
    // z sinE equals H - w cos(135) + z sin(135).
    if (up) {
        r = parallel ? H - w * cosE + z * sinE : H - w * cosE / (1 + w * sinE / F) + z * sinE;
    } else {
        r = parallel ? H + w * cosE - z * sinE : H + w * cosE / (1 - w * sinE / F) - z * sinE;
    }
    return finiteOr(r, y);
}

// Succeeds only where the mapping is a plain turn plus a constant scaling of the height, so a
// caller can apply it without the per-point division. On false, t is left untouched.
bool ForwardProjection3D::TurnOnly(PlanTurn& t) const {
    if (!parallel && phi != 0) return false;
    t = {double(cosTheta), double(sinTheta), double(H), parallel ? double(cosPhi) : 1.0};
    return true;
}

// Each of these three calls builds a new projection and its sines; for many points, keeping one
// object gives the same values with less work.
Real Rd3changex(float x, float y) { return ForwardProjection3D().X(x, y); }
Real Rd3changey(float x, float y) { return ForwardProjection3D().Y(x, y); }
Real Rd3changeyz(float x, float y, float z) { return ForwardProjection3D(true).YZ(x, y, z); }

// This pair ignores perspective and ProjectCurrentAngles: parallel projection at the live angles.
Real Rd3changexm(float x, float y) {
    const Angles an = currentAngles();
    return finiteOr(turn(x, y, an.theta, paperBottom()).x, x);
}

Real Rd3changeym(float x, float y) {
    const Angles an = currentAngles();
    const Real H = paperBottom();
    return finiteOr(H - turn(x, y, an.theta, H).w * std::cos(an.phi), y);
}

namespace {
// Solves the forward formulas for w first, because x needs it. With F = 1000, 30 degrees and a
// picture height of 157.46, w is 200 and x = 100 widens back to 110. It undoes the forward step
// only while both use the same angles and view kind. The result lies at height zero.
Pt2 inverse(float sx, float sy, bool parallel) {
    const Angles an = currentAngles();
    const Real H = paperBottom(), F = View3DFactor;
    Real w, X;
    if (parallel) {
        w = (H - sy) / std::cos(an.phi);
        X = sx;
    } else {
        w = (H - sy) / (std::cos(an.phi) - std::sin(an.phi) * (H - sy) / F);
        X = sx * (1 + w * std::sin(an.phi) / F);
    }
    const Real x = X * std::cos(an.theta) + w * std::sin(an.theta);
    const Real y = H - (w * std::cos(an.theta) - X * std::sin(an.theta));
    return {finiteOr(x, sx), finiteOr(y, sy)};
}
}  // namespace

Real d3changex(float sx, float sy) { return inverse(sx, sy, ParallelView()).a; }
Real d3changey(float sx, float sy) { return inverse(sx, sy, ParallelView()).b; }
Real d3changexm(float sx, float sy) { return inverse(sx, sy, true).a; }
Real d3changeym(float sx, float sy) { return inverse(sx, sy, true).b; }

// Finds the work-plane point under a paint-box pixel. The pixel is first taken back to height zero
// by the parallel inverse, then moved along the line of sight until it meets the plane;
// D3PlaneLine is the plane's trace at height zero.
Real d3changeh(uint8_t selector, float px, float py) {
    const Angles an = currentAngles();
    const Real H = paperBottom();
    const Real ct = std::cos(an.theta), st = std::sin(an.theta);
    const float wx = float(Real(px) * ScaleDenominator / Zoom + ViewOriginX);
    const float wy = float(Real(py) * ScaleDenominator / Zoom + ViewOriginY);
    auto viewFrame = [&](Real x, Real y) { return Pt2{x * ct - (H - y) * st, x * st + (H - y) * ct}; };
    const Pt2 p = viewFrame(d3changexm(wx, wy), d3changeym(wx, wy));
    const Pt2 l1 = viewFrame(D3PlaneLine[0], D3PlaneLine[1]);
    const Pt2 l2 = viewFrame(D3PlaneLine[2], D3PlaneLine[3]);

    const Real t = l1.a == l2.a ? p.b : l1.b + (l2.b - l1.b) * (p.a - l1.a) / (l2.a - l1.a);
    const Pt2 g = footOnLine(p, l1, l2);
    const Real beta = DrawCoordAngle2;
    Real kappa = beta;
    if (p.b != t && std::cos(beta) != 0) {
        const Real L = std::hypot(p.a - g.a, p.b - g.b);
        // The plane's slope as met along the view direction, which is flatter than beta when the
        // trace runs obliquely. L is the distance square to the trace, p.b - t the one along the
        // view.
        kappa = std::fabs(std::atan(std::tan(beta) * L / (p.b - t)));
        if (beta < 0) kappa = -kappa;
    }
    const Real sphi = std::sin(an.phi), cphi = std::cos(an.phi);
    Real s = 0, Z = 0;
    if (WorkPlaneLevel) {
        if (cphi != 0) {
            // Moving by s in depth while changing z by -s / tan(phi) keeps the picture point
            // fixed. At 45 degrees a level of 100 gives s = -100, so the depth grows by 100.
            s = -Real(PlaneCornerZ[0]) * std::tan(an.phi);
            Z = PlaneCornerZ[0];
        }
    } else if (sphi != 0) {
        const Real B = cphi / sphi;
        if (std::cos(kappa) != 0) {
            const Real A = std::tan(kappa);
            // Where the line of sight meets the sloping plane. With kappa and phi both 45 degrees,
            // p.b = 100 and t = 0: A = B = 1, s = 50, depth 50 and Z = -50. Seen from behind (ct
            // not positive) the slope counts the other way.
            s = ct > 0 ? A * (p.b - t) / (A + B) : A * (p.b - t) / (A - B);
        } else {
            s = p.b - t;
        }
        Z = -s * B;
    }
    const Real b = p.b - s;
    const Real x = p.a * ct + b * st;
    const Real y = H + p.a * st - b * ct;
    return finiteOr(select3(selector, x, y, Z), 0);
}

// Drops a point square onto a tilted plane given by its trace. Selectors 1 to 3 return x, y or z
// of the foot; 4 returns the side instead, -1 for a positive normal distance and 1 otherwise, zero
// included.
Real D3heimensuisen(uint8_t selector, float x, float y, float z, Real alpha, Real beta,
                    float x1, float y1, float x2, float y2) {
    Real X = x, Y = y, Zr = z, n = z * std::cos(beta);
    if (alpha != 0) {
        const Pt2 f = footOnLine({x, y}, {x1, y1}, {x2, y2});
        const Real ca = std::cos(alpha), sa = std::sin(alpha), cb = std::cos(beta), sb = std::sin(beta);
        const Real p = (x - f.a) * ca - (y - f.b) * sa;
        const Real q = (x - f.a) * sa + (y - f.b) * ca;
        const Real r = q * cb + z * sb;
        n = z * cb - q * sb;
        X = f.a + p * ca + r * cb * sa;
        Y = f.b - p * sa + r * cb * ca;
        const Real up = r * sb;
        auto dist2 = [&](Real zz) { return (X - x) * (X - x) + (Y - y) * (Y - y) + (zz - z) * (zz - z); };
        // The height's sign is settled by taking the candidate nearer to the original point. With
        // alpha 90 and beta 45 degrees and a trace along x = 0, the point (10, 5, 2) gives 6
        // rather than -6.
        Zr = dist2(-up) < dist2(up) ? -up : up;
    }
    if (selector == 4) return n > 0 ? -1.0L : 1.0L;
    return finiteOr(select3(selector, X, Y, Zr), 0);
}

// The three sweep functions give the components of one vector as long as the length, so they need
// the same arguments. Length 10 with a2 = 0 and a3 = 30 degrees gives (0, -5, -8.66); a level
// plane gives (0, 0, -10).
Real D3sweepx(Real length, Real a2, Real a3) {
    return WorkPlaneLevel ? 0 : -length * std::sin(a3) * std::sin(a2);
}
Real D3sweepy(Real length, Real a2, Real a3) {
    return WorkPlaneLevel ? 0 : -length * std::sin(a3) * std::cos(a2);
}
Real D3sweepz(Real length, Real a2, Real a3) { return WorkPlaneLevel ? -length : -length * std::cos(a3); }

Real zahyo_x(float x, float y, float z) { return zahyo(1, x, y, z); }
Real zahyo_y(float x, float y, float z) { return zahyo(2, x, y, z); }

Real nyuryokux(Real dx, Real dy, Real x0, Real, Real) {
    return x0 + dx * std::cos(Real(DrawCoordAngle1)) + dy * std::cos(Real(DrawCoordAngle2)) * std::sin(Real(DrawCoordAngle1));
}
Real nyuryokuy(Real dx, Real dy, Real, Real y0, Real) {
    return y0 - dx * std::sin(Real(DrawCoordAngle1)) + dy * std::cos(Real(DrawCoordAngle2)) * std::cos(Real(DrawCoordAngle1));
}
Real nyuryokuz(Real, Real dy, Real, Real, Real z0) { return z0 + dy * std::sin(Real(DrawCoordAngle2)); }

Real d3chokkaku(uint8_t selector, float x, float y, float z) {
    // BaseCoordAngle is in degrees, D3CoordAngle in radians.
    const Real gamma = Real(BaseCoordAngle) * Pi / 180 - D3CoordAngle;
    auto turned = [&](Pt2 p) {
        return Pt2{p.a * std::cos(gamma) - p.b * std::sin(gamma), p.a * std::sin(gamma) + p.b * std::cos(gamma)};
    };
    const Pt2 e1 = turned(planeCoords(PlanePointsX[1], PlanePointsY[1], PlanePointsZ[1]));
    const Pt2 e2 = turned(planeCoords(PlanePointsX[2], PlanePointsY[2], PlanePointsZ[2]));
    const Pt2 L = turned(planeCoords(LastPoint3DX, LastPoint3DY, LastPoint3DZ));
    const Pt2 Q = turned(planeCoords(x, y, z));
    auto distance = [](Pt2 p, Pt2 e) {
        const Pt2 f = footThroughOrigin(p, e.a, e.b);
        return std::hypot(p.a - f.a, p.b - f.b);
    };
    // The move follows the edge whose distance changed least since the last point; a tie goes to
    // the first. With the edges along the two axes, a move from (0, 0) to (30, 4) changes them by
    // 4 and 30, so the first edge wins and R is (30, 0).
    const bool first = std::fabs(distance(Q, e1) - distance(L, e1)) <= std::fabs(distance(Q, e2) - distance(L, e2));
    const Pt2 e = first ? e1 : e2;
    const Pt2 K = footThroughOrigin(Q, e.a, e.b);
    Pt2 R;
    if (K.a == Q.a) {
        R = {K.a, L.b};
    } else if (K.b == Q.b) {
        R = {L.a, K.b};
    } else {
        // Q + s (K - Q) = L + t e
        const Real da = K.a - Q.a, db = K.b - Q.b;
        const Real det = da * (-e.b) - db * (-e.a);
        const Real s = ((L.a - Q.a) * (-e.b) - (L.b - Q.b) * (-e.a)) / det;
        R = {Q.a + s * da, Q.b + s * db};
    }
    const Real alpha = DrawCoordAngle1, beta = DrawCoordAngle2;
    const Real rx = PlanePointsX[0] + R.a * std::cos(alpha) + R.b * std::cos(beta) * std::sin(alpha);
    const Real ry = PlanePointsY[0] - R.a * std::sin(alpha) + R.b * std::cos(beta) * std::cos(alpha);
    const Real rz = PlanePointsZ[0] + R.b * std::sin(beta);
    // A failed intersection returns the point unconstrained.
    return finiteOr(select3(selector, rx, ry, rz), select3(selector, x, y, z));
}

bool heimencheck(float x, float y, float z) {
    const Pt2 f = footOnLine({x, y}, {D3PlaneLine[0], D3PlaneLine[1]}, {D3PlaneLine[2], D3PlaneLine[3]});
    const Real d = std::hypot(Real(x) - f.a, Real(y) - f.b);
    const Real beta = DrawCoordAngle2;
    // The tolerance of 2 drawing units is measured along z, not square to the plane. At beta 45
    // degrees and d = 10, z = -9 passes and z = -7 does not. An upright plane has no height to
    // compare, so the distance from the trace decides.
    if (std::cos(beta) != 0) return std::fabs(z + d * std::tan(beta)) < 2.0L;
    return d < 2.0L;
}

Projected3D ProjectPoint3D(Real x, Real y, Real z, Real s) {
    // Only the paper height and the eye distance are divided by s; x, y and z must already be in
    // the divided units.
    const Real H = Real(PaperHeight) * Real(ScaleDenominator) / s;
    const Real F = Real(View3DFactor) / s;
    const Real e = Real(View3DElevation) * Pi / 900;
    const Real r = Real(View3DRotation) * Pi / 900;
    const Real se = std::sin(e), ce = std::cos(e);
    Projected3D out;
    out.x = x;
    out.y = y;
    const bool parallel = ParallelView();
    out.elevation = parallel ? Real(View3DElevation)
                             : std::atan(se * F / (se * z + ce * F)) * 900 / Pi;
    // Has to come before the perspective part, which divides by se.
    if (se == 0) return out;

    const Turned t = turn(x, y, r, H);
    const Real rx = t.x, ry = t.y;
    out.x = rx;
    out.y = ry;
    if (parallel) {
        out.baseY = H - ce * (H - ry);
        if (z == 0) out.y = out.baseY;
        else if (e > 0) out.y = H - ce * (H - ry) + se * z;
        else out.y = 2 * H - (H - ce * (H - ry)) - se * z;
        return out;
    }
    // At d = 0 the point lies in the eye's plane: the result is not finite
    // and the caller leaves the entity out.
    const Real d = se * (H - ry) / F + 1;
    out.baseY = H - ce * (H - ry) / d;
    const Real p = out.elevation * Pi / 900;
    Real Ystar;
    if (z == 0 || p == 0) {
        out.y = out.baseY;
        Ystar = out.y;
    } else if (p > 0) {
        out.y = H - std::cos(p) * (H - ry) / (std::sin(p) * (H - ry) / F + 1);
        Ystar = out.baseY;
    } else {
        out.y = H - std::cos(p) * (H - ry) / (1 - std::sin(p) * (H - ry) / F);
        Ystar = out.baseY;
    }
    // Ystar is the projected y of the base point, so height does not shift x. The factor reduces
    // to 1 - tan(e) (H - Ystar) / F, the one ForwardProjection3D::forward uses.
    out.x = rx * (se * (ce * F / se - (H - Ystar)) / ce) / F;
    // The height shift comes last, and a negative p also mirrors y about H, matching the second
    // branch of YZ. With H = 100, y = 70 and sin(p) * z = -5, the result is 135.
    if (z != 0 && p > 0) out.y = out.y + std::sin(p) * z;
    else if (z != 0 && p < 0) out.y = 2 * H - out.y - std::sin(p) * z;
    return out;
}
