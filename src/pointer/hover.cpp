// The hover cursor: which kind of snap point a click would find under the
// pointer, shown by the screen cursor; the sizing handles of a picked OLE
// frame and the frame's outline while one is dragged.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>
#include "state/workingview.h"
#include "state/editstate.h"
#include "state/input_settings.h"
#include "pointer/moveparts.h"
#include "state/movestate.h"
#include "state/pressstate.h"
#include "input/snap_points.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "store/place_index.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

// Turns a pointer pixel into a screen cursor. HoverSnapCursor asks HoverHitKind for a hit number,
// cursorOf maps that to a cursor, and ShowCursorNumber sets it if it differs from the present one.
// In 2D the candidates come from the place index, pass a box filter and are then tested in pixels
// or in their group's units; in 3D the drawing's whole list is projected and tested. OleHandleHit
// ties the parts together: the 2D scan writes it, and cursorOf and OleSizingFrame read it.
constexpr double Pi = 3.14159265358979323846;
constexpr double Rad = Pi / 180;

enum Hit : int { hitNone = 0, hitEnd = 1, hitMiddle = 2, hitOnFigure = 3, hitCrossing = 4, hitOleHandle = 10 };

bool greyBackground() { return BackColour == 0x808080; }

// For hitOleHandle the number alone is not enough: the arrow depends on OleHandleHit, so this must
// run after the scan that found the handle.
int cursorOf(int hit) {
    switch (hit) {
        case hitEnd: return greyBackground() ? 7 : 6;
        case hitMiddle: return greyBackground() ? 9 : 8;
        case hitOnFigure: return greyBackground() ? 11 : 10;
        case hitCrossing: return greyBackground() ? 2 : 1;
        case hitOleHandle:
            // Handles 1 and 3 are the opposite corners (X1, Y1) and (X2, Y2) in oleHandle, so they
            // share a diagonal arrow; 2 and 4 share the other one. 6 and 8, the horizontal sides,
            // fall through to crSizeNS.
            if (OleHandleHit == 1 || OleHandleHit == 3) return crSizeNWSE;
            if (OleHandleHit == 2 || OleHandleHit == 4) return crSizeNESW;
            if (OleHandleHit == 5 || OleHandleHit == 7) return crSizeWE;
            return crSizeNS;
        default: return DrawingCursor();
    }
}

// Drawing units of a group against paint-box pixels: value = origin + perPixel * pixel.
struct GroupView {
    double originX = 0, originY = 0, perPixel = 0;
    double wx = 0, wy = 0;   // the pointer in this group's units
    bool usable = false;
    // The inverse of the pixel-to-units formula; it divides by perPixel, so it may be used on a
    // usable view only.
    double px(double x) const { return (x - originX) / perPixel; }
    double py(double y) const { return (y - originY) / perPixel; }
};

// Each group's scale divides both the origin and the pixel size. With ScaleDenominator 100, group
// scale 2, Zoom 1 and ViewOriginX 400, originX is 200 and perPixel 50; pixel 10 is then wx = 700,
// and px(700) gives 10 again.
std::array<GroupView, 16> groupViews(int X, int Y) {
    std::array<GroupView, 16> views{};
    for (int g = 0; g < 16; ++g) {
        const double s = GroupScale[g];
        GroupView& v = views[g];
        v.originX = ViewOriginX / s;
        v.originY = ViewOriginY / s;
        v.perPixel = double(ScaleDenominator) / s / Zoom;
        v.wx = v.originX + v.perPixel * X;
        v.wy = v.originY + v.perPixel * Y;
        // A group scale of zero makes these values infinite or NaN. Such a group is marked here,
        // and the scan passes over its figures instead of comparing with NaN.
        v.usable = std::isfinite(v.wx) && std::isfinite(v.wy) && std::isfinite(v.perPixel) && v.perPixel != 0;
    }
    return views;
}

