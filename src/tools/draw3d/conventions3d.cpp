/*
 * Turns input into 3D points, turns finished corners into stored face edges, and keeps the rubber
 * band that is shown in between. The state is shared through globals: the snap and typed-point
 * flags say where a point comes from, the phase flags say whether a release is a first click, a
 * later click or a sweep height, and EntityTemplate carries look and numbers into the stored
 * edges. A figure's look and stamp therefore have to be in the template before AppendFace3D runs.
 * Previews go through Band3D, which removes its strokes by drawing them again in not-xor mode, so
 * the old band must come off before a new one begins.
 */
#include "tools/draw3d/conventions3d.h"
#include <cmath>
#include <QLineEdit>
#include "calc/keisan.h"
#include "state/workingview.h"
#include "state/colour_settings.h"
#include "state/movestate.h"
#include "input/pick.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "state/releasestate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/canvas.h"
#include "platform/faults.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "state/view3d_settings.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/windowvars.h"
#include "state/editstate.h"
#include "platform/paintbox.h"
#include <algorithm>

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;
constexpr TColor NoColour = 0x1FFFFFFF;
constexpr TColor GuideGrey = 0x808080;

// The mask keeps the index within 0..15, so a group number of 16 would read entry 0.
long double groupScale() { return GroupScale[CurrentGroup & 15]; }

bool differs(Point3D a, Point3D b) { return a.x != b.x || a.y != b.y || a.z != b.z; }

void setZBox(DrawingWindowBase& w, const std::string& text) { w.Edit3->setText(QString::fromStdString(text)); }

// A typed point on the work plane: X along its trace, Y up the plane, from
// the plane's origin; lifted off the plane when the Z box holds a height.
Point3D typedOnPlane(DrawingWindowBase& w) {
    const LD x0 = PlanePointsX[0], y0 = PlanePointsY[0], z0 = PlanePointsZ[0];
    // Y is typed upward but the plane's second coordinate runs downward, so a typed Y of 20 goes
    // in as -20.
    const LD dx = SnapNextX, dy = -LD(SnapNextY);
    Point3D p{nyuryokux(dx, dy, x0, y0, z0), nyuryokuy(dx, dy, x0, y0, z0), nyuryokuz(dx, dy, x0, y0, z0)};
    if (w.Edit3->text() != QStringLiteral("0")) {
        p = Lift(p, PlaneNormal(SnapNextZ));
        ZBoxNonZero = 1;
    }
    return p;
}

// A snapped end point on a work plane, dropped onto it or kept at its height.
Point3D snappedOnPlane(DrawingWindowBase& w, Point3D s, SnappedOffPlane snapped) {
    const Point3D f = PlaneFoot(s);
    // Zero goes in first, so that a point already lying on the plane leaves the box at 0; only a
    // real distance overwrites it below.
    setZBox(w, "0");
    if (snapped == SnappedOffPlane::DropOntoPlane) {
        ZBoxNonZero = 0;
        return f;
    }
    // The comparison is exact, so even a rounding difference between the point and its foot counts
    // as off the plane.
    if (differs(s, f)) {
        ZBoxNonZero = 1;
        setZBox(w, FloatToStr(std::sqrt((s.x - f.x) * (s.x - f.x) + (s.y - f.y) * (s.y - f.y) + (s.z - f.z) * (s.z - f.z))));
    }
    return s;
}

// The snapped point of a click: the beep, its pixels, and the point.
Point3D snappedPoint(DrawingWindowBase& w, Point3D s, SnappedOffPlane snapped, float& px, float& py) {
    PickBeep();
    // Off a work plane the frame finds the point again as the ground under
    // these pixels, raised to the Z box height: they show its plan position.
    const ScreenPoint at = ScreenOf3D(s.x, s.y, WorkPlaneDefined ? s.z : 0, groupScale());
    px = CheckedFloat(at.x);
    py = CheckedFloat(at.y);
    if (WorkPlaneDefined) return snappedOnPlane(w, s, snapped);
    return s;
}

Point3D pointUnder(long double px, long double py) {
    return WorkPlaneDefined ? PlanePointUnder(px, py) : GroundPointUnder(px, py);
}

}  // namespace

