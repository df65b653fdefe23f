#include <cmath>
#include "app/workingview.h"
#include "input/snapcascade.h"
#include "input/snapgeometry.h"
#include "input/toolstate.h"
#include "palettes/palette_settings.h"
#include "render/circles.h"
#include "window/projection3d.h"

namespace {

// A quick test in double of the pixel x of a plan point, or of any point
// within r of it, for views whose x is the plan turned: true when it lies
// more than a pixel beyond the box, room enough for the rounding of the
// exact test. Never true with a value that is not finite.
class FarInX {
public:
    FarInX(const ForwardProjection3D& view, int X, float T) : X_(X), T_(T) {
        const double u = ScaleDenominator, z = Zoom;
        k_ = z / u, ox_ = ViewOriginX;
        on_ = view.TurnOnlyX(cos_, sin_, h_) && std::isfinite(k_) && std::isfinite(cos_) && std::isfinite(sin_) &&
              std::isfinite(h_) && std::isfinite(ox_);
    }
    bool operator()(double x, double y, double r = 0) const {
        if (!on_) return false;
        const double px = ((x * cos_ - (h_ - y) * sin_) - ox_) * k_;
        const double k = std::fabs(k_);
        const double room = 1 + 1e-6 * (std::fabs(x) + std::fabs(y) + std::fabs(h_) + std::fabs(ox_) + r) * k;
        return std::fabs(px - X_) > T_ + r * k + room;
    }

private:
    int X_;
    double T_, k_ = 0, ox_ = 0, cos_ = 0, sin_ = 0, h_ = 0;
    bool on_ = false;
};

// The last point a step found: each step's points replace the ones before,
// so the steps' last writes, applied in step order, are the end result.
struct LastFound {
    bool hit = false, hasGroup = false, hasZ = false;
    float x = 0, y = 0, z = 0;
    uint8_t group = 0;
    void Take(float px, float py) { hit = true, x = px, y = py; }
    void Take(const TDrawEntity& e, float px, float py) { Take(px, py), hasGroup = true, group = e.Group; }
    void Take(const TDrawEntity& e, float px, float py, float pz) { Take(e, px, py), hasZ = true, z = pz; }
    void WriteTo(const SnapResultSet& set) const {
        if (hit) set.Hit = 1, set.X = x, set.Y = y;
        if (hasGroup) set.Group = group;
        if (hasZ) set.Z = z;
    }
};

}  // namespace

// Snapping in a 3D view: grid points, midpoints and end points as the view
// shows them, without group scales. Every point within the box replaces the
// one before, so the last one found wins; the set takes drawing units.
// Midpoints and end points are looked for in one walk, each step keeping
// its own last point.
void Snap3D(int X, int Y, SnapPoint which) {
    const bool first = which == SnapPoint::First;
    const SnapResultSet set = SnapResults(which);
    // A press that finds nothing must not hand on an earlier press's point.
    set.Hit = 0;
    if (!first) set.Group = CurrentGroup;
    const float T = SnapTolerance();
    const long double u = ScaleDenominator, z = Zoom;
    const ForwardProjection3D view(true);
    const FarInX farInX(view, X, T);
    // The strict box, pixel x first: most points fail there.
    auto shownX = [&](float x, float y) {
        if (farInX(x, y)) return false;
        const float px = float((view.X(x, y) - ViewOriginX) / u * z);
        return std::fabs((long double)px - X) < T;
    };
    auto shownY = [&](Real vy) {
        const float py = float((vy - ViewOriginY) / u * z);
        return std::fabs((long double)py - Y) < T;
    };
    auto onGround = [&](float x, float y) { return shownX(x, y) && shownY(view.Y(x, y)); };
    auto atHeight = [&](float x, float y, float h) { return shownX(x, y) && shownY(view.YZ(x, y, h)); };
    auto arcPointShown = [&](const TDrawEntity& e, long double angle, LastFound& found) {
        const WorldPoint p = ArcPoint(e, angle);
        if (!onGround(float(p.x), float(p.y))) return false;
        found.Take(e, float(p.x), float(p.y));
        return true;
    };

    LastFound grid, middle, end;
    int64_t nx = 0, ny = 0;
    if (SnapGrid && GridCounts(nx, ny)) {
        for (int64_t i = 1; i <= nx; ++i) {
            const float gx = float(i * (long double)GridScaleX);
            for (int64_t j = 1; j <= ny; ++j) {
                const float gy = float(j * (long double)GridScaleY);
                if (onGround(gx, gy)) grid.Take(gx, gy);
            }
        }
    }
    const bool workPlaneStep = first ? ToolStepCounter == 0 : ToolStepCounter == 1 || ToolStepCounter == 2;
    const bool ends = SnapEndpoint || ToolMode == tmDistance3D || (ToolMode == tmWorkPlane && workPlaneStep);
    if (SnapMidpoint || ends) {
        ForEachSnapCandidate([&](const TDrawEntity& e) {
            if (e.Kind == ekArc) {
                // Every point looked at lies within the radius of the centre.
                if (farInX(e.X1, e.Y1, std::fabs((double)e.X2))) return;
                if (SnapMidpoint) {
                    if (onGround(e.X1, e.Y1)) middle.Take(e, e.X1, e.Y1);
                    else arcPointShown(e, ArcMiddleAngle(e), middle);
                }
                if (ends) arcPointShown(e, e.Z1, end) || arcPointShown(e, e.Z2, end);
                return;
            }
            if (SnapMidpoint && (e.Kind == ekLine || e.Kind == ekCircle)) {
                const float mx = float(MiddleX(e)), my = float(MiddleY(e));
                const float mz = float(((long double)e.Z1 + e.Z2) / 2);
                if (atHeight(mx, my, mz)) middle.Take(e, mx, my, mz);
            }
            if (ends && (e.Kind == ekLine || e.Kind == ekPoint)) {
                if (atHeight(e.X1, e.Y1, e.Z1)) end.Take(e, e.X1, e.Y1, e.Z1);
                if (atHeight(e.X2, e.Y2, e.Z2)) end.Take(e, e.X2, e.Y2, e.Z2);
            }
        });
    }
    grid.WriteTo(set);
    middle.WriteTo(set);
    end.WriteTo(set);
}
