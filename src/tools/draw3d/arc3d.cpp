// The arc and the elliptical arc in a 3D view: a centre, a point that sizes
// the circle or ellipse, the elliptical arc's turn (unless orthogonal snap
// is on), then the start and end directions. The arc runs in 15 degree steps
// of its parameter and is stored as thin strips off the plane toward the eye,
// or swept into a band. One undo step either way.
#include <array>
#include <cmath>
#include <optional>
#include "input/preview.h"
#include "input/releaseparts.h"
#include "input/snapcascade.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "state/dragstate.h"
#include "state/draw3d_state.h"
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
constexpr int OutlinePoints = 24;

using Outline = std::array<PlaneCoords, OutlinePoints>;

struct Steps {
    Band3D band;
    Outline outline{};   // what the band shows of the circle or ellipse
    // Its own count: the corner count of the n-gon belongs to the n-gon.
    int segments = 0;
};
Steps steps;
void reset() { steps = {}; }

bool elliptical() { return ToolMode == tmEllipticalArc; }
long double groupScale() { return GroupScale[CurrentGroup & 15]; }

// The kept figure: radius, ratio and turn (degrees).
LD radius() { return WorkSegment[0]; }
LD ratio() { return WorkSegment[1]; }
LD turn() { return WorkSegment[2]; }

