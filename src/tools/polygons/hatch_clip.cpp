/*
 * Cuts one straight line at the closed boundary and stores what survives as line entities. Both
 * entry points read the line from the shared WorkSegment and take its crossings in order along the
 * line, two by two, as the ends of inside pieces. One stores the pieces themselves; the other uses
 * them only to decide whether the segment is kept. A caller sets WorkSegment and the line type in
 * EntityTemplate first, since the remaining template fields are filled here just before each
 * record is added.
 */
#include "tools/polygons/hatch_clip.h"
#include <algorithm>
#include "input/releaseparts.h"
#include "state/editstate.h"
#include "state/movestate.h"
#include "state/rectangle_settings.h"
#include "state/toolstate.h"
#include "state/windowvars.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"

namespace {

// Inclusive at both ends and indifferent to the order of a and b, so an edge may run in either
// direction.
bool between(float v, float a, float b) { return a <= b ? a <= v && v <= b : b <= v && v <= a; }

// The line entity from (x1, y1) to (x2, y2) in pixels; with depoly every
// piece after the first of a call takes a shape number of its own.
void storePiece(float x1, float y1, float x2, float y2, bool raise) {
    const uint8_t d = CurrentDrawing;
    // The counter has to move before ShapeNo is read from it below, or the piece would still carry
    // its predecessor's number.
    if (raise && depoly) ++DrawingShapeCounter[d];
    const long double s = GroupScale[CurrentGroup & 15];
    TDrawEntity& t = EntityTemplate;
    t.Kind = ekLine;
    t.Group = CurrentGroup;
    t.Layer = SpecialLayers[3] != -1 ? uint8_t(SpecialLayers[3]) : CurrentLayer;
    t.Colour = PenColour;
    t.Width = 1;
    t.FillColour = 0;
    t.BrushStyle = 2;
    t.DrawMode = 1;
    t.PolyIndex = 0;
    t.DrawState = -1;
    t.Step = DrawingStep[d];
    t.ShapeNo = DrawingShapeCounter[d];
    t.X1 = PixelToDrawingX(x1, s);
    t.Y1 = PixelToDrawingY(y1, s);
    t.X2 = PixelToDrawingX(x2, s);
    t.Y2 = PixelToDrawingY(y2, s);
    t.Z1 = t.Z2 = 0;
    AddEntityFromTemplate();
}

}  // namespace

