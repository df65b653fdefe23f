// The ellipse by its centre and the ellipse inscribed in a box, in a 3D view:
// 24 points, one every 15 degrees of its parameter, in the work plane (or on
// the ground at the Z box height); without orthogonal snap a third click
// turns it. Stored as one face off the plane toward the eye, or swept into an
// elliptic cylinder or frustum. One undo step either way.
#include <array>
#include <cmath>
#include <optional>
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
constexpr int Points = 24;

// The ellipse's points and, for the inscribed one, its box corners 1..3, in
// plane coordinates relative to the first point.
struct Figure {
    std::array<PlaneCoords, Points> points{};
    std::array<PlaneCoords, 4> box{};
};

struct Steps {
    Band3D band;
    Figure now{}, kept{};
    LD a = 0, r = 1;   // the kept half-width and ratio of the ellipse by centre
};
Steps steps;
void reset() { steps = {}; }

bool inscribed() { return ToolMode == tmInscribedEllipse; }
long double groupScale() { return GroupScale[CurrentGroup & 15]; }

Point3D base() { return {LastPoint3DX, LastPoint3DY, LastPoint3DZ}; }
Point3D foot() { return {D3PerpX, D3PerpY, D3PerpZ}; }
Point3D plus(Point3D a, Point3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3D scaled(Point3D a, LD k) { return {a.x * k, a.y * k, a.z * k}; }
Point3D vertex(int i) { return {VertexX[i], VertexY[i], VertexZ[i]}; }
Point3D placed(PlaneCoords c) { return PlacePlanePoint(c.u, c.v); }

PlaneCoords rot(LD a, PlaneCoords p) { return TurnedInPlane(p, a); }
LD phi() { return FigureTurn3D(); }
LD alongAxes() { return AlongAxes3D(); }

PlaneCoords planeOffset(Point3D p) {
    const Point3D s = base();
    return PlaneCoordinates(p.x - s.x, p.y - s.y, p.z - s.z);
}

// Half-widths a and a·r, turned by theta about the first point and moved by m.
void ellipseInto(Figure& f, LD a, LD r, LD theta, PlaneCoords m) { EllipsePoints3D(f.points, a, r, theta, m); }

// The figure for a shape point at plane offset e; none where it has no width
// (a ratio with a zero divisor).
std::optional<Figure> shapeFor(PlaneCoords e) {
    Figure f;
    const LD ph = phi();
    if (!inscribed()) {
        if (e.u == 0) return std::nullopt;
        ellipseInto(f, e.u, e.v / e.u, ph, {0, 0});
        return f;
    }
    // The box in the figure's own frame, as the rectangle lies; the ellipse in it.
    const PlaneCoords ab = rot(-ph, e);
    f.box = {PlaneCoords{0, 0}, rot(ph, {ab.u, 0}), e, rot(ph, {0, ab.v})};
    if (ab.u == 0) return std::nullopt;
    ellipseInto(f, ab.u / 2, ab.v / ab.u, ph, {e.u / 2, e.v / 2});
    return f;
}

Figure turned(const Figure& f, LD degrees) {
    Figure t = f;
    const LD a = -degrees * Pi / 180;
    for (PlaneCoords& p : t.points) p = rot(a, p);
    for (PlaneCoords& p : t.box) p = rot(a, p);
    return t;
}

// The turn for a pointer at plane offset p; none on the first point.
std::optional<LD> turnFor(PlaneCoords p) {
    if (p.u == 0 && p.v == 0) return std::nullopt;
    const LD psi = PlaneDirectionAngle(p) - PlaneDirectionAngle({PlaneDirX, PlaneDirY});
    return inscribed() ? psi + alongAxes() : psi;
}

// The turned figure: the ellipse by centre from its kept half-widths, the
// inscribed one from its kept points.
Figure turnedBy(LD degrees) {
    if (inscribed()) return turned(steps.kept, degrees);
    Figure f;
    ellipseInto(f, steps.a, steps.r, -degrees * Pi / 180, {0, 0});
    return f;
}

void carry(const Figure& f) {
    for (int i = 0; i < Points; ++i) {
        const Point3D o = placed(f.points[size_t(i)]);
        VertexX[i + 1] = CheckedFloat(o.x), VertexY[i + 1] = CheckedFloat(o.y), VertexZ[i + 1] = CheckedFloat(o.z);
    }
}

TPoint pixel(Point3D p) { return Pixel3D(p, groupScale()); }

void outline(TCanvas& c, Point3D at) {
    std::array<TPoint, Points> q;
    for (int k = 0; k < Points; ++k) q[size_t(k)] = pixel(plus(at, vertex(k + 1)));
    steps.band.Polygon(c, q);
}

void boxOutline(TCanvas& c, Point3D at, const Figure& f) {
    std::array<TPoint, 4> q;
    for (size_t k = 0; k < 4; ++k) q[k] = pixel(plus(at, placed(f.box[k])));
    steps.band.Polygon(c, q);
}

// The carried ellipse (unless the box has no width), its ground copy, the
// inscribed one's box, and the guide to `guideTo` for the ellipse by centre.
void drawFigure(TCanvas& c, const Figure& f, bool withEllipse, Point3D guideTo) {
    SetFacePen3D(c, false);
    if (withEllipse) outline(c, base());
    if (withEllipse && ZBoxNonZero && !inscribed()) {
        c.Pen.Color = Silver;
        outline(c, foot());
    }
    if (inscribed()) {
        c.Pen.Color = Grey;
        boxOutline(c, base(), f);
        if (ZBoxNonZero) {
            c.Pen.Color = Silver;
            boxOutline(c, foot(), f);
        }
        return;
    }
    c.Pen.Color = Grey;
    c.Pen.Style = psDot;
    steps.band.Line(c, pixel(foot()), pixel(guideTo));
}

void drawSweep(TCanvas& c, long double pixelY) {
    SetFacePen3D(c, false);
    const Point3D s = base(), up = SweepVectorAt(pixelY);
    const LD k = SweepTopRatioX;
    for (int i = 1; i <= Points; ++i) {
        const int j = i % Points + 1;
        DrawSideFace3D(steps.band, c, plus(s, vertex(i)), plus(s, vertex(j)),
                       OffsetBy(plus(s, scaled(vertex(i), k)), up), OffsetBy(plus(s, scaled(vertex(j), k)), up));
    }
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    TCanvas* band = BeginMove3D(w, steps.band, e.y, drawSweep);
    if (!band) return;
    TCanvas& c = *band;
    const Point3D p{D3ProjX2, D3ProjY2, D3ProjH};
    const PlaneCoords at = planeOffset(p);
    bool withEllipse = true;
    if (RotateStepAsked) {
        // On the first point the turn has no direction: the last one stands.
        if (const std::optional<LD> psi = turnFor(at)) steps.now = turnedBy(*psi);
    } else if (const std::optional<Figure> f = shapeFor(at)) {
        steps.now = *f;
    } else if (inscribed()) {
        // A box of no width: the box alone.
        steps.now.box = {PlaneCoords{0, 0}, PlaneCoords{0, 0}, at, at};
        withEllipse = false;
    }
    // The ellipse by centre keeps its last outline while u is 0.
    carry(steps.now);
    drawFigure(c, steps.now, withEllipse, p);
}

void finish(DrawingWindowBase& w) {
    carry(steps.now);
    if (!FlatFigureReleased3D()) return;
    const Point3D s = base(), d = EyeSideOffset(plus(s, vertex(1)));
    std::array<Point3D, Points> face;
    for (int i = 0; i < Points; ++i) face[size_t(i)] = OffsetBy(plus(s, vertex(i + 1)), d);
    AppendFace3D(face);
    w.ImageDraw2();
}

void sweepRelease(DrawingWindowBase& w) {
    const LD h = SweepHeight(float(LastPointer.y), InputZ);
    if (h == 0) return;   // no solid of no height: the sweep step stays
    steps.band.TakeOff(w);
    FirstPointTaken = SweepHeightPhase = RotateStepAsked = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    StampFigure3D();
    const LD k = SweepTopRatioX;
    const Point3D s = base(), d = SweepOffset(h), e = SweepBottomLift(h);
    std::array<Point3D, Points> bottom, top;
    for (int i = 0; i < Points; ++i) {
        bottom[size_t(i)] = OffsetBy(plus(s, vertex(i + 1)), e);
        top[size_t(i)] = OffsetBy(plus(s, scaled(vertex(i + 1), k)), d);
    }
    if (CapEnds3D) AppendFace3D(bottom);
    for (size_t i = 0; i < Points; ++i) {
        const size_t j = (i + 1) % Points;
        const Point3D side[4] = {bottom[i], bottom[j], top[j], top[i]};
        AppendFace3D(side);
    }
    if (CapEnds3D && k != 0) AppendFace3D(top);
    w.ImageDraw2();
}

void shapeRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const Point3D kept = base();
    const PlaneCoords at = planeOffset(TakeShapePoint3D(w, e));
    const std::optional<Figure> f = shapeFor(at);
    if (!f) {
        RestoreFirstPoint3D(kept);   // no ellipse of no width: the click is ignored
        return;
    }
    PreviewDrawn = 1;
    steps.now = steps.kept = *f;
    steps.a = at.u, steps.r = at.u == 0 ? 1 : at.v / at.u;
    const PlaneCoords dir = rot(inscribed() ? phi() : -phi(), at);
    PlaneDirX = CheckedFloat(dir.u), PlaneDirY = CheckedFloat(dir.v);
    if (!SnapOrtho) {
        carry(steps.now);
        RotateStepAsked = 1;
        InputPhase = 5;
        PreviewEraseSkipOnce = 1;
        return;
    }
    PressPoint = LastPointer = TPoint{e.x, e.y};
    NextPointX = float(e.x), NextPointY = float(e.y);
    finish(w);
}