Point3D base() { return {LastPoint3DX, LastPoint3DY, LastPoint3DZ}; }
Point3D foot() { return {D3PerpX, D3PerpY, D3PerpZ}; }
Point3D plus(Point3D a, Point3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3D scaled(Point3D a, LD k) { return {a.x * k, a.y * k, a.z * k}; }
Point3D vertex(int i) { return {VertexX[i], VertexY[i], VertexZ[i]}; }
Point3D placed(PlaneCoords c) { return PlacePlanePoint(c.u, c.v); }
Point3D pointer() { return {D3ProjX2, D3ProjY2, D3ProjH}; }
TPoint pixel(Point3D p) { return Pixel3D(p, groupScale()); }

PlaneCoords planeOffset(Point3D p) {
    const Point3D s = base();
    return PlaneCoordinates(p.x - s.x, p.y - s.y, p.z - s.z);
}
bool onCentre(PlaneCoords p) { return p.u == 0 && p.v == 0; }

// The outline the pointer sizes at plane offset e; none where it has no
// size (a ratio with a zero divisor, or the centre itself).
std::optional<Outline> sizedBy(PlaneCoords e) {
    Outline o;
    if (elliptical()) {
        if (e.u == 0) return std::nullopt;
        EllipsePoints3D(o, e.u, e.v / e.u, FigureTurn3D(), {0, 0});
    } else {
        if (onCentre(e)) return std::nullopt;
        EllipsePoints3D(o, std::hypot(e.u, e.v), 1, 0, {0, 0});
    }
    return o;
}

Outline kept(LD degrees) {
    Outline o;
    EllipsePoints3D(o, radius(), ratio(), -degrees * Pi / 180, {0, 0});
    return o;
}

// The elliptical arc's turn for a pointer at plane offset p; none on the centre.
std::optional<LD> turnFor(PlaneCoords p) {
    if (onCentre(p)) return std::nullopt;
    return PlaneDirectionAngle(p) - PlaneDirectionAngle({PlaneDirX, PlaneDirY});
}

void drawOutline(TCanvas& c, Point3D at) {
    std::array<TPoint, OutlinePoints> q;
    for (size_t k = 0; k < q.size(); ++k) q[k] = pixel(plus(at, placed(steps.outline[k])));
    steps.band.Polygon(c, q);
}

void drawSweep(TCanvas& c, long double pixelY) {
    SetFacePen3D(c, false);
    const Point3D s = base(), up = SweepVectorAt(pixelY);
    const LD k = SweepTopRatioX;
    for (int i = 1; i <= steps.segments; ++i) {
        DrawSideFace3D(steps.band, c, plus(s, vertex(i)), plus(s, vertex(i + 1)),
                       OffsetBy(plus(s, scaled(vertex(i), k)), up), OffsetBy(plus(s, scaled(vertex(i + 1), k)), up),
                       i == 1);
    }
}

void move(DrawingWindowBase& w, const ToolEvent& e) {
    TCanvas* band = BeginMove3D(w, steps.band, e.y, drawSweep);
    if (!band) return;
    TCanvas& c = *band;
    const PlaneCoords at = planeOffset(pointer());
    if (ToolStepCounter == 1) {
        // Without a size the last outline stands.
        if (const std::optional<Outline> o = sizedBy(at)) steps.outline = *o;
    } else {
        if (ToolStepCounter == 2)
            if (const std::optional<LD> psi = turnFor(at)) WorkSegment[2] = CheckedFloat(*psi);
        steps.outline = kept(turn());
    }
    c.Pen.Color = Grey;
    c.Pen.Style = psDot;
    c.Pen.Width = 1;
    drawOutline(c, base());
    if (ZBoxNonZero) {
        c.Pen.Color = Silver;
        drawOutline(c, foot());
        c.Pen.Color = Grey;
    }
    const TPoint from{RoundPixel(BasePointX), RoundPixel(BasePointY)};
    steps.band.Line(c, from, {e.x, e.y});
    // The start direction, once it is given.
    if (ToolStepCounter == 4) steps.band.Line(c, from, pixel(plus(base(), placed({PlaneDirX, PlaneDirY}))));
}

void start(DrawingWindowBase& w, const ToolEvent& e) {
    TakeFigureStart3D(w, e);
    ToolStepCounter = 1;
    WorkSegment[0] = 0, WorkSegment[1] = 1, WorkSegment[2] = 0;
    PlaneDirX = PlaneDirY = 0;
    ArcStartAngle = ArcEndAngle = 0;
    steps.segments = 0;
}

// The radius and ratio of a shape click; none when they make no arc.
std::optional<std::pair<LD, LD>> sizeOf(ShapeClick3D::Kind kind, PlaneCoords at) {
    switch (kind) {
    case ShapeClick3D::Snapped:
        if (onCentre(at)) return std::nullopt;
        return std::pair{std::hypot(at.u, at.v), LD(1)};
    case ShapeClick3D::Typed:
        if (at.u == 0 || (elliptical() && at.v == 0)) return std::nullopt;
        return std::pair{std::fabs(at.u), elliptical() ? std::fabs(at.v / at.u) : 1};
    case ShapeClick3D::Plain: break;
    }
    if (!elliptical()) {
        if (onCentre(at)) return std::nullopt;
        return std::pair{std::hypot(at.u, at.v), LD(1)};
    }
    if (at.u == 0) return std::nullopt;
    return std::pair{LD(at.u), at.v / at.u};
}

void shapeRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const Point3D centre = base();
    const ShapeClick3D click = TakeShapeClick3D(w, e);
    const PlaneCoords at = planeOffset(click.point);
    const std::optional<std::pair<LD, LD>> size = sizeOf(click.kind, at);
    if (!size) {
        RestoreFirstPoint3D(centre);   // no arc of no size: the click is ignored
        return;
    }
    WorkSegment[0] = CheckedFloat(size->first), WorkSegment[1] = CheckedFloat(size->second), WorkSegment[2] = 0;
    const PlaneCoords dir = TurnedInPlane(at, -FigureTurn3D());
    PlaneDirX = CheckedFloat(dir.u), PlaneDirY = CheckedFloat(dir.v);
    PreviewDrawn = PreviewEraseSkipOnce = 1;
    InputPhase = 5;
    if (elliptical() && !SnapOrtho) {
        ToolStepCounter = 2;
        return;
    }
    if (elliptical()) WorkSegment[2] = CheckedFloat(AlongAxes3D());
    NextPointX = float(e.x), NextPointY = float(e.y);
    ToolStepCounter = 3;
}

void turnRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const TurnClick3D click = TakeTurnClick3D(w, e);
    std::optional<LD> rho = click.angle;
    if (click.kind == TurnClick3D::Plain) rho = turnFor(planeOffset(pointer()));
    else if (rho && click.kind == TurnClick3D::Snapped) *rho -= PlaneDirectionAngle({PlaneDirX, PlaneDirY});
    else if (rho) *rho += AlongAxes3D();
    if (!rho) return;   // a turn point on the centre: the step stays
    WorkSegment[2] = CheckedFloat(*rho);
    PreviewDrawn = 1;
    ToolStepCounter = 3;
}