// The height enters only the vertical screen coordinate: raising a point moves it straight up or
// down on the screen, never sideways.
ScreenPoint ScreenOf3D(long double x, long double y, long double z, long double s) {
    const ScreenTransform t(s);
    return {t.X(Rd3changex(float(x), float(y))), t.Y(Rd3changeyz(float(x), float(y), float(z)))};
}

Point3D PlaneNormal(long double c) {
    const LD a1 = DrawCoordAngle1, a2 = DrawCoordAngle2;
    return {D3sweepx(c, a1, a2), D3sweepy(c, a1, a2), D3sweepz(c, a1, a2)};
}

Point3D Lift(Point3D p, Point3D n) { return {p.x + n.x, p.y + n.y, p.z + n.z}; }
Point3D OffsetBy(Point3D p, Point3D n) { return {p.x + n.x, p.y + n.y, p.z - n.z}; }

// Undoes the turn by a1 about z, then the tilt by a2. With a1 = 0 and a2 = 90 degrees the offset
// (3, 4, 5) gives w = 4 and the result (3, 5); the 4 lies along the normal and is lost.
PlaneCoords PlaneCoordinates(long double dx, long double dy, long double dz) {
    const LD a1 = DrawCoordAngle1, a2 = DrawCoordAngle2;
    const LD w = std::sin(a1) * dx + std::cos(a1) * dy;
    return {std::cos(a1) * dx - std::sin(a1) * dy, std::cos(a2) * w + std::sin(a2) * dz};
}

// Tilts by a2 first and then turns by a1, the reverse order of PlaneCoordinates. With a1 = 0 and
// a2 = 90 degrees, (3, 5) with n = -4 gives y1 = 4 and so (3, 4, 5) again. With a2 = 0 a positive
// n raises the stored z, which is downward in the world.
Point3D PlacePlanePoint(long double p, long double q, long double n) {
    const LD a1 = DrawCoordAngle1, a2 = DrawCoordAngle2;
    const LD y1 = std::cos(a2) * q - std::sin(a2) * n;
    return {std::cos(a1) * p + std::sin(a1) * y1, -std::sin(a1) * p + std::cos(a1) * y1,
            std::sin(a2) * q + std::cos(a2) * n};
}

// The result runs from -90 to just under 270 degrees. Since atan covers only the right half, the
// left half adds 180: u = -1, v = -1 (up and to the left) gives -45 + 180 = 135. A u of 0 is
// handled apart because it cannot be divided by.
long double PlaneDirectionAngle(PlaneCoords c) {
    if (c.u > 0) return std::atan(-c.v / c.u) * 180 / Pi;
    if (c.u < 0) return std::atan(-c.v / c.u) * 180 / Pi + 180;
    if (c.v < 0) return 90;
    if (c.v > 0) return -90;
    return 0;   // no direction: the point itself
}

// Each corner is rebuilt as the sum of the midpoints of its two sides, each scaled by its own
// factor; this gives back the corner at rx = ry = 1 only when opposite corners are opposite
// offsets. For corners (-2, -1), (2, -1), (2, 1), (-2, 1) with rx = 0.5 and ry = 1, corner 0 is
// (-2, 0) * 0.5 + (0, -1) = (-1, -1).
Point3D CentredTopOffset3D(const std::array<Point3D, 4>& v, size_t k, long double rx, long double ry) {
    auto mid = [&](size_t i, size_t j) {
        return Point3D{(v[i].x + v[j].x) / 2, (v[i].y + v[j].y) / 2, (v[i].z + v[j].z) / 2};
    };
    auto at = [](Point3D a, LD ka, Point3D b, LD kb) {
        return Point3D{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb};
    };
    switch (k) {
        case 0: return at(mid(3, 0), rx, mid(0, 1), ry);
        case 1: return at(mid(1, 2), rx, mid(0, 1), ry);
        case 2: return at(mid(1, 2), rx, mid(2, 3), ry);
        default: return at(mid(3, 0), rx, mid(2, 3), ry);
    }
}