// The ellipse by centre turns to a snapped point's direction or by the typed
// turn over the base angle; the inscribed one turns as the rectangle does.
void turnRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const TurnClick3D click = TakeTurnClick3D(w, e);
    std::optional<LD> rho = click.angle;
    if (click.kind == TurnClick3D::Plain) rho = turnFor(planeOffset({D3ProjX2, D3ProjY2, D3ProjH}));
    else if (rho && !inscribed()) *rho += click.kind == TurnClick3D::Typed ? LD(BaseCoordAngle) : 0;
    else if (rho && click.kind == TurnClick3D::Snapped) *rho += alongAxes() - PlaneDirectionAngle({PlaneDirX, PlaneDirY});
    else if (rho) *rho += alongAxes();
    if (!rho) return;   // a turn point on the first point: the step stays
    steps.now = turnedBy(*rho);
    finish(w);
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!LaterRelease3D(w, e, steps.band, sweepRelease, TakeFigureStart3D)) return;
    if (RotateStepAsked) turnRelease(w, e);
    else shapeRelease(w, e);
}

}  // namespace

extern const ToolArm CentreEllipse3DTool = {nullptr, move, release, nullptr, nullptr, reset};
extern const ToolArm InscribedEllipse3DTool = {nullptr, move, release, nullptr, nullptr, reset};
