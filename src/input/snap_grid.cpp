#include <algorithm>
#include <cmath>
#include <optional>
#include "state/workingview.h"
#include "input/snapcascade.h"
#include "input/snapgeometry.h"
#include "state/toolstate.h"
#include "render/circles.h"

namespace {

// The grid indices from..to along one side whose points can lie within T
// pixels of the pointer coordinate p; a pixel of slack on each side, the
// exact test is the caller's. False when none can.
bool gridWindow(long double p, long double T, long double spacing, long double origin, int64_t count, int64_t& from,
                int64_t& to) {
    const long double perPixel = (long double)ScaleDenominator / (long double)Zoom;
    long double lo = ((p - T) * perPixel + origin) / spacing, hi = ((p + T) * perPixel + origin) / spacing;
    if (lo > hi) std::swap(lo, hi);
    if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
    lo = std::floor(lo) - 1, hi = std::ceil(hi) + 1;
    if (hi < 1 || lo > count) return false;
    from = std::max<int64_t>(1, int64_t(lo));
    to = std::min<int64_t>(count, int64_t(hi));
    return true;
}

}  // namespace

// Grid points at whole multiples of the spacing, group scale 1. Only the
// indices near the pointer are visited, still i before j, so that of equally
// near points the one with the larger i, then the larger j, wins.
void GridSnap(int X, int Y, SnapPoint which) {
    int64_t nx = 0, ny = 0, i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    const long double T = SnapTolerance();
    if (!GridCounts(nx, ny) || !gridWindow(X, T, GridScaleX, ViewOriginX, nx, i0, i1) ||
        !gridWindow(Y, T, GridScaleY, ViewOriginY, ny, j0, j1))
        return;
    const SnapResultSet set = SnapResults(which);
    const long double u = ScaleDenominator, z = Zoom;
    for (int64_t i = i0; i <= i1; ++i) {
        const float gx = float((i * (long double)GridScaleX - ViewOriginX) / u * z);
        if (!(X - T < gx && gx < X + T)) continue;
        for (int64_t j = j0; j <= j1; ++j) {
            const float gy = float((j * (long double)GridScaleY - ViewOriginY) / u * z);
            if (Y - T < gy && gy < Y + T) AcceptSnap(set, PixelDistance(gx, gy, X, Y), gx, gy);
        }
    }
}

namespace {

// The point the midpoint step offers of e, if any, and its distance.
std::optional<PointOnEntity> middlePoint(const TDrawEntity& e, const SnapView& v, int X, int Y, float T) {
    auto at = [&](float px, float py) { return PointOnEntity{PixelDistance(px, py, X, Y), px, py}; };
    switch (e.Kind) {
        case ekLine:
        case ekCircle: {
            const float px = v.X(MiddleX(e)), py = v.Y(MiddleY(e));
            if (InSnapBox(px, py, X, Y, T, false)) return at(px, py);
            return std::nullopt;
        }
        case ekArc: {
            const float cx = v.X(e.X1), cy = v.Y(e.Y1);
            if (InSnapBox(cx, cy, X, Y, T, false)) return at(cx, cy);
            if (RingMissesSnapBox(v, e.X1, e.Y1, e.X2, X, Y, T)) return std::nullopt;
            const long double middle = ArcMiddleAngle(e);
            if (ArcPointMissesSnapBox(v, e, middle, X, Y, T)) return std::nullopt;
            const WorldPoint m = ArcPoint(e, middle);
            const float mx = v.X(m.x), my = v.Y(m.y);
            if (InSnapBox(mx, my, X, Y, T, true)) return at(mx, my);
            return std::nullopt;
        }
        case ekEllipticalArc:
        case ekEllipse: {
            const float cx = v.X(e.X1), cy = v.Y(e.Y1);
            if (InSnapBox(cx, cy, X, Y, T, false)) return at(cx, cy);
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

// Midpoints of lines, centres of circles, arcs and ellipses, and the middle
// of an arc whose centre is not within reach.
void MidpointSnap(int X, int Y, SnapPoint which) {
    const SnapResultSet set = SnapResults(which);
    const float T = SnapTolerance();
    const GroupViews views(X, Y);
    // In a dense drawing the outlines near the pointer are many, the middles
    // near it few: a point of these the walk surely takes spares this press
    // the outlines beyond it.
    if (CascadeNearCandidates().StillToGather()) {
        float nearest = SnapBestDist;
        auto look = [&](const TDrawEntity& e) {
            if (!SnapCandidate(e, CurrentDrawing) || !views[e.Group].usable) return;
            if (const auto p = middlePoint(e, views[e.Group], X, Y, T)) nearest = std::min(nearest, p->d);
        };
        const SnapMiddles& middles = SnapMiddleCandidates(views);
        for (const TDrawEntity* e : middles.others) look(*e);
        // None beyond the nearest point found can come nearer.
        for (const PlaceNearEntry& n : middles.entries) {
            if (n.nearness > nearest) break;
            look(PlaceEntityOf(CurrentDrawing, n));
        }
        CascadeTakesWithin(nearest);
    }
    ForEachSnapCandidate(views, [&](TDrawEntity& e, const SnapView& v) {
        if (const auto p = middlePoint(e, v, X, Y, T); p && AcceptSnap(set, p->d, p->x, p->y)) set.Group = e.Group;
    }, 0, SnapBound::Middle);
}
