/*
 * Turns stored coordinates into printer units, by the plan rule alone or after a 3D projection.
 * PrintPointSlots leaves an entity's two points in the scratch, where the line and figure code
 * picks them up; lines and filled edges are projected there with the height of each end, while
 * PrintCircle3D projects its samples at ground height. The mapping functions return unrounded
 * values, and PrintRound is the gate to whole units: its false travels up as a false result, and
 * the points are then not to be used.
 */
#include "output/print/print_mapping.h"

#include <cmath>
#include <limits>
#include "state/projection3d.h"

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// The mask keeps the index within 0 .. 15, so group 16 reads the scale of group 0.
long double groupScale(const PrintInput& in, int group) { return in.GroupScale[size_t(group & 15)]; }

bool roundPair(long double x, long double y, int32_t& ox, int32_t& oy) { return PrintRound(x, ox) && PrintRound(y, oy); }

// Rule of the plan: a stored point relative to the origin, in paper mm times K.
long double plainX(const PrintInput& in, float K, long double X, long double s) {
    // Origin and denominator are both divided by s to bring them into the group's own units. With
    // u 100, s 2, origin 1000, X 700 and K 10 this is (700 - 500) / 50 * 10 = 40.
    return (X - in.PrintOriginX / s) / (in.ScaleDenominator / s) * K;
}
long double plainY(const PrintInput& in, float K, long double Y, long double s) {
    return (Y - in.PrintOriginY / s) / (in.ScaleDenominator / s) * K;
}

// A projected end; ok turns false on a zero divisor or a value that is not finite, and the line is
// then given up.
struct LineEnd {
    long double x = 0, y = 0;
    bool ok = true;
};

// One end of a line in a 3D view, projected with its height.
LineEnd projectLineEnd(const PrintInput& in, long double X, long double Y, long double Z, float elevation, long double s) {
    // H and F are brought into the group's units, as X, Y and Z are. Angles come in steps of 0.2
    // degree, hence Pi / 900: a stored 150 is 30 degrees.
    const long double H = in.PaperHeight * (long double)in.ScaleDenominator / s, F = in.View3DFactor / s;
    const long double r = in.View3DRotation * Pi / 900, e = in.View3DElevation * Pi / 900;
    const PaperCornerTurn t = TurnAboutPaperCorner(X, Y, r, H);
    const long double d = t.w;
    LineEnd out;
    if (!in.ViewDistanceInfinite) {
        // The perspective divisor grows with the depth d: at 30 degrees and d equal to F it is
        // 1.5, so x shrinks to two thirds.
        const long double D = 1 + std::sin(e) * d / F;
        if (D == 0) out.ok = false;
        out.x = t.x / D;
        // An end with a height is seen under its own elevation, which the caller worked out from
        // Z; one on the ground keeps the view's.
        const long double P = elevation * Pi / 900;
        if (Z == 0 || P == 0) {
            out.y = H - std::cos(e) * d / D;
        } else if (P > 0) {
            const long double q = 1 + std::sin(P) * d / F;
            if (q == 0) out.ok = false;
            out.y = H - std::cos(P) * d / q + std::sin(P) * Z;
        } else {
            const long double q = 1 - std::sin(P) * d / F;
            if (q == 0) out.ok = false;
            out.y = H + std::cos(P) * d / q - std::sin(P) * Z;
        }
    } else {
        // Without a finite distance nothing is divided by depth; at 30 degrees a height of 100
        // adds 50 to y.
        out.x = t.x;
        if (Z == 0) out.y = H - std::cos(e) * d;
        else if (in.View3DElevation > 0) out.y = H - std::cos(e) * d + std::sin(e) * Z;
        else out.y = H + std::cos(e) * d - std::sin(e) * Z;
    }
    out.ok = out.ok && std::isfinite(out.x) && std::isfinite(out.y);
    return out;
}

float perspectiveElevation(const PrintInput& in, long double Z, long double s) {
    const long double e = in.View3DElevation * Pi / 900, F = in.View3DFactor / s;
    return float(std::atan(std::sin(e) * F / (std::cos(e) * F + std::sin(e) * Z)) * 900 / Pi);
}

}  // namespace

// On false, out keeps its old value. The upper bound is strict because 2147483647.5 would round to
// the even 2147483648, which does not fit; the negated test also refuses NaN.
bool PrintRound(long double v, int32_t& out) {
    // Out of range (not finite included) before rounding; llrint rounds halves to even.
    if (!(v > std::numeric_limits<int32_t>::min() - 0.5L && v < std::numeric_limits<int32_t>::max() + 0.5L))
        return false;
    out = int32_t(std::llrint(v));
    return true;
}

PrintPointF PrintMapPlain(const PrintInput& in, float K, float X, float Y, int group) {
    const long double s = groupScale(in, group);
    return {plainX(in, K, X, s), plainY(in, K, Y, s)};
}

