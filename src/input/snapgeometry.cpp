#include "input/snapgeometry.h"
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include "state/workingview.h"
#include "state/toolstate.h"
#include "render/circles.h"
#include "render/ellipses.h"
#include "state/requests.h"

namespace {

bool finiteNonZero(long double v) { return std::isfinite(v) && v != 0; }

// The nearest float on one side of v; infinite when v is not finite.
float floatAtMost(long double v) {
    if (!std::isfinite(v)) return -INFINITY;
    const float f = float(v);
    return f > v ? std::nextafter(f, -INFINITY) : f;
}
float floatAtLeast(long double v) {
    if (!std::isfinite(v)) return INFINITY;
    const float f = float(v);
    return f < v ? std::nextafter(f, INFINITY) : f;
}

constexpr long double RadiansToDegrees = 1 / DegreesToRadians;

}  // namespace

float SnapTolerance() { return float(SnapPixelsWorking); }

SnapView::SnapView(long double groupScale, int X, int Y, long double reach, long double outlineReach)
    : screen(groupScale),
      wx(float(X * screen.scale / (long double)Zoom + screen.originX)),
      wy(float(Y * screen.scale / (long double)Zoom + screen.originY)),
      usable(finiteNonZero(groupScale) && finiteNonZero(ScaleDenominator) && finiteNonZero(Zoom) &&
             std::isfinite(screen.originX) && std::isfinite(screen.originY)) {
    // A pixel more, and a little for rounding at large coordinates.
    const long double units = std::fabs(Units(reach + 1));
    nearX = units + 1e-5L * std::fabs(wx);
    nearY = units + 1e-5L * std::fabs(wy);
    if (!std::isfinite(nearX) || !std::isfinite(nearY)) usable = false;
    nearLoX = floatAtMost((long double)wx - nearX), nearHiX = floatAtLeast((long double)wx + nearX);
    nearLoY = floatAtMost((long double)wy - nearY), nearHiY = floatAtLeast((long double)wy + nearY);
    this->outlineReach = outlineReach;
    const long double outlineX = std::fabs(Units(outlineReach + 2)) + 1e-5L * std::fabs(wx);
    const long double outlineY = std::fabs(Units(outlineReach + 2)) + 1e-5L * std::fabs(wy);
    outlineBox = {floatAtMost((long double)wx - outlineX), floatAtMost((long double)wy - outlineY),
                  floatAtLeast((long double)wx + outlineX), floatAtLeast((long double)wy + outlineY)};
    pointerX = X, pointerY = Y;
    outline = OutlineView(*this);
}

long double GroupViews::Reach() { return std::max<long double>(2 * SnapTolerance(), SnapBestDist); }
// A step takes no point farther than the best distance, which starts at
// the tolerance; a point in the box beyond it changes nothing.
long double GroupViews::OutlineReach() { return std::max<long double>(SnapTolerance(), SnapBestDist); }

OutlineView::OutlineView(const SnapView& v)
    : originX(double(v.screen.originX)), originY(double(v.screen.originY)),
      perUnit(double((long double)Zoom / v.screen.scale)), X(v.pointerX), Y(v.pointerY),
      reach(double(v.outlineReach + 1e-5L * (std::fabs(v.wx) + std::fabs(v.wy)) * std::fabs((long double)perUnit))),
      pointerPixels(double((std::fabs((long double)v.wx) + std::fabs((long double)v.wy)) * std::fabs((long double)perUnit))),
      usable(v.usable && std::isfinite(perUnit) && std::isfinite(reach) && std::isfinite(pointerPixels)) {}

// The same tests in squares, and a root only of what comes within: the
// index asks them of every box that meets the pointer's, thousands in a
// dense drawing.
double OutlineView::segment(double x1, double y1, double x2, double y2, double slack) const {
    const double ax = pixelX(x1), ay = pixelY(y1), bx = pixelX(x2), by = pixelY(y2);
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    const double L = limit(std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by),
                           std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2), slack);
    const double ux = X - ax, uy = Y - ay, along = ux * dx + uy * dy;
    if (std::isnan(along + L) || !std::isfinite(len2)) return -INFINITY;
    // Off the run, or off the nearer end; selected without branches.
    const double cross = ux * dy - uy * dx, vx = X - bx, vy = Y - by;
    const double toEnd = along > 0 ? vx * vx + vy * vy : ux * ux + uy * uy;
    const bool across = (along > 0) & (along < len2);
    if (!(across ? cross * cross <= L * L * len2 : toEnd <= L * L)) return INFINITY;
    return nearWithin(across ? std::fabs(cross) / std::sqrt(len2) : std::sqrt(toEnd), L);
}

