/*
 * Snaps a press on the figure preview to a point of the figure. PreviewPointSearch walks the
 * records twice to find the nearest entity and then the next nearest of another line direction or
 * shape. It hands copies of both to IntersectPicks, then tries ends and quarter points, and
 * projects the press onto a curve when nothing has hit so far. Figure geometry is worked in figure
 * units and View turns it into pixels, in which distances are compared. The result and the
 * distance to beat live in the shared Snap variables, so the steps depend on their order and on
 * what the step before left in SnapBestDist.
 */
#include "figures/figure_pick.h"
#include <cmath>
#include <optional>
#include "input/snapcascade.h"
#include "state/input_settings.h"
#include "tools/edit/transform.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// Multiplying by this turns degrees into radians, dividing turns radians into degrees. Angles are
// kept in degrees up to the call of a trigonometric function.
constexpr double Degree = Pi / 180;
constexpr uint8_t kLine = 1, kCircle = 2, kArc = 5, kElliptic = 13, kEllipse = 14;

double atanDeg(double v) { return std::atan(v) / Degree; }

// The preview's transform and its inverse.
struct View {
    const PreviewView& v;
    double k;
    // Pixels per figure unit. A pixel distance divided by k is a distance in the figure, so zoom 2
    // at scale 4 gives 0.5 and 8 pixels span 16 units.
    explicit View(const PreviewView& view) : v(view), k(view.zoom / view.scale) {}
    // The origin lands 10 * zoom pixels in from the edge. With origin 100, scale 2 and zoom 3, x =
    // 120 gives 20 / 2 * 3 + 30 = 60, and cx(60) leads back to 120.
    double sx(double x) const { return (x - v.originX) / v.scale * v.zoom + 10 * v.zoom; }
    double sy(double y) const { return (y - v.originY) / v.scale * v.zoom + 10 * v.zoom; }
    double cx(double X) const { return (X - 10 * v.zoom) * v.scale / v.zoom + v.originX; }
    double cy(double Y) const { return (Y - 10 * v.zoom) * v.scale / v.zoom + v.originY; }
};

double tolerance() { return double(Snappixel); }

// The direction of a point seen from a centre, in degrees, -90 .. 270.
double arcAngle(double cx, double cy, double px, double py) {
    // Pixel y grows downwards, so cy - py makes angles run counterclockwise on the screen. A point
    // one left of and one above the centre gives atan(-1) = -45, plus 180 = 135. The centre itself
    // yields -90.
    if (px > cx) return atanDeg((cy - py) / (px - cx));
    if (px < cx) return atanDeg((cy - py) / (px - cx)) + 180;
    return py < cy ? 90 : -90;
}

// Needs z1 <= z2, see raiseEnd. The ends may lie beyond 360 while phi is -90 .. 270, so phi is
// also tried one turn up and down: for 350 .. 370, phi = 5 fits as 365. Both ends count as inside.
bool inArcRange(double phi, double z1, double z2) {
    return (z1 <= phi && phi <= z2) || (z1 <= phi + 360 && phi + 360 <= z2) || (z1 <= phi - 360 && phi - 360 <= z2);
}

// Makes an arc that runs through 0 an ascending range: 350 and 10 become 350 and 370. It writes
// through to the caller's fields, and a second call changes nothing, as the end is then no longer
// below the start.
void raiseEnd(float& z1, float& z2) {
    if (z1 > z2) z2 += 360;
}

// An ellipse's or elliptic arc's turn in degrees.
double curveTurn(uint8_t kind, double z1, double pattern) { return kind == kEllipse ? z1 : pattern / 1000; }
// The turn is kept in thousandths of a degree, in Text when the record belongs to an outline and
// in Pattern otherwise. PreviewPick::Of makes the same choice, so a pick and its record give the
// same turn.
double curveTurn(const TFigureEntity& e) {
    if (e.Kind == kEllipse) return e.Z1;
    return (e.PolyIndex != 0 ? TurnFromText(e.Text) : e.Pattern) / 1000.0;
}