// v[2] is not read: corner 2 is built from the two sides that leave v[0], so the figure is taken
// to be a parallelogram.
Point3D CornerTopOffset3D(const std::array<Point3D, 4>& v, size_t k, long double rx, long double ry) {
    const Point3D a{v[1].x - v[0].x, v[1].y - v[0].y, v[1].z - v[0].z};
    const Point3D b{v[3].x - v[0].x, v[3].y - v[0].y, v[3].z - v[0].z};
    const LD ka = k == 1 || k == 2 ? rx : 0, kb = k == 2 || k == 3 ? ry : 0;
    return {v[0].x + a.x * ka + b.x * kb, v[0].y + a.y * ka + b.y * kb, v[0].z + a.z * ka + b.z * kb};
}

PlaneCoords TurnedInPlane(PlaneCoords p, long double a) {
    return {std::cos(a) * p.u - std::sin(a) * p.v, std::sin(a) * p.u + std::cos(a) * p.v};
}

// D3CoordAngle is in radians and BaseCoordAngle in degrees. This function and the next differ in
// both sign and unit, so neither can stand in for the other.
long double FigureTurn3D() { return LD(D3CoordAngle) - LD(BaseCoordAngle) * Pi / 180; }
long double AlongAxes3D() { return LD(BaseCoordAngle) - LD(D3CoordAngle) * 180 / Pi; }

// Dividing the tangent by r undoes the squeeze of the ellipse's second radius. With r = 0.5, 45
// degrees gives atan(2), about 63.4, and 135 degrees gives -63.4 + 180 = 116.6. The half turn is
// added because atan cannot tell opposite directions apart.
long double ParameterAngle(long double theta, long double r) {
    const LD t = theta * Pi / 180, c = std::cos(t), s = std::sin(t);
    // A cosine a rounding away from 0 counts as 0: the tangent there is no number.
    if (std::fabs(c) < 1e-15L) return s > 0 ? 90 : -90;
    const LD a = std::atan(std::tan(t) / r) * 180 / Pi;
    return c > 0 ? a : a + 180;
}

// The second coordinate is negated because v runs downward while t and rho count anticlockwise: a
// = 10, r = 0.5, rho = 0, t = 90 gives (0, -5), straight up.
PlaneCoords CurvePoint(long double a, long double r, long double rho, long double t) {
    const LD x = a * std::cos(t * Pi / 180), y = a * r * std::sin(t * Pi / 180), p = rho * Pi / 180;
    return {std::cos(p) * x - std::sin(p) * y, -(std::sin(p) * x + std::cos(p) * y)};
}

// Unlike CurvePoint this does not negate v, so the points run the other way round on the screen:
// with a = 10, r = 0.5 and no turn or move, point 6 (90 degrees) is (0, 5), below the centre.
void EllipsePoints3D(std::span<PlaneCoords, 24> out, long double a, long double r, long double turn, PlaneCoords m) {
    for (size_t k = 0; k < out.size(); ++k) {
        const LD t = LD(k) * Pi / 12;
        const PlaneCoords p = TurnedInPlane({a * std::cos(t), a * r * std::sin(t)}, turn);
        out[k] = {p.u + m.u, p.v + m.v};
    }
}

Point3D TakeFirstPoint3D(DrawingWindowBase& w, int X, int Y, SnappedOffPlane snapped) {
    Start3DSnapped = 0;
    Point3D p;
    if (SnapHitFirst) {
        p = snappedPoint(w, {SnapFirstX, SnapFirstY, SnapFirstZ}, snapped, BasePointX, BasePointY);
        // Without a plane the Z box takes the snapped point's height.
        if (!WorkPlaneDefined) setZBox(w, FloatToStr(-LD(SnapFirstZ)));
        Start3DSnapped = 1;
    } else {
        BasePointX = float(X);
        BasePointY = float(Y);
        p = pointUnder(X, Y);
    }
    // This comes after the snap and the click so that a typed point replaces either of them.
    // Without a plane its pixels are worked out again from its plan position, because BaseX and
    // BaseY below are derived from those pixels.
    if (TypedPointPending) {
        if (WorkPlaneDefined) {
            p = typedOnPlane(w);
        } else {
            p = {SnapNextX, SnapNextY, SnapNextZ};
            const ScreenTransform t(groupScale());
            BasePointX = t.X(Rd3changex(SnapNextX, SnapNextY));
            BasePointY = t.Y(Rd3changey(SnapNextX, SnapNextY));
        }
        Start3DSnapped = 1;
        TypedPointPending = 0;
    }
    PreviewEraseSkipOnce = 1;
    BaseX = PixelToDrawingX(BasePointX, groupScale());
    BaseY = PixelToDrawingY(BasePointY, groupScale());
    return p;
}

