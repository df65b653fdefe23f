// Trim and corner join. Trim cuts or extends lines and arcs to the edge its
// first pick chose, one pick after another, and a right release lets the
// user choose a new edge; a corner join makes two lines meet at their
// crossing. The pass after each pick works the corner out; the drawing
// changes only once it is sure, and every change is one undo step: each
// trimmed line, each join.
#include <cmath>
#include "state/mainwindow.h"
#include "state/among.h"
#include "state/editstate.h"
#include "input/pick.h"
#include "state/pressstate.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "render/damage.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/corner.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/undostate.h"

namespace {

using LD = long double;

CornerPlan pending;
KEEP_START_VALUE(pending);

bool trimming() { return EditCommand == ecButtJoint && EditCommand2 == ecTrim; }
bool chamfering() { return among(EditCommand, {ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer}); }
int sign(LD v) { return (v > 0) - (v < 0); }

CornerLine lineOf(const TDrawEntity& e) { return {e.X1, e.Y1, e.X2, e.Y2}; }
// A dimension picked first is noted as a line, and its points are cut along
// it as a line's; no ring of its first point.
bool cutAsLine(const TDrawEntity& e) { return e.Kind == ekLine || e.Kind == ekDimension; }
// What a corner can cut as its first entity; an ellipse's pick notes no
// edge the corner could be worked out against.
bool cutAsFirst(const TDrawEntity& e) { return cutAsLine(e) || CutAsArc(e); }
CornerPoint startOf(const TDrawEntity& e) { return {e.X1, e.Y1}; }
CornerPoint endOf(const TDrawEntity& e) { return {e.X2, e.Y2}; }

// The end of a line that goes to the corner: of the two ends ranked along
// the pointer's side, the lower; nothing when the pointer or the ranks leave
// it open. True: the second end.
std::optional<bool> endToCut(LD pointer, LD rank1, LD rank2) {
    const int side = sign(pointer);
    if (side == 0 || rank1 == rank2) return std::nullopt;
    return rank1 * side > rank2 * side;
}

// The second line against a line edge: which end comes to the crossing.
CornerOutcome cutAgainstLine(const CornerLine& edge, const TDrawEntity& e, CornerPoint release, CornerPoint& cross,
                             bool& secondEndMoved) {
    const CornerLine l = lineOf(e);
    const auto i = LineCrossing(edge, l);
    if (!i) return CornerOutcome::Parallel;
    const auto cut = endToCut(SideOfEdge(edge, l, release), SideOfEdge(edge, l, startOf(e)),
                              SideOfEdge(edge, l, endOf(e)));
    if (!cut) return CornerOutcome::Unchanged;
    cross = *i;
    secondEndMoved = *cut;
    return CornerOutcome::Made;
}

// Of a line's ends, the one on the far side of a cut point from the pointer,
// compared along y for an upright line, along x otherwise; true: the second.
std::optional<bool> lineEndToCut(const TDrawEntity& e, CornerPoint cut, CornerPoint release) {
    const bool upright = e.X1 == e.X2;
    auto along = [upright](CornerPoint p) { return upright ? p.y : p.x; };
    return endToCut(along(release) - along(cut), along(startOf(e)) - along(cut), along(endOf(e)) - along(cut));
}

// That end goes to the cut point.
bool cutLineAt(TDrawEntity& after, CornerPoint cut, CornerPoint release) {
    const auto end = lineEndToCut(after, cut, release);
    if (!end) return false;
    MoveLineEnd(after, *end, cut);
    return true;
}

LD span(LD from, LD to) { return std::fmod(std::fmod(to - from, 360.0L) + 720.0L, 360.0L); }
bool onArc(LD z1, LD z2, LD a) { return span(z1, a) <= span(z1, z2); }

// Of an arc's ends, the one on the far side of the corner angle from the
// pointer: of the two arcs that cutting either end leaves, the one that holds
// the pointer (the shorter when both do); true: the end angle.
std::optional<bool> arcEndToCut(const TDrawEntity& arc, LD corner, LD pointer) {
    const LD z1 = arc.Z1, z2 = arc.Z2;
    const bool keepsEnd = onArc(corner, z2, pointer), keepsStart = onArc(z1, corner, pointer);
    if (!keepsEnd && !keepsStart) return std::nullopt;
    return !(keepsEnd && (!keepsStart || span(corner, z2) < span(z1, corner)));
}

// That end goes to the corner.
bool cutArcAt(TDrawEntity& after, LD corner, LD pointer) {
    const auto end = arcEndToCut(after, corner, pointer);
    if (!end) return false;
    MoveArcEnd(after, *end, corner);
    return true;
}

CornerPoint centreOf(const TDrawEntity& arc) { return {arc.X1, arc.Y1}; }

// The corner of a line with a circle: of the two crossings, the one the
// rule of the pick chooses.
std::optional<CornerPoint> crossingOnSide(const CrossingPair& p, const CornerLine& l, CornerPoint c, CornerPoint by) {
    if (l.Vertical() || l.Horizontal()) {
        const LD at = l.Vertical() ? by.y - c.y : by.x - c.x;
        if (at == 0) return std::nullopt;
        return at < 0 ? p.a : p.b;
    }
    const LD da = Distance(p.a, by), db = Distance(p.b, by);
    if (da == db) return std::nullopt;
    return da < db ? p.a : p.b;
}

// ---- trim ------------------------------------------------------------------------

// The edge in the units of e's group: a copy for that line only, so a later
// line in another group is cut at the edge as it is.
struct Edge {
    CornerLine line;
    CornerPoint centre, pick;
    LD radius = 0;
};
Edge edgeIn(uint8_t group) {
    const LD k = (LD)GroupScale[FirstPickGroup & 15] / GroupScale[group & 15];
    Edge e;
    e.line = {PickLine[0] * k, PickLine[1] * k, PickLine[2] * k, PickLine[3] * k};
    e.centre = {PickLine[0] * k, PickLine[1] * k};
    e.radius = PickLine[2] * k;
    e.pick = {CrossPointX * k, CrossPointY * k};
    return e;
}

std::optional<CornerPoint> lineCornerOnRing(const CornerLine& l, const Edge& edge, CornerPoint release);

// A line trimmed to the edge; false when it stays as it is.
bool trimLine(TDrawEntity& after, const Edge& edge, CornerPoint release, bool& parallel) {
    if (TrimPhase == 1) {
        CornerPoint cross;
        bool second = false;
        const CornerOutcome o = cutAgainstLine(edge.line, after, release, cross, second);
        parallel = o == CornerOutcome::Parallel;
        if (o != CornerOutcome::Made) return false;
        (second ? after.X2 : after.X1) = StoredValue(cross.x);
        (second ? after.Y2 : after.Y1) = StoredValue(cross.y);
        return true;
    }
    const auto cut = lineCornerOnRing(lineOf(after), edge, release);
    return cut && cutLineAt(after, *cut, release);
}

// Where a line meets a circle or arc edge: against an arc the crossing on
// the side of the edge's pick, against a circle the one the pointer's
// place along the line chooses.
std::optional<CornerPoint> lineCornerOnRing(const CornerLine& l, const Edge& edge, CornerPoint release) {
    const auto pair = LineCircleCrossings(l, edge.centre, edge.radius);
    if (!pair) return std::nullopt;
    if (TrimPhase == 5) return crossingOnSide(*pair, l, edge.centre, edge.pick);
    if (l.Vertical() || l.Horizontal()) {
        // The crossing nearest the pointer along the line.
        auto along = [&l](CornerPoint p) { return l.Vertical() ? p.y : p.x; };
        const LD t = along(release), t1 = along(pair->a), t2 = along(pair->b);
        if (t == t1 || t == t2) return std::nullopt;
        return t < t1 ? pair->a : t > t2 ? pair->b : t <= (t1 + t2) / 2 ? pair->a : pair->b;
    }
    return Distance(pair->a, edge.pick) <= Distance(pair->b, edge.pick) ? pair->a : pair->b;
}

// Where an arc meets the edge, on the pointer's side, with the range its
// angle is taken in.
std::optional<CornerPoint> arcCorner(const TDrawEntity& arc, const Edge& edge, CornerPoint release, AngleRange& range) {
    const CornerPoint c = centreOf(arc);
    const LD r = std::fabs((LD)arc.X2);
    range = AngleRange::HalfTurned;
    if (TrimPhase == 1) {
        const auto pair = LineCircleCrossings(edge.line, c, r);
        if (!pair) return std::nullopt;
        if (edge.line.Vertical() || edge.line.Horizontal()) range = AngleRange::Full;
        return crossingOnSide(*pair, edge.line, c, release);
    }
    const auto pair = CircleCrossings(edge.centre, edge.radius, c, r);
    if (!pair) return std::nullopt;
    // The crossing on the pointer's side of the line through both centres.
    auto side = [&](CornerPoint p) {
        return sign((c.x - edge.centre.x) * (p.y - edge.centre.y) - (c.y - edge.centre.y) * (p.x - edge.centre.x));
    };
    const int s = side(release);
    if (s == 0) return std::nullopt;
    return side(pair->a) == s ? pair->a : pair->b;
}

// An arc trimmed to the edge.
bool trimArc(TDrawEntity& after, const Edge& edge, CornerPoint release) {
    AngleRange range;
    const auto corner = arcCorner(after, edge, release, range);
    const CornerPoint c = centreOf(after);
    return corner && cutArcAt(after, AngleAbout(c, *corner, range), AngleAbout(c, release, AngleRange::Full));
}

// A corner where an arc takes part: the second entity's end as a trim
// against the first would cut it, the first's on the far side of the
// corner from its own pick.
std::optional<CurveCorner> curveCorner(const TDrawEntity& first, const TDrawEntity& second, CornerPoint release) {
    const Edge edge = edgeIn(second.Group);
    CurveCorner k;
    k.release = release;
    k.firstPick = edge.pick;
    AngleRange range = AngleRange::HalfTurned;
    std::optional<CornerPoint> corner;
    if (second.Kind == ekArc) {
        corner = arcCorner(second, edge, release, range);
        if (!corner) return std::nullopt;
        const CornerPoint c = centreOf(second);
        k.secondAngle = AngleAbout(c, *corner, range);
        const auto end = arcEndToCut(second, k.secondAngle, AngleAbout(c, release, AngleRange::Full));
        if (!end) return std::nullopt;
        k.secondEndMoved = *end;
    } else {
        corner = lineCornerOnRing(lineOf(second), edge, release);
        if (!corner) return std::nullopt;
        const auto end = lineEndToCut(second, *corner, release);
        if (!end) return std::nullopt;
        k.secondEndMoved = *end;
        const CornerLine l = lineOf(second);
        if (l.Vertical() || l.Horizontal()) range = AngleRange::Full;
    }
    k.corner = *corner;
    if (cutAsLine(first)) {
        const auto end = lineEndToCut(first, *corner, edge.pick);
        if (!end) return std::nullopt;
        k.firstEndMoved = *end;
        return k;
    }
    const CornerPoint c = centreOf(first);
    k.firstAngle = AngleAbout(c, *corner, range);
    const auto end = arcEndToCut(first, k.firstAngle, AngleAbout(c, edge.pick, AngleRange::Full));
    if (!end) return std::nullopt;
    k.firstEndMoved = *end;
    return k;
}

// The corner join itself: both ends at the corner.
void joinAtCorner(const CurveCorner& k, TDrawEntity& firstAfter, TDrawEntity& secondAfter) {
    for (auto [after, moved, angle] : {std::tuple{&firstAfter, k.firstEndMoved, k.firstAngle},
                                       std::tuple{&secondAfter, k.secondEndMoved, k.secondAngle}}) {
        if (CutAsArc(*after)) MoveArcEnd(*after, moved, angle);
        else MoveLineEnd(*after, moved, k.corner);
    }
}

void endPickSteps() { ToolBusyFlag = SelectionDone = EditPicked = SelectionClickPending = 0; }

// A refusal that ends the release: the entity given back, the first kept.
ReleaseFlow refuseSecond(DrawingWindowBase& w, TDrawEntity& e, const char* text) {
    CornerWarning(text);
    RestorePicked(e);
    for (TDrawEntity& s : EntitiesOf(DrawingEntities[CurrentDrawing]))
        if (EntityLive(s.Step, CurrentDrawing) && IsSelected(s)) s.DrawState = -1;
    endPickSteps();
    pending = {};
    w.ImageDraw2();
    return ReleaseFlow::End;
}

const char* parallelMessage() {
    if (trimming()) return "基準線に平行な線はトリムできません。";
    if (chamfering()) return "互いに平行な線は面取できません。";
    return "互いに平行な線は突合できません。";
}

// Trim: each picked line or arc is cut at the edge, then the release ends
// with the edge still chosen. One walk finds the picks; only they are
// erased and drawn again.
ReleaseFlow trimPass(DrawingWindowBase& w, const ToolEvent& event, uint8_t d) {
    std::vector<TDrawEntity*> picked;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (IsSelected(e) && e.WorkMark != 1 && EntityLive(e.Step, d)) picked.push_back(&e);
    ImageEraseRecords(w, picked);
    TInPlaceEdit* edit = nullptr;   // one undo step for the pick
    for (TDrawEntity* p : picked) {
        TDrawEntity& e = *p;
        if (e.Kind != ekLine && e.Kind != ekArc) continue;
        const GroupPoint at = PickPointIn(e.Group, event);
        const Edge edge = edgeIn(e.Group);
        TDrawEntity after = e;
        bool parallel = false;
        const bool cut = e.Kind == ekLine ? trimLine(after, edge, {at.x, at.y}, parallel)
                                          : trimArc(after, edge, {at.x, at.y});
        if (parallel) return refuseSecond(w, e, parallelMessage());
        if (!cut) continue;
        if (!edit) edit = &BeginInPlaceEdit(ecButtJoint);
        KeepStateBefore(*edit, e);
        e.X1 = after.X1, e.Y1 = after.Y1, e.X2 = after.X2, e.Y2 = after.Y2, e.Z1 = after.Z1, e.Z2 = after.Z2;
        e.Step = edit->Generation;
    }
    if (edit) CommandUndoDone = 0;
    // The completion: all but the edge given back; the edge stays chosen.
    for (TDrawEntity* e : picked) RestorePicked(*e);
    w.ImageDraw2();
    endPickSteps();
    return ReleaseFlow::End;
}

// ---- corner join -----------------------------------------------------------------

// The pass of a join or chamfer's second pick: the corner worked out into
// the plan, which the completion carries out.
// `picked`: the selected entities but the first, in list order.
ReleaseFlow cornerPass(DrawingWindowBase& w, const ToolEvent& event, TDrawEntity* first,
                       const std::vector<TDrawEntity*>& picked) {
    pending = {};
    for (TDrawEntity* each : picked) {
        TDrawEntity& e = *each;
        if (e.Kind != ekLine && e.Kind != ekArc && e.Kind != ekCircle) continue;
        if (GroupScale[FirstPickGroup & 15] != GroupScale[e.Group & 15]) {
            RestorePicked(e);
            endPickSteps();
            CornerWarning("縮尺が異なるデータのトリム,面取りはできません。");
            pending = {};
            ViewRebuild = 1;
            w.Image1Paint();
            return ReleaseFlow::End;
        }
        if (!first || TrimPhase == 2) {
            CornerWarning("円の突合、面取はできません。");
            RestorePicked(e);
            CornerRefused = 1;
            continue;
        }
        const GroupPoint p = PickPointIn(e.Group, event);
        if (e.Kind == ekCircle) continue;
        if (e.Kind != ekLine || !cutAsLine(*first) || TrimPhase != 1) {
            const auto k = curveCorner(*first, e, {p.x, p.y});
            if (!k) continue;
            pending.first = first, pending.second = &e;
            pending.firstAfter = *first, pending.secondAfter = e;
            FirstEndMoved = k->firstEndMoved;
            e.WorkMark = k->secondEndMoved ? 3 : 2;
            if (CutAsArc(*first)) FirstCornerA = StoredValue(k->firstAngle);
            else FirstCornerA = StoredValue(k->corner.x), FirstCornerY = StoredValue(k->corner.y);
            if (e.Kind == ekArc) SecondCornerA = StoredValue(k->secondAngle);
            else SecondCornerA = StoredValue(k->corner.x), SecondCornerY = StoredValue(k->corner.y);
            if (!chamfering()) {
                joinAtCorner(*k, pending.firstAfter, pending.secondAfter);
                pending.ready = true;
            } else if (!PlanCurveChamfer(*k, pending)) {
                RestorePicked(e);
                CornerRefused = 1;
                pending = {};
            }
            continue;
        }
        LineCorner corner;
        const CornerOutcome o = WorkOutLineCorner(*first, e, {p.x, p.y}, {CrossPointX, CrossPointY}, corner);
        if (o == CornerOutcome::Parallel) return refuseSecond(w, e, parallelMessage());
        if (o != CornerOutcome::Made) continue;
        pending.first = first, pending.second = &e;
        pending.firstAfter = *first, pending.secondAfter = e;
        FirstEndMoved = corner.firstEndMoved;
        FirstCornerA = StoredValue(corner.corner.x), FirstCornerY = StoredValue(corner.corner.y);
        e.WorkMark = corner.secondEndMoved ? 3 : 2;
        if (chamfering()) {
            if (!PlanLineChamfer(corner, pending)) {
                RestorePicked(e);
                CornerRefused = 1;
                pending = {};
            }
            continue;
        }
        MoveLineEnd(pending.firstAfter, corner.firstEndMoved, corner.corner);
        MoveLineEnd(pending.secondAfter, corner.secondEndMoved, corner.corner);
        pending.ready = true;
    }
    if (pending.ready && cutAsLine(pending.firstAfter)) {
        const TDrawEntity& f = pending.firstAfter;
        PickLine[0] = f.X1, PickLine[1] = f.Y1, PickLine[2] = f.X2, PickLine[3] = f.Y2;
    }
    return ReleaseFlow::Continue;
}

}  // namespace