int HatchCrossings(float x1, float y1, float x2, float y2, std::array<HatchCrossing, 255>& out) {
    const int n = std::clamp<int>(HatchVertexCount, 0, 254);
    int k = 0;
    const bool lineVertical = x1 == x2, lineLevel = y1 == y2;
    // Slope and intercept of the line, kept as floats.
    const float m = lineVertical ? 0 : float((static_cast<long double>(y1) - y2) / (static_cast<long double>(x1) - x2));
    const float c = lineVertical ? 0 : float((static_cast<long double>(x1) * y2 - static_cast<long double>(x2) * y1) /
                                             (static_cast<long double>(x1) - x2));
    // Once the array is full, further crossings are dropped, so k never passes 255.
    auto add = [&](long double x, long double y) {
        if (k < int(out.size())) out[size_t(k++)] = {float(x), float(y)};
    };
    for (int j = 0; j <= n; ++j) {
        const float ax = VertexX[size_t(j)], ay = VertexY[size_t(j)];
        const float bx = VertexX[size_t(j == n ? 0 : j + 1)], by = VertexY[size_t(j == n ? 0 : j + 1)];
        const bool edgeVertical = ax == bx;
        // Each branch avoids a division by zero for its mix of directions. A vertical edge under a
        // vertical line matches none of them and adds nothing.
        if (edgeVertical && !lineVertical && !lineLevel) {
            const float y = float(static_cast<long double>(ax) * m + c);
            if (between(y, ay, by)) add(ax, y);
        } else if (!edgeVertical && lineVertical) {
            const float me = float((static_cast<long double>(ay) - by) / (static_cast<long double>(ax) - bx));
            const float ce = float((static_cast<long double>(ax) * by - static_cast<long double>(bx) * ay) /
                                   (static_cast<long double>(ax) - bx));
            const float y = float(static_cast<long double>(me) * x1 + ce);
            if (between(x1, ax, bx) && between(y, ay, by)) add(x1, y);
        } else if (ay != by && lineLevel) {
            // The edge is solved for x by y, which also covers vertical edges. For an edge (2, 0)
            // to (6, 8) and the level y = 4, kk is 0.5, dd is -2 and x is 4.
            const long double kk = (static_cast<long double>(ax) - bx) / (static_cast<long double>(ay) - by);
            const long double dd = (static_cast<long double>(ax) * by - static_cast<long double>(bx) * ay) /
                                   (static_cast<long double>(ay) - by);
            const float x = float(kk * y1 - dd);
            if (between(y1, ay, by) && between(x, ax, bx)) add(x, y1);
        } else if (!edgeVertical && !lineVertical) {
            const float me = float((static_cast<long double>(ay) - by) / (static_cast<long double>(ax) - bx));
            const float ce = float((static_cast<long double>(ax) * by - static_cast<long double>(bx) * ay) /
                                   (static_cast<long double>(ax) - bx));
            // Parallel edges give no crossing; an edge meeting the line on
            // column 0 (equal intercepts, other slopes) gives its crossing.
            if (m == me) continue;
            // Both lines are unbounded here. With y = x and an edge on y = -x + 4, x is (4 - 0) /
            // 2 = 2 and y is also 2; the range test then keeps the point only if the edge reaches
            // it.
            const float x = float((static_cast<long double>(ce) - c) / (static_cast<long double>(m) - me));
            const float y = float((static_cast<long double>(m) * ce - static_cast<long double>(c) * me) /
                                  (static_cast<long double>(m) - me));
            if (between(x, ax, bx) && between(y, ay, by)) add(x, y);
        }
    }
    // Pairing relies on this order. On a vertical line the x values are equal, so y decides.
    // Entries from k on were never written and must stay out of the sort.
    std::sort(out.begin(), out.begin() + k,
              [](const HatchCrossing& a, const HatchCrossing& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return k;
}

void HatchFix() {
    std::array<HatchCrossing, 255> p;
    const int k = HatchCrossings(WorkSegment[0], WorkSegment[1], WorkSegment[2], WorkSegment[3], p);
    // Crossings at x = 10, 30, 50 and 80 give the pieces 10 to 30 and 50 to 80. A last crossing
    // without a partner is left out.
    for (int i = 0; i + 1 < k; i += 2) storePiece(p[size_t(i)].x, p[size_t(i)].y, p[size_t(i + 1)].x, p[size_t(i + 1)].y, i > 0);
}

void HatchFix2() {
    const float x1 = WorkSegment[0], y1 = WorkSegment[1], x2 = WorkSegment[2], y2 = WorkSegment[3];
    std::array<HatchCrossing, 255> p;
    const int k = HatchCrossings(x1, y1, x2, y2, p);
    auto strictly = [](float v, float a, float b) { return a < v && v < b; };
    for (int i = 0; i + 1 < k; i += 2) {
        const HatchCrossing a = p[size_t(i)], b = p[size_t(i + 1)];
        // The points lie on one line, so one axis is enough: y serves vertical lines, x level
        // ones. The reversed y test is for lines whose y falls as x grows. Between crossings at 10
        // and 50, a segment 20 to 30 is stored, while 40 to 60 is dropped whole, not trimmed.
        const bool inside = (strictly(x1, a.x, b.x) && strictly(x2, a.x, b.x)) ||
                            (strictly(x1, b.x, a.x) && strictly(x2, b.x, a.x)) ||
                            (strictly(y1, a.y, b.y) && strictly(y2, a.y, b.y)) ||
                            (strictly(y1, b.y, a.y) && strictly(y2, b.y, a.y));
        if (inside) storePiece(x1, y1, x2, y2, i > 0);
    }
}
