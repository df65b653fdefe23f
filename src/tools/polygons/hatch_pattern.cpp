/*
 * Lays out the built-in hatch patterns as evenly spaced parallel lines, in two separate ways. The
 * first works in pixels of the current view: it measures the boundary's box, walks the lines of
 * the chosen pattern and passes them through WorkSegment to the clipping, which stores the
 * entities. Lines that cannot reach the box are skipped, but the shape numbers they would have
 * taken are still counted, so numbering does not depend on where the boundary lies. The second
 * builds similar patterns from the corner of a square box and returns whole-pixel lines, neither
 * clipping them nor touching shared state.
 */
#include "tools/polygons/hatch_pattern.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include <numbers>
#include "platform/cursors.h"
#include "state/colour_settings.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/opening_settings.h"
#include "state/rectangle_settings.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/polygons/hatch_clip.h"

namespace {

using LD = long double;

struct Pt {
    LD x, y;
};

enum class AngleClass { Rising, Falling, Horizontal, Vertical };

AngleClass classOf(LD theta) {
    if (theta > 0 && theta != 90) return AngleClass::Rising;
    if (theta < 0) return AngleClass::Falling;
    return theta == 0 ? AngleClass::Horizontal : AngleClass::Vertical;
}

// The view in pixels.
struct Frame {
    // P, L and V are the three hatch pitches in pixels, J the joint thickness, W the paper width.
    // O is the negated view origin, scaled to pixels.
    LD P, L, V, J, W;
    Pt O;
    // The boundary's box.
    LD minX, minY, maxX, maxY;
};

Frame frame() {
    Frame f{};
    const LD s = GroupScale[CurrentGroup & 15], U = ScaleDenominator, Z = Zoom;
    // With a group scale of 50, a denominator of 100 and a zoom of 4, a length of 3 becomes 3 * 50
    // / 100 * 4 = 6 pixels.
    auto pixels = [&](LD length) { return length * s / U * Z; };
    f.P = pixels(HatchPitch);
    f.L = pixels(HatchLinePitch);
    f.V = pixels(HatchVerticalPitch);
    // Without detail the joint has no thickness, so its two faces fall on one line and the
    // patterns draw just one of them.
    f.J = ShowDetail ? f.L : 0;
    f.O = {-LD(ViewOriginX) * Z / U, -LD(ViewOriginY) * Z / U};
    f.W = LD(PaperWidth) * Z;
    const int n = std::clamp<int>(HatchVertexCount, 0, 254);
    f.minX = f.maxX = VertexX[0];
    f.minY = f.maxY = VertexY[0];
    for (int j = 1; j <= n; ++j) {
        f.minX = std::min<LD>(f.minX, VertexX[size_t(j)]), f.maxX = std::max<LD>(f.maxX, VertexX[size_t(j)]);
        f.minY = std::min<LD>(f.minY, VertexY[size_t(j)]), f.maxY = std::max<LD>(f.maxY, VertexY[size_t(j)]);
    }
    return f;
}

// Lines of one angle from one anchor: the line at offset k is the pixels p
// with (p - A) · (sin θ, cos θ) = k.
struct Family {
    LD theta;
    Pt A;
    AngleClass cls;
    LD sn, cs;
    Family(LD degrees, Pt anchor) : theta(degrees), A(anchor), cls(classOf(degrees)) {
        const LD r = degrees * std::numbers::pi_v<LD> / 180;
        sn = std::sin(r), cs = std::cos(r);
        // Sine and cosine of a converted angle are not exact at 90 degrees; fixed values keep
        // level and upright lines free of any tilt.
        if (cls == AngleClass::Horizontal) sn = 0, cs = 1;
        if (cls == AngleClass::Vertical) sn = 1, cs = 0;
    }
    LD offsetOf(LD x, LD y) const { return (x - A.x) * sn + (y - A.y) * cs; }
    // The range of offsets the boundary's box spans.
    void span(const Frame& f, LD& lo, LD& hi) const {
        // The offset is linear in x and y, so its extremes over the box lie at corners.
        lo = hi = offsetOf(f.minX, f.minY);
        for (Pt p : {Pt{f.maxX, f.minY}, Pt{f.minX, f.maxY}, Pt{f.maxX, f.maxY}}) {
            lo = std::min(lo, offsetOf(p.x, p.y)), hi = std::max(hi, offsetOf(p.x, p.y));
        }
    }
    void handOver(const Frame& f, LD k) const {
        switch (cls) {
            case AngleClass::Rising:
            case AngleClass::Falling:
                // These are the points where the line meets the anchor's column and row. At 45
                // degrees, k = 10 from (0, 0) gives (0, 14.14) and (14.14, 0). They only fix the
                // line's direction and place, as the clipping extends it without limit.
                WorkSegment = {float(A.x), float(A.y + k / cs), float(A.x + k / sn), float(A.y)};
                break;
            case AngleClass::Horizontal: WorkSegment = {float(f.O.x), float(A.y + k), float(f.O.x + f.W), float(A.y + k)}; break;
            case AngleClass::Vertical: WorkSegment = {float(A.x + k), float(f.O.y), float(A.x + k), float(f.O.y + f.W)}; break;
        }
        HatchFix();
    }
};

// Which lines of a run take a new shape number before them under depoly
// (the clipping gives the further pieces of one line theirs).
enum class Raise { None, FromSecond, Every };

// A line index from a computed offset, held within lo .. hi (NaN gives hi).
long long clampIndex(LD v, long long lo, long long hi) {
    // The bounds are tested before the cast, which is undefined for values outside the integer's
    // range. When the offsets are NaN, run gets a = N + 1 and b = N, hence an empty range.
    if (!(v > LD(lo))) return std::isnan(v) ? hi : lo;
    return v >= LD(hi) ? hi : (long long)v;
}

bool raised(Raise rule, long long i) { return rule == Raise::Every || (rule == Raise::FromSecond && i >= 2); }
// The raises of lines from .. to, counted without handing the lines over.
long long raisesOf(Raise rule, long long from, long long to) {
    if (to < from || rule == Raise::None) return 0;
    if (rule == Raise::Every) return to - from + 1;
    return std::max(0LL, to - std::max(from, 2LL) + 1);
}
void addShapes(long long count) {
    if (depoly && count > 0) DrawingShapeCounter[CurrentDrawing] += int32_t(count);
}

// Lines i = 1 .. N at k = i q + e; those that cannot reach the box are
// only counted.
void run(const Frame& f, const Family& fam, LD q, LD e, int32_t lineType, Raise rule) {
    // The count is 0 unless q is finite and positive, so the divisions by q below never meet zero.
    const long long N = HatchLineCount(f.W, q);
    if (N < 1) return;
    LD lo, hi;
    fam.span(f, lo, hi);
    const long long a = clampIndex(std::floor((lo - e) / q) - 1, 1, N + 1);
    const long long b = clampIndex(std::ceil((hi - e) / q) + 1, 0, N);
    if (a > b) return addShapes(raisesOf(rule, 1, N));
    addShapes(raisesOf(rule, 1, a - 1));
    for (long long i = a; i <= b; ++i) {
        if (raised(rule, i)) addShapes(1);
        EntityTemplate.LineType = lineType;
        fam.handOver(f, LD(i) * q + e);
    }
    addShapes(raisesOf(rule, b + 1, N));
}

// The anchors of the line patterns (kinds 0 to 2) and of the tiles.
Pt lineAnchor(const Frame& f, AngleClass c, bool oneLine) {
    if (c == AngleClass::Rising) return f.O;
    // A falling angle has a negative sine, so growing offsets lead left and down; starting at the
    // right end lets them sweep across the paper.
    if (c == AngleClass::Falling) return {f.O.x + f.W, f.O.y};
    return oneLine ? f.O : Pt{0, 0};
}
Pt tileAnchor(const Frame& f, AngleClass c) { return c == AngleClass::Falling ? Pt{f.W, 0} : Pt{0, 0}; }

std::vector<LD> lineDirections() {
    const LD t1 = HatchAngle;
    // The perpendicular stays within -90 to 90: 30 gives -60, and 0 gives 90.
    if (HatchCross == 1) return {t1, t1 > 0 ? t1 - 90 : t1 + 90};
    // The test turns a negative zero into a plain 0.
    if (HatchCross == 2) return {t1, -t1 == 0 ? 0 : -t1};
    return {t1};
}

void linePattern(const Frame& f, int kind) {
    const std::vector<LD> directions = lineDirections();
    if (kind == 2) {
        for (LD t : directions) run(f, Family(t, lineAnchor(f, classOf(t), true)), f.P, 0, 1, Raise::FromSecond);
        if (!HatchAddDots) return;
        HatchDotPass = 1;
        // The dotted lines fall midway between the solid ones: at a pitch of 20 they lie at 10,
        // 30, 50 beside 20, 40, 60.
        for (LD t : directions) run(f, Family(t, lineAnchor(f, classOf(t), true)), f.P, -f.P / 2, 3, Raise::FromSecond);
        return;
    }
    // Kind 0 draws triples, the main line with one on either side; kind 1 draws pairs. Each member
    // is a complete run of its own, so lines are stored member by member, not group by group.
    const std::vector<LD> members = kind == 0 ? std::vector<LD>{0, -f.L, f.L} : std::vector<LD>{0, -f.L};
    for (LD t : directions)
        for (LD e : members) run(f, Family(t, lineAnchor(f, classOf(t), false)), f.P, e, 1, Raise::FromSecond);
}

LD jointAngle(LD t) { return t > 0 ? t - 90 : t < 0 ? t + 90 : 90; }

void stackBond(const Frame& f) {
    const LD t = HatchAngle, tj = jointAngle(t);
    const Family courses(t, tileAnchor(f, classOf(t))), joints(tj, tileAnchor(f, classOf(tj)));
    // Each joint is centred on a multiple of the pitch. With V = 40 and J = 4, the faces lie at 38
    // and 42, then 78 and 82; this pass draws the first of each pair.
    run(f, courses, f.V, -f.J / 2, 1, Raise::FromSecond);
    run(f, joints, f.P, -f.J / 2, 1, Raise::None);
    // J is 0 here, so the second faces would only repeat the lines already stored.
    if (!ShowDetail) return;
    run(f, courses, f.V, f.J / 2, 1, Raise::None);
    run(f, joints, f.P, f.J / 2, 1, Raise::Every);
}

// The running bond in the frame of its course angle.
void runningBond(const Frame& f) {
    ShowScreenCursor(crHourGlass);
    const LD t = HatchAngle;
    const AngleClass c = classOf(t);
    const LD r = t * std::numbers::pi_v<LD> / 180, sn = std::sin(r), cs = std::cos(r);
    Pt F{0, 0}, n{0, 1}, along{1, 0};
    LD S = f.W;
    switch (c) {
        // n points across the courses and along runs with them, at right angles. S moves the first
        // joint back behind the origin, because the part of the paper below a slanted course's
        // start has negative positions along it.
        case AngleClass::Rising: n = {sn, cs}, along = {cs, -sn}, S = 2 * f.W; break;
        case AngleClass::Falling: F = {f.W, 0}, n = {sn, cs}, along = {-cs, sn}, S = 2 * f.W; break;
        case AngleClass::Horizontal: break;
        case AngleClass::Vertical: n = {1, 0}, along = {0, 1}; break;
    }
    const Family course(t, F);
    const long long N = HatchLineCount(f.W, f.V);
    if (N < 1) return;
    const LD P = f.P, V = f.V, J = f.J;
    // An unusable P leaves the courses in place and skips the joints, whose index range is found
    // by dividing by P.
    const bool jointsMade = std::isfinite(P) && P > 0;
    // The box in the frame: across and along the courses.
    LD bLo = 0, bHi = 0, aLo = 0, aHi = 0;
    bool firstCorner = true;
    for (Pt p : {Pt{f.minX, f.minY}, Pt{f.maxX, f.minY}, Pt{f.minX, f.maxY}, Pt{f.maxX, f.maxY}}) {
        const LD b = (p.x - F.x) * n.x + (p.y - F.y) * n.y, a = (p.x - F.x) * along.x + (p.y - F.y) * along.y;
        if (firstCorner) bLo = bHi = b, aLo = aHi = a, firstCorner = false;
        bLo = std::min(bLo, b), bHi = std::max(bHi, b), aLo = std::min(aLo, a), aHi = std::max(aHi, a);
    }
    for (long long i = 1; i <= N; ++i) {
        // The facing edges of course i, between which its joints stand: with V = 40 and J = 4,
        // course 2 reaches from 42 to 78.
        const LD b1 = LD(i - 1) * V + J / 2, b2 = LD(i) * V - J / 2;
        const bool nearBox = LD(i) * V + J >= bLo && LD(i - 1) * V - J <= bHi;
        // From the second course on, the course and every joint after a new shape number.
        const Raise rule = i >= 2 ? Raise::Every : Raise::None;
        if (i >= 2) addShapes(1);
        if (nearBox) {
            EntityTemplate.LineType = 1;
            course.handOver(f, LD(i) * V - J / 2);
            if (ShowDetail) course.handOver(f, LD(i) * V + J / 2);
        }
        // Below, the term i * P / 2 shifts each course by half a brick. With P = 100, course 2
        // starts 50 further along than course 1, and course 3 lines up with course 1 again.
        if (!jointsMade) continue;
        // Joints j = 1 .. N at a0 + (j - 1) P, each bridging the course.
        const LD a0 = LD(i) * P / 2 - J / 2 - S;
        // Starts as an empty range, so a course away from the box has its joints counted but not
        // drawn.
        long long jLo = N + 1, jHi = N;
        if (nearBox) {
            // Inverts the joint position. With a0 = -950, P = 100, J = 0 and aLo = 30, the
            // quotient 9.8 gives joint 10 at -50, the last one before the box.
            jLo = clampIndex(std::floor((aLo - J - a0) / P) + 1, 1, N + 1);
            jHi = clampIndex(std::ceil((aHi + J - a0) / P) + 1, 0, N);
        }
        if (jLo > jHi) {
            addShapes(raisesOf(rule, 1, N));
            continue;
        }
        addShapes(raisesOf(rule, 1, jLo - 1));
        auto joint = [&](LD at) {
            WorkSegment = {float(F.x + at * along.x + b1 * n.x), float(F.y + at * along.y + b1 * n.y),
                           float(F.x + at * along.x + b2 * n.x), float(F.y + at * along.y + b2 * n.y)};
            // A joint is stored whole or not at all, unlike the course lines, which are cut at the
            // boundary.
            HatchFix2();
        };
        for (long long j = jLo; j <= jHi; ++j) {
            if (raised(rule, j)) addShapes(1);
            EntityTemplate.LineType = 1;
            const LD a = a0 + LD(j - 1) * P;
            joint(a);
            // The joint's second face follows without a raise, so it takes no further shape
            // number.
            if (ShowDetail) joint(a + J);
        }
        addShapes(raisesOf(rule, jHi + 1, N));
    }
}

}  // namespace