CornerPlan& PendingCorner() { return pending; }

bool CutAsArc(const TDrawEntity& e) { return e.Kind == ekArc || e.Kind == ekSector || e.Kind == ekFilledArc; }

void MoveLineEnd(TDrawEntity& line, bool second, CornerPoint to) {
    (second ? line.X2 : line.X1) = StoredValue(to.x);
    (second ? line.Y2 : line.Y1) = StoredValue(to.y);
}

void MoveArcEnd(TDrawEntity& arc, bool end, long double angle) {
    LD a = angle;
    if (a > 360) a -= 360;
    (end ? arc.Z2 : arc.Z1) = StoredValue(a);
    // Kept as the arc tools keep theirs: the end above the start.
    if (arc.Z2 <= arc.Z1) arc.Z2 = StoredValue(arc.Z2 + 360.0L);
    if (arc.Z1 >= 360) arc.Z1 = StoredValue(arc.Z1 - 360.0L), arc.Z2 = StoredValue(arc.Z2 - 360.0L);
}

LD ArcSpan(LD from, LD to) { return span(from, to); }

void CornerWarning(const char* text) {
    StatusWarning = 1;
    SetStatusText(text);
}

void RestorePicked(TDrawEntity& e) {
    if (IsSelected(e)) {
        // The pick colour goes from the screen with the record's box: the
        // line's own colour laid in mask mode over it would darken it.
        RecordEntityDamage(e);
        DeselectEntity(e);
    }
    e.WorkMark = 0;
}