// One figure under the pointer, as the tests of one entity see it.
struct Probe {
    const TDrawEntity& e;
    const GroupView& v;
    int X, Y;
    double T;          // the snap tolerance in pixels
    double wx, wy;     // the pointer in drawing units of the entity's group
    // The tolerance is a square, not a circle: with T = 5 a point 5 pixels off in both x and y is
    // near. strictlyNear leaves the border out, so the same point fails there.
    bool near(double px, double py) const { return std::fabs(px - X) <= T && std::fabs(py - Y) <= T; }
    bool strictlyNear(double px, double py) const { return std::fabs(px - X) < T && std::fabs(py - Y) < T; }
    bool nearPoint(double x, double y) const { return near(v.px(x), v.py(y)); }
    bool strictlyNearPoint(double x, double y) const { return strictlyNear(v.px(x), v.py(y)); }
};

// The pointer's box of +-T pixels lies wholly on one side of [a, b].
bool beside(double w, double half, double a, double b) { return w + half < std::min(a, b) || w - half > std::max(a, b); }

// A cheap rejection before the exact tests. It may let a figure through that no test accepts, but
// must not reject one that a later test would take, so the boxes err on the large side.
bool filteredOut(const Probe& p) {
    const TDrawEntity& e = p.e;
    const double half = p.v.perPixel * p.T;
    switch (e.Kind) {
        case ekLine:
        case ekCircle:
        case ekPoint: return beside(p.wx, half, e.X1, e.X2) || beside(p.wy, half, e.Y1, e.Y2);
        // An arc stores its centre in X1, Y1 and its radius in X2. The box is that of the full
        // circle, whatever the arc's angles.
        case ekArc: return beside(p.wx, half, e.X1 - e.X2, e.X1 + e.X2) || beside(p.wy, half, e.Y1 - e.X2, e.Y1 + e.X2);
        case ekEllipticalArc:
        case ekEllipse: {
            // Y2 is the ratio of the second half axis to X2. The longer one is used in both
            // directions because the ellipse may be turned: X2 = 10 with Y2 = 1.5 gives r = 15.
            const double r = std::max<double>(e.X2, double(e.X2) * e.Y2);
            return beside(p.wx, half, e.X1 - r, e.X1 + r) || beside(p.wy, half, e.Y1 - r, e.Y1 + r);
        }
        case ekOleFrame: return false;
        default: return true;
    }
}

// The handle of an OLE frame under the pointer, 0 for none.
int oleHandle(const Probe& p) {
    const double x1 = p.v.px(p.e.X1), y1 = p.v.py(p.e.Y1), x2 = p.v.px(p.e.X2), y2 = p.v.py(p.e.Y2);
    // Corners go before sides, since within T pixels of a corner both could match. The side tests
    // count only what lies strictly between the corners.
    if (p.near(x1, y1)) return 1;
    if (p.near(x2, y1)) return 2;
    if (p.near(x2, y2)) return 3;
    if (p.near(x1, y2)) return 4;
    const double X = p.X, Y = p.Y;
    if (std::fabs(X - x1) <= p.T && y1 < Y && Y < y2) return 5;
    if (std::fabs(X - x2) <= p.T && y1 < Y && Y < y2) return 7;
    if (std::fabs(Y - y1) <= p.T && x1 < X && X < x2) return 6;
    if (std::fabs(Y - y2) <= p.T && x1 < X && X < x2) return 8;
    return 0;
}

// A line within T pixels of the pointer, its foot within the line's x range.
bool lineNearPointer(const Probe& p) {
    const TDrawEntity& e = p.e;
    // Upright and level lines are measured directly, against the range of the other coordinate.
    // For a slanted line the foot's x alone tells whether it lies between the ends, as x and y run
    // along it together.
    if (e.X1 == e.X2) return std::fabs(p.v.px(e.X1) - p.X) <= p.T && !beside(p.wy, 0, e.Y1, e.Y2);
    if (e.Y1 == e.Y2) return std::fabs(p.v.py(e.Y1) - p.Y) <= p.T && !beside(p.wx, 0, e.X1, e.X2);
    const SnapXY f = LineFoot(p.wx, p.wy, e.X1, e.Y1, e.X2, e.Y2);
    if (beside(f.x, 0, e.X1, e.X2)) return false;
    // The distance is taken in drawing units and divided by perPixel, so that it compares with T
    // in pixels.
    return std::hypot(p.wx - f.x, p.wy - f.y) / p.v.perPixel <= p.T;
}