// An ellipse with centre (x, y), half axes a and a * q, turned by rho degrees. The sine terms of
// py are subtracted because y grows downwards; t is the parametric angle, which differs from the
// direction seen from the centre unless q is 1 or the point lies on an axis.
struct Curve {
    double x, y, a, q, rho;
    double px(double t) const {
        return x + a * std::cos(t * Degree) * std::cos(rho * Degree) - a * q * std::sin(t * Degree) * std::sin(rho * Degree);
    }
    double py(double t) const {
        return y - a * std::cos(t * Degree) * std::sin(rho * Degree) - a * q * std::sin(t * Degree) * std::cos(rho * Degree);
    }
    // The parametric angle of the curve point on the ray from the centre
    // through (cx, cy); none for a flat curve.
    std::optional<double> rayAngle(double cx, double cy) const {
        if (q == 0) return std::nullopt;
        // The direction of the point on the screen; the centre itself counts as direction 0.
        const double phi = cx > x ? atanDeg((y - cy) / (cx - x)) : cx < x ? atanDeg((y - cy) / (cx - x)) + 180
                                                              : cy < y ? 90 : cy > y ? -90 : 0;
        // Taking off the turn leaves the direction in the curve's own axes, and dividing the sine
        // by q makes it the parametric angle. With rho = 0, q = 0.5 and direction 45 the result is
        // atan(2), about 63.4. The sign of c picks the half, as atan alone covers -90 .. 90.
        const double psi = (phi - rho) * Degree, c = std::cos(psi), s = std::sin(psi);
        if (c > 0) return atanDeg((s / q) / c);
        if (c < 0) return atanDeg((s / q) / c) + 180;
        return s > 0 ? 90 : -90;
    }
};

Curve curveOf(const TFigureEntity& e) { return {e.X1, e.Y1, e.X2, e.Y2, curveTurn(e)}; }

// Here the ends themselves are outside, and the range is shifted instead of the angle: 20 lies in
// 300 .. 400 because it lies in -60 .. 40.
bool inOpenRange(double t, double z1, double z2) {
    return (z1 < t && t < z2) || (z1 - 360 < t && t < z2 - 360) || (z1 + 360 < t && t < z2 + 360);
}

// The curve point under the press for the hit test and the projection.
bool curvePoint(TFigureEntity& e, const View& v, int X, int Y, double& px, double& py) {
    // The point found is where the ray from the centre through the press meets the curve. On a
    // flattened curve this is in general not the nearest point, so the distance measured to it can
    // exceed the true one.
    const Curve c = curveOf(e);
    const std::optional<double> t = c.rayAngle(v.cx(X), v.cy(Y));
    if (!t) return false;
    if (e.Kind == kElliptic) {
        // The raised end stays in the record, and a pick copied from it afterwards carries the
        // ascending range.
        raiseEnd(e.Z1, e.Z2);
        if (!inOpenRange(*t, e.Z1, e.Z2)) return false;
    }
    px = v.sx(c.px(*t)), py = v.sy(c.py(*t));
    return true;
}

// Takes the two ends in either order and leaves them out; equal ends contain nothing. The next
// function does the same with the ends included.
bool between(double v, double a, double b) { return (a < v && v < b) || (b < v && v < a); }
bool within(double v, double a, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }

// ---- Crossings ------------------------------------------------------------

struct Line {
    // The methods treat the two points as an endless line y = m * x + b. m and b divide by x1 - x2
    // and n by y1 - y2, so callers must sort out vertical lines before the first two and
    // horizontal ones before n.
    double x1, y1, x2, y2;
    bool vertical() const { return x1 == x2; }
    bool horizontal() const { return y1 == y2; }
    double m() const { return (y1 - y2) / (x1 - x2); }
    double b() const { return (x1 * y2 - x2 * y1) / (x1 - x2); }
    // The slope of the perpendicular, -1 / m. For (0, 0) to (4, 2), m is 0.5 and n is 4 / -2 = -2.
    double n() const { return (x2 - x1) / (y1 - y2); }
};
Line lineOf(const PreviewPick& p) { return {p.x1, p.y1, p.x2, p.y2}; }

struct Circle {
    double x, y, r;
    bool arc = false;
    double z1 = 0, z2 = 0;
};
// A circle is stored by the corners of its box, an arc by its centre with the radius in X2. The
// box (10, 10) to (30, 30) gives centre (20, 20) and radius 10.
Circle circleOf(const PreviewPick& p) {
    if (p.kind == kCircle) return {(p.x1 + p.x2) / 2.0, (p.y1 + p.y2) / 2.0, std::fabs(p.x1 - p.x2) / 2.0};
    return {p.x1, p.y1, p.x2, true, p.z1, p.z2};
}

// Works out the crossing of two shapes near the press (X, Y). Shapes come in figure units, T is in
// pixels, and a hit goes into the Snap variables while a miss leaves them as they were.
// SnapBestDist is not touched here, which matters to the steps that follow.
struct Crossings {
    const View& v;
    int X, Y;
    double T;

