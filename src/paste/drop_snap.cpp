// One pass over the receiving drawing, no allocation. Undone entities and
// those on hidden layers offer their points too; a tie goes to the later point,
// so a paper corner, tested last, wins one.
#include <cmath>
#include "paste/drop_snap.h"
#include "state/input_settings.h"
#include "state/palette_settings.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

constexpr long double Pi = 3.14159265358979323846L;

struct Search {
    float X, Y, radius, best;   // the box's half side; the distance to beat
    float hitX = 0, hitY = 0;
    bool hit = false;
    float u = 1, z = 1, ox = 0, oy = 0;

    // True when the candidate lies inside the box, whether it improved or not.
    bool test(long double x, long double y, float s) {
        const float sx = float((x - ox / s) / (u / s) * z), sy = float((y - oy / s) / (u / s) * z);
        if (!(std::fabs(sx - X) < radius && std::fabs(sy - Y) < radius)) return false;
        const float d = std::sqrt((sx - X) * (sx - X) + (sy - Y) * (sy - Y));
        if (d <= best) best = d, hitX = sx, hitY = sy, hit = true;
        return true;
    }
};

// The point of an ellipse at parameter angle p (radians), rotation theta (degrees).
void ellipsePoint(const TDrawEntity& e, long double p, long double theta, long double& x, long double& y) {
    const long double a = e.X2, px = a * std::cos(p), py = a * e.Y2 * std::sin(p), t = theta * Pi / 180;
    x = e.X1 + px * std::cos(t) - py * std::sin(t);
    y = e.Y1 - px * std::sin(t) - py * std::cos(t);
}

}  // namespace

bool SnapDropPoint(uint8_t t, float X, float Y, float& px, float& py) {
    px = X, py = Y;
    if (!SnapEndpoint || t == 0 || !DrawingEntities[t]) return false;
    Search s{X, Y, float(Snappixel), float(Snappixel)};
    s.u = ScaleDenominator, s.z = Zoom, s.ox = ViewOriginX, s.oy = ViewOriginY;
    for (const TDrawEntity& e : EntitiesOf(DrawingEntities[t])) {
        if (e.Step <= 0) continue;
        const float g = GroupScale[e.Group & 15];
        long double x, y;
        switch (e.Kind) {
        case ekLine: case ekPoint:
            s.test(e.X1, e.Y1, g);
            s.test(e.X2, e.Y2, g);
            break;
        case ekCircle: {
            const long double mx = (e.X1 + (long double)e.X2) / 2, my = (e.Y1 + (long double)e.Y2) / 2;
            s.test(mx, e.Y1, g);
            s.test(mx, e.Y2, g);
            s.test(e.X1, my, g);
            s.test(e.X2, my, g);
            break;
        }
        case ekArc: {
            const long double a1 = e.Z1 * Pi / 180, a2 = e.Z2 * Pi / 180;
            if (!s.test(e.X1 + e.X2 * std::cos(a1), e.Y1 - e.X2 * std::sin(a1), g))
                s.test(e.X1 + e.X2 * std::cos(a2), e.Y1 - e.X2 * std::sin(a2), g);
            break;
        }
        case ekEllipticalArc: {
            const long double rot = e.Pattern / 1000.0L;
            ellipsePoint(e, e.Z1 * Pi / 180, rot, x, y);
            if (s.test(x, y, g)) break;
            ellipsePoint(e, e.Z2 * Pi / 180, rot, x, y);
            s.test(x, y, g);
            break;
        }
        case ekEllipse:
            for (long double p : {0.0L, Pi / 2, Pi, 3 * Pi / 2}) {
                ellipsePoint(e, p, e.Z1, x, y);
                if (s.test(x, y, g)) break;
            }
            break;
        default: break;
        }
    }
    const long double w = (long double)PaperWidth * ScaleDenominator, h = (long double)PaperHeight * ScaleDenominator;
    s.test(0, 0, 1);
    s.test(w, 0, 1);
    s.test(0, h, 1);
    s.test(w, h, 1);
    if (!s.hit) return false;
    px = s.hitX, py = s.hitY;
    return true;
}