void RefuseCorner(uint8_t d) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && e.WorkMark != 0) RestorePicked(e);
    CornerRefused = FirstChamferPointSet = 0;
    TrimEdgePicked = 0;
    endPickSteps();
    pending = {};
}

CornerOutcome WorkOutLineCorner(const TDrawEntity& first, const TDrawEntity& second, CornerPoint release,
                                CornerPoint firstPick, LineCorner& out) {
    const CornerLine edge = lineOf(first), l = lineOf(second);
    const CornerOutcome o = cutAgainstLine(edge, second, release, out.corner, out.secondEndMoved);
    if (o != CornerOutcome::Made) return o;
    out.keptSecond = out.secondEndMoved ? startOf(second) : endOf(second);
    // The first line is cut on the far side of the corner from its pick,
    // compared along the axis the second line does not run on, or the one
    // the first line runs further along.
    const bool alongX = l.Vertical() || (!l.Horizontal() && std::fabs(edge.x2 - edge.x1) > std::fabs(edge.y2 - edge.y1));
    auto along = [alongX](CornerPoint p) { return alongX ? p.x : p.y; };
    const LD at = along(out.corner);
    const auto cut = endToCut(along(firstPick) - at, along(startOf(first)) - at, along(endOf(first)) - at);
    if (!cut) return CornerOutcome::Unchanged;
    out.firstEndMoved = *cut;
    out.keptFirst = *cut ? startOf(first) : endOf(first);
    return CornerOutcome::Made;
}

