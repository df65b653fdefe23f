/*
 * Works out one point for each outline the walk reaches, by the entity's kind, and offers it with
 * its pixel distance to AcceptSnap. The group is written only when the point is accepted, so that
 * point and group belong to the same entity.
 */
#include <algorithm>
#include <cmath>
#include "input/snapcascade.h"
#include "input/snapgeometry.h"

// The nearest point on a line, circle, arc, ellipse or elliptical arc, when
// no earlier step found a point.
void OnLineSnap(int X, int Y, SnapPoint which) {
    const SnapResultSet set = SnapResults(which);
    const float T = SnapTolerance();
    const bool spanInclusive = which == SnapPoint::Later;
    auto offer = [&](const TDrawEntity& e, const PointOnEntity& p) {
        if (AcceptSnap(set, p.d, p.x, p.y)) set.Group = e.Group;
    };
    ForEachSnapCandidate(GroupViews(X, Y), [&](TDrawEntity& e, const SnapView& v) {
        switch (e.Kind) {
            case ekLine:
                if (auto p = NearestOnLine(e, v, X, Y, T, spanInclusive)) offer(e, *p);
                return;
            case ekCircle:
                if (auto p = NearestOnRing(v, MiddleX(e), MiddleY(e), CircleRadius(e), X, Y); p && p->d < T)
                    offer(e, *p);
                return;
            case ekArc: {
                const auto p = NearestOnRing(v, e.X1, e.Y1, e.X2, X, Y);
                if (!p || !(p->d < T)) return;
                // The walk's mask below names only elliptical arcs, so an arc within reach is
                // raised here, before its range test: 300 to 30 degrees becomes 300 to 390.
                RaiseEndAngle(e);
                if (InAngleRange(AngleAbout(X, Y, v.X(e.X1), v.Y(e.Y1)), e.Z1, e.Z2, true)) offer(e, *p);
                return;
            }
            case ekEllipticalArc:
            case ekEllipse: {
                const auto q = EllipsePointTowardsPointer(e, v);
                if (!q || (e.Kind == ekEllipticalArc && !InAngleRange(q->t, e.Z1, e.Z2, false))) return;
                const float d = PixelDistance(q->x, q->y, X, Y);
                // Twice T is allowed here, so with T = 5 a point 8 pixels away is still offered,
                // but it must pass AcceptSnap like the others.
                if (d < 2 * T) offer(e, {d, q->x, q->y});
                return;
            }
            default:
                return;
        }
    }, 1u << ekEllipticalArc, SnapBound::Outline);   // every elliptical arc reached keeps its end above its start
}