// The click's pixels are stored first, and a snap then overwrites them through the references. A
// typed point changes only the returned point and leaves the pixels as they are.
std::optional<Point3D> TakeLaterPoint3D(DrawingWindowBase& w, int X, int Y, SnappedOffPlane snapped) {
    std::optional<Point3D> p;
    NextPointX = float(X);
    NextPointY = float(Y);
    if (SnapHitNext) {
        p = snappedPoint(w, {SnapNextX, SnapNextY, SnapNextZ}, snapped, NextPointX, NextPointY);
        SnapHitNext = 0;
    }
    if (TypedPointPending) {
        // Typed later points are offsets from the last point, in the plane's frame.
        const LD dx = LD(SnapNextX) - LastPoint3DX, dy = LD(SnapNextY) - LastPoint3DY;
        const LD x0 = LastPoint3DX, y0 = LastPoint3DY, z0 = LastPoint3DZ;
        p = Point3D{nyuryokux(dx, dy, x0, y0, z0), nyuryokuy(dx, dy, x0, y0, z0), nyuryokuz(dx, dy, x0, y0, z0)};
        TypedPointPending = 0;
    }
    return p;
}

// Builds the eye from the view settings and compares its distance to p0 with that to a probe one
// scale denominator away along the normal. If the probe is nearer, the result keeps the probe's
// sign, otherwise it takes the opposite one; a tie counts as p0 being nearer. For a denominator of
// 100 the result is 0.05 long.
Point3D EyeSideOffset(Point3D p0) {
    const LD u = ScaleDenominator;
    // Both angles are kept in fifths of a degree, so a setting of 150 means 30 degrees.
    const LD e = LD(View3DElevation) / 5 * Pi / 180, r = LD(View3DRotation) / 5 * Pi / 180;
    const LD H = LD(PaperHeight) * u, F = View3DFactor;
    const LD c = std::cos(Pi / 2 - e);
    const LD eye = c == 0 ? 0 : -F * std::sin(Pi / 2 - e) / c;
    auto distance = [&](Point3D p) {
        const LD x = std::cos(r) * p.x - std::sin(r) * (H - p.y);
        const LD y = std::sin(r) * p.x + std::cos(r) * (H - p.y) + F;
        return std::sqrt(x * x + y * y + (eye - p.z) * (eye - p.z));
    };
    const Point3D p1 = OffsetBy(p0, PlaneNormal(-u));
    return PlaneNormal(distance(p0) <= distance(p1) ? u / 2000 : -u / 2000);
}

// The counters are raised before use and belong to the current drawing, so a figure must be
// stamped once, before its first edge; stamping between faces would split it into separate undo
// steps.
void StampFigure3D() {
    const int32_t step = BeginDrawingOperation();
    const uint8_t d = CurrentDrawing;
    EntityTemplate.Step = step;
    EntityTemplate.ShapeNo = ++DrawingShapeCounter[d];
    EntityTemplate.FillNo = ++DrawingFillCounter[d];
}

void NextFaceNumbers3D(bool shapeToo) {
    const uint8_t d = CurrentDrawing;
    if (shapeToo) EntityTemplate.ShapeNo = ++DrawingShapeCounter[d];
    EntityTemplate.FillNo = ++DrawingFillCounter[d];
}

// Writes only the look, not the step, shape or fill numbers, which StampFigure3D supplies.
void SetFaceEdgeLook(bool auxLook) {
    TDrawEntity& t = EntityTemplate;
    t.Text = " ";
    t.Kind = ekLine;
    t.Group = CurrentGroup;
    t.Layer = CurrentLayer;
    t.Colour = PenColour;
    t.LineType = LineStyle + 1;
    t.Width = uint8_t(PenWidth);
    t.FillColour = int32_t(BrushColour);
    t.BrushStyle = 2;
    t.DrawState = -1;
    // Not what an earlier tool left in the template: a face edge is neither
    // picked nor patterned.
    t.SavedColour = 0;
    t.Pattern = 0;
    // Has to come after the ordinary look, which it partly overrides; the face then has no fill
    // colour.
    if (auxLook && AuxLineTypeSelected) {
        t.Colour = GuideGrey;
        t.LineType = 13;
        t.Width = 1;
        t.FillColour = int32_t(NoColour);
    }
}

