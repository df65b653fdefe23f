// Lines shifted or turned, and circles, of the division copy.
#include "tools/edit/division.h"
#include <cmath>
#include <numbers>
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"

namespace {

using LD = long double;
constexpr LD Pi = std::numbers::pi_v<LD>;

struct Pt {
    LD x, y;
};

Pt first(const DivisionPick& p) { return {p.V[0], p.V[1]}; }
Pt second(const DivisionPick& p) { return {p.V[2], p.V[3]}; }
LD squared(Pt a, Pt b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

bool finite(const DivisionShape& s) {
    for (float v : {s.X1, s.Y1, s.X2, s.Y2, s.Z1, s.Z2})
        if (!std::isfinite(v)) return false;
    return true;
}

DivisionShape line(Pt a, Pt b) { return {ekLine, float(a.x), float(a.y), float(b.x), float(b.y), 0, 0, 0}; }

// The direction of a ray end seen from its start, y downward, in
// (-pi/2, 3pi/2) as the angle division counts it.
LD direction(Pt from, Pt e) {
    // An upright ray is handled apart because the slope below would divide by zero. Two equal
    // points would come out as -pi/2, so DivideLinesByAngle refuses them before it calls this.
    if (e.x == from.x) return e.y < from.y ? Pi / 2 : -Pi / 2;
    const LD a = std::atan((from.y - e.y) / (e.x - from.x));
    return e.x < from.x ? a + Pi : a;
}

// The end of a line on the side of the crossing the pointer picked it.
Pt pickedEnd(const DivisionPick& l, Pt crossing) {
    const Pt e2 = second(l);
    // A positive product means that the picked point and the second end lie on the same side of
    // the crossing. With the crossing at x = 0, the pick at 3 and the second end at 10, (-3) *
    // (-10) = 30 chooses the second end. A pick exactly on the crossing falls to the first end.
    if ((crossing.x - l.AtX) * (crossing.x - e2.x) > 0 || (crossing.y - l.AtY) * (crossing.y - e2.y) > 0) return e2;
    return first(l);
}

std::vector<DivisionShape> allFinite(std::vector<DivisionShape> made) {
    // One value that overflows float empties the whole result, so a division is never made in
    // part.
    for (const DivisionShape& s : made)
        if (!finite(s)) return {};
    return made;
}

}  // namespace

std::vector<DivisionShape> DivideLinesByAngle(const DivisionPick& a, const DivisionPick& b, int32_t n,
                                              bool& parallel) {
    parallel = false;
    const Pt a1 = first(a), a2 = second(a), b1 = first(b), b2 = second(b);
    const LD ax = a2.x - a1.x, ay = a2.y - a1.y, bx = b2.x - b1.x, by = b2.y - b1.y;
    const LD la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la == 0 || lb == 0) return {};
    // Parallel by the directions themselves: lines of nearly equal slope still cross.
    const LD cross = ax * by - ay * bx;
    // cross is la * lb times the sine of the angle between the lines, so the limit applies to that
    // sine whatever the lengths are.
    if (std::fabs(cross) <= 1e-9L * la * lb) {
        parallel = true;
        return {};
    }
    // t is measured along the first line from its first point and may lie outside 0 to 1: the
    // crossing need not be on either line as drawn.
    const LD t = ((b1.x - a1.x) * by - (b1.y - a1.y) * bx) / cross;
    const Pt p{a1.x + t * ax, a1.y + t * ay};
    const Pt ea = pickedEnd(a, p), eb = pickedEnd(b, p);
    // The rays take their length from the first pick alone; the second gives only a direction. An
    // end lying on the crossing has no direction, hence the refusal below.
    const LD r = std::sqrt(squared(p, ea));
    if (r == 0 || squared(p, eb) == 0) return {};
    const LD ta = direction(p, ea), tb = direction(p, eb);
    const LD start = std::min(ta, tb), d = std::fabs(ta - tb);
    // The rays fill the angle below 180 degrees. Directions of -60 and 210 differ by 270, so with
    // n = 3 the step is (270 - 360) / 3 = -30 and the rays stand at -90 and -120.
    const LD step = d < Pi ? d / n : (d - 2 * Pi) / n;
    std::vector<DivisionShape> made;
    // n must be at least 1, since a negative count would become a huge size_t. With n = 1 nothing
    // is made, which Divide reports as Refused.
    made.reserve(size_t(n - 1));
    for (int32_t i = 1; i < n; ++i) {
        const LD angle = start + i * step;
        made.push_back(line(p, {p.x + r * std::cos(angle), p.y - r * std::sin(angle)}));
    }
    return allFinite(std::move(made));
}