// A 3D view is never turned here, even with Rotate90 set. On a turned plan with paper width 420
// and K 10, a plain (1000, 300) becomes (300, 3200).
PrintPointF PrintMapPoint(const PrintInput& in, float K, float X, float Y, int group) {
    const long double s = groupScale(in, group);
    if (!in.Rotate90 || in.Is3DView) return {plainX(in, K, X, s), plainY(in, K, Y, s)};
    // Turned a quarter counter-clockwise: stored y runs to the right, stored x up the page.
    return {plainY(in, K, Y, s), (long double)in.PaperWidth * K - plainX(in, K, X, s)};
}

// Fills X1p to Y2p and returns false when a point has no place on the page; some of the slots may
// already be overwritten by then.
bool PrintPointSlots(const TDrawEntity& e, const PrintInput& in, PrintScratch& s) {
    const float K = s.K;
    const long double g = groupScale(in, e.Group);
    const long double e3 = in.View3DElevation * Pi / 900;
    if (in.Is3DView) {
        s.ProjElevation1 = in.ViewDistanceInfinite ? in.View3DElevation : perspectiveElevation(in, e.Z1, g);
        s.ProjElevation2 = in.ViewDistanceInfinite ? in.View3DElevation : perspectiveElevation(in, e.Z2, g);
    }
    // An edge of a filled figure is projected as a line is.
    if (in.Is3DView && std::sin(e3) != 0 && (e.Kind == ekLine || e.Kind == ekFilledEdge)) {
        const LineEnd a = projectLineEnd(in, e.X1, e.Y1, e.Z1, s.ProjElevation1, g);
        const LineEnd b = projectLineEnd(in, e.X2, e.Y2, e.Z2, s.ProjElevation2, g);
        if (!a.ok || !b.ok) return false;
        // The projected ends are still in the group's units, so the plan rule with the same g
        // follows.
        s.WorkX1 = float(a.x);
        s.WorkY1 = float(a.y);
        s.WorkX2 = float(b.x);
        s.WorkY2 = float(b.y);
        return roundPair(plainX(in, K, s.WorkX1, g), plainY(in, K, s.WorkY1, g), s.X1p, s.Y1p) &&
               roundPair(plainX(in, K, s.WorkX2, g), plainY(in, K, s.WorkY2, g), s.X2p, s.Y2p);
    }
    // Reached by plan views, by a 3D view at elevation 0 and by the other kinds in a 3D view,
    // whose stored points are mapped unprojected.
    const PrintPointF a = PrintMapPoint(in, K, e.X1, e.Y1, e.Group), b = PrintMapPoint(in, K, e.X2, e.Y2, e.Group);
    return roundPair(a.x, a.y, s.X1p, s.Y1p) && roundPair(b.x, b.y, s.X2p, s.Y2p);
}

namespace {
struct Projected {
    long double x, y;
};
// Projects a point of height 0 with paper height and view distance at group scale 1. A result that
// is not finite is refused later, when PrintCircle3D rounds it.
Projected projectAtGround(const PrintInput& in, float X, float Y) {
    const long double H0 = in.PaperHeight * (long double)in.ScaleDenominator, F0 = in.View3DFactor;
    const long double r = in.View3DRotation * Pi / 900, e = in.View3DElevation * Pi / 900;
    const PaperCornerTurn t = TurnAboutPaperCorner(X, Y, r, H0);
    if (in.ViewDistanceInfinite) return {t.x, H0 - std::cos(e) * t.w};
    const long double D = 1 + std::sin(e) * t.w / F0;
    return {t.x / D, H0 - std::cos(e) * t.w / D};
}
}  // namespace

long double PrintProjectX(const PrintInput& in, float X, float Y) { return projectAtGround(in, X, Y).x; }
long double PrintProjectY(const PrintInput& in, float X, float Y) { return projectAtGround(in, X, Y).y; }

// The centre is the middle of the two stored points and the radius half their x distance: X1 100
// and X2 300 give centre 200 and radius 100. The 24 samples overwrite the shared EllipsePoints2,
// and one that cannot be rounded stops the circle before anything is drawn.
bool PrintCircle3D(const TDrawEntity& e, const PrintInput& in, PrintScratch& s, TCanvas& page) {
    const long double cx = ((long double)e.X1 + e.X2) / 2, cy = ((long double)e.Y1 + e.Y2) / 2;
    const long double rho = ((long double)e.X2 - e.X1) / 2;
    const long double u = in.ScaleDenominator;
    constexpr int sides = 24, padded = 360;
    for (int i = 0; i < sides; ++i) {
        const long double a = 15.0L * i * Pi / 180;
        const float px = float(cx + std::cos(a) * rho), py = float(cy - std::sin(a) * rho);
        const Projected p = projectAtGround(in, px, py);
        if (!roundPair((p.x - in.PrintOriginX) / u * s.K, (p.y - in.PrintOriginY) / u * s.K,
                       s.EllipsePoints2[size_t(i)].x, s.EllipsePoints2[size_t(i)].y))
            return false;
    }
    // Repeating the last sample fills the polygon up to 360 points without changing its shape,
    // since equal points add edges of no length.
    for (int i = sides; i < padded; ++i) s.EllipsePoints2[size_t(i)] = s.EllipsePoints2[sides - 1];
    page.Polygon(s.EllipsePoints2.data(), padded);
    return true;
}