// A face of four corners gets the edge numbers -1, -2, -3 and 4, the positive one marking the last
// edge and giving the edge count. The remainder leads the last corner back to the first, and an
// empty span stores nothing.
void AppendFace3D(std::span<const Point3D> corners) {
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Point3D& a = corners[i];
        const Point3D& b = corners[(i + 1) % n];
        TDrawEntity& t = EntityTemplate;
        t.X1 = CheckedFloat(a.x), t.Y1 = CheckedFloat(a.y), t.Z1 = CheckedFloat(a.z);
        t.X2 = CheckedFloat(b.x), t.Y2 = CheckedFloat(b.y), t.Z2 = CheckedFloat(b.z);
        t.PolyIndex = i + 1 < n ? -int32_t(i + 1) : int32_t(n);
        AddEntityFromTemplate();
    }
}

// The destructor puts the mode back on every way out of the scope, an exception included.
OpaqueFaces3D::OpaqueFaces3D() : kept_(EntityTemplate.DrawMode) { EntityTemplate.DrawMode = 1; }
OpaqueFaces3D::~OpaqueFaces3D() { EntityTemplate.DrawMode = kept_; }

// Later sources override earlier ones: pointer, then snap, then typed value. Screen y grows
// downward, so a pointer above the figure gives a positive height: 300 against 200 with
// denominator 100, group scale 2 and zoom 1 is 100 * 50 = 5000.
long double SweepHeight(float pointerY, float zBoxZ) {
    const LD s = groupScale(), z = Zoom;
    if (s == 0 || z == 0) throw EMathError("division by zero");
    LD h = (LD(NextPointY) - pointerY) * (ScaleDenominator / s) / z;
    if (SnapHitNext) {
        PickBeep();
        SnapHitNext = 0;
        // Both values are stored negated, so the difference comes out positive upward: 0 against a
        // snapped z of -500 gives 500.
        h = LD(zBoxZ) - SnapNextZ;
    }
    if (TypedPointPending) {
        TypedPointPending = 0;
        h = SnapNextX;
    }
    return h;
}

void EnterSweepStep3D() {
    PreviewEraseSkipOnce = 1;
    SweepHeightPhase = 1;
    InputPhase = 6;
}

// When a sweep follows, FirstPointTaken and the busy flag stay set, and the look and stamp wait
// for BeginSweepStore3D. The caller must append the faces only on true.
bool FlatFigureReleased3D() {
    PreviewEraseSkipOnce = 1;
    RotateStepAsked = 0;
    if (SweepAfterDrawing == 1) {
        EnterSweepStep3D();
        return false;
    }
    if (SweepAfterDrawing != 0) return false;
    FirstPointTaken = ToolBusyFlag = 0;
    InputPhase = 1;
    SetFaceEdgeLook();
    StampFigure3D();
    return true;
}

// OffsetBy subtracts z, so without a plane a height of 500 takes a corner from z 0 to -500, which
// is above the ground.
Point3D SweepOffset(long double h) { return WorkPlaneDefined ? PlaneNormal(-h) : Point3D{0, 0, h}; }

// On a plane the lift follows the sign of h; without one it goes up even for a downward sweep. A
// denominator of 100 gives 0.1.
Point3D SweepBottomLift(long double h) {
    const LD u = ScaleDenominator;
    return WorkPlaneDefined ? SweepOffset((h > 0 ? 1 : -1) * u / 1000) : Point3D{0, 0, u / 1000};
}

namespace {
// A face without a colour of its own shows against the background.
TColor facePenColour() {
    const bool plain = BrushColour == NoColour || BrushColour == 0xFFFFFF || BrushColour == 0;
    return !plain ? BrushColour : BackColour == clBlack ? clWhite : clBlack;
}
}  // namespace