std::vector<DivisionShape> ShiftLines(const DivisionPick& a, const DivisionPick& b, int32_t n) {
    const Pt a1 = first(a), a2 = second(a), b1 = first(b), b2 = second(b);
    if (squared(a1, a2) == 0 || squared(b1, b2) == 0) return {};
    const LD d11 = squared(a1, b1), d12 = squared(a1, b2), d21 = squared(a2, b1), d22 = squared(a2, b2);
    // The closest pair of ends decides which ends are joined, and a tie keeps the picked order.
    // For 0,0 to 10,0 and 10,5 to 0,5, d12 = 25 is less than d11 = 125, so the second line is
    // reversed and n = 2 gives 0,2.5 to 10,2.5.
    const bool straight = (d11 <= d12 && d11 <= d21 && d11 <= d22) || (d22 <= d11 && d22 <= d12 && d22 <= d21);
    const Pt p1 = straight ? b1 : b2, p2 = straight ? b2 : b1;
    std::vector<DivisionShape> made;
    made.reserve(size_t(n - 1));
    for (int32_t i = 1; i < n; ++i)
        made.push_back(line({a1.x + i * ((p1.x - a1.x) / n), a1.y + i * ((p1.y - a1.y) / n)},
                            {a2.x + i * ((p2.x - a2.x) / n), a2.y + i * ((p2.y - a2.y) / n)}));
    return allFinite(std::move(made));
}

std::vector<DivisionShape> DivideCircles(const DivisionPick& a, const DivisionPick& b, int32_t n) {
    auto centre = [](const DivisionPick& c) { return Pt{(c.V[0] + c.V[2]) / 2, (c.V[1] + c.V[3]) / 2}; };
    const Pt ca = centre(a), cb = centre(b);
    // A circle is held by two opposite corners of its box, which may come in either order, so the
    // width is taken without its sign.
    const LD ra = std::fabs(a.V[2] - a.V[0]) / 2, rb = std::fabs(b.V[2] - b.V[0]) / 2;
    std::vector<DivisionShape> made;
    made.reserve(size_t(n - 1));
    for (int32_t i = 1; i < n; ++i) {
        // Centre and radius step together: radii 10 and 40 with n = 3 give 20 and 30.
        const LD cx = ca.x + i * (cb.x - ca.x) / n, cy = ca.y + i * (cb.y - ca.y) / n, r = ra + i * (rb - ra) / n;
        made.push_back({ekCircle, float(cx - r), float(cy - r), float(cx + r), float(cy + r), 0, 0, 0});
    }
    return allFinite(std::move(made));
}

DivisionOutcome Divide(const DivisionPick& a, const DivisionPick& b, int32_t n, bool byAngle) {
    DivisionOutcome out;
    auto take = [&out](std::vector<DivisionShape> made) {
        out.End = made.empty() ? DivisionEnd::Refused : DivisionEnd::Made;
        out.Shapes = std::move(made);
    };
    const int32_t ka = a.Kind, kb = b.Kind;
    auto is = [](int32_t k, std::initializer_list<int32_t> kinds) {
        for (int32_t x : kinds)
            if (k == x) return true;
        return false;
    };
    // The order of the branches matters, as the later kind lists include the earlier kinds. Two
    // lines never reach DivideArcs, and DivideEllipses gets at least one ellipse. A pair that no
    // branch accepts, such as a line and a circle, leaves the outcome Refused.
    if (ka == ekLine && kb == ekLine) {
        out.ShapeEach = true;
        if (!byAngle) {
            take(ShiftLines(a, b, n));
            return out;
        }
        bool parallel = false;
        take(DivideLinesByAngle(a, b, n, parallel));
        // This must follow take(), which has just set Refused for the empty result.
        if (parallel) out.End = DivisionEnd::Parallel;
        out.Rays = true;
    } else if (ka == ekCircle && kb == ekCircle) {
        take(DivideCircles(a, b, n));
    } else if (is(ka, {ekLine, ekArc}) && is(kb, {ekLine, ekArc})) {
        take(DivideArcs(a, b, n));
    } else if (is(ka, {ekLine, ekArc, ekEllipticalArc}) && is(kb, {ekLine, ekArc, ekEllipticalArc})) {
        take(DivideEllipticalArcs(a, b, n));
    } else if (is(ka, {ekCircle, ekEllipse}) && is(kb, {ekCircle, ekEllipse})) {
        take(DivideEllipses(a, b, n));
    }
    return out;
}

void AddDivision(const DivisionOutcome& made) {
    const uint8_t d = CurrentDrawing;
    if (made.End != DivisionEnd::Made || d < 1) return;
    // Rays begin their generation inside the loop, so none is booked here that would stay empty.
    // With n = 4, three rays take three generations and three shape numbers, while three arcs
    // share one of each.
    int32_t step = made.Rays ? 0 : BeginDrawingOperation();
    if (!made.ShapeEach) ++DrawingShapeCounter[d];
    for (const DivisionShape& s : made.Shapes) {
        if (made.Rays) step = BeginDrawingOperation();
        if (made.ShapeEach) ++DrawingShapeCounter[d];
        // Every field from the pen of the moment, none from an earlier tool.
        TDrawEntity t;
        t.Kind = s.Kind;
        t.Group = CurrentGroup;
        t.Layer = CurrentLayer;
        t.Colour = PenColour;
        t.LineType = LineStyle + 1;
        t.Width = uint8_t(PenWidth & 0xFF);
        t.BrushStyle = s.Kind == ekLine ? 0 : 2;
        t.Pattern = s.Pattern;
        t.DrawState = -1;
        t.Step = step;
        t.ShapeNo = DrawingShapeCounter[d];
        t.X1 = s.X1, t.Y1 = s.Y1, t.X2 = s.X2, t.Y2 = s.Y2, t.Z1 = s.Z1, t.Z2 = s.Z2;
        EntityTemplate = std::move(t);
        AddEntityFromTemplate();
    }
}
