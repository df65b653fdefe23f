// The chamfers: square (a chamfer line between the cut ends), concave (a
// notch of two lines) and round (an arc tangent to the first line). The
// corner comes from the corner join's pass; here the two entities are cut
// short of it by the chamfer's sides and the new entities are planned. With
// an arc, the notch and the rounding come from the circle of the first
// side's radius that touches both. A chamfer that has no solution builds
// nothing and leaves both entities as they were.
#include <cmath>
#include <numbers>
#include "state/editstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/palette_settings.h"
#include "store/drawings.h"
#include "tools/edit/corner.h"
#include "state/drawingwindow.h"

namespace {

using LD = long double;

CornerPoint towards(CornerPoint from, CornerPoint to, LD length) {
    const LD d = Distance(from, to);
    return {from.x + (to.x - from.x) * length / d, from.y + (to.y - from.y) * length / d};
}
CornerPoint scaledAbout(CornerPoint a, CornerPoint p, LD k) { return {a.x + (p.x - a.x) * k, a.y + (p.y - a.y) * k}; }

TDrawEntity lineBetween(CornerPoint a, CornerPoint b) {
    TDrawEntity t;
    t.Kind = ekLine;
    t.X1 = StoredValue(a.x), t.Y1 = StoredValue(a.y), t.X2 = StoredValue(b.x), t.Y2 = StoredValue(b.y);
    return t;
}

// Where the square to the first line at P1 meets the line from the corner
// through the middle of P1 and W; nullopt when the two do not cross.
std::optional<CornerPoint> notchCorner(CornerPoint a, CornerPoint p1, CornerPoint w) {
    const LD nx = -(p1.y - a.y), ny = p1.x - a.x;   // square to the first line
    const LD mx = (p1.x + w.x) / 2 - a.x, my = (p1.y + w.y) / 2 - a.y;
    // p1 + t·n = a + s·m
    const LD det = nx * (-my) - ny * (-mx);
    if (det == 0) return std::nullopt;
    const LD t = ((a.x - p1.x) * (-my) - (a.y - p1.y) * (-mx)) / det;
    const CornerPoint q{p1.x + t * nx, p1.y + t * ny};
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return std::nullopt;
    return q;
}

// The fillet arc about q from p1 to w, counterclockwise over the smaller span.
TDrawEntity arcBetween(CornerPoint q, LD r, CornerPoint p1, CornerPoint w) {
    LD a1 = AngleAbout(q, p1, AngleRange::Full), a2 = AngleAbout(q, w, AngleRange::Full);
    if (std::fmod(a2 - a1 + 720, 360) > 180) std::swap(a1, a2);
    if (a2 < a1) a2 += 360;   // stored as the arc tools store theirs
    TDrawEntity t;
    t.Kind = ekArc;
    t.X1 = StoredValue(q.x), t.Y1 = StoredValue(q.y), t.X2 = StoredValue(r), t.Y2 = 1;
    t.Z1 = StoredValue(a1), t.Z2 = StoredValue(a2);
    return t;
}

// An entity of a curved corner as the chamfer sees it: its line or circle,
// the end the corner cuts and the point or angle of the corner on it.
struct Side {
    const TDrawEntity& entity;
    bool arc;
    bool endMoved;
    CornerPoint centre;
    LD radius = 0;
    LD cornerAngle = 0;
    CornerPoint kept;   // a line's end that stays

