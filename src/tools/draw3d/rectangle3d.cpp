// The rectangle by its diagonal or by its centre in a 3D view: it lies in the
// work plane (or on the ground at the Z box height), its sides along the
// plane's own direction and the base coordinate angle; without orthogonal
// snap a third click turns it. Stored as one face, or swept into a box whose
// top may be scaled; with the double option a ring of two rectangles, one
// face with a hole or a hollow box. One undo step either way.
#include <array>
#include <cmath>
#include "input/releaseparts.h"
#include "input/preview.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/drawingwindow.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/view3d_settings.h"
#include "store/entities.h"
#include "tools/draw3d/conventions3d.h"
#include "tools/draw3d/line_ends3d.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr TColor Silver = 0xC0C0C0, Grey = 0x808080;

// Corners in plane coordinates relative to the base point: 0..3 the
// rectangle, 4..7 the outer and 8..11 the inner ring of the double option.
using Corners = std::array<PlaneCoords, 12>;

struct Steps {
    Band3D band;
    Corners now{};    // as the last pass or click worked them out
    Corners kept{};   // fixed by the click that asked for the turn
};
Steps steps;
void reset() { steps = {}; }

long double groupScale() { return GroupScale[CurrentGroup & 15]; }
int cornerCount() { return DoubleAllFigures ? 12 : 4; }
bool byCentre() { return ToolMode == tmRectangleByCentre; }