    // The final test is round, in pixels: a crossing farther than T from the press is refused even
    // if it passed one of the box tests before.
    bool accept(double x, double y) const {
        const double sx = v.sx(x), sy = v.sy(y);
        if (std::hypot(sx - X, sy - Y) > T) return false;
        SnapHitFirst = 1;
        SnapFirstX = float(sx), SnapFirstY = float(sy);
        return true;
    }
    bool boxNear(double x, double y, bool strict) const {
        const double dx = std::fabs(v.sx(x) - X), dy = std::fabs(v.sy(y) - Y);
        return strict ? dx < T && dy < T : dx <= T && dy <= T;
    }
    // A null pointer or a whole circle sets no limit. For an arc the point's direction must lie
    // between its ends, which have to be ascending.
    static bool inArcs(double x, double y, const Circle* a, const Circle* b) {
        for (const Circle* c : {a, b})
            if (c && c->arc && !inArcRange(arcAngle(c->x, c->y, x, y), c->z1, c->z2)) return false;
        return true;
    }
    // The first near candidate alone decides.
    template <typename Near>
    void twoCandidates(const double (&xs)[2], const double (&ys)[2], const bool (&have)[2], Near&& near) const {
        // With T = 10 a candidate 8 right and 8 below the press passes the box test but is about
        // 11.3 away, so accept refuses it and the other candidate is not tried.
        for (int i = 0; i < 2; ++i)
            if (have[i] && near(xs[i], ys[i])) {
                accept(xs[i], ys[i]);
                return;
            }
    }

    void lines(const Line& a, const Line& b) const {
        if (a.vertical() && b.vertical()) return;
        if (!a.vertical() && !b.vertical()) {
            const double m1 = a.m(), m2 = b.m();
            if (m1 == m2) return;
            // Setting m1 * x + b1 equal to m2 * x + b2 gives x, and the same denominator serves
            // for y. For y = x and y = -x + 4, both come to 4 / 2 = 2. Parallel lines have left
            // above, so the divisor is not 0.
            const double x = (b.b() - a.b()) / (m1 - m2), y = (m1 * b.b() - a.b() * m2) / (m1 - m2);
            if (within(x, a.x1, a.x2)) accept(x, y);
            return;
        }
        // A vertical line has no slope to compute with, so it supplies x and the other line
        // supplies y at that x.
        const Line& up = a.vertical() ? a : b;
        const Line& other = a.vertical() ? b : a;
        const double x = up.x1, y = other.m() * x + other.b();
        if (within(x, other.x1, other.x2) && within(y, other.y1, other.y2)) accept(x, y);
    }

    // A line with a circle or an arc.
    void lineCircle(const Line& l, const Circle& c) const {
        // A press well away from a whole circle's rim ends the work early. The press is compared
        // in figure units, hence the tolerance divided by k.
        if (!c.arc && std::fabs(std::hypot(v.cx(X) - c.x, v.cy(Y) - c.y) - c.r) > T / v.k) return;
        double h;
        if (l.vertical()) h = std::fabs(l.x1 - c.x);
        else if (l.horizontal()) h = std::fabs(l.y1 - c.y);
        else {
            const double m = l.m(), b = l.b(), n = l.n();
            // The foot of the perpendicular from the centre: the line of slope n through the
            // centre is met with the line itself. Vertical and horizontal lines are taken before,
            // since m or n would divide by 0.
            const double xf = (c.y - n * c.x - b) / (m - n), yf = m * xf + b;
            h = std::hypot(xf - c.x, yf - c.y);
        }
        // h is the distance of the line from the centre. A line that merely touches the circle
        // counts as no crossing.
        if (c.arc ? h >= c.r : c.r <= h) return;
        double xs[2], ys[2];
        if (l.vertical()) {
            const double D = c.r * c.r - (l.x1 - c.x) * (l.x1 - c.x);
            if (D <= 0 && !c.arc) return;
            const double root = std::sqrt(std::max(0.0, D));
            xs[0] = xs[1] = l.x1, ys[0] = c.y - root, ys[1] = c.y + root;
        } else if (l.horizontal() && !c.arc) {
            const double D = c.r * c.r - (l.y1 - c.y) * (l.y1 - c.y);
            if (D <= 0) return;
            xs[0] = c.x - std::sqrt(D), xs[1] = c.x + std::sqrt(D), ys[0] = ys[1] = l.y1;
        } else {
            const double m = l.m(), b = l.b();
            // Putting y = m * x + b into the circle's equation gives A * x * x + B * x + C = 0. A
            // horizontal line with an arc comes here too, with m = 0. For y = x and radius 5 round
            // (0, 0), A = 2, B = 0 and C = -25, so x is about 3.54 and -3.54.
            const double A = 1 + m * m, B = 2 * m * b - 2 * c.x - 2 * c.y * m, C = b * b + c.x * c.x - 2 * c.y * b + c.y * c.y - c.r * c.r;
            if (4 * A * C > B * B || A == 0) return;
            const double root = std::sqrt(B * B - 4 * A * C);
            xs[0] = (-B + root) / (2 * A), xs[1] = (-B - root) / (2 * A);
            ys[0] = m * xs[0] + b, ys[1] = m * xs[1] + b;
        }
        twoCandidates(xs, ys, {true, true}, [&](double x, double y) { return boxNear(x, y, true) && inArcs(x, y, &c, nullptr); });
    }

