// Partial delete: the stretch between two clicked points goes from a picked
// line, arc, sector, circle or ellipse. The first click gives the start cut
// (a red "×" marks it), the second the end cut: a line or arc that keeps
// both sides is split in two, a circle becomes an arc, an ellipse an
// elliptical arc. The drawing changes only at the second click, as one undo
// step; until then an undo only takes the picks back.
#include <cmath>
#include <optional>
#include <vector>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "input/pick.h"
#include "state/pressstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/erase.h"
#include "render/incremental.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "store/place_index.h"
#include "tools/edit/copies.h"
#include "tools/edit/cutting.h"
#include "state/keystate.h"
#include "state/drawingwindow.h"
#include "state/undostate.h"
#include "state/windowvars.h"
#include "state/requests.h"

namespace {

using LD = long double;

struct Point {
    LD x, y;
};

// A paint-box pixel in drawing units of a group.
Point atPixel(uint8_t group, LD px, LD py) {
    const LD s = GroupScale[group & 15], perPixel = (LD)ScaleDenominator / s / (LD)Zoom;
    return {ViewOriginX / s + px * perPixel, ViewOriginY / s + py * perPixel};
}
Point pointerIn(uint8_t group, const ToolEvent& e) { return atPixel(group, e.x, e.y); }
// The snapped later point when the press found one, else the pointer.
Point snappedOrPointer(uint8_t group, const ToolEvent& e) {
    return SnapHitNext ? atPixel(group, SnapNextX, SnapNextY) : pointerIn(group, e);
}

float stored(LD v) { return CheckedFloat(v); }

bool between(LD v, LD a, LD b) { return (a < v && v < b) || (b < v && v < a); }

// ---- lines ---------------------------------------------------------------

bool vertical(const TDrawEntity& e) { return e.X1 == e.X2 && e.Y1 != e.Y2; }
bool horizontal(const TDrawEntity& e) { return e.Y1 == e.Y2 && e.X1 != e.X2; }

// The cut on a line's own course: an upright or level line takes the
// snapped or pointer's y or x; a slanted one the snapped x, or else the
// foot of the pointer. nullopt for a line of no length.
std::optional<Point> cutOnLine(const TDrawEntity& e, const ToolEvent& ev) {
    const Point p = snappedOrPointer(e.Group, ev);
    if (vertical(e)) return Point{e.X1, p.y};
    if (horizontal(e)) return Point{p.x, e.Y1};
    if (e.X1 == e.X2) return std::nullopt;
    const LD m = ((LD)e.Y1 - e.Y2) / ((LD)e.X1 - e.X2), c = ((LD)e.X1 * e.Y2 - (LD)e.X2 * e.Y1) / ((LD)e.X1 - e.X2);
    const LD x = SnapHitNext ? p.x : (p.x + m * (p.y - c)) / (1 + m * m);
    return Point{x, m * x + c};
}

// Positions along a line: y on an upright one, x otherwise.
LD along(const TDrawEntity& e, Point p) { return vertical(e) ? p.y : p.x; }

// What the cut from s to e leaves of a line: which end moves to which cut
// point, and the piece that runs from a cut point to an old end.
struct LineCut {
    bool firstEndMoves = false;
    Point to{};
    std::optional<Point> pieceFrom;   // to where the moving end was
};
std::optional<LineCut> lineCut(const TDrawEntity& l, Point s, Point e) {
    const LD t1 = along(l, {l.X1, l.Y1}), t2 = along(l, {l.X2, l.Y2}), a = along(l, s), b = along(l, e);
    // Rising: the line runs from t1 up to t2, its second end moves; falling, its first.
    for (bool rising : {true, false}) {
        const LD lo = rising ? t1 : t2, hi = rising ? t2 : t1;
        const bool moves = !rising;
        if (lo < a && a < b && b < hi) return LineCut{moves, s, e};
        if (lo < b && b < a && a < hi) return LineCut{moves, e, s};
        if (lo < a && a < hi && hi < b) return LineCut{moves, s, std::nullopt};
        if (b < lo && lo < a && a < hi) return LineCut{!moves, s, std::nullopt};
    }
    return std::nullopt;
}

// ---- arcs and circles ------------------------------------------------------

Point circleCentre(const TDrawEntity& e) { return {((LD)e.X1 + e.X2) / 2, ((LD)e.Y1 + e.Y2) / 2}; }
LD circleRadius(const TDrawEntity& e) { return std::fabs((LD)e.X2 - e.X1) / 2; }
Point onCircle(Point c, LD r, LD degrees) {
    const LD a = degrees * DegreesToRadians;
    return {c.x + r * std::cos(a), c.y - r * std::sin(a)};
}

// A circle's centre has no direction: a click on its pixel gives no cut.
bool onCentrePixel(const TDrawEntity& e, const ToolEvent& ev) {
    const Point c = circleCentre(e);
    const ScreenTransform t(GroupScale[e.Group & 15]);
    return RoundPixel(t.X(c.x)) == ev.x && RoundPixel(t.Y(c.y)) == ev.y;
}

// An arc's angles as the start click leaves them: the start below the end.
void startBelowEnd(LD& z1, LD z2) {
    if (z1 > z2) z1 -= 360;
}
bool withinShifted(LD a, LD z1, LD z2, std::initializer_list<int> turns) {
    for (int k : turns)
        if (z1 + 360 * k < a && a < z2 + 360 * k) return true;
    return false;
}

// ---- ellipses ----------------------------------------------------------------

LD rotationOf(const TDrawEntity& e) { return e.Kind == ekEllipticalArc ? e.Pattern / 1000.0L : (LD)e.Z1; }

// The parameter of the ellipse point seen in the pointer's direction.
LD parameterAt(const TDrawEntity& e, Point p) {
    const LD seen = (AngleSeenFrom(e.X1, e.Y1, p.x, p.y) - rotationOf(e)) * DegreesToRadians;
    const LD c = std::cos(seen), s = std::sin(seen);
    if (c == 0) return s > 0 ? 90 : -90;
    const LD t = std::atan(s / ((LD)e.Y2 * c)) / DegreesToRadians;
    return c < 0 ? t + 180 : t;
}
Point ellipsePoint(const TDrawEntity& e, LD t) {
    const LD r = rotationOf(e) * DegreesToRadians, a = e.X2, b = (LD)e.X2 * e.Y2, u = t * DegreesToRadians;
    return {e.X1 + std::cos(r) * a * std::cos(u) - std::sin(r) * b * std::sin(u),
            e.Y1 - std::sin(r) * a * std::cos(u) - std::cos(r) * b * std::sin(u)};
}

// ---- the start click -------------------------------------------------------

void markAt(Point world, uint8_t group) {
    PartDeleteMarkX = stored(world.x), PartDeleteMarkY = stored(world.y);
    PickedEntityGroup = group;
}
// Circles and ellipses keep the mark's pixel too.
void markPixelAt(Point world, uint8_t group) {
    const ScreenTransform t(GroupScale[group & 15]);
    PickLine[0] = t.X(world.x), PickLine[1] = t.Y(world.y);
}

enum class Start : uint8_t { Given, None, OffTheArc };

// The start cut on e by its kind.
Start takeStart(const TDrawEntity& e, const ToolEvent& ev) {
    switch (e.Kind) {
        case ekLine: {
            const auto p = cutOnLine(e, ev);
            if (!p) return Start::None;
            if (!(vertical(e) ? between(p->y, e.Y1, e.Y2) : between(p->x, e.X1, e.X2))) return Start::None;
            SnapHitNext = 0;
            PartDeleteStartX = WorkX1 = stored(p->x), PartDeleteStartY = WorkY1 = stored(p->y);
            markAt(*p, e.Group);
            return Start::Given;
        }
        case ekArc:
        case ekSector: {
            LD z1 = e.Z1;
            startBelowEnd(z1, e.Z2);
            const Point p = pointerIn(e.Group, ev);
            const LD a = AngleSeenFrom(e.X1, e.Y1, p.x, p.y);
            if (!withinShifted(a, z1, e.Z2, {0, 1, -1})) {
                StatusWarning = 1;
                SetStatusText("始点が円弧内にありません。");
                return Start::OffTheArc;
            }
            const Point at = onCircle({e.X1, e.Y1}, e.X2, a);
            PartDeleteStartX = stored(a);
            WorkX1 = stored(at.x), WorkY1 = stored(at.y);
            markAt(at, e.Group);
            return Start::Given;
        }
        case ekEllipticalArc:
        case ekEllipse: {
            const LD t = parameterAt(e, pointerIn(e.Group, ev));
            WorkX1 = stored(t);
            const Point at = ellipsePoint(e, t);
            markAt(at, e.Group);
            markPixelAt(at, e.Group);
            return Start::Given;
        }
        case ekCircle: {
            if (onCentrePixel(e, ev)) return Start::None;
            const Point c = circleCentre(e), p = pointerIn(e.Group, ev);
            const LD r = circleRadius(e), q = std::hypot(p.x - c.x, p.y - c.y);
            PartDeleteStartX = stored(AngleSeenFrom(c.x, c.y, p.x, p.y));
            const Point at{c.x + (p.x - c.x) * r / q, c.y + (p.y - c.y) * r / q};
            WorkX1 = stored(at.x), WorkY1 = stored(at.y);
            markAt(at, e.Group);
            markPixelAt(at, e.Group);
            return Start::Given;
        }
        default: return Start::None;
    }
}

ReleaseFlow startStep(DrawingWindowBase& w, const ToolEvent& ev) {
    if (Jujicursor) w.image1->Repaint();
    const uint8_t d = CurrentDrawing;
    std::vector<TDrawEntity*> picked;
    KeepSelectionForUndo(d, UndoCopyMarks::AsTheyAre, &picked);
    bool found = false, offTheArc = false;
    for (TDrawEntity* e : picked) {
        const Start start = takeStart(*e, ev);
        offTheArc |= start == Start::OffTheArc;
        if (start != Start::Given) continue;
        PickBeep();
        found = true;
    }
    PartDeleteLinePicked = 0;
    // A pick of nothing would put its own prompt over the warning at once.
    if (!found && offTheArc) {
        ToolBusyFlag = 0;
        return ReleaseFlow::End;
    }
    if (!found) return ReleaseFlow::Continue;
    ClickState = 0;
    PartDeleteStartGiven = 1;
    SetStatusText("削除終点をクリックしてください。");
    ToolBusyFlag = 0;
    PressPoint = TPoint{ev.x, ev.y};
    w.DrawPartDeleteMark();
    return ReleaseFlow::End;
}

// ---- the end click -----------------------------------------------------------

void cutLine(TDrawEntity& e, const ToolEvent& ev, Cutting& cut) {
    const auto end = cutOnLine(e, ev);
    if (!end) return;
    PartDeleteEndX = stored(end->x), PartDeleteEndY = stored(end->y);
    const Point s{PartDeleteStartX, PartDeleteStartY}, t{PartDeleteEndX, PartDeleteEndY};
    const auto c = lineCut(e, s, t);
    if (!c) return;
    const int32_t step = cut.change(e);
    const float oldX = c->firstEndMoves ? e.X1 : e.X2, oldY = c->firstEndMoves ? e.Y1 : e.Y2;
    (c->firstEndMoves ? e.X1 : e.X2) = stored(c->to.x);
    (c->firstEndMoves ? e.Y1 : e.Y2) = stored(c->to.y);
    cut.changed(e, step);
    if (c->pieceFrom) cut.piece(e, stored(c->pieceFrom->x), stored(c->pieceFrom->y), oldX, oldY, e.Z1, e.Z2);
}

// An arc keeps less than a turn: angles beyond that would make it whole to
// the pick and to the stretch-preserving commands.
void withinOneTurn(LD z1, LD& z2) {
    while (z2 - z1 > 360) z2 -= 360;
}

// The angles of a cut arc: the start below the end, within one turn.
void endAbove(LD z1, LD& z2) {
    if (z1 > z2) z2 += 360;
}
void setArc(TDrawEntity& e, LD z1, LD z2) {
    withinOneTurn(z1, z2);
    e.Z1 = stored(z1), e.Z2 = stored(z2);
}

// The two cut angles in the order they follow each other from the arc's
// start: swapped when the end cut comes first.
bool swapCuts(LD a, LD b, LD z2) {
    if (b > a) return a < z2 - 360 && z2 - 360 < b;
    if (b < a) return !(b < z2 - 360 && z2 - 360 < a);
    return false;
}
LD halfTurned(LD v) {
    v += 180;
    return v > 360 ? v - 360 : v;
}
void orderCuts(LD& a, LD& b, LD z1, LD z2) {
    if (a * b == 0 || a == b) return;
    bool swap;
    if (a * b > 0) {
        swap = swapCuts(a, b, z2);
    } else {
        const LD tz1 = halfTurned(z1);
        LD tz2 = halfTurned(z2);
        if (tz1 > tz2) tz2 += 360;
        swap = swapCuts(halfTurned(a), halfTurned(b), tz2);
    }
    if (swap) std::swap(a, b);
}

void cutArc(TDrawEntity& e, const ToolEvent& ev, Cutting& cut) {
    LD z1 = e.Z1, z2 = e.Z2;
    startBelowEnd(z1, z2);
    endAbove(z1, z2);
    const Point p = pointerIn(e.Group, ev);
    const LD b0 = AngleSeenFrom(e.X1, e.Y1, p.x, p.y);
    PartDeleteEndX = stored(b0);
    LD a = PartDeleteStartX, b = b0;
    const int32_t step = cut.change(e);
    if (withinShifted(b, z1, z2, {0, 1, -1, -2})) {
        orderCuts(a, b, z1, z2);
        auto normalised = [](LD from, LD to) {
            endAbove(from, to);
            if (from > 360) from -= 360, to -= 360;
            return std::pair{from, to};
        };
        const auto [keptFrom, keptTo] = normalised(z1, a);
        const auto [pieceFrom, pieceTo] = normalised(b, z2);
        setArc(e, keptFrom, keptTo);
        cut.changed(e, step);
        LD pz2 = pieceTo;
        withinOneTurn(pieceFrom, pz2);
        cut.piece(e, e.X1, e.Y1, e.X2, e.Y2, stored(pieceFrom), stored(pz2));
        return;
    }
    // Past either end: the arc loses its stretch from the start cut to the end nearer the click.
    const Point c{e.X1, e.Y1}, q = onCircle(c, e.X2, b);
    auto dist2 = [&q](Point r) { return (r.x - q.x) * (r.x - q.x) + (r.y - q.y) * (r.y - q.y); };
    if (dist2(onCircle(c, e.X2, z1)) < dist2(onCircle(c, e.X2, z2))) z1 = a;
    else z2 = a;
    if (z1 > z2) z1 -= 360;
    if (z1 < 360 && z2 < 360) z1 += 360, z2 += 360;
    setArc(e, z1, z2);
    cut.changed(e, step);
}

void normaliseTurns(LD& lo, LD& hi) {
    if (lo > hi) hi += 360;
    if (lo > 360 && hi > 360) lo -= 360, hi -= 360;
    if (lo < 0 && hi < 0) lo += 360, hi += 360;
}

void cutEllipticalArc(TDrawEntity& e, Cutting& cut) {
    LD z1 = e.Z1, z2 = e.Z2, ts = WorkX1, te = WorkX2;
    normaliseTurns(z1, z2);
    normaliseTurns(ts, te);
    auto endAt = [](LD from, LD to) {
        if (from > to) to += 360;
        if (from + 360 < to) to -= 360;
        return to;
    };
    const LD shifts[] = {0, -360, 360};
    auto in = [](LD v, LD lo, LD hi) { return lo < v && v < hi; };
    for (LD k : shifts)
        if (in(ts, z1 + k, z2 + k) && in(te, z1 + k, z2 + k)) {
            const int32_t step = cut.change(e);
            e.Z1 = stored(z1), e.Z2 = stored(endAt(z1, ts));
            cut.changed(e, step);
            cut.piece(e, e.X1, e.Y1, e.X2, e.Y2, stored(te), stored(endAt(te, z2)));
            return;
        }
    for (LD k : shifts)
        if (ts < z1 + k && ts < z2 + k && in(te, z1 + k, z2 + k)) {
            const int32_t step = cut.change(e);
            e.Z1 = stored(te), e.Z2 = stored(z2);
            cut.changed(e, step);
            return;
        }
    for (LD k : shifts)
        if (in(ts, z1 + k, z2 + k) && te > z2 + k) {
            const int32_t step = cut.change(e);
            e.Z1 = stored(z1), e.Z2 = stored(ts);
            cut.changed(e, step);
            return;
        }
}

void cutEllipse(TDrawEntity& e, Cutting& cut) {
    const int32_t step = cut.change(e);
    e.Kind = ekEllipticalArc;
    e.Pattern = int32_t(std::nearbyint((LD)e.Z1 * 1000));
    e.Z1 = WorkX2, e.Z2 = WorkX1;
    cut.changed(e, step);
}

void cutCircle(TDrawEntity& e, const ToolEvent& ev, Cutting& cut) {
    if (onCentrePixel(e, ev)) return;
    const Point c = circleCentre(e), p = pointerIn(e.Group, ev);
    const LD a = AngleSeenFrom(c.x, c.y, p.x, p.y), r = circleRadius(e);
    PartDeleteEndX = stored(a);
    LD to = PartDeleteStartX;
    if (to < a) to += 360;
    const float cx = stored(c.x), cy = stored(c.y), radius = stored(r), from = stored(a), end = stored(to);
    const int32_t step = cut.change(e);
    e.Kind = e.BrushStyle == 2 || e.Pattern == 0 ? ekArc : ekSector;
    cut.changed(e, step);
    e.FillColour = e.WorkMark = e.PolyIndex = 0;
    e.ShapeNo = cut.shape;
    e.X1 = cx, e.Y1 = cy, e.X2 = radius, e.Y2 = 1;
    e.Z1 = from, e.Z2 = end;
}

void cutElement(TDrawEntity& e, const ToolEvent& ev, Cutting& cut) {
    switch (e.Kind) {
        case ekLine: return cutLine(e, ev, cut);
        case ekArc:
        case ekSector: return cutArc(e, ev, cut);
        case ekEllipticalArc:
        case ekEllipse: {
            WorkX2 = stored(parameterAt(e, pointerIn(e.Group, ev)));
            return e.Kind == ekEllipse ? cutEllipse(e, cut) : cutEllipticalArc(e, cut);
        }
        case ekCircle: return cutCircle(e, ev, cut);
        default: return;
    }
}

ReleaseFlow endStep(DrawingWindowBase& w, const ToolEvent& ev) {
    const uint8_t d = CurrentDrawing;
    // The picked element and every record the draw would touch are among the noted ones.
    std::vector<TDrawEntity*> picked, drawn;
    for (TDrawEntity* e : NotedEntitiesOf(d)) {
        const bool isPicked = e->Step > 0 && IsSelected(*e);
        if (isPicked) picked.push_back(e);
        if (isPicked || IncrementalDrawTouches(*e)) drawn.push_back(e);
    }
    ImageEraseRecords(w, picked);
    Cutting cut{ecPartDelete};
    cut.shape = ++DrawingShapeCounter[d];
    for (TDrawEntity* e : picked) {
        e->DrawState = -1;
        ReshapeChainPiece(w, *e, [&] { cutElement(*e, ev, cut); });
    }
    if (!picked.empty()) PickBeep();
    // The mark goes whatever the click made of the element: nothing else would take it.
    w.ErasePartDeleteMark();
    if (cut.edit) CommandUndoDone = 0;
    PressPoint = TPoint{ev.x, ev.y};
    PartDeleteStartGiven = PartDeleteLinePicked = ToolBusyFlag = 0;
    ToolSwitched = 1;
    drawn.insert(drawn.end(), cut.drawn.begin(), cut.drawn.end());
    ImageDrawRecords(w, drawn);
    if (Jujicursor) w.image1->Repaint();
    SetStatusText("要素をポイント選択してください。");
    return ReleaseFlow::End;
}

}  // namespace

ReleaseFlow ReleasePartDelete(DrawingWindowBase& w, const ToolEvent& ev) {
    if (EditCommand != ecPartDelete || ClickState == 10) return ReleaseFlow::Continue;
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return ReleaseFlow::Continue;
    if (PartDeleteLinePicked && !PartDeleteStartGiven) return startStep(w, ev);
    if (PartDeleteStartGiven && !PartDeleteLinePicked) return endStep(w, ev);
    return ReleaseFlow::Continue;
}
