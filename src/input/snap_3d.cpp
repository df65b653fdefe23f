#include "app/workingview.h"
#include "input/snapcascade.h"
#include "input/snapgeometry.h"
#include "input/toolstate.h"
#include "palettes/palette_settings.h"
#include "render/circles.h"
#include "window/projection3d.h"

// Snapping in a 3D view: grid points, midpoints and end points as the view
// shows them, without group scales. Every point within the box replaces the
// one before, so the last one found wins; the set takes drawing units.
void Snap3D(int X, int Y, SnapPoint which) {
    const bool first = which == SnapPoint::First;
    const SnapResultSet set = SnapResults(which);
    // A press that finds nothing must not hand on an earlier press's point.
    set.Hit = 0;
    if (!first) set.Group = CurrentGroup;
    const float T = SnapTolerance();
    const long double u = ScaleDenominator, z = Zoom;
    auto shown = [&](Real vx, Real vy) {
        return InSnapBox(float((vx - ViewOriginX) / u * z), float((vy - ViewOriginY) / u * z), X, Y, T, false);
    };
    auto onGround = [&](float x, float y) { return shown(Rd3changex(x, y), Rd3changey(x, y)); };
    auto atHeight = [&](float x, float y, float h) { return shown(Rd3changex(x, y), Rd3changeyz(x, y, h)); };
    auto take = [&](float x, float y) {
        set.Hit = 1;
        set.X = x;
        set.Y = y;
    };
    auto takeFrom = [&](const TDrawEntity& e, float x, float y) {
        take(x, y);
        set.Group = e.Group;
    };

    int64_t nx = 0, ny = 0;
    if (SnapGrid && GridCounts(nx, ny)) {
        for (int64_t i = 1; i <= nx; ++i)
            for (int64_t j = 1; j <= ny; ++j) {
                const float gx = float(i * (long double)GridScaleX), gy = float(j * (long double)GridScaleY);
                if (onGround(gx, gy)) take(gx, gy);
            }
    }
    if (SnapMidpoint) {
        ForEachSnapCandidate([&](const TDrawEntity& e) {
            if (e.Kind == ekLine || e.Kind == ekCircle) {
                const float mx = float(MiddleX(e)), my = float(MiddleY(e));
                const float mz = float(((long double)e.Z1 + e.Z2) / 2);
                if (!atHeight(mx, my, mz)) return;
                takeFrom(e, mx, my);
                set.Z = mz;
            } else if (e.Kind == ekArc) {
                if (onGround(e.X1, e.Y1)) return takeFrom(e, e.X1, e.Y1);
                const WorldPoint m = ArcPoint(e, ArcMiddleAngle(e));
                if (onGround(float(m.x), float(m.y))) takeFrom(e, float(m.x), float(m.y));
            }
        });
    }
    const bool workPlaneStep = first ? ToolStepCounter == 0 : ToolStepCounter == 1 || ToolStepCounter == 2;
    if (SnapEndpoint || ToolMode == tmDistance3D || (ToolMode == tmWorkPlane && workPlaneStep)) {
        ForEachSnapCandidate([&](const TDrawEntity& e) {
            if (e.Kind == ekLine || e.Kind == ekPoint) {
                if (atHeight(e.X1, e.Y1, e.Z1)) takeFrom(e, e.X1, e.Y1), set.Z = e.Z1;
                if (atHeight(e.X2, e.Y2, e.Z2)) takeFrom(e, e.X2, e.Y2), set.Z = e.Z2;
            } else if (e.Kind == ekArc) {
                for (float angle : {e.Z1, e.Z2}) {
                    const WorldPoint p = ArcPoint(e, angle);
                    if (onGround(float(p.x), float(p.y))) return takeFrom(e, float(p.x), float(p.y));
                }
            }
        });
    }
}