double OutlineView::ring(double cx, double cy, double r, double r2, double slack) const {
    const double px = pixelX(cx), py = pixelY(cy), pr = std::fabs(r * perUnit), pr2 = std::fabs(r2 * perUnit);
    const double q2 = (X - px) * (X - px) + (Y - py) * (Y - py);
    const double L = limit(std::fabs(px) + std::fabs(py) + pr + pr2,
                           std::fabs(cx) + std::fabs(cy) + std::fabs(r) + std::fabs(r2), slack);
    if (std::isnan(q2 + L + pr + pr2)) return -INFINITY;
    // Off the centre, or off a ring of radius a, by at most L; without
    // branches, as which of them holds is anyone's guess.
    auto nearRing = [&](double a) { return (q2 <= (a + L) * (a + L)) & ((a <= L) | (q2 >= (a - L) * (a - L))); };
    if (!((q2 <= L * L) | nearRing(pr) | nearRing(pr2))) return INFINITY;
    const double q = std::sqrt(q2);
    return nearWithin(std::min({q, std::fabs(q - pr), std::fabs(q - pr2)}), L);
}

double OutlineView::point(double x, double y, double pixels, double units, double slack) const {
    const double px = pixelX(x), py = pixelY(y), q2 = (X - px) * (X - px) + (Y - py) * (Y - py);
    const double L = limit(pixels, units, slack);
    if (std::isnan(q2 + L)) return -INFINITY;
    if (!(q2 <= L * L)) return INFINITY;
    return nearWithin(std::sqrt(q2), L);
}