void SetRubberBandErasePen3D(TCanvas& c) {
    c.Pen.Mode = pmNotXor;
    if (AuxLineTypeSelected) {
        c.Pen.Color = GuideGrey;
        c.Pen.Style = psDot;
        return;
    }
    c.Pen.Color = facePenColour();
}

// The old band comes off before Begin, which forgets the kept strokes without erasing them. In the
// sweep step the drawing is already done here, so the caller gets nullptr and must not draw.
TCanvas* BeginMove3D(DrawingWindowBase& w, Band3D& band, long double pixelY, void (*drawSweep)(TCanvas&, long double)) {
    if (!SweepHeightPhase && !FirstPointTaken) return nullptr;
    CountErasePasses(EraseForm::OneShot);
    band.TakeOff(w);
    TCanvas& c = band.Begin(w);
    if (!SweepHeightPhase) return &c;
    drawSweep(c, pixelY);
    return nullptr;
}

bool LaterRelease3D(DrawingWindowBase& w, const ToolEvent& e, Band3D& band, void (*sweep)(DrawingWindowBase&),
                    void (*first)(DrawingWindowBase&, const ToolEvent&)) {
    // The sweep step is tested first because FirstPointTaken can still be set during it. The band
    // is left on, since BeginSweepStore3D removes it only once the height is known not to be 0.
    if (SweepHeightPhase) {
        sweep(w);
        return false;
    }
    if (!FirstPointTaken) {
        first(w, e);
        return false;
    }
    band.TakeOff(w);
    return true;
}

std::optional<long double> BeginSweepStore3D(DrawingWindowBase& w, Band3D& band, bool auxLook) {
    // The height is read before any flag changes, so a height of 0 leaves the step and its band in
    // place; a pending snap or typed value is used up all the same.
    const LD h = SweepHeight(float(LastPointer.y), InputZ);
    if (h == 0) return std::nullopt;
    band.TakeOff(w);
    FirstPointTaken = ToolBusyFlag = SweepHeightPhase = 0;
    InputPhase = 1;
    SetFaceEdgeLook(auxLook);
    StampFigure3D();
    return h;
}

std::vector<Point3D> PlacedInPlane(std::span<const PlaneCoords> corners) {
    std::vector<Point3D> out;
    out.reserve(corners.size());
    for (const PlaneCoords& c : corners) out.push_back(PlacePlanePoint(c.u, c.v));
    return out;
}

// Two rings of four fill entries 1 to 8. Points beyond VertexHigh are dropped silently.
void CarryToVertices3D(std::initializer_list<const std::vector<Point3D>*> rings) {
    int i = 1;
    for (const std::vector<Point3D>* ring : rings)
        for (const Point3D& o : *ring) {
            if (i > VertexHigh) return;
            VertexX[i] = CheckedFloat(o.x), VertexY[i] = CheckedFloat(o.y), VertexZ[i] = CheckedFloat(o.z);
            ++i;
        }
}

// Without a plane the height is whatever ReadZBox last put into InputZ; on a plane InputZ is not
// used.
Point3D FramePointUnder(long double px, long double py) {
    if (WorkPlaneDefined) return PlanePointUnder(px, py);
    Point3D p = GroundPointUnder(px, py);
    p.z = InputZ;
    return p;
}

TPoint Pixel3D(Point3D p, long double s) {
    const ScreenPoint at = ScreenOf3D(p.x, p.y, p.z, s);
    return {RoundPixel(float(at.x)), RoundPixel(float(at.y))};
}

TPoint GroundPixel3D(Point3D p, long double s) {
    const ScreenTransform t(s);
    return {RoundPixel(t.X(Rd3changex(float(p.x), float(p.y)))), RoundPixel(t.Y(Rd3changey(float(p.x), float(p.y))))};
}

// The pen mode is left alone, so the not-xor mode set by Band3D::Begin stays in force. Call this
// before drawing, because the band keeps the pen with each stroke.
void SetFacePen3D(TCanvas& c, bool auxSubstitute) {
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = facePenColour();
    if (auxSubstitute && AuxLineTypeSelected) {
        c.Pen.Color = GuideGrey;
        c.Pen.Style = psDot;
    }
}