    void circles(const Circle& a, const Circle& b) const {
        // Circles with one centre have no line of centres, and a2 - a1 below would be 0.
        if ((a.x == b.x && a.y == b.y)) return;
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        if (a.r + b.r <= d) return;
        // The axes are turned until the line of centres is parallel to the first one. Both
        // crossings then share one x and lie the same amount above and below b1. atan may leave
        // the centres in descending order, which the formula for x bears.
        const double th = b.x != a.x ? std::atan((b.y - a.y) / (b.x - a.x)) : (b.y > a.y ? Pi / 2 : -Pi / 2);
        const double c = std::cos(th), s = std::sin(th);
        auto in = [&](double x, double y, double& u, double& w) { u = x * c + y * s, w = -x * s + y * c; };
        double a1, b1, a2, b2, ux, uy;
        in(a.x, a.y, a1, b1);
        in(b.x, b.y, a2, b2);
        in(v.cx(X), v.cy(Y), ux, uy);
        // The difference of the two circle equations leaves x alone. Radii of 5 with centres at 0
        // and 6 give x = 36 / 12 = 3 and D = 25 - 9 = 16, so the crossings are 4 to either side.
        // One circle inside the other makes D negative.
        const double x = (a2 * a2 + a.r * a.r - b.r * b.r - a1 * a1) / (2 * (a2 - a1));
        const double D = a.r * a.r - (x - a1) * (x - a1);
        if (D <= 0) return;
        for (const double y : {b1 - std::sqrt(D), b1 + std::sqrt(D)}) {
            // The press is compared in the turned axes, scaled to pixels; a near crossing is
            // turned back before accept sees it.
            if (std::fabs(x - ux) * v.k <= T && std::fabs(y - uy) * v.k <= T) {
                accept(x * c - y * s, x * s + y * c);
                return;
            }
        }
    }

    // Two arcs, or a circle and an arc.
    void arcs(const Circle& a, const Circle& b) const {
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        if (d <= 0 || a.r + b.r <= d) return;
        const double a1 = a.x, b1 = a.y, r1 = a.r, a2 = b.x, b2 = b.y, r2 = b.r, dl = b2 - b1;
        // Subtracting the circle equations gives 2 * (y - b1) * dl = K + 2 * (a1 - a2) * x.
        // Squaring that and replacing (y - b1) squared by the first circle leaves a quadratic in
        // x. Centres (0, 0) and (0, 6) with radii of 5 give x = 4 and -4.
        const double K = r1 * r1 - r2 * r2 + a2 * a2 - a1 * a1 + dl * dl;
        const double A = 4 * dl * dl + 4 * (a1 - a2) * (a1 - a2), B = 4 * K * (a1 - a2) - 8 * a1 * dl * dl;
        const double C = K * K - 4 * dl * dl * (r1 * r1 - a1 * a1);
        if (4 * A * C > B * B || A == 0) return;
        const double root = std::sqrt(B * B - 4 * A * C);
        double xs[2] = {(-B + root) / (2 * A), (-B - root) / (2 * A)}, ys[2];
        bool have[2];
        for (int i = 0; i < 2; ++i) {
            // Near a tangent the roots go just below 0: they count as 0.
            const double p = std::sqrt(std::max(0.0, r1 * r1 - (xs[i] - a1) * (xs[i] - a1)));
            const double q = std::sqrt(std::max(0.0, r2 * r2 - (xs[i] - a2) * (xs[i] - a2)));
            // Squaring lost the sign of y, so b1 + p and b1 - p are each held against the second
            // circle's two heights. They are compared as whole figure units, since separately
            // computed roots need not agree exactly. In the example above p and q are 3, and 0 + 3
            // matches 6 - 3.
            auto same = [&](double y) { return std::nearbyint(y) == std::nearbyint(b2 + q) || std::nearbyint(y) == std::nearbyint(b2 - q); };
            have[i] = true;
            if (same(b1 + p)) ys[i] = b1 + p;
            else if (same(b1 - p)) ys[i] = b1 - p;
            else have[i] = false;
        }
        twoCandidates(xs, ys, have, [&](double x, double y) { return boxNear(x, y, false) && inArcs(x, y, &a, &b); });
    }