// The parameter angle of a direction click and the point at the radius that
// way; none for a pointer on the centre.
struct Direction {
    LD t = 0;
    PlaneCoords guide;
};
std::optional<Direction> directionOf(DrawingWindowBase& w, const ToolEvent& e) {
    const TurnClick3D click = TakeTurnClick3D(w, e);
    const LD a = radius(), rho = turn();
    if (click.kind == TurnClick3D::Typed && click.angle) {
        // The typed angle counts from the ellipse's own direction.
        const LD theta = *click.angle + BaseCoordAngle - (elliptical() ? LD(D3CoordAngle) * 180 / Pi : 0);
        const LD g = (theta + rho) * Pi / 180;
        return Direction{ParameterAngle(theta, ratio()), {a * std::cos(g), -a * std::sin(g)}};
    }
    // A snapped point only beeps: the direction is the pointer's.
    const PlaneCoords at = planeOffset(pointer());
    if (onCentre(at)) return std::nullopt;
    const LD k = a / std::hypot(at.u, at.v);
    return Direction{ParameterAngle(PlaneDirectionAngle(at) - rho, ratio()), {at.u * k, at.v * k}};
}

void startRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const std::optional<Direction> d = directionOf(w, e);
    if (!d) return;
    ArcStartAngle = CheckedFloat(d->t);
    PlaneDirX = CheckedFloat(d->guide.u), PlaneDirY = CheckedFloat(d->guide.v);
    PreviewDrawn = 1;
    ToolStepCounter = 4;
}

// The arc from start to end into the vertex arrays, offsets from the centre.
void carryArc(LD from, LD to) {
    const int n = int(std::trunc((to - from) / 15));
    for (int i = 0; i <= n + 1; ++i) {
        const LD t = i <= n ? from + 15 * i : to;
        const Point3D p = placed(CurvePoint(radius(), ratio(), turn(), t));
        VertexX[i + 1] = CheckedFloat(p.x), VertexY[i + 1] = CheckedFloat(p.y), VertexZ[i + 1] = CheckedFloat(p.z);
    }
    steps.segments = n + 1;
}

void storeFlat(DrawingWindowBase& w) {
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    StampFigure3D();
    const Point3D s = base(), d = EyeSideOffset(plus(s, vertex(1))), d2 = scaled(d, 2);
    for (int i = 1; i <= steps.segments; ++i) {
        const Point3D a = plus(s, vertex(i)), b = plus(s, vertex(i + 1));
        const Point3D face[4] = {OffsetBy(a, d), OffsetBy(b, d), OffsetBy(b, d2), OffsetBy(a, d2)};
        AppendFace3D(face);
    }
    w.ImageDraw2();
}

void endRelease(DrawingWindowBase& w, const ToolEvent& e) {
    const std::optional<Direction> d = directionOf(w, e);
    if (!d) return;
    LD from = ArcStartAngle, to = d->t;
    for (LD* a : {&from, &to}) {
        if (*a > 360) *a -= 360;
        else if (*a < -360) *a += 360;
    }
    if (from > to) from -= 360;
    if (to - from < 0 || to - from > 360) return;   // no arc of such a span: the step stays
    ArcStartAngle = CheckedFloat(from), ArcEndAngle = CheckedFloat(to);
    carryArc(from, to);
    ToolStepCounter = 0;
    PressPoint = LastPointer = TPoint{e.x, e.y};
    if (SweepAfterDrawing == 1) EnterSweepStep3D();
    else if (SweepAfterDrawing == 0) storeFlat(w);
}

void sweepRelease(DrawingWindowBase& w) {
    const LD h = SweepHeight(float(LastPointer.y), InputZ);
    if (h == 0) return;   // no band of no height: the sweep step stays
    steps.band.TakeOff(w);
    FirstPointTaken = SweepHeightPhase = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    StampFigure3D();
    const LD k = SweepTopRatioX;
    const Point3D s = base(), up = SweepOffset(h), lift = SweepBottomLift(h);
    for (int i = 1; i <= steps.segments; ++i) {
        const Point3D face[4] = {OffsetBy(plus(s, vertex(i)), lift), OffsetBy(plus(s, vertex(i + 1)), lift),
                                 OffsetBy(plus(s, scaled(vertex(i + 1), k)), up),
                                 OffsetBy(plus(s, scaled(vertex(i), k)), up)};
        AppendFace3D(face);
    }
    w.ImageDraw2();
}

void release(DrawingWindowBase& w, const ToolEvent& e) {
    if (!LaterRelease3D(w, e, steps.band, sweepRelease, start)) return;
    switch (ToolStepCounter) {
    case 1: shapeRelease(w, e); break;
    case 2: turnRelease(w, e); break;
    case 3: startRelease(w, e); break;
    case 4: endRelease(w, e); break;
    default: break;   // built, neither stored nor swept: nothing more
    }
}

}  // namespace

extern const ToolArm Arc3DTool = {nullptr, move, release, nullptr, nullptr, reset};
extern const ToolArm EllipticalArc3DTool = {nullptr, move, release, nullptr, nullptr, reset};
