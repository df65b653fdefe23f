/*
 * Turns one click into a radius or diameter dimension. The pick walks the current drawing's
 * entities in stored order, passes over those that are hidden, read-only or of an unsuitable kind,
 * and measures the click against each remaining outline in screen pixels. The first outline to
 * yield a dimension ends the walk, so a click makes at most one. An outline that was hit but gave
 * no dimension still counts as found, and the warning then stays away.
 */
#include "tools/annotation/circle_dimension.h"
#include <cmath>
#include "state/mainwindow.h"
#include "state/workingview.h"
#include "state/input_settings.h"
#include "state/toolstate.h"
#include "render/dimensions.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "tools/annotation/dimension_chain.h"
#include "tools/lines/skeleton.h"
#include "state/drawingwindow.h"

namespace {

using LD = long double;
constexpr LD Pi = 3.141592653589793238462643383279502884L;

bool pickable(const TDrawEntity& e, uint8_t d, bool diameter) {
    if (!EntityLive(e.Step, d)) return false;
    if (e.Kind != ekCircle && (diameter || (e.Kind != ekArc && e.Kind != ekSector))) return false;
    const uint8_t g = e.Group & 15, l = e.Layer & 15;
    return LayerVisible[d][g][l] == 1 && LayerReadOnly[d][g][l] == 0 && GroupVisible[d][g] == 1 &&
           GroupReadOnly[d][g] == 0 && (SelectionFilter == 1 || SelectionFilter == 3);
}

// The pointer's direction from the centre in degrees, anticlockwise on the
// screen, -90 .. 270; the arc's start is lowered below its end for good.
bool withinArc(TDrawEntity& e, LD cx, LD cy, LD x, LD y) {
    LD theta = x == cx ? (y < cy ? 90 : -90) : std::atan((cy - y) / (x - cx)) * 180 / Pi;
    if (x < cx) theta += 180;
    // An arc stored from 300 to 30 gets the start -60, and a pointer 45 degrees below the centre's
    // right gives theta -45, which lies inside. For an arc from 280 to 350 the same pointer
    // matches only as 315, hence the turns by 360.
    if (e.Z1 > e.Z2) e.Z1 -= 360;
    for (LD t : {theta, theta + 360, theta - 360})
        if (t >= e.Z1 && t <= e.Z2) return true;
    return false;
}

// Degenerate is an outline that was hit but whose picked point rounds onto the centre: nothing is
// made and the search goes on.
enum class Found : uint8_t { No, Degenerate, Made };

Found tryEntity(DrawingWindowBase& w, TDrawEntity& e, const ToolEvent& ev, bool diameter) {
    const LD u = ScaleDenominator, z = Zoom, s = GroupScale[e.Group & 15];
    const bool circle = e.Kind == ekCircle;
    // A circle is stored by its bounding box, an arc or sector by its centre (X1, Y1) and radius
    // X2.
    const LD cx = circle ? (LD(e.X1) + e.X2) / 2 : e.X1, cy = circle ? (LD(e.Y1) + e.Y2) / 2 : e.Y1;
    const LD R = circle ? (LD(e.X2) - e.X1) / 2 : e.X2;
    const LD px = ev.x * (u / s) / z + ViewOriginX / s, py = ev.y * (u / s) / z + ViewOriginY / s;
    const LD cpx = (cx - ViewOriginX / s) / (u / s) * z, cpy = (cy - ViewOriginY / s) / (u / s) * z;
    const LD d2 = (ev.x - cpx) * (ev.x - cpx) + (ev.y - cpy) * (ev.y - cpy);
    const LD r = R / (u / s) * z;
    // The squares differ by about 2r times the distance from the outline, so 6r allows some 3
    // pixels: with r 100 and Snappixel 10 the click may lie up to about 103 from the centre.
    if (!(std::fabs(d2 - r * r) < 6 * r + 2 * LD(Snappixel))) return Found::No;
    if (!circle && !withinArc(e, cx, cy, px, py)) return Found::No;
    const LD along = std::hypot(px - cx, py - cy);
    if (along == 0) return Found::No;
    const LD Px = cx + (px - cx) * std::fabs(R) / along, Py = cy + (py - cy) * std::fabs(R) / along;
    if (float(Px) == float(cx) && float(Py) == float(cy)) return Found::Degenerate;
    // Into the current group's units, so the dimension lies on the outline.
    const LD k = s / GroupScale[CurrentGroup & 15];
    const LD ox = diameter ? 2 * cx - Px : cx, oy = diameter ? 2 * cy - Py : cy;
    // The angle from the ends as stored, as every redraw takes it again: from
    // the point unrounded, a small circle's value leaned a degree off the
    // repaint's.
    TDrawEntity stored;
    stored.X1 = float(Px * k), stored.Y1 = float(Py * k), stored.X2 = float(ox * k), stored.Y2 = float(oy * k);
    const int32_t angle = DimensionAngle(stored);
    BeginShape();
    AddDimensionEntity(w, Px * k, Py * k, ox * k, oy * k, 0, angle, false);
    return Found::Made;
}

}  // namespace

void PickCircleDimension(DrawingWindowBase& w, const ToolEvent& ev, bool diameter) {
    const uint8_t d = CurrentDrawing;
    bool found = false;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
        if (!pickable(e, d, diameter)) continue;
        const Found f = tryEntity(w, e, ev, diameter);
        found |= f != Found::No;
        if (f == Found::Made) break;
    }
    const char* prompt = diameter ? "円の線上をクリックしてください。" : "円または円弧の線上をクリックしてください。";
    if (found) {
        w.ImageDraw2();
        SetStatusText(prompt);
        return;
    }
    StatusWarning = 1;
    SetStatusText(diameter ? "円が見つかりません。" : "円または円弧が見つかりません。");
}