// The difference is pointer minus reference, the opposite of SweepHeight, so a rise gives a
// negative length. That matches SweepOffset on a plane, which passes -h.
Point3D SweepVectorAt(long double pixelY) {
    const LD s = groupScale(), z = Zoom;
    if (s == 0 || z == 0) throw EMathError("division by zero");
    return PlaneNormal((pixelY - SweepRefScreenY) * (ScaleDenominator / s) / z);
}

void DrawSideFace3D(Band3D& band, TCanvas& c, Point3D a, Point3D b, Point3D topA, Point3D topB, bool closed) {
    const LD s = groupScale();
    const TPoint q[5] = {Pixel3D(a, s), Pixel3D(b, s), Pixel3D(topB, s), Pixel3D(topA, s), Pixel3D(a, s)};
    // An open face leaves out the edge from top a down to a. The neighbouring face has already
    // drawn it as its own b edge, and a second pass in not-xor mode would wipe it out.
    band.Polyline(c, std::span<const TPoint>(q, closed ? 5 : 4));
}

// Under the default rounding mode halves go to the even hundredth: 0.125 becomes 12.5, then 12,
// and so 0.12.
std::string StatusNumber3D(long double v) { return FloatToStr(std::nearbyint(v * 100) / 100); }

void ReadZBox(DrawingWindowBase& w) {
    const std::string text = w.Edit3->text().toStdString();
    if (text.empty()) {
        InputZ = 0;
        return;
    }
    try {
        InputZ = -CheckedFloat(StrToFloat(text));
    } catch (const EConvertError&) {
    } catch (const EMathError&) {
    }
}

// Compares the whole set, so Ctrl together with another flag does not count.
bool CtrlAlone(const ToolEvent& e) { return e.shift == TShiftState(ssCtrl); }

void Band3D::TakeOff(DrawingWindowBase& w) {
    // A refill has already removed the band; drawing the strokes again would then put them on
    // instead of taking them off.
    if (!strokes_.empty() && serial_ == w.image1->RefillSerial()) {
        TCanvas& c = *w.image1->Canvas();
        const TPen kept = c.Pen;
        const TBrushStyle brush = c.Brush.Style;
        // A clear brush keeps Polygon from filling, so that only the outline is drawn over again.
        c.Brush.Style = bsClear;
        for (const Stroke& s : strokes_) {
            c.Pen = s.pen;
            if (s.closed) c.Polygon(s.points.data(), int(s.points.size()));
            else c.Polyline(s.points.data(), int(s.points.size()));
        }
        c.Pen = kept;
        c.Brush.Style = brush;
    }
    // Dropped in either case, so a second call does nothing.
    strokes_.clear();
}

TCanvas& Band3D::Begin(DrawingWindowBase& w) {
    strokes_.clear();
    serial_ = w.image1->RefillSerial();
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Mode = pmNotXor;
    c.Brush.Style = bsClear;
    return c;
}

// Keeps the strokes already recorded, so that one later TakeOff removes the old and new ones
// together.
TCanvas& Band3D::Extend(DrawingWindowBase& w) {
    if (serial_ != w.image1->RefillSerial()) return Begin(w);
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Mode = pmNotXor;
    c.Brush.Style = bsClear;
    return c;
}

void Band3D::Line(TCanvas& c, TPoint a, TPoint b) {
    const TPoint q[2] = {a, b};
    Polyline(c, q);
}

void Band3D::Polyline(TCanvas& c, std::span<const TPoint> points) {
    if (points.empty()) return;
    c.Polyline(points.data(), int(points.size()));
    // The pen is copied as it was for this stroke, mode included, so later pen changes do not
    // disturb the erasing.
    strokes_.push_back({c.Pen, false, {points.begin(), points.end()}});
}

void Band3D::Polygon(TCanvas& c, std::span<const TPoint> points) {
    if (points.empty()) return;
    c.Polygon(points.data(), int(points.size()));
    // Marked closed so that TakeOff repeats it as a polygon; as a polyline its closing edge would
    // stay on the screen.
    strokes_.push_back({c.Pen, true, {points.begin(), points.end()}});
}
