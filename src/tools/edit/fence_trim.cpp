// The fence trim: after the edge of a trim is picked, a fence trims every
// line it selected against the edge at once, each keeping the part of its
// line on which the fence crossed it.
#include <cmath>
#include <optional>
#include <vector>
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "state/mainwindow.h"
#include "state/pressstate.h"
#include "state/toolstate.h"
#include "state/undostate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/edit/corner.h"
#include "tools/edit/corner_geometry.h"
#include "tools/edit/cutting.h"
#include "tools/edit/fence.h"

namespace {

using LD = long double;

CornerLine lineOf(const TDrawEntity& e) { return {e.X1, e.Y1, e.X2, e.Y2}; }

// A line edge: the end between which and the edge the fence did not cross
// the line comes to the edge; the line is cut or extended.
bool trimToLine(TDrawEntity& e, CornerPoint c) {
    const CornerLine edge{PickLine[0], PickLine[1], PickLine[2], PickLine[3]};
    const auto i = LineCrossing(edge, lineOf(e));
    if (!i) return false;
    const bool upright = e.X1 == e.X2;
    const LD first = upright ? e.Y1 : e.X1, at = upright ? i->y : i->x, fence = upright ? c.y : c.x;
    const bool between = (first < fence && fence < at) || (at < fence && fence < first);
    MoveLineEnd(e, between, *i);
    return true;
}

bool onEdgeArc(CornerPoint centre, CornerPoint p) {
    return ArcSpan(PickLine[4], AngleAbout(centre, p, AngleRange::Full)) <= ArcSpan(PickLine[4], PickLine[5]);
}

// An arc edge and an upright or level line: cut at the crossing on the
// fence's side of the centre when it is on the arc, else at the other.
bool trimSquareToArc(TDrawEntity& e, CornerPoint c) {
    const CornerPoint centre{PickLine[0], PickLine[1]};
    const LD r = PickLine[2];
    const bool upright = e.X1 == e.X2;
    if (upright ? e.Y1 == e.Y2 : e.X1 == e.X2) return false;
    const LD offset = upright ? e.X1 - centre.x : e.Y1 - centre.y;
    if (std::fabs(offset) >= r) return false;
    const LD h = std::sqrt(r * r - offset * offset);
    // Along the line: its own coordinate, the fence's and the centre's.
    auto along = [upright](CornerPoint p) { return upright ? p.y : p.x; };
    auto point = [&](LD v) { return upright ? CornerPoint{e.X1, v} : CornerPoint{v, e.Y1}; };
    const CornerPoint low = point(along(centre) - h), high = point(along(centre) + h);
    const LD fence = along(c);
    if (fence == along(low) || fence == along(high)) return false;
    const CornerPoint preferred = fence <= along(centre) ? low : high, other = fence <= along(centre) ? high : low;
    CornerPoint cut;
    if (onEdgeArc(centre, preferred)) cut = preferred;
    else if (onEdgeArc(centre, other)) cut = other;
    else return false;
    // The end toward the cut point from the fence moves to it.
    const bool towardHigh = along(cut) > fence;
    const LD v1 = upright ? e.Y1 : e.X1, v2 = upright ? e.Y2 : e.X2;
    MoveLineEnd(e, towardHigh ? v2 > v1 : v2 < v1, cut);
    return true;
}

// An arc edge and a slanted line: its crossings with the edge's whole circle.
bool trimSlantToArc(TDrawEntity& e, CornerPoint c) {
    const auto pair = LineCircleCrossings(lineOf(e), {PickLine[0], PickLine[1]}, PickLine[2]);
    if (!pair) return false;
    const CornerPoint b = pair->a, a = pair->b;   // a the larger x
    if (a.x == b.x) return false;
    const LD m = (a.x + b.x) / 2;
    const bool leftIsSecond = e.X2 < e.X1;
    const LD left = leftIsSecond ? e.X2 : e.X1, right = leftIsSecond ? e.X1 : e.X2;
    if (a.x < c.x && c.x < right) MoveLineEnd(e, leftIsSecond, a);
    else if (m < c.x && c.x < a.x) MoveLineEnd(e, !leftIsSecond, a);
    else if (b.x < c.x && c.x < m) MoveLineEnd(e, leftIsSecond, b);
    else if (left < c.x && c.x < b.x) MoveLineEnd(e, !leftIsSecond, b);
    else return false;
    return true;
}

}  // namespace

void RunFenceTrim(DrawingWindowBase& window, uint8_t d) {
    CommandUndoDone = 0;
    window.ImageErase();
    const FencePoint f0 = FenceEnd(PressPoint), f1 = FenceEnd(LastPointer);
    Cutting cut{ecButtJoint};
    std::vector<TDrawEntity*> picked;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (EntityLive(e.Step, d) && IsSelected(e)) picked.push_back(&e);
    for (TDrawEntity* at : picked) {
        TDrawEntity& e = *at;
        if (e.WorkMark == 1) {
            e.DrawState = -1;   // the edge stays for the next fence
            continue;
        }
        if (e.Kind == ekLine && (TrimPhase == 1 || TrimPhase == 5)) {
            const auto crossing = FenceLineCrossing(e, f0, f1);
            TDrawEntity after = e;
            const CornerPoint c{crossing ? crossing->x : 0, crossing ? crossing->y : 0};
            const bool changed = crossing && (TrimPhase == 1                     ? trimToLine(after, c)
                                              : (e.X1 == e.X2 || e.Y1 == e.Y2) ? trimSquareToArc(after, c)
                                                                               : trimSlantToArc(after, c));
            if (changed && (after.X1 != e.X1 || after.Y1 != e.Y1 || after.X2 != e.X2 || after.Y2 != e.Y2)) {
                const int32_t step = cut.change(e);
                e.X1 = after.X1, e.Y1 = after.Y1, e.X2 = after.X2, e.Y2 = after.Y2;
                Cutting::changed(e, step);
            }
        } else {
            SetStatusText("ライン選択はできません");
        }
        if (IsSelected(e)) DeselectEntity(e);
        e.WorkMark = 0;
        e.DrawState = -1;
    }
    window.ImageDraw2();
}
