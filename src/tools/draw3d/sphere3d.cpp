// The sphere and the hemisphere in a 3D view: the first click the centre, the
// second a point whose distance in the work plane is the radius and whose
// direction starts the first meridian. A grid of 15 degrees, latitude rings
// and 24 meridians, stored as four-cornered faces under one stamp, each with a
// fill number of its own; no sweep, no offset toward the eye.
#include <cmath>
#include <vector>
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/draw3d/line_ends3d.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr TColor Silver = 0xC0C0C0, Grey = 0x808080;
// Rings 0..6 the upper half from the equator to the pole, 7..13 the lower.
constexpr int Meridians = 24, HalfRings = 7;

struct Steps {
    Band3D band;
    std::vector<Point3D> grid;   // world offsets from the centre, ring by ring
};
Steps steps;
void reset() { steps = {}; }

long double groupScale() { return GroupScale[CurrentGroup & 15]; }
Point3D centre() { return {LastPoint3DX, LastPoint3DY, LastPoint3DZ}; }
Point3D plus(Point3D a, Point3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
TPoint pixel(Point3D p) { return Pixel3D(p, groupScale()); }
size_t at(int ring, int j) { return size_t(ring * Meridians + j % Meridians); }
int halves() { return HalfSphere ? 1 : 2; }

PlaneCoords planeOffset(Point3D p) {
    const Point3D c = centre();
    return PlaneCoordinates(p.x - c.x, p.y - c.y, p.z - c.z);
}

// The grid for a radius vector e in the plane; none for one of no length.
bool gridFor(PlaneCoords e) {
    const LD r = std::hypot(e.u, e.v);
    if (r == 0) return false;
    steps.grid.assign(size_t(2 * HalfRings * Meridians), {});
    for (int half = 0; half < 2; ++half)
        for (int l = 0; l < HalfRings; ++l) {
            const LD lat = l * Pi / 12, n = (half == 0 ? -r : r) * std::sin(lat);
            PlaneCoords p{std::cos(lat) * e.u, std::cos(lat) * e.v};
            for (int j = 0; j < Meridians; ++j, p = TurnedInPlane(p, -Pi / 12))
                steps.grid[at(half * HalfRings + l, j)] = PlacePlanePoint(p.u, p.v, n);
        }
    CarryToVertices3D({&steps.grid});
    return true;
}

void ring(TCanvas& c, Point3D from, int k) {
    std::vector<TPoint> q;
    for (int j = 0; j < Meridians; ++j) q.push_back(pixel(plus(from, steps.grid[at(k, j)])));
    steps.band.Polygon(c, q);
}

// The rings short of the pole and the meridians from the equator to it; the
// lower half's equator is the upper's.
void drawGrid(TCanvas& c, Point3D pointer) {
    SetFacePen3D(c, false);
    const Point3D s = centre();
    for (int half = 0; half < halves(); ++half) {
        const int first = half * HalfRings;
        for (int l = half; l < HalfRings - 1; ++l) ring(c, s, first + l);
        for (int m = 0; m < Meridians; ++m) {
            std::vector<TPoint> q;
            for (int l = 0; l < HalfRings; ++l) q.push_back(pixel(plus(s, steps.grid[at(first + l, m)])));
            steps.band.Polyline(c, q);
        }
    }
    if (ZBoxNonZero) {
        c.Pen.Color = Silver;
        ring(c, {D3PerpX, D3PerpY, D3PerpZ}, 0);
    }
    c.Pen.Color = Grey;
    c.Pen.Style = psDot;
    steps.band.Line(c, pixel(s), pixel(pointer));
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    TCanvas* band = BeginMove3D(w, steps.band, e.y, [](TCanvas&, long double) {});
    if (!band) return;
    const Point3D p{D3ProjX2, D3ProjY2, D3ProjH};
    // On the centre the sphere collapses onto it.
    if (!gridFor(planeOffset(p))) steps.grid.assign(size_t(2 * HalfRings * Meridians), {});
    drawGrid(*band, p);
}

void quad(Point3D a, Point3D b, Point3D c, Point3D d) {
    const Point3D q[4] = {a, b, c, d};
    AppendFace3D(q);
}

void secondClick(DrawingWindowBase& w, const ToolEvent& e) {
    const Point3D kept = centre();
    const Point3D p = TakeShapePoint3D(w, e);
    if (!gridFor(planeOffset(p))) {
        RestoreFirstPoint3D(kept);   // a sphere of no size: the click is ignored
        return;
    }
    PressPoint = LastPointer = TPoint{e.x, e.y};
    InputPhase = 1;
    FirstPointTaken = ToolBusyFlag = 0;
    SetFaceEdgeLook(false);
    StampFigure3D();
    const Point3D s = centre();
    auto point = [&](int k, int j) { return plus(s, steps.grid[at(k, j)]); };
    bool first = true;
    for (int half = 0; half < halves(); ++half)
        for (int k = half * HalfRings; k < half * HalfRings + HalfRings - 1; ++k)
            for (int j = 0; j < Meridians; ++j) {
                if (!first) NextFaceNumbers3D(false);
                first = false;
                quad(point(k, j), point(k, j + 1), point(k + 1, j + 1), point(k + 1, j));
            }
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (e.button != Qt::LeftButton) return;
    if (LaterRelease3D(w, e, steps.band, [](DrawingWindowBase&) {}, TakeFigureStart3D)) secondClick(w, e);
}

}  // namespace

extern const ToolArm Sphere3DTool = {nullptr, move, release, nullptr, nullptr, reset};