namespace {

// What a ring's box may be off its record's centre, radii and quadrant
// points, in drawing units, well beyond that.
double ringSlack(PlaceOutline outline, const PlaceBox& b) {
    const double size = std::fabs(b.loX) + std::fabs(b.loY) + std::fabs(b.hiX) + std::fabs(b.hiY);
    const double corners = outline == PlaceOutline::Ring ? double(PlaceCircleSlack) * (double(b.hiX) - b.loX) : 0;
    return 4 * double(PlaceRingSlack) * size + corners;
}

// The index's test of the lines and rings of fine pens by their boxes: a
// pixel beyond the test of the record itself, and, for a ring, what its
// box's middle and width may be off its centre and radii.
struct OutlineSieve {
    std::array<OutlineView, 16> pages;
    std::array<PlaceOutlineReach, 16> reaches;
    // What nearness keeps lies within OutlineView::limit pixels of the
    // pointer (with a slack of 1, and a ring's): in drawing units at most
    // this, with room for the doubles' rounding of the pixels. A view whose
    // pixels of floats' coordinates may square beyond the doubles (where
    // nearness keeps what it cannot work out) promises nothing.
    static PlaceOutlineReach reachOf(const OutlineView& w) {
        const double perUnit = std::fabs(w.perUnit);
        if (!w.usable || !(perUnit > 0) || !((std::fabs(w.originX) + std::fabs(w.originY) + 4e38) * perUnit < 1e150))
            return {};
        const double base = (w.reach + 2 + 1e-6 * (std::fabs(w.X) + std::fabs(w.Y))) / perUnit +
                            4e-6 * (std::fabs(w.originX) + std::fabs(w.originY));
        return {w.originX + w.X / w.perUnit, w.originY + w.Y / w.perUnit, base * (1 + 1e-6), 1e-5,
                double(PlaceCircleSlack) + 1e-5};
    }
    // The middles alone: of the midpoint step's first look.
    bool middles = false;
    // No step reads a record of a view that cannot be worked out.
    static float nearness(const void* context, size_t page, PlaceOutline outline, const PlaceBox& b) {
        const OutlineSieve& sieve = *static_cast<const OutlineSieve*>(context);
        const OutlineView& w = sieve.pages[page];
        if (!w.usable) return INFINITY;
        if (sieve.middles) return middleNearness(w, outline, b);
        switch (outline) {
            case PlaceOutline::RisingLine: return w.segment(b.loX, b.loY, b.hiX, b.hiY, 1);
            case PlaceOutline::FallingLine: return w.segment(b.loX, b.hiY, b.hiX, b.loY, 1);
            case PlaceOutline::Ring:
            case PlaceOutline::Arc: {
                const double off = ringSlack(outline, b) * std::fabs(w.perUnit);
                return w.ring(b.loX / 2.0 + b.hiX / 2.0, b.loY / 2.0 + b.hiY / 2.0, (double(b.hiX) - b.loX) / 2,
                              (double(b.hiY) - b.loY) / 2, 1 + off);
            }
        }
        return -INFINITY;
    }
    // The same of a box's middle alone: a line's middle, a ring's centre.
    static double middleNearness(const OutlineView& w, PlaceOutline outline, const PlaceBox& b) {
        const double cx = b.loX / 2.0 + b.hiX / 2.0, cy = b.loY / 2.0 + b.hiY / 2.0;
        if (outline == PlaceOutline::RisingLine || outline == PlaceOutline::FallingLine) {
            const double pixels = std::fabs(w.pixelX(b.loX)) + std::fabs(w.pixelY(b.loY)) + std::fabs(w.pixelX(b.hiX)) +
                                  std::fabs(w.pixelY(b.hiY));
            const double units = std::fabs(b.loX) + std::fabs(b.loY) + std::fabs(b.hiX) + std::fabs(b.hiY);
            return w.point(cx, cy, pixels, units, 1);
        }
        const double off = ringSlack(outline, b) * std::fabs(w.perUnit);
        const double r = (double(b.hiX) - b.loX) / 2, r2 = (double(b.hiY) - b.loY) / 2;
        const double pixels = std::fabs(w.pixelX(cx)) + std::fabs(w.pixelY(cy)) + std::fabs(r * w.perUnit) +
                              std::fabs(r2 * w.perUnit);
        return w.point(cx, cy, pixels, std::fabs(cx) + std::fabs(cy) + std::fabs(r) + std::fabs(r2), 1 + off);
    }
};

}  // namespace

bool LineNearPointer(const TDrawEntity& e, const SnapView& v) {
    const OutlineView& w = v.outline;
    return !w.usable || w.segment(e.X1, e.Y1, e.X2, e.Y2, 0) <= w.reach;
}

bool RingNearPointer(const SnapView& v, long double cx, long double cy, long double r, long double r2) {
    const OutlineView& w = v.outline;
    return !w.usable || w.ring(double(cx), double(cy), double(r), double(r2), 0) <= w.reach;
}