    // Undoes the curve's turn and divides the second axis by q. That makes the ellipse a circle of
    // radius |a| round (0, 0) and keeps lines straight, so the crossing is that of a line and a
    // circle.
    void lineCurve(const Line& l, const PreviewPick& e) const {
        const double q = e.y2, a = e.x2, rho = curveTurn(uint8_t(e.kind), e.z1, e.pattern) * Degree;
        if (q == 0) return;
        const double cr = std::cos(rho), sr = std::sin(rho);
        auto in = [&](double x, double y, double& u, double& w) {
            u = cr * (x - e.x1) - sr * (y - e.y1);
            w = (sr * (x - e.x1) + cr * (y - e.y1)) / q;
        };
        double u1, w1, u2, w2, uc, wc;
        in(l.x1, l.y1, u1, w1);
        in(l.x2, l.y2, u2, w2);
        in(v.cx(X), v.cy(Y), uc, wc);
        // The press must be near the rim in the stretched axes, where a distance along the second
        // axis is 1 / q times that in the figure.
        if (std::fabs(std::hypot(uc, wc) - std::fabs(a)) > T / v.k) return;
        double h, m = 0, b = 0;
        if (u1 == u2) h = std::fabs(u1);
        else if (w1 == w2) h = std::fabs(w1);
        else {
            m = (w1 - w2) / (u1 - u2), b = (u1 * w2 - u2 * w1) / (u1 - u2);
            // The foot of the perpendicular from (0, 0), which leaves just -b over the difference
            // of the slopes.
            const double n = (u2 - u1) / (w1 - w2), uf = -b / (m - n), wf = m * uf + b;
            h = std::hypot(uf, wf);
        }
        if (std::fabs(a) <= h) return;
        double us[2], ws[2];
        if (u1 == u2 || w1 == w2) {
            const double off = u1 == u2 ? u1 : w1, D = a * a - off * off;
            if (D <= 0) return;
            const double r = std::sqrt(D);
            if (u1 == u2) us[0] = us[1] = u1, ws[0] = -r, ws[1] = r;
            else us[0] = -r, us[1] = r, ws[0] = ws[1] = w1;
        } else {
            const double A = 1 + m * m, B = 2 * m * b, C = b * b - a * a;
            if (4 * A * C > B * B) return;
            const double r = std::sqrt(B * B - 4 * A * C);
            us[0] = (-B + r) / (2 * A), us[1] = (-B - r) / (2 * A);
            ws[0] = m * us[0] + b, ws[1] = m * us[1] + b;
        }
        // The candidates are measured against twice the tolerance, in the stretched axes scaled to
        // pixels. The first one inside the box ends the search, even when the round test then
        // refuses it.
        const double k = v.k, T2 = 2 * T;
        for (int i = 0; i < 2; ++i) {
            const double du = us[i] * k - uc * k, dw = ws[i] * k - wc * k;
            if (!(std::fabs(du) < T2 && std::fabs(dw) < T2)) continue;
            if (std::hypot(du, dw) <= T2) {
                // The inverse of the step above: the second axis is multiplied by q again and the
                // turn put back. The point is stored directly, without the T test of accept.
                const double x = e.x1 + cr * us[i] + sr * (ws[i] * q), y = e.y1 - sr * us[i] + cr * (ws[i] * q);
                SnapHitFirst = 1;
                SnapFirstX = float(v.sx(x)), SnapFirstY = float(v.sy(y));
            }
            return;
        }
    }
};

// ---- The passes -----------------------------------------------------------

bool samePickLine(const TFigureEntity& e, const PreviewPick& f) {
    if (f.kind != kLine) return false;
    const bool fv = f.x1 == f.x2, fh = f.y1 == f.y2;
    if (e.X1 == e.X2) return fv;
    if (e.Y1 == e.Y2) return fh;
    if (fv) return false;
    // Slopes are compared after rounding to whole numbers, so 0.1 and 0.4 both count as 0 and such
    // a line is taken to run the same way.
    const double se = (double(e.Y1) - e.Y2) / (double(e.X1) - e.X2), sf = (double(f.y1) - f.y2) / (double(f.x1) - f.x2);
    return std::nearbyint(se) == std::nearbyint(sf);
}

