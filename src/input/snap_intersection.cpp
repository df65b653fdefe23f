/*
 * Finds where two outlines cross near the pointer, in two walks over the snap candidates. The
 * first walk keeps a record of the entity passing nearest, the second one of its nearest partner
 * with equal group scale that excludedPair allows. crossPair then hands both records to the
 * routine for their kinds, which works out the crossings and stores a fitting one through
 * CrossingSearch. SnapBestDist is the running minimum of both walks, so it has to be set back
 * between them.
 */
#include <cmath>
#include <optional>
#include "state/workingview.h"
#include "input/snap_crossings.h"
#include "input/snapcascade.h"
#include "input/snapgeometry.h"
#include "state/palette_settings.h"

namespace {

bool crossable(uint8_t kind) {
    return kind == ekLine || kind == ekCircle || kind == ekArc || kind == ekEllipticalArc || kind == ekEllipse;
}

// The distance at which entity e passes the pointer, when it passes near
// enough to be paired.
std::optional<float> nearness(const TDrawEntity& e, const SnapView& v, int X, int Y, float T) {
    switch (e.Kind) {
        case ekLine: {
            const float x1 = v.X(e.X1), x2 = v.X(e.X2), y1 = v.Y(e.Y1), y2 = v.Y(e.Y2);
            if ((x1 < X - T && x2 < X - T) || (x1 > X + T && x2 > X + T) || (y1 < Y - T && y2 < Y - T) ||
                (y1 > Y + T && y2 > Y + T))
                return std::nullopt;
            if (auto p = NearestOnLine(e, v, X, Y, T, false)) return p->d;
            return std::nullopt;
        }
        case ekCircle: {
            const auto p = NearestOnRing(v, MiddleX(e), MiddleY(e), CircleRadius(e), X, Y);
            if (p && p->d < T) return p->d;
            return std::nullopt;
        }
        case ekArc: {
            const auto p = NearestOnRing(v, e.X1, e.Y1, std::fabs(e.X2), X, Y);
            if (!p || !(p->d < T)) return std::nullopt;
            // The nearest point of the full ring lies in the pointer's direction from the centre,
            // so that direction tells whether the arc covers it.
            if (!InAngleRange(AngleAbout(X, Y, v.X(e.X1), v.Y(e.Y1)), e.Z1, e.Z2, true)) return std::nullopt;
            return p->d;
        }
        case ekEllipticalArc:
        case ekEllipse: {
            const auto q = EllipsePointTowardsPointer(e, v);
            if (!q) return std::nullopt;
            const float d = PixelDistance(q->x, q->y, X, Y);
            // An ellipse is paired from up to twice T: with T = 5 a distance of 8 passes here,
            // though a circle's would not.
            if (!(d < 2 * T)) return std::nullopt;
            if (e.Kind == ekEllipticalArc && !InAngleRange(q->t, e.Z1, e.Z2, false)) return std::nullopt;
            return d;
        }
        default:
            return std::nullopt;
    }
}

// For a circle these are the corners of its box; for the ellipse kinds they hold the centre, the
// first radius and the ratio of the radii.
bool sameCorners(const CrossingRecord& f, const TDrawEntity& e) {
    return f.X1 == e.X1 && f.Y1 == e.Y1 && f.X2 == e.X2 && f.Y2 == e.Y2;
}

// Pairs the second pass never makes with the first record: lines of one
// direction (sloped ones by their slope to the whole number), and curves of
// one shape.
bool excludedPair(const CrossingRecord& f, const TDrawEntity& e) {
    switch (e.Kind) {
        case ekLine:
            if (f.Kind != ekLine) return false;
            if (e.X1 == e.X2) return f.X1 == f.X2;
            if (e.Y1 == e.Y2) return f.Y1 == f.Y2;
            // Slopes 1.6 and 2.4 both round to 2, so such a pair is left out. The test on X comes
            // first because a vertical first line has no slope to compute.
            return f.X1 != f.X2 && std::nearbyint(LineFormOf(f.X1, f.Y1, f.X2, f.Y2).m) ==
                                       std::nearbyint(LineFormOf(e.X1, e.Y1, e.X2, e.Y2).m);
        case ekCircle:
            return f.Kind == ekCircle && sameCorners(f, e);
        case ekArc:
            // Centre and radius decide and the angles do not count: two arcs of one circle can
            // share a stretch or an end, but do not cross.
            return f.Kind == ekArc && f.X1 == e.X1 && f.Y1 == e.Y1 && f.X2 == e.X2;
        case ekEllipticalArc:
            return f.Kind == ekEllipticalArc && sameCorners(f, e) && f.Rotation == float(e.Pattern);
        case ekEllipse:
            return f.Kind == ekEllipse && sameCorners(f, e) && f.Z1 == e.Z1;
        default:
            return true;
    }
}

void crossPair(const CrossingRecord& f, const CrossingRecord& g, const CrossingSearch& s) {
    auto is = [&](uint8_t a, uint8_t b) { return f.Kind == a && g.Kind == b; };
    auto either = [&](uint8_t a, uint8_t b) { return is(a, b) || is(b, a); };
    // The record of kind a of the pair, and the other one.
    auto role = [&](uint8_t a) -> const CrossingRecord& { return f.Kind == a ? f : g; };
    auto other = [&](uint8_t a) -> const CrossingRecord& { return f.Kind == a ? g : f; };
    // The line goes first whichever walk found it, since the routines copy it to PickLine and the
    // curve to WorkShapeB. A pair without a branch, such as a circle and an ellipse, stores
    // nothing.
    if (is(ekLine, ekLine)) LineWithLine(f, g, s);
    else if (either(ekLine, ekCircle)) LineWithCircle(role(ekLine), other(ekLine), s);
    else if (either(ekLine, ekArc)) LineWithArc(role(ekLine), other(ekLine), s);
    else if (either(ekLine, ekEllipticalArc) || either(ekLine, ekEllipse)) LineWithEllipse(role(ekLine), other(ekLine), s);
    else if (is(ekCircle, ekCircle)) CircleWithCircle(f, g, s);
    else if (either(ekCircle, ekArc)) CircleWithArc(role(ekCircle), other(ekCircle), s);
    else if (is(ekArc, ekArc)) ArcWithArc(f, g, s);
}

}  // namespace