Point3D base() { return {LastPoint3DX, LastPoint3DY, LastPoint3DZ}; }
Point3D vertex(int i) { return {VertexX[i], VertexY[i], VertexZ[i]}; }
Point3D plus(Point3D a, Point3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3D scaled(Point3D a, LD k) { return {a.x * k, a.y * k, a.z * k}; }

PlaneCoords rot(LD a, LD x, LD y) { return {std::cos(a) * x - std::sin(a) * y, std::sin(a) * x + std::cos(a) * y}; }

// The rectangle's own direction.
LD phi() { return LD(D3CoordAngle) - LD(BaseCoordAngle) * Pi / 180; }

PlaneCoords planeOffset(Point3D p) {
    const Point3D s = base();
    return PlaneCoordinates(p.x - s.x, p.y - s.y, p.z - s.z);
}

// The corners for the opposite corner (or a corner, by centre) at plane
// offset (du, dv). The rings are turned as the rectangle is, so that they
// surround it whatever its direction; with du = 0 they keep their last place.
void workOutCorners(Corners& c, PlaneCoords e) {
    const LD f = phi(), du = e.u, dv = e.v;
    const PlaneCoords ab = rot(-f, du, dv);
    const LD a = ab.u, b = ab.v;
    if (byCentre()) {
        c[0] = rot(f, -a, -b), c[1] = rot(f, a, -b), c[3] = rot(f, -a, b);
    } else {
        c[0] = {0, 0}, c[1] = rot(f, a, 0), c[3] = rot(f, 0, b);
    }
    c[2] = {du, dv};
    if (!DoubleAllFigures || du == 0) return;
    const LD sx = a < 0 ? -1 : 1, sy = b < 0 ? -1 : 1;
    const LD q = DoubleLineLeftOffset, l = DoubleLineRightOffset;   // outer, inner: as in the plan
    auto ring = [&](int at, LD grow) {
        const LD x0 = byCentre() ? -(a + sx * grow) : -sx * grow, y0 = byCentre() ? -(b + sy * grow) : -sy * grow;
        const LD x1 = a + sx * grow, y1 = b + sy * grow;
        c[at] = rot(f, x0, y0), c[at + 1] = rot(f, x1, y0), c[at + 2] = rot(f, x1, y1), c[at + 3] = rot(f, x0, y1);
    };
    ring(4, q);
    ring(8, -l);
}

// Carried into 3D once per pass: vertex i + 1 holds corner i.
void carry(const Corners& c) {
    for (int i = 0; i < cornerCount(); ++i) {
        const Point3D o = PlacePlanePoint(c[size_t(i)].u, c[size_t(i)].v);
        VertexX[i + 1] = CheckedFloat(o.x), VertexY[i + 1] = CheckedFloat(o.y), VertexZ[i + 1] = CheckedFloat(o.z);
    }
}

Corners turned(const Corners& c, LD degrees) {
    Corners t = c;
    const LD a = -degrees * Pi / 180;
    for (PlaneCoords& p : t) p = rot(a, p.u, p.v);
    return t;
}

// The turn for a pointer at plane offset p; none when it is on the base point.
std::optional<LD> turnFor(PlaneCoords p) {
    if (p.u == 0 && p.v == 0) return std::nullopt;
    return PlaneDirectionAngle(p) - PlaneDirectionAngle({PlaneDirX, PlaneDirY}) + BaseCoordAngle -
           LD(D3CoordAngle) * 180 / Pi;
}

TPoint pixel(Point3D p) { return Pixel3D(p, groupScale()); }

void polygonOf(TCanvas& c, Point3D at, int first) {
    TPoint q[4];
    for (int k = 0; k < 4; ++k) q[k] = pixel(plus(at, vertex(first + k)));
    steps.band.Polygon(c, q);
}

// The carried figure on the screen, its ground copy and the guide to `guideTo`.
void drawFigure(TCanvas& c, Point3D guideTo) {
    const Point3D s = base(), foot{D3PerpX, D3PerpY, D3PerpZ};
    if (!DoubleAllFigures) {
        SetFacePen3D(c, true);
        polygonOf(c, s, 1);
    } else {
        SetFacePen3D(c, false);
        polygonOf(c, s, 5);
        polygonOf(c, s, 9);
        c.Pen.Color = Grey;
        c.Pen.Style = psDashDot;
        polygonOf(c, s, 1);
    }
    c.Pen.Style = psSolid;
    if (ZBoxNonZero) {
        c.Pen.Color = Silver;
        polygonOf(c, foot, 1);
    }
    c.Pen.Color = Grey;
    c.Pen.Style = psDot;
    steps.band.Line(c, pixel(foot), pixel(guideTo));
}

// The top offset of corner k (1..4) of the single rectangle, before the sweep vector.
Point3D topOffset(int k) {
    const LD rx = SweepTopRatioX, ry = SweepTopRatioY;
    const std::array<Point3D, 4> v = {vertex(1), vertex(2), vertex(3), vertex(4)};
    if (!byCentre()) return CornerTopOffset3D({Point3D{}, v[1], v[2], v[3]}, size_t(k - 1), rx, ry);
    return CentredTopOffset3D(v, size_t(k - 1), rx, ry);
}

int nextOf(int k, int first) { return k == first + 3 ? first : k + 1; }

void drawSweep(TCanvas& c, long double pixelY) {
    SetFacePen3D(c, true);
    const Point3D s = base(), up = SweepVectorAt(pixelY);
    auto side = [&](int i, int j, Point3D ti, Point3D tj) {
        DrawSideFace3D(steps.band, c, plus(s, vertex(i)), plus(s, vertex(j)), OffsetBy(plus(s, ti), up),
                       OffsetBy(plus(s, tj), up));
    };
    if (!DoubleAllFigures) {
        for (int k = 1; k <= 4; ++k) side(k, nextOf(k, 1), topOffset(k), topOffset(nextOf(k, 1)));
        return;
    }
    const LD rx = SweepTopRatioX;
    for (int first : {5, 9})
        for (int k = first; k < first + 4; ++k)
            side(k, nextOf(k, first), scaled(vertex(k), rx), scaled(vertex(nextOf(k, first)), rx));
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    if (!SweepHeightPhase && !FirstPointTaken) return;
    CountErasePasses(EraseForm::OneShot);
    PreviewDrawn = 0;
    steps.band.TakeOff(w);
    TCanvas& c = steps.band.Begin(w);
    if (SweepHeightPhase) {
        drawSweep(c, e.y);
        return;
    }
    const Point3D p{D3ProjX2, D3ProjY2, D3ProjH};
    const PlaneCoords at = planeOffset(p);
    if (RotateStepAsked) {
        // On the base point the turn has no direction: the last one stands.
        if (const std::optional<LD> psi = turnFor(at)) steps.now = turned(steps.kept, *psi);
        carry(steps.now);
        drawFigure(c, plus({D3PerpX, D3PerpY, D3PerpZ}, vertex(3)));
        return;
    }
    workOutCorners(steps.now, at);
    carry(steps.now);
    drawFigure(c, p);
}

void finish(DrawingWindowBase& w) {
    carry(steps.now);
    if (!FlatFigureReleased3D()) return;
    const Point3D s = base(), d = EyeSideOffset(plus(s, vertex(1)));
    auto at = [&](int i) { return OffsetBy(plus(s, vertex(i)), d); };
    if (!DoubleAllFigures) {
        const Point3D face[4] = {at(1), at(2), at(3), at(4)};
        AppendFace3D(face);
    } else {
        // The outer ring, a bridge, the inner ring and the bridge back.
        const Point3D face[10] = {at(5), at(6), at(7), at(8), at(5), at(9), at(10), at(11), at(12), at(9)};
        AppendFace3D(face);
    }
    w.ImageDraw2();
}

void sweepRelease(DrawingWindowBase& w) {
    const std::optional<LD> height = BeginSweepStore3D(w, steps.band, true);
    if (!height) return;
    const LD h = *height;
    RotateStepAsked = 0;
    const Point3D s = base(), d = SweepOffset(h), e = SweepBottomLift(h);
    auto bottom = [&](int i) { return OffsetBy(plus(s, vertex(i)), e); };
    auto quad = [](Point3D a, Point3D b, Point3D c, Point3D dd) {
        const Point3D q[4] = {a, b, c, dd};
        AppendFace3D(q);
    };
    const LD rx = SweepTopRatioX, ry = SweepTopRatioY;
    if (!DoubleAllFigures) {
        auto top = [&](int k) { return OffsetBy(plus(s, topOffset(k)), d); };
        if (CapEnds3D) quad(bottom(1), bottom(2), bottom(3), bottom(4));
        for (int k = 1; k <= 4; ++k) {
            const int n = nextOf(k, 1);
            quad(bottom(k), bottom(n), top(n), top(k));
        }
        if (CapEnds3D && rx != 0 && ry != 0) quad(top(1), top(2), top(3), top(4));
    } else {
        auto top = [&](int i) { return OffsetBy(plus(s, scaled(vertex(i), rx)), d); };
        for (int k = 5; k <= 8; ++k) {
            const int o = k, on = nextOf(k, 5), i = k + 4, in = nextOf(k + 4, 9);
            if (CapEnds3D) quad(bottom(o), bottom(on), bottom(in), bottom(i));
            if (CapEnds3D && rx != 0) quad(top(o), top(on), top(in), top(i));
            quad(bottom(o), bottom(on), top(on), top(o));
            quad(bottom(i), bottom(in), top(in), top(i));
        }
    }
    w.ImageDraw2();
}

void second(DrawingWindowBase& w, const ToolEvent& e) {
    PreviewDrawn = 1;
    const Point3D kept = base();
    const Point3D p = TakeShapePoint3D(w, e);
    const PlaneCoords at = planeOffset(p);
    if (at.u == 0 && at.v == 0) {
        RestoreFirstPoint3D(kept);   // a rectangle of no size: the click is ignored
        return;
    }
    workOutCorners(steps.now, at);
    const PlaneCoords dir = rot(phi(), at.u, at.v);
    PlaneDirX = CheckedFloat(dir.u), PlaneDirY = CheckedFloat(dir.v);
    const TPoint px = pixel(p);
    NextPointX = float(px.x), NextPointY = float(px.y);
    if (!SnapOrtho) {
        steps.kept = steps.now;
        carry(steps.now);
        RotateStepAsked = 1;
        InputPhase = 5;
        PreviewEraseSkipOnce = 1;
        return;
    }
    PressPoint = LastPointer = TPoint{e.x, e.y};
    finish(w);
}

void turnRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const TurnClick3D click = TakeTurnClick3D(w, e);
    std::optional<LD> beta = click.angle;
    const LD alongAxes = BaseCoordAngle - LD(D3CoordAngle) * 180 / Pi;
    if (click.kind == TurnClick3D::Snapped && beta) *beta -= PlaneDirectionAngle({PlaneDirX, PlaneDirY});
    if (click.kind == TurnClick3D::Plain) beta = turnFor(planeOffset({D3ProjX2, D3ProjY2, D3ProjH}));
    else if (beta) *beta += alongAxes;
    if (!beta) return;   // a turn point on the base point: the step stays
    steps.now = turned(steps.kept, *beta);
    finish(w);
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (e.button != Qt::LeftButton) return;
    if (SweepHeightPhase) {
        sweepRelease(w);
        return;
    }
    if (!FirstPointTaken) {
        TakeFigureStart3D(w, e);
        return;
    }
    steps.band.TakeOff(w);
    if (RotateStepAsked) turnRelease(w, e);
    else second(w, e);
}

}  // namespace

extern const ToolArm Rectangle3DTool = {nullptr, move, release, nullptr, nullptr, reset};