namespace {

// Bounds of what a step may take, worked out in doubles below the steps'
// floats: what the pointer's and the points' floats in drawing units and in
// pixels may be off, far beyond their rounding; `pixels` and `units` sum
// the sizes of what a bound is worked out from.
struct BoundsAt {
    const OutlineView& w;
    double X, Y, perUnit;
    explicit BoundsAt(const OutlineView& w) : w(w), X(w.X), Y(w.Y), perUnit(std::fabs(w.perUnit)) {}
    float below(double d, double pixels, double units, double slack = 0) const {
        const double room = 1e-3 + 1e-5 * (pixels + units * perUnit + w.pointerPixels + std::fabs(X) + std::fabs(Y));
        return float(d - room - slack);
    }
    // No hypot: it is slow, and a sum too large for squares is far beyond any best distance.
    double off(double px, double py) const { return std::sqrt((px - X) * (px - X) + (py - Y) * (py - Y)); }
    float nearestOf(std::initializer_list<std::pair<double, double>> points, double units, double slack = 0) const {
        double d = INFINITY, pixels = 0;
        for (const auto& [x, y] : points) {
            const double px = w.pixelX(x), py = w.pixelY(y);
            d = std::min(d, off(px, py));
            pixels += std::fabs(px) + std::fabs(py);
        }
        return below(d, pixels, units, slack);
    }
    // A line from (x1, y1) to (x2, y2): its middle, its ends, its run.
    NearSnapBounds line(float x1, float y1, float x2, float y2) const {
        return {line(x1, y1, x2, y2, SnapBound::Middle), line(x1, y1, x2, y2, SnapBound::End),
                line(x1, y1, x2, y2, SnapBound::Outline)};
    }
    // One of those alone: a step asks one of the thousands of a dense drawing.
    float line(float x1, float y1, float x2, float y2, SnapBound which) const {
        const double units = std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2);
        if (which == SnapBound::Middle)
            return nearestOf({{double(((long double)x1 + x2) / 2), double(((long double)y1 + y2) / 2)}}, units);
        if (which == SnapBound::End) return nearestOf({{x1, y1}, {x2, y2}}, units);
        const double ax = w.pixelX(x1), ay = w.pixelY(y1), bx = w.pixelX(x2), by = w.pixelY(y2);
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((X - ax) * dx + (Y - ay) * dy) / len2 : 0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const double pixels = std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by);
        return below(off(ax + t * dx, ay + t * dy), pixels, units);
    }
    // The pointer's distance from a centre and from a ring of radius r about it, as pixels.
    struct Ring {
        double q, pr, pixels;
    };
    Ring ring(double cx, double cy, double r) const {
        const double px = w.pixelX(cx), py = w.pixelY(cy), pr = std::fabs(r * perUnit);
        return {off(px, py), pr, std::fabs(px) + std::fabs(py) + pr};
    }
};

}  // namespace

NearSnapBounds SnapBoundsOf(const TDrawEntity& e, const SnapView& v) {
    constexpr float none = -INFINITY, never = INFINITY;
    const OutlineView& w = v.outline;
    if (!w.usable || ((RaisableKinds >> e.Kind & 1) && e.Z1 > e.Z2)) return {none, none, none};
    const BoundsAt at(w);
    const double x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
    switch (e.Kind) {
        case ekLine: return at.line(e.X1, e.Y1, e.X2, e.Y2);
        case ekPoint:
        case ekDimension:
            return {never, at.nearestOf({{x1, y1}, {x2, y2}}, std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2)),
                    never};
        case ekCircle: {
            const double cx = double(MiddleX(e)), cy = double(MiddleY(e));
            const double units = std::fabs(x1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2);
            const BoundsAt::Ring c = at.ring(cx, cy, double(CircleRadius(e)));
            return {at.below(c.q, c.pixels, units), at.nearestOf({{cx, y1}, {cx, y2}, {x1, cy}, {x2, cy}}, units),
                    at.below(std::fabs(c.q - c.pr), c.pixels, units)};
        }
        case ekArc: {
            const double units = std::fabs(x1) + std::fabs(y1) + std::fabs(x2);
            const BoundsAt::Ring c = at.ring(x1, y1, x2);
            const float ring = at.below(std::fabs(c.q - c.pr), c.pixels, units);
            // Its points at angles in doubles, but where the angle is so large
            // that the doubles' sines may be far off: its ring.
            const double px = w.pixelX(x1), py = w.pixelY(y1);
            auto point = [&](long double degrees) {
                if (!(std::fabs(degrees) < 1e6L)) return ring;
                const double a = double(degrees) * double(DegreesToRadians);
                return std::max(ring, at.below(at.off(px + x2 * w.perUnit * std::cos(a), py - x2 * w.perUnit * std::sin(a)),
                                               c.pixels, units));
            };
            return {std::min(at.below(c.q, c.pixels, units), point(ArcMiddleAngle(e))), std::min(point(e.Z1), point(e.Z2)),
                    ring};
        }
        case ekEllipticalArc:
        case ekEllipse:
            return {at.nearestOf({{x1, y1}}, std::fabs(x1) + std::fabs(y1)), none, none};
        default:
            return {never, never, never};
    }
}

