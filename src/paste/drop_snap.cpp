// One pass over the records of the receiving drawing that can come within
// reach of the point. Undone entities and those on hidden layers offer their
// points too; a tie goes to the later point, so a paper corner, tested last,
// wins one.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>
#include "paste/drop_snap.h"
#include "state/input_settings.h"
#include "state/palette_settings.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Search {
    float X, Y, radius, best;   // the box's half side; the distance to beat
    float hitX = 0, hitY = 0;
    bool hit = false;
    // Per group: pixels per drawing unit and the view origin in drawing units.
    double scale[16], originX[16], originY[16];
    // How far from the pointer, in drawing units, a point can lie and still
    // fall in the box (a pixel more for rounding); 0 when the view is odd.
    double reach[16], pointerX[16], pointerY[16];

    // True when the candidate lies inside the box, whether it improved or not.
    bool test(double x, double y, int g) {
        const float sx = float((x - originX[g]) * scale[g]), sy = float((y - originY[g]) * scale[g]);
        if (!(std::fabs(sx - X) < radius && std::fabs(sy - Y) < radius)) return false;
        const float d = std::sqrt((sx - X) * (sx - X) + (sy - Y) * (sy - Y));
        if (d <= best) best = d, hitX = sx, hitY = sy, hit = true;
        return true;
    }
    // False when no point within `extent` of (x, y) can reach the box: the
    // trigonometry of a curve far away is spared.
    bool near(double x, double y, double extent, int g) const {
        if (reach[g] <= 0) return true;
        const double r = std::fabs(extent) + reach[g];
        return std::fabs(x - pointerX[g]) <= r && std::fabs(y - pointerY[g]) <= r;
    }
};

// The point of an ellipse at parameter angle p (radians), rotation theta (degrees).
void ellipsePoint(const TDrawEntity& e, double p, double theta, double& x, double& y) {
    const double a = e.X2, px = a * std::cos(p), py = a * e.Y2 * std::sin(p), t = theta * Pi / 180;
    x = e.X1 + px * std::cos(t) - py * std::sin(t);
    y = e.Y1 - px * std::sin(t) - py * std::cos(t);
}

}  // namespace

bool SnapDropPoint(uint8_t t, float X, float Y, float& px, float& py) {
    px = X, py = Y;
    if (!SnapEndpoint || t == 0 || !DrawingEntities[t]) return false;
    Search s{X, Y, float(Snappixel), float(Snappixel)};
    const double u = ScaleDenominator, z = Zoom;
    auto group = [&](int g, double sg) {
        s.scale[g] = z / (u / sg);
        s.originX[g] = ViewOriginX / sg;
        s.originY[g] = ViewOriginY / sg;
        const bool sound = std::isfinite(s.scale[g]) && s.scale[g] > 0;
        s.reach[g] = sound ? (s.radius + 1) / s.scale[g] : 0;
        s.pointerX[g] = sound ? X / s.scale[g] + s.originX[g] : 0;
        s.pointerY[g] = sound ? Y / s.scale[g] + s.originY[g] : 0;
    };
    // The records whose box comes within reach, a little wider for rounding;
    // every one of a group whose view is odd, as no reach holds there.
    GroupBoxes boxes;
    for (int g = 0; g < 16; ++g) {
        group(g, GroupScale[g]);
        const double room = 1e-5 * std::max(std::fabs(s.pointerX[g]), std::fabs(s.pointerY[g]));
        if (s.reach[g] > 0) boxes[g] = PlaceBox::Around(s.pointerX[g], s.pointerY[g], s.reach[g] + room);
        if (boxes[g].Empty()) boxes[g] = PlaceBox{-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX};
    }
    std::vector<TDrawEntity*> reachable;
    EntitiesMeetingWithLooseEnds(t, boxes, reachable);
    for (const TDrawEntity* p : reachable) {
        const TDrawEntity& e = *p;
        if (e.Step <= 0) continue;
        const int g = e.Group & 15;
        double x, y;
        switch (e.Kind) {
        case ekLine: case ekPoint:
            s.test(e.X1, e.Y1, g);
            s.test(e.X2, e.Y2, g);
            break;
        case ekCircle: {
            const double mx = (double(e.X1) + e.X2) / 2, my = (double(e.Y1) + e.Y2) / 2;
            s.test(mx, e.Y1, g);
            s.test(mx, e.Y2, g);
            s.test(e.X1, my, g);
            s.test(e.X2, my, g);
            break;
        }
        case ekArc: {
            if (!s.near(e.X1, e.Y1, e.X2, g)) break;
            const double a1 = e.Z1 * Pi / 180, a2 = e.Z2 * Pi / 180;
            if (!s.test(e.X1 + e.X2 * std::cos(a1), e.Y1 - e.X2 * std::sin(a1), g))
                s.test(e.X1 + e.X2 * std::cos(a2), e.Y1 - e.X2 * std::sin(a2), g);
            break;
        }
        case ekEllipticalArc: {
            if (!s.near(e.X1, e.Y1, double(e.X2) * std::fmax(1.0, std::fabs(e.Y2)), g)) break;
            const double rot = e.Pattern / 1000.0;
            ellipsePoint(e, e.Z1 * Pi / 180, rot, x, y);
            if (s.test(x, y, g)) break;
            ellipsePoint(e, e.Z2 * Pi / 180, rot, x, y);
            s.test(x, y, g);
            break;
        }
        case ekEllipse:
            if (!s.near(e.X1, e.Y1, double(e.X2) * std::fmax(1.0, std::fabs(e.Y2)), g)) break;
            for (double p : {0.0, Pi / 2, Pi, 3 * Pi / 2}) {
                ellipsePoint(e, p, e.Z1, x, y);
                if (s.test(x, y, g)) break;
            }
            break;
        default: break;
        }
    }
    // The paper's corners at group scale 1.
    group(0, 1);
    const double w = double(PaperWidth) * u, h = double(PaperHeight) * u;
    s.test(0, 0, 0);
    s.test(w, 0, 0);
    s.test(0, h, 0);
    s.test(w, h, 0);
    if (!s.hit) return false;
    px = s.hitX, py = s.hitY;
    return true;
}