struct Round {
    double cx, cy, r, d;   // centre, radius and the pointer's distance, in pixels
};
// A circle is stored by the corners of its bounding box, not by centre and radius as an arc is. X1
// = 100 and X2 = 300 at perPixel 10 give a radius of 10 pixels.
Round circleRound(const Probe& p) {
    const TDrawEntity& e = p.e;
    const double cx = p.v.px((double(e.X1) + e.X2) / 2), cy = p.v.py((double(e.Y1) + e.Y2) / 2);
    return {cx, cy, (double(e.X2) - e.X1) / 2 / p.v.perPixel, std::hypot(p.X - cx, p.Y - cy)};
}
Round arcRound(const Probe& p) {
    const double cx = p.v.px(p.e.X1), cy = p.v.py(p.e.Y1);
    return {cx, cy, p.e.X2 / p.v.perPixel, std::hypot(p.X - cx, p.Y - cy)};
}
// Comparing squares gives exactly 3 pixels outward, as (r + 3)² - r² = 6r + 9, and somewhat more
// inward. For r = 10 the pointer passes from about 5.6 up to 13 pixels from the centre; below a
// radius of about 7.2 the centre itself passes. T plays no part.
bool onBand(const Round& c) { return std::fabs(c.d * c.d - c.r * c.r) < 6 * c.r + 9; }

// Direction of the pointer pixel from a centre, degrees anticlockwise on the screen.
double pixelDirection(const Round& c, int X, int Y) {
    // Straight above or below the centre the quotient would divide by zero. Otherwise cy - Y flips
    // the downward screen axis, and the result runs from -90 to 270.
    if (X == c.cx) return Y < c.cy ? 90 : -90;
    const double a = std::atan((c.cy - Y) / (X - c.cx)) / Rad;
    return X < c.cx ? a + 180 : a;
}

bool strictlyBetween(double a, double s, double e) { return s < a && a < e; }

bool arcNearPointer(const Probe& p) {
    const Round c = arcRound(p);
    if (!(std::fabs(c.d - c.r) <= 4)) return false;
    const double a = pixelDirection(c, p.X, p.Y), s = p.e.Z1;
    // An arc running through 0 gets its end raised by a full turn, and the direction is tried a
    // turn up and down as well. From 350 to 20 becomes 350 to 380; a pointer at 10 fails as 10 but
    // passes as 370.
    const double e = p.e.Z2 < s ? p.e.Z2 + 360.0 : double(p.e.Z2);
    return strictlyBetween(a, s, e) || strictlyBetween(a + 360, s, e) || strictlyBetween(a - 360, s, e);
}

// The crossing test of an arc: on its band and within its angles, seen from
// the pointer's drawing point; the stored angles are not touched.
bool arcCrossesPointer(const Probe& p) {
    const Round c = arcRound(p);
    if (!onBand(c)) return false;
    const double dx = p.wx - p.e.X1;
    double a = std::atan((p.e.Y1 - p.wy) / dx) / Rad;
    if (dx <= 0) a += 180;
    double s = p.e.Z1;
    const double e = p.e.Z2;
    if (s >= e) s -= 360;
    return s <= a && a <= e;
}

bool tangentTool() { return ToolMode == tmCircleByDiameter || (ToolMode == tmCircle && FirstPointTaken); }
// The line tools can be tangent to circles and arcs but not to another line, so onFigure asks
// tangentTool for lines and this wider test for round figures.
bool tangentRoundTool() { return ToolMode == tmLine || ToolMode == tmDoubleLine || tangentTool(); }

bool onFigure(const Probe& p) {
    switch (p.e.Kind) {
        case ekLine: return (SnapOnLine || (SnapTangent && tangentTool())) && lineNearPointer(p);
        case ekCircle: return (SnapOnLine || (SnapTangent && tangentRoundTool())) && onBand(circleRound(p));
        case ekArc: return (SnapOnLine || (SnapTangent && tangentRoundTool())) && arcNearPointer(p);
        default: return false;
    }
}

