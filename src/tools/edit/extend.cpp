// Extending and shortening: the end of a picked line, arc or elliptical arc
// nearer to where it was picked follows the clicked target, so the element
// grows or shrinks along its own course. One undo step.
#include <cmath>
#include <vector>
#include "state/mainwindow.h"
#include "state/editstate.h"
#include "input/pick.h"
#include "state/pickstate.h"
#include "input/releaseparts.h"
#include "input/selectparts.h"
#include "input/snapcascade.h"
#include "state/toolstate.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/copies.h"
#include "state/drawingwindow.h"
#include "state/undostate.h"

namespace {

using LD = long double;

struct Point {
    LD x, y;
};

LD squared(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The picked element's new geometry, in its group's units.
struct Lengthened {
    bool line = false, arc = false, ellipticalArc = false;
    LD x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // line
    LD z1 = 0, z2 = 0;                   // arc
    bool startMoved = false;             // elliptical arc: its start parameter (else its end) is t
    LD t = 0;
};

// The target, snapped when the press found a point, in drawing units of group g.
Point targetIn(uint8_t g, const ToolEvent& ev) {
    LD px = ev.x, py = ev.y;
    if (SnapHitFirst) {
        px = SnapFirstX, py = SnapFirstY;
        PickBeep();
        SnapHitFirst = 0;
    }
    const LD s = GroupScale[g & 15], perPixel = (LD)ScaleDenominator / s / (LD)Zoom;
    return {ViewOriginX / s + px * perPixel, ViewOriginY / s + py * perPixel};
}

// The end nearer the pick follows the target: along y on an upright line,
// along x on a level one, to the target's foot on a slanted one.
void lengthenLine(Lengthened& out, Point t) {
    LD x1 = PickLine[0], y1 = PickLine[1], x2 = PickLine[2], y2 = PickLine[3];
    const Point c{CrossPointX, CrossPointY};
    out = {.line = true, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2};
    if (x1 == x2 && y1 != y2) {
        const LD d1 = std::fabs(c.y - y1), d2 = std::fabs(c.y - y2);
        if (d1 < d2) out.y1 = t.y;
        else if (d1 > d2) out.y2 = t.y;
    } else if (y1 == y2 && x1 != x2) {
        const LD d1 = std::fabs(c.x - x1), d2 = std::fabs(c.x - x2);
        if (d1 < d2) out.x1 = t.x;
        else if (d1 > d2) out.x2 = t.x;
    } else if (x1 != x2) {
        const LD m = (y1 - y2) / (x1 - x2), k = (x1 * y2 - x2 * y1) / (x1 - x2);
        const LD fx = (t.x + m * (t.y - k)) / (1 + m * m), fy = m * fx + k;
        const LD d1 = squared(c, {x1, y1}), d2 = squared(c, {x2, y2});
        if (d1 < d2) out.x1 = fx, out.y1 = fy;
        else if (d1 > d2) out.x2 = fx, out.y2 = fy;
    }
}

// The end angle moves when the pick lies in the arc's second half, else the start.
void lengthenArc(Lengthened& out, const ToolEvent& ev, uint8_t g) {
    LD z1 = PickLine[4], z2 = PickLine[5], p = PickAngle;
    if (z1 < 0) z1 += 360, z2 += 360;
    if (z1 > 360) z1 -= 360, z2 -= 360;
    if (p < z1) p += 360;
    if (p > z2) p -= 360;
    const GroupPoint at = PickPointIn(g, ev);
    const LD a = AngleSeenFrom(PickLine[0], PickLine[1], at.x, at.y);
    if (p >= (z1 + z2) / 2) {
        z2 = a;
        if (z2 <= z1) z2 += 360;
    } else {
        z1 = a;
        if (z1 >= z2) z1 -= 360;
    }
    out = {.arc = true, .z1 = z1, .z2 = z2};
}

// The pick described the ellipse with a positive ratio.
Point ellipsePointAt(LD t) {
    const LD r = PickLine[4] * DegreesToRadians, a = CrossPointY, b = a * PickAngle, u = t * DegreesToRadians;
    return {PickLine[0] + std::cos(r) * a * std::cos(u) - std::sin(r) * b * std::sin(u),
            PickLine[1] - std::sin(r) * a * std::cos(u) - std::cos(r) * b * std::sin(u)};
}

void lengthenEllipticalArc(Lengthened& out, const ToolEvent& ev, uint8_t g) {
    const GroupPoint at = PickPointIn(g, ev);
    const LD seen = (AngleSeenFrom(PickLine[0], PickLine[1], at.x, at.y) - PickLine[4]) * DegreesToRadians;
    const LD c = std::cos(seen), s = std::sin(seen);
    LD t;
    if (c == 0) t = s > 0 ? 90 : -90;
    else t = std::atan(s / (PickAngle * c)) / DegreesToRadians + (c < 0 ? 180 : 0);
    const Point picked{WorkPointX, WorkPointY};
    out = {.ellipticalArc = true, .startMoved = squared(ellipsePointAt(PickLine[2]), picked) <
                                                 squared(ellipsePointAt(PickLine[3]), picked),
           .t = t};
}

// The new geometry into the picked record.
void reshape(TDrawEntity& e, const Lengthened& l, int32_t step) {
    if (e.Kind == ekLine && e.PolyIndex == 0 && l.line) {
        e.X1 = CheckedFloat(l.x1), e.Y1 = CheckedFloat(l.y1), e.X2 = CheckedFloat(l.x2), e.Y2 = CheckedFloat(l.y2);
    } else if ((e.Kind == ekArc || e.Kind == ekSector) && l.arc) {
        e.Z1 = CheckedFloat(l.z1), e.Z2 = CheckedFloat(l.z2);
    } else if (e.Kind == ekEllipticalArc && l.ellipticalArc) {
        // A mirrored arc (negative ratio) was picked with its parameters
        // negated and exchanged: the moved one goes back negated into the
        // end it stands for.
        const bool mirrored = e.Y2 < 0;
        const bool intoStart = l.startMoved != mirrored;
        (intoStart ? e.Z1 : e.Z2) = CheckedFloat(mirrored ? -l.t : l.t);
    } else {
        return;
    }
    e.Step = step;
}

bool changes(const TDrawEntity& e, const Lengthened& l) {
    if (e.Kind == ekLine && e.PolyIndex == 0 && l.line)
        return e.X1 != float(l.x1) || e.Y1 != float(l.y1) || e.X2 != float(l.x2) || e.Y2 != float(l.y2);
    if ((e.Kind == ekArc || e.Kind == ekSector) && l.arc) return e.Z1 != float(l.z1) || e.Z2 != float(l.z2);
    return e.Kind == ekEllipticalArc && l.ellipticalArc;
}

}  // namespace

ReleaseFlow ReleaseLengthen(DrawingWindowBase& w, const ToolEvent& ev) {
    if (EditCommand != ecLengthen || !LengthenLinePicked || ClickState == 10) return ReleaseFlow::Continue;
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return ReleaseFlow::Continue;
    LengthenLinePicked = ToolBusyFlag = 0;
    std::vector<TDrawEntity*> picked;
    KeepSelectionForUndo(d, UndoCopyMarks::AsTheyAre, &picked);
    ImageEraseRecords(w, picked);

    Lengthened l;
    if (!picked.empty()) {
        const uint8_t g = picked.back()->Group;
        if (GroupScale[g & 15] != 0) {
            if (PickedKind1 == ekLine) lengthenLine(l, targetIn(g, ev));
            else if (PickedKind1 == ekArc) lengthenArc(l, ev, g);
            else if (PickedKind1 == ekEllipticalArc) lengthenEllipticalArc(l, ev, g);
        }
    }
    TInPlaceEdit* edit = nullptr;
    for (TDrawEntity* e : picked) {
        if (e->WorkMark != 1 || e->Kind == ekText) continue;
        if (changes(*e, l)) {
            if (!edit) edit = &BeginInPlaceEdit(ecLengthen);
            KeepStateBefore(*edit, *e);
            ReshapeChainPiece(w, *e, [&] { reshape(*e, l, edit->Generation); });
        }
        e->Colour = e->SavedColour;
        e->SavedColour = e->WorkMark = 0;
        e->DrawState = -1;
    }
    if (edit) CommandUndoDone = 0;
    w.ImageDraw2();
    return ReleaseFlow::End;
}