long long HatchLineCount(long double W, long double q) {
    if (!std::isfinite(q) || q <= 0 || !std::isfinite(W)) return 0;
    // Enough lines to cross the diagonal of a square of side W: for W = 1000 and q = 100, 14.14
    // rounds to 14. The cap below keeps the cast in range for a tiny q.
    const long double n = std::nearbyint(std::sqrt(2.0L) * W / q);
    return n < 1 ? 0 : n > 1e15L ? (long long)1e15L : (long long)n;
}

// The corners must already be final, as the box is measured once and shared by the whole pattern.
// A kind outside 0 to 4 stores nothing.
void GenerateHatchPattern() {
    const Frame f = frame();
    switch (HatchKind) {
        case 0:
        case 1:
        case 2: linePattern(f, HatchKind); break;
        case 3: stackBond(f); break;
        case 4: runningBond(f); break;
        default: break;
    }
}

// ---- Built-in patterns laid from a corner of a square box -------------------

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The
// limit keeps far intercepts of nearly level or upright lines within int.
int roundEven(double v) {
    const double r = std::nearbyint(v);
    return r > 1e8 ? 100000000 : r < -1e8 ? -100000000 : int(r);
}

// Lines g = 1 .. round(diagonal / spacing), never more than the diagonal's pixels.
long long familyCount(double spacing, int size) {
    if (!std::isfinite(spacing) || spacing <= 0) return 0;
    const double diagonal = std::sqrt(2.0) * size;
    const double n = std::nearbyint(diagonal / spacing);
    // For a size of 100 and a spacing of 0.1, the 1414 lines are cut to 142, about one per pixel
    // of the diagonal.
    return n < 1 ? 0 : (long long)std::min(n, std::ceil(diagonal));
}