    Side(const TDrawEntity& e, bool moved, LD angle)
        : entity(e), arc(CutAsArc(e)), endMoved(moved), centre{e.X1, e.Y1}, radius(std::fabs((LD)e.X2)),
          cornerAngle(angle), kept(moved ? CornerPoint{e.X1, e.Y1} : CornerPoint{e.X2, e.Y2}) {}
    CornerLine line() const { return {entity.X1, entity.Y1, entity.X2, entity.Y2}; }
    // Degrees along the arc for a length on it.
    LD degreesFor(LD length) const { return length * 180 / (std::numbers::pi_v<LD> * radius); }
    // The cut end's angle once it stops `degrees` short of the corner in the kept part.
    LD angleShort(LD degrees) const { return endMoved ? cornerAngle - degrees : cornerAngle + degrees; }
    // The degrees of the arc's kept part from the corner to its other end.
    LD keptDegrees() const {
        return endMoved ? ArcSpan(entity.Z1, cornerAngle) : ArcSpan(cornerAngle, entity.Z2);
    }
};

LD distanceToLine(CornerPoint p, const CornerLine& l) {
    const LD dx = l.x2 - l.x1, dy = l.y2 - l.y1, len = std::hypot(dx, dy);
    return std::fabs((p.x - l.x1) * dy - (p.y - l.y1) * dx) / len;
}
CornerPoint footOn(CornerPoint p, const CornerLine& l) {
    const LD dx = l.x2 - l.x1, dy = l.y2 - l.y1, t = ((p.x - l.x1) * dx + (p.y - l.y1) * dy) / (dx * dx + dy * dy);
    return {l.x1 + t * dx, l.y1 + t * dy};
}

// Too large against an arc: the first side measured against the circle of
// the arc and the other entity's line, M being where the line from the
// centre through `through` meets that line.
bool tooLargeForArc(LD c1, CornerPoint centre, LD r, const CornerLine& l, CornerPoint through) {
    const LD h = distanceToLine(centre, l);
    const auto m = LineCrossing(l, {centre.x, centre.y, through.x, through.y});
    const bool inside = m && Distance(*m, centre) <= r;
    return 2 * c1 >= (inside ? r - h : h + r);
}

// The centre of the circle of radius c that touches both sides: against a
// line on the side of the other's pick, against an arc from outside when
// the other's pick lies outside its circle.
std::optional<CornerPoint> filletCentre(const Side& first, const Side& second, const CurveCorner& k, LD c) {
    auto ringRadius = [c](const Side& s, CornerPoint otherPick) {
        return Distance(otherPick, s.centre) > s.radius ? s.radius + c : s.radius - c;
    };
    if (first.arc && second.arc) {
        const LD r1 = ringRadius(first, k.release), r2 = ringRadius(second, k.firstPick);
        if (!(r1 > 0) || !(r2 > 0)) return std::nullopt;
        const auto pair = CircleCrossings(first.centre, r1, second.centre, r2);
        if (!pair) return std::nullopt;
        // The one on the first pick's side of the middle of the centres.
        const bool level = first.centre.y == second.centre.y;
        auto along = [level](CornerPoint p) { return level ? p.y : p.x; };
        const LD middle = (along(first.centre) + along(second.centre)) / 2;
        const LD side = along(k.firstPick) - middle, a = along(pair->a) - middle;
        if (side == 0) return std::nullopt;
        return (a > 0) == (side > 0) ? pair->a : pair->b;
    }
    // A line and an arc, in a frame along the line about the arc's centre.
    const Side& line = first.arc ? second : first;
    const Side& arc = first.arc ? first : second;
    const CornerPoint arcPick = first.arc ? k.firstPick : k.release, linePick = first.arc ? k.release : k.firstPick;
    const CornerLine l = line.line();
    const LD len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    if (len == 0) return std::nullopt;
    const LD cx = (l.x2 - l.x1) / len, sy = (l.y2 - l.y1) / len;
    const CornerPoint c0 = arc.centre;
    auto u = [&](CornerPoint p) { return cx * (p.x - c0.x) + sy * (p.y - c0.y); };
    auto v = [&](CornerPoint p) { return -sy * (p.x - c0.x) + cx * (p.y - c0.y); };
    const LD d = v({l.x1, l.y1});
    const LD vq = v(arcPick) <= d ? d - c : d + c;
    const LD rq = ringRadius(arc, linePick);
    const LD under = rq * rq - vq * vq;
    if (!(rq > 0) || !(under >= 0)) return std::nullopt;
    const LD uq = (u(arcPick) < 0 ? -1 : 1) * std::sqrt(under);
    const CornerPoint q{c0.x + cx * uq - sy * vq, c0.y + sy * uq + cx * vq};
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return std::nullopt;
    return q;
}

// Where the fillet circle about q touches a side.
CornerPoint touchPoint(const Side& s, CornerPoint q) {
    if (!s.arc) return footOn(q, s.line());
    const LD k = s.radius / Distance(q, s.centre);
    return {s.centre.x + (q.x - s.centre.x) * k, s.centre.y + (q.y - s.centre.y) * k};
}

// The fillet arc about q between its touch points, over the corner.
TDrawEntity filletArc(CornerPoint q, LD r, CornerPoint t1, CornerPoint t2, CornerPoint corner) {
    LD a1 = AngleAbout(q, t1, AngleRange::Full), a2 = AngleAbout(q, t2, AngleRange::Full);
    if (ArcSpan(a1, AngleAbout(q, corner, AngleRange::Full)) > ArcSpan(a1, a2)) std::swap(a1, a2);
    if (a2 < a1) a2 += 360;
    TDrawEntity t;
    t.Kind = ekArc;
    t.X1 = StoredValue(q.x), t.Y1 = StoredValue(q.y), t.X2 = StoredValue(r), t.Y2 = 1;
    t.Z1 = StoredValue(a1), t.Z2 = StoredValue(a2);
    return t;
}

// Each side's cut end at a point, or an arc's at that point's angle.
void cutSideAt(TDrawEntity& after, const Side& s, CornerPoint at) {
    if (s.arc) MoveArcEnd(after, s.endMoved, AngleAbout(s.centre, at, AngleRange::Full));
    else MoveLineEnd(after, s.endMoved, at);
}

}  // namespace