bool atMiddle(const Probe& p) {
    const TDrawEntity& e = p.e;
    switch (e.Kind) {
        case ekLine:
        case ekCircle: return p.nearPoint((double(e.X1) + e.X2) / 2, (double(e.Y1) + e.Y2) / 2);
        case ekArc: {
            if (p.nearPoint(e.X1, e.Y1)) return true;
            double s = e.Z1, en = e.Z2;
            if (s < 0) s += 360;
            if (en < 0) en += 360;
            // The end must not be below the start, or the mean falls on the opposite side: 350 to
            // 20 would give 185, while 350 to 380 gives 365, the real middle at 5 degrees.
            if (en < s) en += 360;
            const SnapXY m = ArcPoint(e.X1, e.Y1, e.X2, (s + en) / 2);
            return p.nearPoint(m.x, m.y);
        }
        case ekEllipticalArc:
        case ekEllipse: return p.nearPoint(e.X1, e.Y1);
        default: return false;
    }
}

// A point of an ellipse turned by phi at parameter angle alpha (degrees).
bool ellipsePointNear(const Probe& p, double phiDegrees, double alphaDegrees) {
    const SnapXY q = EllipsePoint(p.e.X1, p.e.Y1, p.e.X2, p.e.Y2, phiDegrees, alphaDegrees);
    return p.strictlyNearPoint(q.x, q.y);
}

bool atEnd(const Probe& p) {
    const TDrawEntity& e = p.e;
    switch (e.Kind) {
        case ekLine:
        case ekPoint: return p.nearPoint(e.X1, e.Y1) || p.nearPoint(e.X2, e.Y2);
        // A circle has no ends; the four points where it touches its bounding box count instead.
        case ekCircle: {
            const double cx = (double(e.X1) + e.X2) / 2, cy = (double(e.Y1) + e.Y2) / 2;
            return p.strictlyNearPoint(e.X1, cy) || p.strictlyNearPoint(e.X2, cy) || p.strictlyNearPoint(cx, e.Y1) ||
                   p.strictlyNearPoint(cx, e.Y2);
        }
        case ekArc:
            for (const double a : {double(e.Z1), double(e.Z2)})
                if (const SnapXY q = ArcPoint(e.X1, e.Y1, e.X2, a); p.strictlyNearPoint(q.x, q.y)) return true;
            return false;
        // Where the turn is kept differs by kind: an elliptical arc needs Z1 and Z2 for its end
        // angles and has its turn in Pattern, in thousandths of a degree, while a full ellipse has
        // it in Z1.
        case ekEllipticalArc: return ellipsePointNear(p, e.Pattern / 1000.0, e.Z1) || ellipsePointNear(p, e.Pattern / 1000.0, e.Z2);
        case ekEllipse:
            for (const double a : {0.0, 90.0, 180.0, 270.0})
                if (ellipsePointNear(p, e.Z1, a)) return true;
            return false;
        default: return false;
    }
}

bool crossesPointer(const Probe& p) {
    switch (p.e.Kind) {
        case ekLine: return lineNearPointer(p);
        case ekCircle: return onBand(circleRound(p));
        case ekArc: return arcCrossesPointer(p);
        default: return false;
    }
}

// The first figure that passes the crossing test, by its four coordinates.
struct CrossingMemory {
    bool held = false;
    std::array<float, 4> coordinates{};
    // True when a different figure passed before this one.
    bool meets(const TDrawEntity& e) {
        const std::array<float, 4> c{e.X1, e.Y1, e.X2, e.Y2};
        // Exact copies lying on each other do not count as a crossing. A different figure
        // completes the pair and empties the memory, so a third one starts a new pair.
        if (held && c != coordinates) {
            held = false;
            return true;
        }
        held = true;
        coordinates = c;
        return false;
    }
};

// The pointer's box of +-T pixels in each usable group's units, rounded
// outward: every entity the box filter lets through meets it (a point by
// either of its two stored corners, which the place index holds both).
GroupBoxes pointerBoxes(const std::array<GroupView, 16>& views, double T) {
    GroupBoxes boxes;
    for (size_t g = 0; g < 16; ++g) {
        const GroupView& v = views[g];
        if (!v.usable) continue;
        const double half = v.perPixel * T;
        boxes[g] = PlaceBox::Spanning(v.wx - half, v.wy - half, v.wx + half, v.wy + half);
        // A box beyond doubles lets every entity through the filter.
        constexpr float inf = std::numeric_limits<float>::infinity();
        if (boxes[g].Empty()) boxes[g] = {-inf, -inf, inf, inf};
    }
    return boxes;
}

