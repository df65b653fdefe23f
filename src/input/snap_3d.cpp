#include <cmath>
#include "state/workingview.h"
#include "input/snapcascade.h"
#include "input/snapgeometry.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "render/circles.h"
#include "state/projection3d.h"

namespace {

// A quick test in double of the pixels of a plan point, or of any point
// within r of it, for views that only turn and tilt the plan: true when it
// lies more than a pixel beyond the box, room enough for the rounding of the
// exact test. Never true with a value that is not finite. Points with a
// height are tested by x alone.
class FarFromPointer {
public:
    FarFromPointer(const ForwardProjection3D& view, int X, int Y, float T) : X_(X), Y_(Y), T_(T) {
        const double u = ScaleDenominator, z = Zoom;
        k_ = z / u;
        on_ = view.TurnOnly(t_) && std::isfinite(k_) && std::isfinite(t_.cosA) && std::isfinite(t_.sinA) &&
              std::isfinite(t_.H) && std::isfinite(t_.tilt) && std::isfinite(ViewOriginX) &&
              std::isfinite(ViewOriginY);
    }
    bool InX(double x, double y, double r = 0) const {
        if (!on_) return false;
        const double px = ((x * t_.cosA - (t_.H - y) * t_.sinA) - ViewOriginX) * k_;
        return std::fabs(px - X_) > reach(x, y, r, ViewOriginX);
    }
    bool OnGround(double x, double y, double r = 0) const {
        if (!on_) return false;
        if (InX(x, y, r)) return true;
        const double py = ((t_.H - ((t_.H - y) * t_.cosA + x * t_.sinA) * t_.tilt) - ViewOriginY) * k_;
        return std::fabs(py - Y_) > reach(x, y, r, ViewOriginY);
    }

private:
    double reach(double x, double y, double r, double origin) const {
        const double k = std::fabs(k_);
        return T_ + r * k + 1 + 1e-6 * (std::fabs(x) + std::fabs(y) + 2 * std::fabs(t_.H) + std::fabs(origin) + r) * k;
    }
    int X_, Y_;
    double T_, k_ = 0;
    ForwardProjection3D::PlanTurn t_{};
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
    const FarFromPointer far(view, X, Y, T);
    // The strict box, pixel x first: most points fail there.
    auto shownX = [&](float x, float y) {
        const float px = float((view.X(x, y) - ViewOriginX) / u * z);
        return std::fabs((long double)px - X) < T;
    };
    auto shownY = [&](Real vy) {
        const float py = float((vy - ViewOriginY) / u * z);
        return std::fabs((long double)py - Y) < T;
    };
    auto onGround = [&](float x, float y) {
        return !far.OnGround(x, y) && shownX(x, y) && shownY(view.Y(x, y));
    };
    auto atHeight = [&](float x, float y, float h) {
        return !far.InX(x, y) && shownX(x, y) && shownY(view.YZ(x, y, h));
    };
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
                if (far.OnGround(e.X1, e.Y1, std::fabs((double)e.X2))) return;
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