void CarryOutCorner(DrawingWindowBase& w, uint8_t d, CornerPlan& plan) {
    TDrawEntity* const changing[] = {plan.first, plan.second};
    ImageEraseRecords(w, changing);
    TInPlaceEdit& edit = BeginInPlaceEdit(EditCommand);
    const int32_t step = edit.Generation;
    for (TDrawEntity* e : {plan.first, plan.second}) KeepStateBefore(edit, *e);
    auto reshape = [step, &w](TDrawEntity& e, const TDrawEntity& to) {
        ReshapeChainPiece(w, e, [&] {
            e.X1 = to.X1, e.Y1 = to.Y1, e.X2 = to.X2, e.Y2 = to.Y2, e.Z1 = to.Z1, e.Z2 = to.Z2;
        });
        RestorePicked(e);
        e.Step = step;
    };
    reshape(*plan.first, plan.firstAfter);
    reshape(*plan.second, plan.secondAfter);
    const TDrawEntity& from = plan.madeLikeSecond ? *plan.second : *plan.first;
    for (TDrawEntity made : plan.made) {
        made.Text = " ";
        made.Group = from.Group, made.Layer = from.Layer, made.Colour = from.Colour;
        made.LineType = from.LineType, made.Width = from.Width, made.FillColour = from.FillColour;
        made.BrushStyle = from.BrushStyle;
        made.SavedColour = 0, made.DrawMode = 1, made.PolyIndex = 0, made.DrawState = -1, made.Step = step;
        made.ShapeNo = ++DrawingShapeCounter[d];
        EntityTemplate = made;
        AddEntityFromTemplate();
    }
    CommandUndoDone = 0;
    plan = {};
}