bool PlanLineChamfer(const LineCorner& corner, CornerPlan& plan) {
    const LD c1 = ActiveChamferSide1, c2 = ActiveChamferSide2, cs = ActiveChamferSlant;
    const CornerPoint a = corner.corner;
    const LD leg1 = Distance(a, corner.keptFirst), leg2 = Distance(a, corner.keptSecond);
    // Zero sides make no chamfer; sides longer than the lines make none either.
    if (!(c1 > 0) || !(c2 > 0)) return false;
    if (c1 >= leg1 || c2 >= leg2) {
        CornerWarning("面取が大き過ぎます。");
        return false;
    }
    CornerPoint p1 = towards(a, corner.keptFirst, c1), w = towards(a, corner.keptSecond, c2);
    switch (EditCommand) {
        case ecSquareChamfer:
            if (ChamferByHypotenuse) {
                const LD k = cs / Distance(p1, w);
                if (!(k > 0) || c1 * k >= leg1 || c2 * k >= leg2) {
                    CornerWarning("面取が大き過ぎます。");
                    return false;
                }
                p1 = scaledAbout(a, p1, k), w = scaledAbout(a, w, k);
            }
            plan.made.push_back(corner.firstEndMoved ? lineBetween(w, p1) : lineBetween(p1, w));
            break;
        case ecConcaveChamfer: {
            const auto q = notchCorner(a, p1, w);
            if (!q) return false;
            plan.made.push_back(lineBetween(p1, *q));
            plan.made.push_back(lineBetween(w, *q));
            break;
        }
        default: {
            const auto q = notchCorner(a, p1, w);
            if (!q || Distance(p1, *q) == 0) return false;
            const LD k = c1 / Distance(p1, *q);
            if (c1 * k >= leg1 || c2 * k >= leg2) {
                CornerWarning("面取が大き過ぎます。");
                return false;
            }
            p1 = scaledAbout(a, p1, k), w = scaledAbout(a, w, k);
            plan.made.push_back(arcBetween(scaledAbout(a, *q, k), c1, p1, w));
        }
    }
    MoveLineEnd(plan.firstAfter, corner.firstEndMoved, p1);
    MoveLineEnd(plan.secondAfter, corner.secondEndMoved, w);
    WorkPointX = StoredValue(w.x), WorkPointY = StoredValue(w.y);
    plan.ready = true;
    return true;
}