// The last match wins, within a figure and from one figure to the next. For one figure the order
// of the tests is therefore a ranking: on the figure, middle, end, crossing.
int hitKind2D(int X, int Y, const std::array<GroupView, 16>& views) {
    int h = hitNone;
    CrossingMemory crossing;
    const double T = SnapPixelsWorking;
    const uint8_t d = CurrentDrawing;
    const int32_t step = DrawingStep[d];
    static std::vector<TDrawEntity*> near;   // kept to reuse its room from move to move
    EntitiesMeeting(d, pointerBoxes(views, T), near);
    for (const TDrawEntity* candidate : near) {
        const TDrawEntity& e = *candidate;
        if (e.Step < 1 || e.Step > step) continue;
        // The mask keeps the index within the 16 views whatever the stored group number: 17 reads
        // view 1.
        const GroupView& v = views[e.Group & 15];
        if (!v.usable) continue;
        const Probe p{e, v, X, Y, T, v.wx, v.wy};
        if (filteredOut(p)) continue;
        if (e.Kind == ekOleFrame) {
            // Frames answer with handles only, and only while one is picked; either way they skip
            // the snap tests below.
            if (!OleFramePickedForStretch) continue;
            if (const int handle = oleHandle(p)) {
                h = hitOleHandle;
                OleHandleHit = uint8_t(handle);
            }
            continue;
        }
        if (!OleFramePickedForStretch && onFigure(p)) h = hitOnFigure;
        if (SnapMidpoint && atMiddle(p)) h = hitMiddle;
        if (SnapEndpoint && atEnd(p)) h = hitEnd;
        // meets changes the memory, so it has to stay last in the condition: a figure that does
        // not pass under the pointer must not be remembered.
        if (SnapIntersection && crossesPointer(p) && crossing.meets(e)) h = hitCrossing;
    }
    return h;
}

// In 3D only midpoints and end points, on the projected view.
int hitKind3D(int X, int Y, const TDList* list) {
    int h = hitNone;
    const double T = SnapPixelsWorking;
    const double u = ScaleDenominator, z = Zoom, ox = ViewOriginX, oy = ViewOriginY;
    // A null height projects the point on the work plane; otherwise the height enters the screen y
    // only.
    auto pixel = [&](double x, double y, const double* height) {
        const double py = height ? double(Rd3changeyz(float(x), float(y), float(*height))) : double(Rd3changey(float(x), float(y)));
        return std::pair{(double(Rd3changex(float(x), float(y))) - ox) / u * z, (py - oy) / u * z};
    };
    auto within = [&](std::pair<double, double> q, bool inclusive) {
        const double dx = std::fabs(q.first - X), dy = std::fabs(q.second - Y);
        return inclusive ? dx <= T && dy <= T : dx < T && dy < T;
    };
    const int32_t step = DrawingStep[CurrentDrawing];
    for (const TDrawEntity& e : EntitiesOf(list)) {
        if (e.Step < 1 || e.Step > step) continue;
        const double z1 = e.Z1, z2 = e.Z2, zm = (z1 + z2) / 2;
        // For an arc Z1 and Z2 are angles, for the other kinds tested here heights. Arcs are
        // therefore handled apart and projected without a height.
        if (e.Kind == ekArc) {
            auto arcPoint = [&](double a) {
                const SnapXY q = ArcPoint(e.X1, e.Y1, e.X2, a);
                return pixel(q.x, q.y, nullptr);
            };
            if (SnapMidpoint && (within(pixel(e.X1, e.Y1, nullptr), false) || within(arcPoint((z1 + z2) / 2), false)))
                h = hitMiddle;
            if (SnapEndpoint && (within(arcPoint(z1), false) || within(arcPoint(z2), false))) h = hitEnd;
            continue;
        }
        if (e.Kind != ekLine && e.Kind != ekCircle && e.Kind != ekPoint) continue;
        if (SnapMidpoint && e.Kind != ekPoint && within(pixel((double(e.X1) + e.X2) / 2, (double(e.Y1) + e.Y2) / 2, &zm), false))
            h = hitMiddle;
        // Circles are left out because their X1, Y1 and X2, Y2 are box corners, not points on the
        // curve.
        if (SnapEndpoint && e.Kind != ekCircle && (within(pixel(e.X1, e.Y1, &z1), true) || within(pixel(e.X2, e.Y2, &z2), true)))
            h = hitEnd;
    }
    return h;
}

}  // namespace