CrossingRecord CrossingRecordOf(const TDrawEntity& e) {
    return {e.Kind, e.Group, e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2, float(e.Pattern)};
}

CrossingVerdict TryAgainstPointer(const CrossingSearch& s, const Crossing& c, bool boxInclusive, bool inRanges) {
    const float px = s.view.X(c.x), py = s.view.Y(c.y);
    // Outside the box or the ranges the verdict is Next. In a corner of the box it is Stop: 4 and
    // 4 pixels off with T = 5 is inside the box but about 5.7 away.
    if (!InSnapBox(px, py, s.X, s.Y, s.T, boxInclusive) || !inRanges) return CrossingVerdict::Next;
    if (!(PixelDistance(px, py, s.X, s.Y) <= s.T)) return CrossingVerdict::Stop;
    s.Store(px, py);
    return CrossingVerdict::Taken;
}

void CrossingSearch::Store(float x, float y) const {
    set.Hit = 1;
    set.X = x;
    set.Y = y;
    set.Group = group;
}

// The crossing of the entity nearest the pointer with the nearest one it can
// be paired with. The second competes against the best distance the step
// started from, not against the first; the first is known by its record.
void IntersectionSnap(int X, int Y, SnapPoint which) {
    if (!SnapIntersection) return;
    SnapBestDist2 = SnapBestDist;
    const float T = SnapTolerance();
    const GroupViews views(X, Y);

    CrossingRecord first, second;
    const TDrawEntity* firstEntity = nullptr;
    ForEachSnapCandidate(views, [&](TDrawEntity& e, const SnapView& v) {
        if (!crossable(e.Kind)) return;
        const std::optional<float> d = nearness(e, v, X, Y, T);
        if (!d || !(*d < SnapBestDist)) return;
        SnapBestDist = *d;
        first = CrossingRecordOf(e);
        firstEntity = &e;
    }, RaisableKinds, SnapBound::Outline);   // both passes keep every arc and elliptical arc reached with its end above its start
    // With a start of 10, a first entity at 2 and a partner at 6, the partner would lose against
    // 2; measured against 10 again, it is taken.
    SnapBestDist = SnapBestDist2;
    if (!firstEntity) return;

    const float firstScale = GroupScale[first.Group & 15];
    ForEachSnapCandidate(views, [&](TDrawEntity& e, const SnapView& v) {
        // Crossings are computed in drawing units, which agree only between groups of equal scale;
        // that also lets the first group's view convert the result for both.
        if (&e == firstEntity || !crossable(e.Kind) || GroupScale[e.Group & 15] != firstScale ||
            excludedPair(first, e))
            return;
        const std::optional<float> d = nearness(e, v, X, Y, T);
        if (!d || !(*d < SnapBestDist)) return;
        SnapBestDist = *d;
        second = CrossingRecordOf(e);
    }, RaisableKinds, SnapBound::Outline);
    if (second.Kind == ekEmpty) return;
    crossPair(first, second, CrossingSearch{X, Y, T, SnapResults(which), views[first.Group], first.Group});
}