float SnapBoundOf(const PlaceNearEntry& n, const SnapView& v, SnapBound which) {
    const BoundsAt at(v.outline);
    const PlaceBox& b = n.box;
    switch (n.outline) {
        case PlaceOutline::RisingLine: return at.line(b.loX, b.loY, b.hiX, b.hiY, which);
        case PlaceOutline::FallingLine: return at.line(b.loX, b.hiY, b.hiX, b.loY, which);
        case PlaceOutline::Ring:
        case PlaceOutline::Arc: {
            // The box's middle and half its width stand for the centre and
            // radius, its edges' middles for a circle's quadrant points: off
            // by the slack of a ring's box beside the floats' rounding.
            const double units = std::fabs(b.loX) + std::fabs(b.loY) + std::fabs(b.hiX) + std::fabs(b.hiY);
            const double slack = ringSlack(n.outline, b) * at.perUnit;
            const double cx = b.loX / 2.0 + b.hiX / 2.0, cy = b.loY / 2.0 + b.hiY / 2.0;
            // A circle's quadrant points lie on the box's edges.
            if (n.outline == PlaceOutline::Ring && which == SnapBound::End)
                return at.nearestOf({{cx, b.loY}, {cx, b.hiY}, {b.loX, cy}, {b.hiX, cy}}, units, slack);
            const BoundsAt::Ring c = at.ring(cx, cy, (double(b.hiX) - b.loX) / 2);
            const float ring = at.below(std::fabs(c.q - c.pr), c.pixels, units, slack);
            if (which != SnapBound::Middle) return ring;
            const float centre = at.below(c.q, c.pixels, units, slack);
            // An arc's middle and ends lie on its ring where its angles say, which the box does not.
            return n.outline == PlaceOutline::Arc ? std::min(centre, ring) : centre;
        }
    }
    return -INFINITY;
}

namespace {

// Stops the program when a record the full walk would read is missing from
// the answer: a candidate near its group's view, or one whose end a step may raise.
void checkReachable(const GroupViews& views, uint8_t slot, std::vector<TDrawEntity*> answer,
                    const GroupBoxes& outlineBoxes) {
    std::sort(answer.begin(), answer.end());
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[slot])) {
        if (!SnapCandidate(e, slot)) continue;
        const SnapView& v = views[e.Group];
        // A line or ring of a fine pen is asked for by its outline's box,
        // which holds what a step may take of it: the points within the
        // tolerance, and more.
        PlaceBox b;
        const bool outlined = e.Width <= PlaceFinePen && (e.Kind == ekLine || PlaceRingLike(e));
        const bool asked = !outlined || (PlaceExtentOf(e, b) && b.Meets(outlineBoxes[e.Group & 15]));
        const bool read = (v.usable && asked && NearPointer(e, v)) || ((RaisableKinds >> e.Kind & 1) && e.Z1 > e.Z2);
        if (read && !std::binary_search(answer.begin(), answer.end(), &e)) {
            std::fprintf(stderr, "snap: a record of kind %d within reach is missing from the place index's answer\n",
                         e.Kind);
            std::abort();
        }
    }
}

}  // namespace

