#include "input/snapcascade.h"
#include "input/snapgeometry.h"
#include "state/toolstate.h"
#include "platform/cursors.h"

namespace {

// The on-curve cursors the move handler shows while its hover search finds
// the pointer on a line, circle or arc (the second over a grey background).
constexpr int crOnCurve = 10, crOnCurveGrey = 11;

// Where a tangent hit goes for one kind of point.
struct TangentFields {
    uint8_t &line, &circle, &arc;
    float* point;                 // x, y
    std::array<float, 6>& shape;
};

TangentFields tangentFields(SnapPoint which) {
    if (which == SnapPoint::First)
        return {TangentLineFirst, TangentCircleFirst, TangentArcFirst, &PickScreenPts[0], PickLine};
    return {TangentLineNext, TangentCircleNext, TangentArcNext, &PickScreenPts[2], WorkShapeB};
}

}  // namespace

// The point on a line, circle or arc that a new line or circle is to touch.
// It leaves the hit flag and snapped point alone; it only competes through
// the best distance.
void TangentSnap(int X, int Y, SnapPoint which) {
    const bool first = which == SnapPoint::First;
    const TangentFields out = tangentFields(which);
    uint8_t& group = SnapResults(which).Group;
    const float T = SnapTolerance();
    const bool lines = ToolMode == tmCircleByDiameter || (!first && ToolMode == tmCircle);
    const bool arcs = ScreenCursorNumber == crOnCurve || ScreenCursorNumber == crOnCurveGrey;

    auto take = [&](const TDrawEntity& e, const PointOnEntity& p, uint8_t& flag) {
        SnapBestDist = p.d;
        flag = 1;
        out.point[0] = p.x;
        out.point[1] = p.y;
        group = e.Group;
    };
    ForEachSnapCandidate(GroupViews(X, Y), [&](TDrawEntity& e, const SnapView& v) {
        if (e.Kind == ekLine && lines) {
            const auto p = NearestOnLine(e, v, X, Y, T, !first);
            if (!p || !(p->d <= SnapBestDist)) return;
            take(e, *p, out.line);
            out.shape[0] = e.X1, out.shape[1] = e.Y1, out.shape[2] = e.X2, out.shape[3] = e.Y2;
        } else if (e.Kind == ekCircle) {
            const long double r = CircleRadius(e);
            const auto p = NearestOnRing(v, MiddleX(e), MiddleY(e), r, X, Y);
            if (!p || !(p->d < T) || !(p->d <= SnapBestDist)) return;
            take(e, *p, out.circle);
            out.shape[0] = float(MiddleX(e)), out.shape[1] = float(MiddleY(e)), out.shape[2] = float(r);
        } else if (e.Kind == ekArc && arcs) {
            const auto p = NearestOnRing(v, e.X1, e.Y1, e.X2, X, Y);
            if (!p || !(p->d < T) || !(p->d <= SnapBestDist)) return;
            take(e, *p, out.arc);
            out.shape[0] = e.X1, out.shape[1] = e.Y1, out.shape[2] = e.X2;
            if (first) {
                PickedArcStartAngle = e.Z1;
                PickedArcEndAngle = e.Z1 > e.Z2 ? float((long double)e.Z2 + 360) : e.Z2;
            } else {
                out.shape[4] = e.Z1, out.shape[5] = e.Z2;
            }
        }
    }, 0, SnapBound::Outline);
}