ReleaseFlow RunTrimJoinPass(DrawingWindowBase& w, const ToolEvent& event, const PickOutcome&) {
    if (!PickHit || !among(EditCommand, {ecTrim, ecButtJoint, ecSquareChamfer, ecConcaveChamfer, ecRoundChamfer,
                                         ecJoinTexts}))
        return ReleaseFlow::Continue;
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return ReleaseFlow::Continue;
    if (EditCommand == ecJoinTexts) return RunTextJoinPass(w, d);
    if (TrimEdgePicked && trimming()) return trimPass(w, event, d);
    // One walk finds the first entity and the picks the pass works on.
    TDrawEntity* first = nullptr;
    std::vector<TDrawEntity*> picked;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!IsSelected(e) || !EntityLive(e.Step, d)) continue;
        if (e.WorkMark == 1) first = &e;
        else picked.push_back(&e);
    }
    if (!TrimEdgePicked) {
        // The first pick: its group, and a new generation for what follows.
        if (first) FirstPickGroup = first->Group;
        CornerRefused = FirstChamferPointSet = 0;
        pending = {};
        return ReleaseFlow::Continue;
    }
    return cornerPass(w, event, first && cutAsFirst(*first) ? first : nullptr, picked);
}

ReleaseFlow CompleteCornerJoin(DrawingWindowBase& w, const ToolEvent&) {
    // A trim keeps its edge through a click on nothing.
    if (trimming()) return ReleaseFlow::Continue;
    const uint8_t d = CurrentDrawing;
    PickedKind1 = 0;
    if (CornerRefused || !pending.ready) {
        RefuseCorner(d);
        return ReleaseFlow::Continue;
    }
    CarryOutCorner(w, d, pending);
    TrimEdgePicked = 0;
    endPickSteps();
    return ReleaseFlow::Continue;
}

ReleaseFlow ReleaseNewTrimEdge(DrawingWindowBase& w, const ToolEvent& event) {
    if (EditCommand != ecButtJoint || EditCommand2 != ecTrim || !TrimEdgePicked || event.button != Qt::RightButton ||
        ClickState == 10)
        return ReleaseFlow::Continue;
    SetStatusText("基準線を選んでください。");
    PressPoint = LastPointer = TPoint{event.x, event.y};
    TrimEdgePicked = LineSelectMode = ToolBusyFlag = FirstPointTaken = 0;
    endPickSteps();
    EditCommand = ecTrim;
    EditCommand2 = ecNone;
    // The trims made are taken back by the general undo from now on.
    CommandUndoDone = 1;
    const uint8_t d = CurrentDrawing;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (e.Step <= 0) continue;
        if (IsSelected(e) && e.WorkMark != 0 && e.Kind != ekText) DeselectOnScreen(e);
        e.WorkMark = 0;
    }
    w.ImageDraw2();
    return ReleaseFlow::End;
}