namespace {

// The snaps' question of the place index for these views, of whole outlines
// or of their middles alone.
struct SnapQuestion {
    GroupBoxes boxes, outlineBoxes;
    OutlineSieve sieve;
    SnapQuestion(const GroupViews& views, uint8_t s, bool middles) {
        sieve.middles = middles;
        for (size_t g = 0; g < 16; ++g) {
            const SnapView& v = views.views[g];
            sieve.pages[g] = v.outline;
            sieve.reaches[g] = OutlineSieve::reachOf(v.outline);
            // A hidden group offers nothing; one whose view cannot be worked out
            // reaches no box, but its loose ends are raised all the same.
            if (GroupVisible[s][g] != 1) continue;
            boxes[g] = v.usable ? PlaceBox{v.nearLoX, v.nearLoY, v.nearHiX, v.nearHiY}
                                : PlaceBox{FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
            outlineBoxes[g] = v.usable ? v.outlineBox : boxes[g];
        }
    }
    void Ask(uint8_t s, std::vector<PlaceNearEntry>& settled, std::vector<TDrawEntity*>& others) const {
        EntitiesNearUnread(s, boxes, outlineBoxes,
                           PlaceOutlineSieve{&OutlineSieve::nearness, &sieve, &sieve.reaches, sieve.middles}, settled,
                           others);
    }
};

}  // namespace

const SnapMiddles& SnapMiddleCandidates(const GroupViews& views) {
    static SnapMiddles kept;   // kept for its capacity
    const uint8_t s = CurrentDrawing;
    SnapQuestion(views, s, true).Ask(s, kept.entries, kept.others);
    std::sort(kept.entries.begin(), kept.entries.end(),
              [](const PlaceNearEntry& a, const PlaceNearEntry& b) { return a.nearness < b.nearness; });
    return kept;
}

void NearSnapCandidates::Gather(const GroupViews& asked, uint8_t s) {
    // In a cascade, as far as a step may still take a point.
    const long double to = std::min<long double>({asked.outlineReach, SnapBestDist, within});
    std::optional<GroupViews> narrowed;
    if (active && to < asked.outlineReach) narrowed.emplace(asked.X, asked.Y, asked.reach, to);
    const GroupViews& views = narrowed ? *narrowed : asked;
    settled.clear(), near.clear(), nearOrder.clear(), bounds.clear(), farRaisable.clear();
    const SnapQuestion question(views, s, false);
    question.Ask(s, settled, read);
    PlaceEntitiesOf(s, settled, settledRecords);
    if (PlaceIndexCrossCheck()) {
        std::vector<TDrawEntity*> answer = read;
        for (const PlaceNearEntry& n : settled) answer.push_back(&PlaceEntityOf(s, n));
        checkReachable(views, s, std::move(answer), question.outlineBoxes);
    }
    // The records lie anywhere in a large drawing.
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < read.size(); ++i) {
        if (i + Ahead < read.size()) PrefetchSnapFields(*read[i + Ahead]);
        TDrawEntity* e = read[i];
        if (!SnapCandidate(*e, s)) continue;
        const SnapView& v = views[e->Group];
        if (v.usable && NearPointer(*e, v)) {
            near.push_back(e);
            nearOrder.push_back(PlaceOrderOf(*e));
            bounds.push_back(SnapBoundsOf(*e, v));
        } else if ((RaisableKinds >> e->Kind & 1) && e->Z1 > e->Z2) {
            // Raising one whose start is not above its end changes nothing.
            farRaisable.push_back(e);
        }
    }
}

SnapCascadeScope::SnapCascadeScope() {
    NearSnapCandidates& kept = CascadeNearCandidates();
    kept.active = true, kept.gathered = false, kept.within = INFINITY;
}

void CascadeTakesWithin(float d) {
    NearSnapCandidates& kept = CascadeNearCandidates();
    kept.within = std::min(kept.within, d);
}

SnapCascadeScope::~SnapCascadeScope() { CascadeNearCandidates().active = false; }

bool NearSnapCandidates::Covers(const GroupViews& views, uint8_t s) const {
    return active && gathered && slot == s && X == views.X && Y == views.Y && reach == views.reach &&
           outlineReach == views.outlineReach;
}

bool NearSnapCandidates::StartGathering(const GroupViews& views, uint8_t s) {
    if (!active || gathered) return false;
    slot = s, X = views.X, Y = views.Y, reach = views.reach, outlineReach = views.outlineReach;
    return true;
}

namespace {
bool readsEveryCandidate = false;
}
void SetSnapReadsEveryCandidate(bool on) { readsEveryCandidate = on; }
bool SnapReadsEveryCandidate() { return readsEveryCandidate; }

NearSnapCandidates& CascadeNearCandidates() {
    static NearSnapCandidates kept;   // kept for its capacity
    return kept;
}


float PixelDistance(long double px, long double py, int X, int Y) {
    const long double dx = px - X, dy = py - Y;
    return float(std::sqrt(dx * dx + dy * dy));
}

bool InSnapBox(long double px, long double py, long double X, long double Y, long double T, bool inclusive) {
    const long double dx = std::fabs(px - X), dy = std::fabs(py - Y);
    return inclusive ? dx <= T && dy <= T : dx < T && dy < T;
}