int DrawingCursor() { return greyBackground() ? 4 : 3; }

void ShowCursorNumber(int number) {
    if (ScreenCursorNumber != number) SetScreenCursor(number);
}

void ViewpointMoveCursor() {
    if (Is3DView && ViewpointMoveMode && !Origin3DByMouse) ShowCursorNumber(12);
}

// True means the move was used up by the frame being sized. The pen is not-xor, so drawing a frame
// a second time takes it off; LastPointer must still hold the previous position until the old
// frame has been dealt with.
bool OleSizingFrame(DrawingWindowBase& w, int X, int Y) {
    if (!OleFrameResizing) return false;
    TCanvas& c = *w.image1->Canvas();
    c.Pen.Color = 0x808080;
    c.Pen.Style = psSolid;
    c.Pen.Mode = pmNotXor;
    SetBrushStyle(c, bsClear);
    const float L = (OleRect[1] - ViewOriginX) / ScaleDenominator * Zoom, T = (OleRect[2] - ViewOriginY) / ScaleDenominator * Zoom;
    const float R = (OleRect[3] - ViewOriginX) / ScaleDenominator * Zoom, B = (OleRect[4] - ViewOriginY) / ScaleDenominator * Zoom;
    // The frame for a pointer at p: the dragged handle follows it, the rest stays.
    auto frame = [&](float px, float py) -> std::array<float, 4> {
        // The value switched on is a handle number, not an entity kind; the ek names act as plain
        // numbers here. Each case moves just the edges its handle touches.
        switch (OleHandleHit) {
            case ekLine: return {px, py, R, B};
            case ekCircle: return {L, py, px, B};
            case ekOleFrame: return {L, T, px, py};
            case 4: return {px, T, R, py};
            case ekArc: return {px, T, R, B};
            case ekPoint: return {L, py, R, B};
            case 7: return {L, T, px, B};
            case 8: return {L, T, R, py};
            default: return {0, 0, 0, 0};
        }
    };
    auto draw = [&](const std::array<float, 4>& f) {
        if (OleHandleHit < 1 || OleHandleHit > 8) return;
        c.Rectangle(RoundPixel(f[0]), RoundPixel(f[1]), RoundPixel(f[2]), RoundPixel(f[3]));
    };
    const auto old = frame(float(LastPointer.x), float(LastPointer.y)), now = frame(float(X), float(Y));
    // With PreviewOffScreen set the old frame is no longer on the screen. Drawing it once here and
    // again below cancels out, and only the new frame remains.
    if (PreviewOffScreen) draw(old);
    draw(old);
    draw(now);
    WorkSegment = now;
    LastPointer = TPoint{X, Y};
    PreviewOffScreen = 0;
    return true;
}

int HoverHitKind(int X, int Y) {
    const TDList* list = DrawingEntities[CurrentDrawing];
    // A drawing without a list has nothing to hit, so the caller shows the plain drawing cursor.
    if (!list) return hitNone;
    if (!Is3DView) return hitKind2D(X, Y, groupViews(X, Y));
    return ViewpointMoveMode ? hitNone : hitKind3D(X, Y, list);
}

void HoverSnapCursor(int X, int Y) {
    // SnapTangent counts by itself because onFigure can answer for the tangent tools with
    // SnapOnLine off, and a picked OLE frame because its handles need no snap kind. Snap itself
    // must still be on for either.
    const bool anyKind = SnapEndpoint || SnapMidpoint || SnapOnLine || SnapIntersection || OleFramePickedForStretch || SnapTangent;
    if (!anyKind || ZoomGesture || SelectionClickPending || StretchWindowPending || !Snap) {
        ShowCursorNumber(DrawingCursor());
        return;
    }
    ShowCursorNumber(cursorOf(HoverHitKind(X, Y)));
}