bool PlanCurveChamfer(const CurveCorner& k, CornerPlan& plan) {
    const LD c1 = ActiveChamferSide1, c2 = ActiveChamferSide2, cs = ActiveChamferSlant;
    const Side first(*plan.first, k.firstEndMoved, k.firstAngle), second(*plan.second, k.secondEndMoved, k.secondAngle);
    if (!(c1 > 0) || !(c2 > 0)) return false;
    const bool tooLarge =
        first.arc && second.arc ? 2 * c1 >= first.radius + second.radius - Distance(first.centre, second.centre)
        : first.arc             ? tooLargeForArc(c1, first.centre, first.radius, second.line(), k.firstPick)
                                : tooLargeForArc(c1, second.centre, second.radius, first.line(), k.release);
    if (tooLarge) {
        CornerWarning("面取が大き過ぎます。");
        return false;
    }
    if (EditCommand == ecSquareChamfer) {
        // Each side cut short of the corner by its own length along it.
        auto sideShort = [&k](const Side& s, LD c, LD& degrees) -> std::optional<CornerPoint> {
            if (!s.arc) {
                if (c >= Distance(k.corner, s.kept)) return std::nullopt;
                const LD t = c / Distance(k.corner, s.kept);
                return CornerPoint{k.corner.x + (s.kept.x - k.corner.x) * t, k.corner.y + (s.kept.y - k.corner.y) * t};
            }
            degrees = s.degreesFor(c);
            if (degrees >= s.keptDegrees()) return std::nullopt;
            return PointAtAngle(s.centre, s.radius, s.angleShort(degrees));
        };
        LD d1 = 0, d2 = 0;
        auto p1 = sideShort(first, c1, d1), w = sideShort(second, c2, d2);
        if (!p1 || !w) {
            CornerWarning("面取が大き過ぎます。");
            return false;
        }
        if (ChamferByHypotenuse) {
            // The legs keep their ratio and the chamfer line is the slanted side long.
            const LD f = cs / Distance(*p1, *w);
            if (!(f > 0) || !std::isfinite(f)) return false;
            p1 = sideShort(first, c1 * f, d1), w = sideShort(second, c2 * f, d2);
            if (!p1 || !w) {
                CornerWarning("面取が大き過ぎます。");
                return false;
            }
            plan.madeLikeSecond = true;
        }
        cutSideAt(plan.firstAfter, first, *p1);
        cutSideAt(plan.secondAfter, second, *w);
        plan.made.push_back(first.arc || k.firstEndMoved ? lineBetween(*w, *p1) : lineBetween(*p1, *w));
        if (!second.arc) WorkPointX = StoredValue(w->x), WorkPointY = StoredValue(w->y);
        plan.ready = true;
        return true;
    }
    // Concave and round: the circle of radius c1 touching both.
    const auto q = filletCentre(first, second, k, c1);
    if (!q) return false;
    const CornerPoint t1 = touchPoint(first, *q), t2 = touchPoint(second, *q);
    if (Distance(t1, *q) == 0 || Distance(t2, *q) == 0) return false;
    cutSideAt(plan.firstAfter, first, t1);
    cutSideAt(plan.secondAfter, second, t2);
    if (EditCommand == ecConcaveChamfer) {
        plan.made.push_back(lineBetween(*q, t1));
        plan.made.push_back(lineBetween(*q, t2));
    } else {
        plan.made.push_back(filletArc(*q, c1, t1, t2, k.corner));
    }
    plan.madeLikeSecond = true;
    plan.ready = true;
    return true;
}

ReleaseFlow CompleteChamfer(DrawingWindowBase& w, const ToolEvent&) {
    const uint8_t d = CurrentDrawing;
    CornerPlan& plan = PendingCorner();
    if (CornerRefused || !plan.ready) {
        RefuseCorner(d);
        return ReleaseFlow::Continue;
    }
    CarryOutCorner(w, d, plan);
    TrimEdgePicked = 0;
    ToolBusyFlag = SelectionDone = EditPicked = SelectionClickPending = 0;
    return ReleaseFlow::Continue;
}