bool AcceptSnap(const SnapResultSet& set, float d, float x, float y) {
    if (!(d <= SnapBestDist)) return false;
    SnapBestDist = d;
    set.Hit = 1;
    set.X = x;
    set.Y = y;
    return true;
}

float AngleAbout(long double px, long double py, long double cx, long double cy) {
    if (px > cx) return float(std::atan((cy - py) / (px - cx)) * RadiansToDegrees);
    if (px < cx) return float(std::atan((cy - py) / (px - cx)) * RadiansToDegrees + 180);
    return py < cy ? 90.0f : -90.0f;
}

bool InAngleRange(long double angle, long double z1, long double z2, bool inclusive) {
    for (long double turn : {0.0L, -360.0L, 360.0L}) {
        const long double lo = z1 + turn, hi = z2 + turn;
        if (inclusive ? lo <= angle && angle <= hi : lo < angle && angle < hi) return true;
    }
    return false;
}

void RaiseEndAngle(TDrawEntity& e) {
    if (e.Z1 > e.Z2) e.Z2 = float((long double)e.Z2 + 360);
}

long double ArcMiddleAngle(const TDrawEntity& e) {
    long double a0 = e.Z1, a1 = e.Z2;
    if (a0 < 0) a0 += 360;
    if (a1 < 0) a1 += 360;
    if (a1 < a0) a1 += 360;
    return (a0 + a1) / 2;
}

LineForm LineFormOf(long double x1, long double y1, long double x2, long double y2) {
    return {(y1 - y2) / (x1 - x2), (x1 * y2 - x2 * y1) / (x1 - x2)};
}

std::optional<PointOnEntity> NearestOnLine(const TDrawEntity& e, const SnapView& v, int X, int Y, float T,
                                           bool spanInclusive) {
    auto within = [spanInclusive](long double w, long double a, long double b) {
        if (a > b) std::swap(a, b);
        return spanInclusive ? a <= w && w <= b : a < w && w < b;
    };
    if (e.X1 == e.X2) {
        if (e.Y1 == e.Y2) return std::nullopt;   // a point, no direction
        const float dx = float((long double)v.wx - e.X1);
        const float d = std::fabs(v.Pixels(dx));
        if (!(d <= T) || !within(v.wy, e.Y1, e.Y2)) return std::nullopt;
        return PointOnEntity{d, v.X(e.X1), float(Y)};
    }
    if (e.Y1 == e.Y2) {
        const float dy = float((long double)v.wy - e.Y1);
        const float d = std::fabs(v.Pixels(dy));
        if (!(d <= T) || !within(v.wx, e.X1, e.X2)) return std::nullopt;
        return PointOnEntity{d, float(X), v.Y(e.Y1)};
    }
    const LineForm line = LineFormOf(e.X1, e.Y1, e.X2, e.Y2);
    const long double n = ((long double)e.X2 - e.X1) / ((long double)e.Y1 - e.Y2);
    const float fx = float(((v.wy - n * v.wx) - line.c) / (line.m - n));
    const float fy = float(line.m * fx + line.c);
    if (!(((long double)e.X1 - fx) * ((long double)e.X2 - fx) <= 0) || !std::isfinite(fy)) return std::nullopt;
    const long double dx = (long double)v.wx - fx, dy = (long double)v.wy - fy;
    return PointOnEntity{v.Pixels(std::sqrt(dx * dx + dy * dy)), v.X(fx), v.Y(fy)};
}

std::optional<PointOnEntity> NearestOnRing(const SnapView& v, long double cx, long double cy, long double r, int X,
                                           int Y) {
    const float pcx = v.X(cx), pcy = v.Y(cy), pr = v.Pixels(r);
    const float q = PixelDistance(pcx, pcy, X, Y);
    if (!(q > 0)) return std::nullopt;
    const long double along = (long double)pr / q;
    return PointOnEntity{std::fabs(q - pr), float(pcx + (X - pcx) * along), float(pcy + (Y - pcy) * along)};
}