// Tells whether an entity of the first pick's kind should not become the second pick: a line
// running the same way, or a curve on the same geometry. Arcs with one centre and radius are
// passed over whatever their ends, as they do not cross. Without a first pick nothing is passed
// over.
bool passedOver(const TFigureEntity& e, const PreviewPick& f) {
    if (!f.valid || e.Kind != uint8_t(f.kind)) return false;
    switch (e.Kind) {
    case kLine: return samePickLine(e, f);
    case kCircle: return e.X1 == f.x1 && e.Y1 == f.y1 && e.X2 == f.x2 && e.Y2 == f.y2;
    case kArc: return e.X1 == f.x1 && e.Y1 == f.y1 && e.X2 == f.x2;
    case kElliptic: return e.X1 == f.x1 && e.Y1 == f.y1 && e.X2 == f.x2 && e.Y2 == f.y2 && e.Pattern == f.pattern;
    default: return e.X1 == f.x1 && e.Y1 == f.y1 && e.X2 == f.x2 && e.Y2 == f.y2 && e.Z1 == f.z1;
    }
}

bool pickable(uint8_t kind) { return kind == kLine || kind == kCircle || kind == kArc || kind == kElliptic || kind == kEllipse; }

// Callers have compared d with SnapBestDist before. Storing it lowers the bar for the candidates
// after this one.
void take(double d, double x, double y) {
    SnapBestDist = float(d);
    SnapHitFirst = 1;
    SnapFirstX = float(x), SnapFirstY = float(y);
}

// Ends, quarter points and the ends of arcs, each within the box of the tolerance.
void characteristicPoints(TDList* figure, const View& v, int X, int Y) {
    const double T = tolerance();
    // Returns whether the point lies in the box, even if a nearer one was found before and it is
    // not taken. Arcs and curves use this to stop at their first point in the box. At equal
    // distance the later point wins.
    auto candidate = [&](double fx, double fy, bool strict) {
        const double sx = v.sx(fx), sy = v.sy(fy);
        const bool inBox = strict ? std::fabs(sx - X) < T && std::fabs(sy - Y) < T
                                  : X - T <= sx && sx <= X + T && Y - T <= sy && sy <= Y + T;
        if (!inBox) return false;
        const double d = std::hypot(sx - X, sy - Y);
        if (d <= SnapBestDist) take(d, sx, sy);
        return true;
    };
    for (const TFigureEntity& e : RecordsOf<TFigureEntity>(figure)) {
        switch (e.Kind) {
        case 1:
        case 6:
        case 8:
            candidate(e.X1, e.Y1, false);
            candidate(e.X2, e.Y2, false);
            break;
        case kCircle: {
            // The circle is stored by its box, so the quarter points are the middles of the four
            // sides.
            const double mx = (e.X1 + double(e.X2)) / 2, my = (e.Y1 + double(e.Y2)) / 2;
            candidate(mx, e.Y1, true), candidate(mx, e.Y2, true), candidate(e.X1, my, true), candidate(e.X2, my, true);
            break;
        }
        case kArc:
            for (const double z : {double(e.Z1), double(e.Z2)})
                if (candidate(e.X1 + e.X2 * std::cos(z * Degree), e.Y1 - e.X2 * std::sin(z * Degree), true)) break;
            break;
        case kElliptic:
        case kEllipse: {
            const Curve c = curveOf(e);
            // An elliptic arc offers its two ends and the zeros merely fill the array; a full
            // ellipse offers the ends of its axes.
            const double ts[4] = {e.Z1, e.Z2, 0, 0};
            const double quarter[4] = {0, 90, 180, 270};
            const double* at = e.Kind == kElliptic ? ts : quarter;
            for (int i = 0; i < (e.Kind == kElliptic ? 2 : 4); ++i)
                if (candidate(c.px(at[i]), c.py(at[i]), true)) break;
            break;
        }
        default: break;
        }
    }
}