double crossAngle(double t, int cross) { return cross == 1 ? (t > 0 ? t - 90 : t + 90) : -t; }
double headJointAngle(double t) { return t > 0 ? t - 90 : t < 0 ? t + 90 : 90; }

}  // namespace

// p is the distance from the top left corner, or from the top right one for negative angles. At
// -45 degrees, with p = 10 and size 100, the line runs from (100, 14) to (86, 0). Ends may lie
// beyond the box. An angle of -90, one outside the range or NaN gives no line.
std::optional<HatchLine> PlaceHatchLine(double theta, double p, int size) {
    if (theta == 0) return HatchLine{0, roundEven(p), size, roundEven(p)};
    if (theta == 90) return HatchLine{roundEven(p), 0, roundEven(p), size};
    if (!(theta > -90) || theta > 90) return std::nullopt;
    const double r = radians(theta);
    if (theta > 0) return HatchLine{0, roundEven(p / std::cos(r)), roundEven(p / std::sin(r)), 0};
    return HatchLine{size, roundEven(p / std::cos(r)), size + roundEven(p / std::sin(r)), 0};
}

std::vector<HatchLine> HatchFamilyLines(const HatchFamilyInput& in) {
    std::vector<HatchLine> out;
    const int S = in.size;
    auto add = [&](double theta, double p, bool dotted = false) {
        if (auto l = PlaceHatchLine(theta, p, S)) {
            l->dotted = dotted;
            out.push_back(*l);
        }
    };
    const double c = in.c, d = in.d, e = in.e;
    // A non-finite c or e yields a count of 0 in familyCount, but d enters no count and needs its
    // own test.
    if (!std::isfinite(d)) return out;
    if (in.kind >= 0 && in.kind <= 2) {
        const long long N = familyCount(2 * c, S);
        auto pass = [&](double t) {
            for (long long g = 1; g <= N; ++g) {
                // Main lines stand 2c apart and their companions 2d from them: c = 10 and d = 2
                // give 20, 16 and 24 for kind 0. Dotted lines sit c before each main line, here at
                // 10.
                const double cg = c * double(g);
                add(t, 2 * cg);
                if (in.kind == 0) add(t, 2 * (cg - d)), add(t, 2 * (cg + d));
                if (in.kind == 1) add(t, 2 * (cg - d));
                if (in.kind == 2 && in.dots) add(t, 2 * cg - c, true);
            }
        };
        pass(in.angle);
        if (in.cross == 1 || in.cross == 2) pass(crossAngle(in.angle, in.cross));
        return out;
    }
    const double t = in.angle, tj = headJointAngle(t);
    const long long N = familyCount(2 * c, S);
    if (in.kind == 3) {
        const long long M = familyCount(2 * e, S);
        for (double sign : {-1.0, 1.0}) {
            // Without detail only the faces at -d are drawn; d itself is not set to zero here.
            if (sign > 0 && !in.detail) break;
            for (long long g = 1; g <= N; ++g) add(t, 2 * c * double(g) + sign * d);
            for (long long g = 1; g <= M; ++g) add(tj, 2 * e * double(g) + sign * d);
        }
        return out;
    }
    if (in.kind != 4) return out;
    // Counted in steps of e although the joints stand 2e apart, because their row starts a
    // distance a behind the corner. With S = 100 and e = 10, 14 joints cover a stretch of 280.
    const long long M = familyCount(e, S);
    const double a = (t == 0 || t == 90) ? S : 2 * S;
    const double r = radians(t), sn = std::sin(r), cs = std::cos(r);
    auto point = [&](double s, double u, int& x, int& y) {
        // Turns s along the course and u across it into box pixels, measured from the right side
        // for falling angles.
        if (t == 0) x = roundEven(s), y = roundEven(u);
        else if (t == 90) x = roundEven(u), y = roundEven(s);
        else if (t > 0) x = roundEven(s * cs + u * sn), y = roundEven(u * cs - s * sn);
        else x = roundEven(S - s * cs + u * sn), y = roundEven(s * sn + u * cs);
    };
    for (double sign : {-1.0, 1.0}) {
        if (sign > 0 && !in.detail) break;
        for (long long g = 1; g <= N; ++g) {
            const double G = double(g);
            add(t, 2 * c * G + sign * d);
            const double q = 2 * c * (G - 1) + d, rr = 2 * c * G - d;
            for (long long k = 1; k <= M; ++k) {
                // The term G * e moves each course by half the joint spacing of 2e, so joints of
                // neighbouring courses alternate.
                const double s = G * e + sign * d - a + 2 * e * double(k - 1);
                HatchLine l{};
                point(s, q, l.x1, l.y1);
                point(s, rr, l.x2, l.y2);
                out.push_back(l);
            }
        }
    }
    return out;
}
