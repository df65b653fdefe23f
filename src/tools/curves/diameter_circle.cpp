// The circle on a diameter: the first click gives one end, the second the
// other; the circle stored is the one the band showed. Either end may touch
// a picked line, circle or arc: the band slides its first end along the
// figure picked for it, and the second click builds the circle that touches
// the figures picked for both ends, of the size the band had. The far end
// may also be given by length and angle. One undo step, doubled or not.
#include <cmath>
#include <optional>
#include <utility>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "input/releaseparts.h"
#include "input/preview.h"
#include "state/pressstate.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/renderstate.h"
#include "tools/curves/circle_frame.h"
#include "tools/lines/rubber_band.h"
#include "tools/lines/skeleton.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/windowvars.h"

namespace {

using LD = long double;
constexpr const char* FirstPrompt = "円周上の一点を指示してください。(左クリック)";
constexpr const char* DiameterPrompt = "左クリック：直径の指示、右クリック：作図キャンセル";

using Ends = std::pair<ScreenPoint, ScreenPoint>;   // the diameter's first and second end

ScreenPoint rot(ScreenPoint v, LD a) { return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)}; }
LD distance(ScreenPoint a, ScreenPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Picked {
    ScreenPoint centre;
    LD radius = 0;
};
Picked circleOf(const std::array<float, 6>& pick) {
    const ScreenCircle c = PickedCircleOnScreen(pick);
    return {c.centre, std::fabs(c.radius)};
}
std::pair<ScreenPoint, ScreenPoint> lineOf(const std::array<float, 6>& pick) {
    return {PickOnScreen(pick[0], pick[1]), PickOnScreen(pick[2], pick[3])};
}
ScreenPoint firstPick() { return {PickScreenPts[0], PickScreenPts[1]}; }
ScreenPoint secondPick() { return {PickScreenPts[2], PickScreenPts[3]}; }

// ---- the band's first end on the figure picked for it -------------------------

ScreenPoint slideOnCircle(ScreenPoint b, ScreenPoint e) {
    const Picked c = circleOf(PickLine);
    const LD d = distance(e, c.centre);
    if (d == 0) return b;
    const ScreenPoint touch{c.centre.x + (e.x - c.centre.x) * c.radius / d, c.centre.y + (e.y - c.centre.y) * c.radius / d};
    if (!TangentArcFirst) return touch;
    return KeepOnPickedArc(touch, e, PickedCircleOnScreen(PickLine));
}

// The foot of the perpendicular from e on the picked line, kept on its segment.
ScreenPoint slideOnLine(ScreenPoint e) {
    const auto [a, a2] = lineOf(PickLine);
    ScreenPoint b;
    if (PickLine[0] == PickLine[2]) b = {a.x, e.y};
    else if (PickLine[1] == PickLine[3]) b = {e.x, a.y};
    else {
        const LD m = (a.y - a2.y) / (a.x - a2.x), q = (a.x * a2.y - a2.x * a.y) / (a.x - a2.x);
        const LD n = (a2.x - a.x) / (a.y - a2.y);
        b.x = (e.y - n * e.x - q) / (m - n);
        b.y = m * b.x + q;
    }
    auto beyond = [&](ScreenPoint from, ScreenPoint to) {
        return distance(b, from) > distance(to, from) &&
               ((to.x - from.x) * (b.x - from.x) > 0 || (to.y - from.y) * (b.y - from.y) > 0);
    };
    if (beyond(a, a2)) return a2;
    if (beyond(a2, a)) return a;
    return b;
}

ScreenPoint bandBase(ScreenPoint b, ScreenPoint e) {
    if (TangentCircleFirst || TangentArcFirst) return slideOnCircle(b, e);
    if (TangentLineFirst) return slideOnLine(e);
    return b;
}

void move(DrawingWindowBase& w, const ToolEvent&) {
    if (!FirstPointTaken) return;
    TCanvas& c = *w.image1->Canvas();
    BeginCircleBandMove(c);
    ScreenPoint b{BasePointX, BasePointY}, e{NewEndX, NewEndY};
    if (InputPhase == 2) e = TypedBandEnd(w, e, b);
    b = bandBase(b, e);
    BasePointX = float(b.x);
    BasePointY = float(b.y);
    EntScreen[2] = VertexX[1] = float(e.x);
    EntScreen[3] = VertexY[1] = float(e.y);
    BandBuilder band(c);
    AddCircleToBand(band, {(b.x + e.x) / 2, (b.y + e.y) / 2}, distance(b, e) / 2);
    band.pen(PreviewPen::Guide);
    band.line(b, e);
    ShowCircleBand(c, band);
}

// ---- the constructions of the second click ------------------------------------------
// Each gives both ends, or nothing where the picks fix no circle (no real
// touching circle, one centre for both circles, a pick on a dividing line).

// Both ends on circles: the circle of radius h between them.
std::optional<Ends> onTwoCircles(LD h) {
    const Picked c1 = circleOf(PickLine), c2 = circleOf(WorkShapeB);
    const LD dx = c2.centre.x - c1.centre.x, dy = c2.centre.y - c1.centre.y;
    if (dx == 0 && dy == 0) return std::nullopt;
    const LD a = dx == 0 ? (dy > 0 ? 1 : -1) * std::acos(0.0L) : std::atan(dy / dx);
    const ScreenPoint C1 = rot(c1.centre, -a), C2 = rot(c2.centre, -a), T1 = rot(firstPick(), -a), T2 = rot(secondPick(), -a);
    const LD R1 = c1.radius, R2 = c2.radius;
    // The centre of the circle of radius h touching both from outside, on the pick's side.
    auto between = [&](ScreenPoint ca, LD ra, ScreenPoint cb, LD rb, ScreenPoint pick) -> std::optional<ScreenPoint> {
        const LD D = ca.x + ((ra + h) * (ra + h) - (rb + h) * (rb + h) + (cb.x - ca.x) * (cb.x - ca.x)) / (2 * (cb.x - ca.x));
        const LD k2 = (ra + h) * (ra + h) - (D - ca.x) * (D - ca.x);
        if (!(k2 >= 0) || pick.y == ca.y) return std::nullopt;
        const LD k = std::sqrt(k2);
        return ScreenPoint{D, pick.y < ca.y ? ca.y - k : ca.y + k};
    };
    if (T1.x == C1.x || T2.x == C2.x || T1.x == T2.x) return std::nullopt;
    // With the picks from left to right: facing each other, the circle
    // between; else the diameter along the line of centres from each
    // circle's point on its pick's side.
    auto across = [&](ScreenPoint cl, LD rl, ScreenPoint tl, ScreenPoint cr, LD rr, ScreenPoint tr) -> std::optional<Ends> {
        const bool inL = tl.x > cl.x, inR = tr.x < cr.x;
        if (!inL || !inR) return Ends{{inL ? cl.x + rl : cl.x - rl, cl.y}, {inR ? cr.x - rr : cr.x + rr, cl.y}};
        const auto m = between(cl, rl, cr, rr, tl);
        if (!m) return std::nullopt;
        return Ends{{m->x, m->y - h}, {m->x, m->y + h}};
    };
    const auto ends = T2.x > T1.x ? across(C1, R1, T1, C2, R2, T2) : across(C2, R2, T2, C1, R1, T1);
    if (!ends) return std::nullopt;
    return Ends{rot(ends->first, a), rot(ends->second, a)};
}

// One end on a line, the other on a circle, the pick t (the second one when
// the line came first, else the first) choosing the sides: the circle of
// radius h touching the line at one end of its diameter and the picked
// circle from outside.
std::optional<Ends> onLineAndCircle(const std::array<float, 6>& linePick, const std::array<float, 6>& circlePick,
                                    ScreenPoint t, LD h) {
    const auto [a1, a2] = lineOf(linePick);
    const Picked c = circleOf(circlePick);
    const bool upright = a1.x == a2.x;
    const LD a = upright ? -std::acos(0.0L) : std::atan((a1.y - a2.y) / (a1.x - a2.x));
    // Turned so that the line lies level at y = L.
    const ScreenPoint A = rot(a1, -a), C = rot(c.centre, -a), T = rot(t, -a);
    const LD L = A.y;
    if (T.y == L || T.x == C.x) return std::nullopt;
    const LD m = T.y > L ? L + h : L - h;
    const LD delta = std::sqrt(std::fabs((h + c.radius) * (h + c.radius) - (C.y - m) * (C.y - m)));
    const LD x = T.x < C.x ? C.x - delta : C.x + delta;
    const Ends ends = T.y > L ? Ends{{x, L}, {x, L + 2 * h}} : Ends{{x, L - 2 * h}, {x, L}};
    return Ends{rot(ends.first, a), rot(ends.second, a)};
}

// Both ends on lines: the circle of radius h in the angle that holds both
// picks, or across parallel lines from the second pick.
std::optional<Ends> onTwoLines(LD h, ScreenPoint e) {
    const auto [a1, a2] = lineOf(PickLine);
    const auto [m1, m2] = lineOf(WorkShapeB);
    const ScreenPoint t1 = firstPick(), t2 = secondPick();
    const bool uprightA = a1.x == a2.x, uprightM = m1.x == m2.x;
    if (uprightA && uprightM) return Ends{{m1.x, e.y}, {a1.x, e.y}};
    const LD mA = uprightA ? 0 : (a1.y - a2.y) / (a1.x - a2.x), bA = a1.y - mA * a1.x;
    const LD mM = uprightM ? 0 : (m1.y - m2.y) / (m1.x - m2.x), bM = m1.y - mM * m1.x;
    // +1 when p lies below the line (larger y), -1 above, 0 on it.
    auto side = [](ScreenPoint p, LD m, LD b) -> LD { const LD y = m * p.x + b; return p.y > y ? 1 : p.y < y ? -1 : 0; };
    std::optional<ScreenPoint> centre;
    if (uprightA || uprightM) {
        const ScreenPoint far = uprightA ? t2 : t1, near = uprightA ? t1 : t2;
        const LD x0 = uprightA ? a1.x : m1.x, m = uprightA ? mM : mA, b = uprightA ? bM : bA;
        const LD s = side(near, m, b);
        if (far.x == near.x || s == 0) return std::nullopt;
        const LD x = far.x > near.x ? x0 + h : x0 - h;
        centre = ScreenPoint{x, m * x + b + s * h * std::sqrt(1 + m * m)};
    } else if (std::nearbyint(mA) == std::nearbyint(mM)) {
        if (mM == 0) return Ends{{t2.x, a1.y}, t2};
        const LD bx = (t2.x / mM + t2.y - bA) / (1 / mM + mA);
        return Ends{{bx, mA * bx + bA}, t2};
    } else {
        const LD sA = side(t2, mA, bA), sM = side(t1, mM, bM);
        if (sA == 0 || sM == 0) return std::nullopt;
        const LD cA = bA + sA * h * std::sqrt(1 + mA * mA), cM = bM + sM * h * std::sqrt(1 + mM * mM);
        const LD x = (cM - cA) / (mA - mM);
        centre = ScreenPoint{x, mA * x + cA};
    }
    return Ends{{centre->x - h, centre->y}, {centre->x + h, centre->y}};
}

// The ends by the picks of this click; b and e are the band's.
Ends constructed(DrawingWindowBase& w, ScreenPoint b, ScreenPoint e) {
    const LD h = distance(b, e) / 2;
    Ends ends{b, e};
    TCanvas& c = *w.image1->Canvas();
    std::optional<Ends> made;
    if (SnapHitNext) {
        ends.second = {SnapNextX, SnapNextY};
        ShowSnapMarker(c, ends.second);
        SnapHitNext = 0;
    } else if (TangentCircleNext || TangentArcNext) {
        ShowSnapMarker(c, secondPick());
        if (TangentCircleFirst) made = onTwoCircles(h);
        else if (TangentLineFirst) made = onLineAndCircle(PickLine, WorkShapeB, secondPick(), h);
        else ends.second = TouchOnLineOfCentres(b, e);
        TangentCircleNext = TangentArcNext = 0;
    } else if (TangentLineNext) {
        ShowSnapMarker(c, secondPick());
        if (TangentLineFirst) made = onTwoLines(h, e);
        else if (TangentCircleFirst) made = onLineAndCircle(WorkShapeB, PickLine, firstPick(), h);
        else ends.second = FootOnPickedLine(b);
        TangentLineNext = 0;
    }
    if (made) ends = *made;
    return ends;
}

void secondClick(DrawingWindowBase& w, const ToolEvent& ev) {
    TCanvas& c = *w.image1->Canvas();
    const DrawingPoint shift = BeginCircleClick(FirstPrompt);
    // Without a band of this gesture the click stands for its end.
    const bool moved = CircleBandMoved();
    EraseCircleBand(c);
    const ScreenPoint b{BasePointX, BasePointY};
    const ScreenPoint e = moved ? ScreenPoint{VertexX[1], VertexY[1]} : ScreenPoint{(LD)ev.x, (LD)ev.y};
    if (!moved) EntScreen[2] = float(e.x), EntScreen[3] = float(e.y);
    auto [start, end] = constructed(w, b, e);
    TakeTypedEnd(w, {0, 0}, end);
    TangentLineFirst = TangentCircleFirst = TangentArcFirst = 0;
    const ScreenPoint q{(start.x + end.x) / 2, (start.y + end.y) / 2};
    EmitConcentricCircle(w, StoredCircleBox(q, distance(start, end) / 2, shift), false);
}

void release(DrawingWindowBase& w, const ToolEvent& ev) { TwoClickCircleRelease(w, ev, DiameterPrompt, secondClick); }

}  // namespace

extern const ToolArm DiameterCircleTool = {nullptr, move, release, nullptr, nullptr, ForgetCircleBand};