// The press taken onto the nearest curve.
void projection(TDList* figure, const View& v, int X, int Y) {
    const double T = tolerance(), cx = v.cx(X), cy = v.cy(Y);
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(figure)) {
        switch (e.Kind) {
        case kLine:
            if (e.X1 == e.X2) {
                // The press slides straight across onto the line, so one pixel coordinate stays as
                // pressed. The stretch is open: a press level with an end does not project.
                if (std::fabs(cx - e.X1) * v.k <= T && between(cy, e.Y1, e.Y2)) {
                    const double d = std::fabs(X - v.sx(e.X1));
                    if (d <= SnapBestDist) take(d, v.sx(e.X1), Y);
                }
            } else if (e.Y1 == e.Y2) {
                if (std::fabs(cy - e.Y1) * v.k <= T && between(cx, e.X1, e.X2)) {
                    const double d = std::fabs(Y - v.sy(e.Y1));
                    if (d <= SnapBestDist) take(d, X, v.sy(e.Y1));
                }
            } else {
                const Line l{e.X1, e.Y1, e.X2, e.Y2};
                const double m = l.m(), b = l.b(), n = l.n(), xf = (cy - n * cx - b) / (m - n), yf = m * xf + b;
                // The product is negative when the foot lies between the ends: for ends 0 and 10,
                // foot 4 gives -4 * 6 = -24, while foot 12 gives -12 * -2 = 24.
                if ((e.X1 - xf) * (e.X2 - xf) <= 0) {
                    const double d = std::hypot(cx - xf, cy - yf) * v.k;
                    if (d <= SnapBestDist) take(d, v.sx(xf), v.sy(yf));
                }
            }
            break;
        case kCircle:
        case kArc: {
            const bool arc = e.Kind == kArc;
            const double px = arc ? v.sx(e.X1) : v.sx((e.X1 + double(e.X2)) / 2);
            const double py = arc ? v.sy(e.Y1) : v.sy((e.Y1 + double(e.Y2)) / 2);
            const double r = (arc ? e.X2 : std::fabs(e.X1 - double(e.X2)) / 2) * v.k;
            // A press on the centre has no direction to project along, and D would be 0 in the
            // division below.
            if (X == px && Y == py) break;
            const double D = std::hypot(X - px, Y - py);
            if (!(std::fabs(D - r) < T)) break;
            if (arc) {
                raiseEnd(e.Z1, e.Z2);
                if (!inArcRange(arcAngle(px, py, X, Y), e.Z1, e.Z2)) break;
            }
            const double d = std::fabs(D - r);
            // The vector from the centre is stretched to the length of the radius. With centre
            // (100, 100), radius 10 and a press at (103, 104), D is 5 and the point is (106, 108).
            if (d <= SnapBestDist) take(d, px + (X - px) * r / D, py + (Y - py) * r / D);
            break;
        }
        case kElliptic:
        case kEllipse: {
            double px, py;
            if (!curvePoint(e, v, X, Y, px, py)) break;
            const double d = std::hypot(X - px, Y - py);
            if (d < 2 * T && d <= SnapBestDist) take(d, px, py);
            break;
        }
        default: break;
        }
    }
}

}  // namespace

// The copy is a snapshot. For arcs it should follow PreviewPickDistance, which puts the ends in
// the ascending order that inArcs relies on.
PreviewPick PreviewPick::Of(const TFigureEntity& e) {
    PreviewPick p;
    p.valid = true;
    p.kind = e.Kind, p.group = e.Group;
    p.x1 = e.X1, p.y1 = e.Y1, p.x2 = e.X2, p.y2 = e.Y2, p.z1 = e.Z1, p.z2 = e.Z2;
    p.pattern = float(e.Kind == kElliptic && e.PolyIndex != 0 ? TurnFromText(e.Text) : e.Pattern);
    return p;
}

// Apart from the box test for lines, no tolerance is applied here, so a far press on a circle
// still returns true with a large d. Callers hold d against SnapBestDist themselves.
bool PreviewPickDistance(TFigureEntity& e, int X, int Y, const PreviewView& view, double& d) {
    const View v(view);
    const double T = tolerance(), cx = v.cx(X), cy = v.cy(Y);
    switch (e.Kind) {
    case kLine: {
        const double s1 = v.sx(e.X1), s2 = v.sx(e.X2), t1 = v.sy(e.Y1), t2 = v.sy(e.Y2);
        // A cheap refusal of presses outside the line's box widened by the tolerance, cut to whole
        // pixels.
        const int t = int(T);
        if ((X - t > s1 && X - t > s2) || (X + t < s1 && X + t < s2)) return false;
        if ((Y - t > t1 && Y - t > t2) || (Y + t < t1 && Y + t < t2)) return false;
        if (e.X1 == e.X2) {
            if (!between(cy, e.Y1, e.Y2)) return false;
            d = std::fabs(X - s1);
        } else if (e.Y1 == e.Y2) {
            if (!between(cx, e.X1, e.X2)) return false;
            d = std::fabs(Y - t1);
        } else {
            const Line l{e.X1, e.Y1, e.X2, e.Y2};
            const double m = l.m(), b = l.b(), n = l.n(), xf = (cy - n * cx - b) / (m - n), yf = m * xf + b;
            if ((e.X1 - xf) * (e.X2 - xf) > 0) return false;
            d = std::hypot(cx - xf, cy - yf) * v.k;
        }
        return true;
    }
    case kCircle: {
        const double r = std::fabs(e.X1 - double(e.X2)) / 2;
        d = std::fabs(std::hypot(X - v.sx((e.X1 + double(e.X2)) / 2), Y - v.sy((e.Y1 + double(e.Y2)) / 2)) - r * v.k);
        return true;
    }
    case kArc: {
        const double px = v.sx(e.X1), py = v.sy(e.Y1);
        raiseEnd(e.Z1, e.Z2);
        // The direction is taken in pixels, where it equals the one in the figure, because both
        // axes share one scale.
        if (!inArcRange(arcAngle(px, py, X, Y), e.Z1, e.Z2)) return false;
        d = std::fabs(std::hypot(X - px, Y - py) - std::fabs(e.X2) * v.k);
        return true;
    }
    case kElliptic:
    case kEllipse: {
        double px, py;
        if (!curvePoint(e, v, X, Y, px, py)) return false;
        d = std::hypot(X - px, Y - py);
        return true;
    }
    default: return false;
    }
}

