// The chamfers: square (a chamfer line between the cut ends), concave (a
// notch of two lines) and round (an arc tangent to the first line). The
// corner comes from the corner join's pass; here the two lines are cut
// short of it by the chamfer's sides and the new entities are planned. A
// chamfer that has no solution builds nothing and leaves both lines as
// they were.
#include <cmath>
#include "input/editstate.h"
#include "input/selectparts.h"
#include "input/toolstate.h"
#include "palettes/palette_settings.h"
#include "store/drawings.h"
#include "tools/edit/corner.h"
#include "window/mdichild.h"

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

void moveEnd(TDrawEntity& t, bool second, CornerPoint to) {
    (second ? t.X2 : t.X1) = StoredValue(to.x);
    (second ? t.Y2 : t.Y1) = StoredValue(to.y);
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
    moveEnd(plan.firstAfter, corner.firstEndMoved, p1);
    moveEnd(plan.secondAfter, corner.secondEndMoved, w);
    WorkPointX = StoredValue(w.x), WorkPointY = StoredValue(w.y);
    plan.ready = true;
    return true;
}

ReleaseFlow CompleteChamfer(TMDIChild& w, const ToolEvent&) {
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
