// The work plane by three snapped end points: the origin, a point in its x
// direction and one in its y direction. The plane becomes the parallelogram
// they span, its twelve marker lines replace the last plane's, and every 3D
// tool then draws on it.
#include <cmath>
#include "input/releaseparts.h"
#include "input/pick.h"
#include "input/snapcascade.h"
#include "platform/faults.h"
#include "render/renderstate.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/projection3d.h"
#include "state/releasestate.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/draw3d/conventions3d.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;

// The first two picks; the third is used at once in release and needs no place here.
struct Steps {
    Point3D origin, xEnd;
};
Steps steps;
void reset() { steps = {}; }

Point3D minus(Point3D a, Point3D b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3D plus(Point3D a, Point3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3D times(Point3D a, LD k) { return {a.x * k, a.y * k, a.z * k}; }
LD length(Point3D a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

void warn() {
    StatusWarning = 1;
    SetStatusText("端点を検出できません。");
}

// The angle of a direction on the screen's terms: atan(dy / dx) with y up,
// a quarter turn where dx is 0.
LD angleOf(LD y0, LD y1, LD x0, LD x1) {
    // Stored y runs downward, so y0 > y1 is an upward direction and gives +90 degrees. Coinciding
    // points give 0 instead of a division by zero.
    if (x1 == x0) return y0 > y1 ? Pi / 2 : y0 < y1 ? -Pi / 2 : 0;
    return std::atan((y0 - y1) / (x1 - x0));
}

// The plane's corners O, A, C, D for the picked O, A, B; false when they span no plane.
bool corners(Point3D o, Point3D a, Point3D b, Point3D out[4]) {
    // Heron's formula on the triangle O, A, B gives its area, and from that B's height over OA.
    // For O (0,0,0), A (4,0,0), B (1,3,0): h = 3, d = 1, the foot is (1,0,0), C is (0,3,0) and D
    // is (4,3,0).
    const LD ea = length(minus(a, o)), eb = length(minus(b, o)), ec = length(minus(b, a));
    const LD s = (ea + eb + ec) / 2;
    const LD area2 = (s - ea) * s * (s - eb) * (s - ec);
    // Written as negated comparisons so that NaN is refused too. Points on one line give an area
    // of 0, or slightly below it through rounding, and must not reach the square root or the
    // division by ea.
    if (!(ea > 0) || !(area2 > 0)) return false;
    const LD h = 2 * std::sqrt(area2) / ea;
    // When B stands straight over O the difference is 0 and rounding can make it negative, hence
    // the floor.
    const LD d = std::sqrt(std::max<LD>(0, eb * eb - h * h));
    const Point3D foot = plus(o, times(minus(a, o), d / ea));
    const Point3D c = plus(minus(b, foot), o);
    out[0] = o, out[1] = a, out[2] = c, out[3] = plus(minus(a, o), c);
    return true;
}

void marker(const Point3D q[4]) {
    const uint8_t dr = CurrentDrawing;
    // Retires the last plane's lines before the new ones are added; run afterwards, this loop
    // would strike the new marker as well. Clearing the text keeps them from matching next time.
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[dr]))
        if (e.Kind == ekLine && e.Step > 0 && e.Text == "heimen") {
            e.Text.clear();
            e.Step = -1;
        }
    const Point3D o = q[0], a = minus(q[1], o), c = minus(q[2], o);
    // Points of a grid with steps a and c about the origin. The first four lines run from the
    // origin along both axes in both directions, the other eight trace the outer border from -1 to
    // 1.
    auto at = [&](int ka, int kc) { return plus(o, plus(times(a, ka), times(c, kc))); };
    const Point3D lines[12][2] = {{at(1, 0), o},       {at(-1, 0), o},      {at(0, 1), o},       {at(0, -1), o},
                                  {at(-1, 1), at(0, 1)}, {at(0, 1), at(1, 1)}, {at(1, 1), at(1, 0)}, {at(1, 0), at(1, -1)},
                                  {at(1, -1), at(0, -1)}, {at(0, -1), at(-1, -1)}, {at(-1, -1), at(-1, 0)},
                                  {at(-1, 0), at(-1, 1)}};
    // The template is shared with the other tools, so every field that matters to a marker line is
    // set rather than taken as found.
    TDrawEntity& t = EntityTemplate;
    t.Text = "heimen";
    t.Kind = ekLine;
    t.Group = CurrentGroup;
    t.Layer = CurrentLayer;
    t.LineType = 1;
    t.Width = 1;
    t.FillColour = 0;
    t.BrushStyle = 2;
    t.WorkMark = 0;
    t.SavedColour = 0;
    t.Pattern = 0;
    t.DrawMode = 0;
    t.PolyIndex = 0;
    t.DrawState = 0;
    // Generation 1 keeps the marker whatever the undo state.
    t.Step = 1;
    t.ShapeNo = 1;
    for (int i = 0; i < 12; ++i) {
        // The four axis lines get a colour of their own, which relies on their coming first in the
        // table above.
        t.Colour = i < 4 ? 0xC080FF : 0x808080;
        t.X1 = CheckedFloat(lines[i][0].x), t.Y1 = CheckedFloat(lines[i][0].y), t.Z1 = CheckedFloat(lines[i][0].z);
        t.X2 = CheckedFloat(lines[i][1].x), t.Y2 = CheckedFloat(lines[i][1].y), t.Z2 = CheckedFloat(lines[i][1].z);
        AddEntityFromTemplate();
    }
}

// Where the line through corners i and j of the plane reaches the ground.
Point3D zeroOn(const Point3D q[4], int i, int j) {
    // Starts from the end farther from the ground, so the way to z = 0 leads toward the other end
    // and the fraction is positive. For zi = -300 and zj = -100 it is 1.5, and -300 + 1.5 * 200 =
    // 0. The two heights must differ; orient sees to that before calling.
    const LD zi = q[i].z, zj = q[j].z;
    if (std::fabs(zi) > std::fabs(zj)) return plus(q[i], times(minus(q[j], q[i]), std::fabs(zi / (zi - zj))));
    return plus(q[j], times(minus(q[i], q[j]), std::fabs(zj / (zj - zi))));
}

std::string user(Point3D p) {
    // Converts to the user's axes: y counted up from the paper's lower edge and height positive
    // upward. With a paper height of 200 at scale 100, y = 5000 is shown as 15000.
    return StatusNumber3D(p.x) + "," + StatusNumber3D(LD(PaperHeight) * ScaleDenominator - p.y) + "," +
           StatusNumber3D(-p.z);
}

// Works out the plane's angles and reference line from its corners. PlanePointsX/Y/Z must already
// hold O, A and C, since both branches read them.
void orient(const Point3D q[4], Point3D b) {
    // Takes the pair of opposite sides that climbs more, since a side of constant height does not
    // reach the ground. P and Q are then two points of the line where the plane cuts it.
    // Differences of 1 or less on both sides count as level.
    const LD e2 = std::fabs(q[0].z - q[2].z), e1 = std::fabs(q[0].z - q[1].z);
    Point3D P, Q;
    if (e2 >= e1 && e2 > 1) {
        P = zeroOn(q, 0, 2), Q = zeroOn(q, 1, 3);
        WorkPlaneLevel = 0;
    } else if (e1 > e2 && e1 > 1) {
        P = zeroOn(q, 0, 1), Q = zeroOn(q, 2, 3);
        WorkPlaneLevel = 0;
    } else {
        WorkPlaneLevel = 1;
    }
    if (WorkPlaneLevel) {
        const LD first = angleOf(PlanePointsY[0], PlanePointsY[1], PlanePointsX[0], PlanePointsX[1]);
        const LD second = angleOf(PlanePointsY[0], PlanePointsY[2], PlanePointsX[0], PlanePointsX[2]);
        // Of the two edge directions the one nearer horizontal becomes the axis angle: with edges
        // at 80 and -10 degrees it is -10.
        D3CoordAngle = float(std::fabs(second) < std::fabs(first) ? second : first);
        DrawCoordAngle1 = DrawCoordAngle2 = 0;
        const LD u = ScaleDenominator;
        // For a level plane the first entry holds the height, not an x as in the tilted case
        // below, so readers have to look at WorkPlaneLevel first.
        D3PlaneLine = {PlanePointsZ[0], float(PaperHeight * u), float(PaperWidth * u), float(PaperHeight * u)};
        SetStatusText("作図平面：高さ=" + StatusNumber3D(-LD(q[0].z)) + " 原点=" + user(q[0]));
        return;
    }
    if (Q.x == P.x) {
        if (P.y > Q.y) DrawCoordAngle1 = float(Pi / 2);
        else if (P.y < Q.y) DrawCoordAngle1 = float(-Pi / 2);
    } else {
        DrawCoordAngle1 = float(std::atan((P.y - Q.y) / (Q.x - P.x)));
    }
    // The tilt is measured from a point off the ground, as one lying on it has no height to
    // compare. The third candidate is the picked B, not the computed corner C.
    const Point3D* r = q[0].z != 0 ? &q[0] : q[1].z != 0 ? &q[1] : b.z != 0 ? &b : nullptr;
    if (r) {
        Point3D m;
        if (P.x == Q.x) m = {P.x, r->y, 0};
        else if (P.y == Q.y) m = {r->x, P.y, 0};
        else {
            const LD dx = Q.x - P.x, dy = Q.y - P.y;
            // Foot of r on the line PQ by projection: for P (0,0), Q (10,10) and r at (10,0), t is
            // 100 / 200 = 0.5 and the foot is (5,5).
            const LD t = ((r->x - P.x) * dx + (r->y - P.y) * dy) / (dx * dx + dy * dy);
            m = {P.x + t * dx, P.y + t * dy, 0};
        }
        // With r directly over the line the plane is vertical and the arctangent below would
        // divide by zero.
        if (r->x == m.x && r->y == m.y) {
            if (r->z < 0) DrawCoordAngle2 = float(Pi / 2);
            else if (r->z > 0) DrawCoordAngle2 = float(-Pi / 2);
        } else {
            const LD t = std::atan(-r->z / std::hypot(r->x - m.x, r->y - m.y));
            DrawCoordAngle2 = float((m.x - r->x) * DrawCoordAngle1 >= 0 ? t : -t);
        }
    }
    D3PlaneLine = {float(P.x), float(P.y), float(Q.x), float(Q.y)};
    const LD a1 = DrawCoordAngle1, a2 = DrawCoordAngle2;
    // Coordinates within the plane, measured from P: the ground offset turned by a1, then folded
    // by a2 about the line PQ. With both angles 0, U and V are just dx and dy.
    auto frame = [&](int k, LD& U, LD& V) {
        const LD dx = PlanePointsX[k] - P.x, dy = PlanePointsY[k] - P.y;
        U = std::cos(a1) * dx - std::sin(a1) * dy;
        V = std::cos(a2) * (std::sin(a1) * dx + std::cos(a1) * dy) + std::sin(a2) * PlanePointsZ[k];
    };
    LD U0, V0, U1, V1, U2, V2;
    frame(0, U0, V0), frame(1, U1, V1), frame(2, U2, V2);
    auto turn = [](LD u0, LD v0, LD u1, LD v1) {
        if (u0 == u1) return v0 > v1 ? Pi / 2 : v0 < v1 ? -Pi / 2 : LD(0);
        return std::atan((v0 - v1) / (u0 - u1));
    };
    const LD first = turn(U0, V0, U1, V1), second = turn(U0, V0, U2, V2);
    D3CoordAngle = float(std::fabs(second) < std::fabs(first) ? second : first);
    SetStatusText("作図平面：相対方位角=" + StatusNumber3D(a1 * 180 / Pi) + " 傾斜角=" + StatusNumber3D(a2 * 180 / Pi) +
                  " 原点=" + user(q[0]));
}

void release(DrawingWindowBase& w, const ToolEvent&) {
    const bool hit = ToolStepCounter == 0 ? SnapHitFirst : SnapHitNext;
    // A miss leaves the step and the earlier picks alone, so the user simply clicks again.
    if (!hit) {
        warn();
        return;
    }
    if (ToolStepCounter == 0) {
        PickBeep();
        // The hit is used up here; left set, it could stand for a later click that snapped to
        // nothing.
        SnapHitFirst = 0;
        steps.origin = {SnapFirstX, SnapFirstY, SnapFirstZ};
        ToolStepCounter = 1;
        SetStatusText("X方向基準点をクリックしてください。");
        return;
    }
    PickBeep();
    SnapHitNext = 0;
    const Point3D p{SnapNextX, SnapNextY, SnapNextZ};
    if (ToolStepCounter == 1) {
        steps.xEnd = p;
        ToolStepCounter = 2;
        SetStatusText("Y方向基準点をクリックしてください。");
        return;
    }
    Point3D q[4];
    // Returns with the step still at 2 and before any shared plane value is written, so the
    // previous plane stays in force and another third point can be tried.
    if (!corners(steps.origin, steps.xEnd, p, q)) {
        StatusWarning = 1;
        SetStatusText("作図平面を作成できません。");
        return;
    }
    ToolBusyFlag = 0;
    ToolStepCounter = 0;
    SetStatusText("");
    for (int i = 0; i < 4; ++i) {
        PlaneCornerX[size_t(i)] = CheckedFloat(q[i].x), PlaneCornerY[size_t(i)] = CheckedFloat(q[i].y),
        PlaneCornerZ[size_t(i)] = CheckedFloat(q[i].z);
    }
    // Copied from the rounded corners, not from q, so both sets hold identical floats. This has to
    // come before orient.
    for (int i = 0; i < 3; ++i) {
        PlanePointsX[size_t(i)] = PlaneCornerX[size_t(i)], PlanePointsY[size_t(i)] = PlaneCornerY[size_t(i)],
        PlanePointsZ[size_t(i)] = PlaneCornerZ[size_t(i)];
    }
    marker(q);
    WorkPlaneDefined = 1;
    orient(q, p);
    w.FullRepaintNow();
}

}  // namespace

// There is no move handler: the tool acts on releases alone and draws no band.
extern const ToolArm WorkPlane3DTool = {nullptr, nullptr, release, nullptr, nullptr, reset};
