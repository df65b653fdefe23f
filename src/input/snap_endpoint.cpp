#include <algorithm>
#include <cmath>
#include "state/workingview.h"
#include "input/snapcascade.h"
#include "input/snapgeometry.h"
#include "render/circles.h"
#include "render/ellipses.h"

// End points of lines, points and dimensions, the quadrant points of circles,
// the ends of arcs and elliptical arcs, the ends of an ellipse's diameters,
// then the paper corners. Of an arc, elliptical arc or ellipse, and of the
// corners, the first point within the box decides, nearest or not.
void EndpointSnap(int X, int Y, SnapPoint which) {
    const SnapResultSet set = SnapResults(which);
    const float T = SnapTolerance();
    // A first point takes a line's end at exactly T too.
    const bool endsInclusive = which == SnapPoint::First;

    // Offers pixel point (px, py) in the box; false when it lies outside.
    auto offer = [&](const TDrawEntity* e, float px, float py, bool inclusive) {
        if (!InSnapBox(px, py, X, Y, T, inclusive)) return false;
        if (AcceptSnap(set, PixelDistance(px, py, X, Y), px, py) && e) set.Group = e->Group;
        return true;
    };
    auto offerWorld = [&](const TDrawEntity& e, const SnapView& v, WorldPoint p) {
        return offer(&e, v.X(p.x), v.Y(p.y), false);
    };
    ForEachSnapCandidate(GroupViews(X, Y), [&](TDrawEntity& e, const SnapView& v) {
        switch (e.Kind) {
            case ekLine:
            case ekPoint:
            case ekDimension:
                offer(&e, v.X(e.X1), v.Y(e.Y1), endsInclusive);
                offer(&e, v.X(e.X2), v.Y(e.Y2), endsInclusive);
                return;
            case ekCircle: {
                const float cx = v.X(MiddleX(e)), cy = v.Y(MiddleY(e));
                offer(&e, cx, v.Y(e.Y1), false);
                offer(&e, cx, v.Y(e.Y2), false);
                offer(&e, v.X(e.X1), cy, false);
                offer(&e, v.X(e.X2), cy, false);
                return;
            }
            case ekArc:
                if (RingMissesSnapBox(v, e.X1, e.Y1, e.X2, X, Y, T)) return;
                // An end surely outside the box is none within it.
                (!ArcPointMissesSnapBox(v, e, e.Z1, X, Y, T) && offerWorld(e, v, ArcPoint(e, e.Z1))) ||
                    (!ArcPointMissesSnapBox(v, e, e.Z2, X, Y, T) && offerWorld(e, v, ArcPoint(e, e.Z2)));
                return;
            case ekEllipticalArc:
            case ekEllipse: {
                const Turn turn(EllipseRotation(e));
                auto at = [&](long double t) {
                    const CosSin a = DegreeCosSin(t);
                    return offerWorld(e, v, EllipsePoint(e, a.cos, a.sin, turn));
                };
                if (e.Kind == ekEllipticalArc) at(e.Z1) || at(e.Z2);
                else at(0) || at(90) || at(180) || at(270);
                return;
            }
            default:
                return;
        }
    }, 0, SnapBound::End);

    // The corners, converted with the current group's scale as the other
    // points of the step are; the group byte stays.
    const long double sc = GroupScale[CurrentGroup & 15];
    const SnapView v(sc, X, Y);
    if (!v.usable) return;
    const long double w = (long double)PaperWidth * ScaleDenominator / sc;
    const long double h = (long double)PaperHeight * ScaleDenominator / sc;
    for (long double cy : {0.0L, h}) {
        for (long double cx : {0.0L, w})
            if (offer(nullptr, v.X(cx), v.Y(cy), false)) return;
    }
}