bool RingMissesSnapBox(const SnapView& v, long double cx, long double cy, long double r, int X, int Y, long double T) {
    // The ring's centre and radius in pixels, before the float rounding of
    // the points the steps offer.
    const long double perUnit = (long double)Zoom / v.screen.scale;
    const long double px = (cx - v.screen.originX) * perUnit, py = (cy - v.screen.originY) * perUnit;
    const long double pr = std::fabs(r * perUnit);
    const long double off = std::fabs(std::hypot(px - X, py - Y) - pr);
    // A point in the box is within T times the root of two of the pointer;
    // a pixel and a float's rounding of the values on top.
    const long double room = 1.5L * T + 1 + 1e-6L * (std::fabs(px) + std::fabs(py) + pr);
    return std::isfinite(off) && std::isfinite(room) && off > room;
}

bool ArcPointMissesSnapBox(const SnapView& v, const TDrawEntity& e, long double degrees, int X, int Y, long double T) {
    const double perUnit = double((long double)Zoom / v.screen.scale);
    const double cx = (e.X1 - double(v.screen.originX)) * perUnit, cy = (e.Y1 - double(v.screen.originY)) * perUnit;
    const double r = e.X2 * perUnit, a = double(degrees) * double(DegreesToRadians);
    const double px = cx + r * std::cos(a), py = cy - r * std::sin(a);
    // Half a pixel beyond the exact point's rounding in floats and the
    // doubles' sines of a large angle.
    const double room = 0.5 + 1e-6 * (std::fabs(cx) + std::fabs(cy) + std::fabs(r)) * (1 + std::fabs(a) * 1e-6);
    const double reach = double(T) + room;
    // Not a number: the exact point decides.
    return std::fabs(px - X) > reach || std::fabs(py - Y) > reach;
}

long double MiddleX(const TDrawEntity& e) { return ((long double)e.X1 + e.X2) / 2; }
long double MiddleY(const TDrawEntity& e) { return ((long double)e.Y1 + e.Y2) / 2; }
long double CircleRadius(const TDrawEntity& e) { return std::fabs((long double)e.X1 - e.X2) / 2; }

long double EllipseRotation(const TDrawEntity& e) {
    return e.Kind == ekEllipse ? (long double)e.Z1 : (long double)e.Pattern / 1000;
}

std::optional<float> EllipseParameter(long double theta, long double k) {
    if (!finiteNonZero(k)) return std::nullopt;
    const CosSin a = DegreeCosSin(theta);
    if (a.cos > 0) return float(std::atan((a.sin / k) / a.cos) * RadiansToDegrees);
    if (a.cos < 0) return float(std::atan((a.sin / k) / a.cos) * RadiansToDegrees + 180);
    if (a.sin > 0) return 90.0f;
    if (a.sin < 0) return -90.0f;
    return std::nullopt;
}

std::optional<EllipseRayPoint> EllipsePointTowardsPointer(const TDrawEntity& e, const SnapView& v) {
    if (v.wx == e.X1 && v.wy == e.Y1) return std::nullopt;
    const long double rotation = EllipseRotation(e);
    const float phi = AngleAbout(v.wx, v.wy, e.X1, e.Y1);
    const std::optional<float> t = EllipseParameter(phi - rotation, e.Y2);
    if (!t) return std::nullopt;
    const CosSin a = DegreeCosSin(*t);
    const WorldPoint q = EllipsePoint(e, a.cos, a.sin, Turn(rotation));
    return EllipseRayPoint{*t, v.X(q.x), v.Y(q.y)};
}

bool GridCounts(int64_t& nx, int64_t& ny) {
    const long double gx = GridScaleX, gy = GridScaleY;
    if (!(gx > 0 && gy > 0) || !std::isfinite(gx) || !std::isfinite(gy)) return false;
    const long double cx = std::nearbyint((long double)PaperWidth * ScaleDenominator / gx);
    const long double cy = std::nearbyint((long double)PaperHeight * ScaleDenominator / gy);
    constexpr long double most = 1LL << 62;
    if (!(cx >= 1 && cy >= 1)) return false;
    nx = int64_t(std::min(cx, most));
    ny = int64_t(std::min(cy, most));
    return true;
}