// Sorts the pair so that a line, or else a whole circle, comes first, which halves the cases. An
// elliptic arc or ellipse is crossed with lines alone; with other kinds the call ends without a
// hit.
void IntersectPicks(const PreviewPick& a, const PreviewPick& b, int X, int Y, const PreviewView& view) {
    if (!a.valid || !b.valid) return;
    const View v(view);
    const Crossings c{v, X, Y, tolerance()};
    const uint8_t ka = uint8_t(a.kind), kb = uint8_t(b.kind);
    auto circular = [](uint8_t k) { return k == kCircle || k == kArc; };
    auto curved = [](uint8_t k) { return k == kElliptic || k == kEllipse; };
    if (ka == kLine && kb == kLine) return c.lines(lineOf(a), lineOf(b));
    if (ka == kLine && circular(kb)) return c.lineCircle(lineOf(a), circleOf(b));
    if (kb == kLine && circular(ka)) return c.lineCircle(lineOf(b), circleOf(a));
    if (ka == kLine && curved(kb)) return c.lineCurve(lineOf(a), b);
    if (kb == kLine && curved(ka)) return c.lineCurve(lineOf(b), a);
    if (ka == kCircle && kb == kCircle) {
        // The same circle twice would have no single crossing.
        if (a.x1 == b.x1 && a.x2 == b.x2 && a.y1 == b.y1 && a.y2 == b.y2) return;
        return c.circles(circleOf(a), circleOf(b));
    }
    if (ka == kArc && kb == kArc) {
        if (a.x1 == b.x1 && a.x2 == b.x2 && a.y1 == b.y1 && a.z1 == b.z1 && a.z2 == b.z2) return;
        return c.arcs(circleOf(a), circleOf(b));
    }
    if (ka == kCircle && kb == kArc) return c.arcs(circleOf(a), circleOf(b));
    if (kb == kCircle && ka == kArc) return c.arcs(circleOf(b), circleOf(a));
}

void PreviewPointSearch(TDList* figure, int X, int Y, const PreviewView& view) {
    const double T = tolerance();
    // SnapBestDist2 keeps the tolerance while SnapBestDist shrinks in the first pass, so that the
    // second pass can start from the full tolerance again.
    SnapBestDist = SnapBestDist2 = float(T);
    SnapHitFirst = 0;
    // The press itself is the answer until a step finds something better.
    SnapFirstX = float(X), SnapFirstY = float(Y);
    const TFigureEntity* chosen = nullptr;
    PreviewPick first, second;
    double d;
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(figure)) {
        if (e.Kind == ekReferencePoint || !PreviewPickDistance(e, X, Y, view, d) || !(d < SnapBestDist)) continue;
        SnapBestDist = float(d);
        // Copied after the distance call, so an arc's raised end is in the pick. The strict
        // comparison above keeps the earlier record when two are equally near.
        first = PreviewPick::Of(e);
        chosen = &e;
    }
    SnapBestDist = SnapBestDist2;
    for (TFigureEntity& e : RecordsOf<TFigureEntity>(figure)) {
        if (&e == chosen || !pickable(e.Kind) || passedOver(e, first)) continue;
        if (!PreviewPickDistance(e, X, Y, view, d) || !(d < SnapBestDist)) continue;
        SnapBestDist = float(d);
        second = PreviewPick::Of(e);
    }
    IntersectPicks(first, second, X, Y, view);
    const View v(view);
    // This runs after a crossing too and may replace it. SnapBestDist now holds the second pick's
    // distance, or the tolerance if there is none: with a second pick at 3 pixels, an end 2 pixels
    // away is taken and one 5 away is not.
    characteristicPoints(figure, v, X, Y);
    if (!SnapHitFirst) projection(figure, v, X, Y);
}
