// 3D compose: picked quadrilaterals of 3D lines (edges -1, -2, -3, 4 of one
// shape) are cut along the picked lines of other shapes that cross their
// edges -1 and -3, the heights of the crossings taken along the cut edges.
// A cut quadrilateral keeps its start and closing edges and gains a second
// one beside it; the whole run is one in-place edit.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
#include "input/rightpress.h"
#include "platform/cursors.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/drawingwindow.h"
#include "state/toolstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/picked_edit.h"

namespace {

using LD = long double;

struct Point3 {
    float x, y, z;
};

// A line in plan for the crossing tests: slope and intercept in float, as
// the crossings are compared.
struct PlanLine {
    float x1, y1, x2, y2, z1, z2;
    bool vertical;
    float m = 0, c = 0;
    int32_t shape;
    float left = 0, right = 0, top = 0, bottom = 0;
};

PlanLine planOf(const TDrawEntity& e) {
    PlanLine p{e.X1, e.Y1, e.X2, e.Y2, e.Z1, e.Z2, e.X1 == e.X2, 0, 0, e.ShapeNo};
    p.left = std::min(e.X1, e.X2), p.right = std::max(e.X1, e.X2);
    p.top = std::min(e.Y1, e.Y2), p.bottom = std::max(e.Y1, e.Y2);
    if (!p.vertical) {
        const LD dx = (LD)e.X1 - e.X2;
        p.m = float(((LD)e.Y1 - e.Y2) / dx);
        p.c = float(((LD)e.X1 * e.Y2 - (LD)e.X2 * e.Y1) / dx);
    }
    return p;
}

bool strictlyBetween(float v, float a, float b) { return (a < v && v < b) || (b < v && v < a); }

// What the tests below ask of the ranges alone, first: most pairs fail it
// before any arithmetic, with the same answer.
bool mayCross(const PlanLine& e, const PlanLine& f) {
    if (e.vertical) return f.left < e.x1 && e.x1 < f.right;
    if (f.vertical) return e.left < f.x1 && f.x1 < e.right;
    return std::max(e.left, f.left) < std::min(e.right, f.right) && std::max(e.top, f.top) < std::min(e.bottom, f.bottom);
}

// Where f crosses e in plan, strictly inside both, with the height on e.
std::optional<Point3> crossing(const PlanLine& e, const PlanLine& f) {
    if (e.vertical && f.vertical) return std::nullopt;
    if (!mayCross(e, f)) return std::nullopt;
    float x, y;
    if (!e.vertical && !f.vertical) {
        if (e.m == f.m) return std::nullopt;
        const LD dm = (LD)e.m - f.m;
        x = float(((LD)f.c - e.c) / dm);
        y = float(((LD)e.m * f.c - (LD)e.c * f.m) / dm);
        if (!strictlyBetween(x, e.x1, e.x2) || !strictlyBetween(x, f.x1, f.x2) || !strictlyBetween(y, e.y1, e.y2) ||
            !strictlyBetween(y, f.y1, f.y2))
            return std::nullopt;
    } else if (e.vertical) {
        x = e.x1;
        y = float((LD)f.m * x + f.c);
        if (!strictlyBetween(y, e.y1, e.y2) || !strictlyBetween(x, f.x1, f.x2)) return std::nullopt;
    } else {
        x = f.x1;
        y = float((LD)e.m * x + e.c);
        if (!strictlyBetween(x, e.x1, e.x2) || !strictlyBetween(y, f.y1, f.y2)) return std::nullopt;
    }
    const float z = e.vertical ? float(((LD)e.z2 - e.z1) * ((LD)e.y1 - y) / ((LD)e.y1 - e.y2) + e.z1)
                               : float(((LD)e.z2 - e.z1) * ((LD)e.x1 - x) / ((LD)e.x1 - e.x2) + e.z1);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return std::nullopt;
    return Point3{x, y, z};
}

// The first crossing of edge `at` with a picked line of another shape, in list order.
std::optional<Point3> firstCrossing(const std::vector<PlanLine>& lines, size_t at) {
    for (const PlanLine& f : lines)
        if (f.shape != lines[at].shape)
            if (auto p = crossing(lines[at], f)) return p;
    return std::nullopt;
}

// A cut: the quadrilateral's first edge in the candidates, B on its edge -1, A on its edge -3.
struct Cut {
    size_t first;
    Point3 b, a;
};

// The quadrilaterals among the candidates: four in a row with edges -1, -2,
// -3 and 4 of one shape. A crossing counts only with the other crossing of
// its own quadrilateral, never with one of another figure.
std::vector<Cut> cutsOf(const std::vector<TDrawEntity*>& lines, const std::vector<PlanLine>& plans) {
    std::vector<Cut> cuts;
    for (size_t i = 0; i + 3 < lines.size(); ++i) {
        const TDrawEntity* const* q = &lines[i];
        const int32_t s = q[0]->ShapeNo;
        if (q[0]->PolyIndex != -1 || q[1]->PolyIndex != -2 || q[2]->PolyIndex != -3 || q[3]->PolyIndex != 4 ||
            q[1]->ShapeNo != s || q[2]->ShapeNo != s || q[3]->ShapeNo != s)
            continue;
        const auto a = firstCrossing(plans, i + 2);
        if (!a) continue;
        if (const auto b = firstCrossing(plans, i)) cuts.push_back({i, *b, *a});
    }
    return cuts;
}

void setStart(TDrawEntity& e, const Point3& p) { e.X1 = p.x, e.Y1 = p.y, e.Z1 = p.z; }
void setEnd(TDrawEntity& e, const Point3& p) { e.X2 = p.x, e.Y2 = p.y, e.Z2 = p.z; }
Point3 endOf(const TDrawEntity& e) { return {e.X2, e.Y2, e.Z2}; }

// P0 P1 P2 P3 becomes P0 B A P3, and B P1 P2 A comes new in the edit's
// generation, in the look and shape of the edge -3.
void cut(const Cut& c, const std::vector<TDrawEntity*>& lines, int32_t step) {
    TDrawEntity& e1 = *lines[c.first];
    TDrawEntity& e2 = *lines[c.first + 1];
    TDrawEntity& e3 = *lines[c.first + 2];
    const Point3 p1 = endOf(e1), p2 = endOf(e2);
    setEnd(e1, c.b);
    setStart(e2, c.b);
    setEnd(e2, c.a);
    setStart(e3, c.a);
    TDrawEntity t = e3;
    DeselectEntity(t);
    t.WorkMark = 0;
    t.Step = step;
    const struct {
        int32_t edge;
        Point3 from, to;
    } sides[] = {{-1, c.b, p1}, {-2, p1, p2}, {-3, p2, c.a}, {4, c.a, c.b}};
    for (const auto& s : sides) {
        t.PolyIndex = s.edge;
        setStart(t, s.from);
        setEnd(t, s.to);
        AddRecord(t);
    }
}

}  // namespace

void ComposeFaces3D(DrawingWindowBase& w) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return;
    SetScreenCursor(crHourGlass);
    bool alone = false;
    std::vector<TDrawEntity*> lines;
    for (TDrawEntity* e : LivePickedEntities(d, &alone))
        if (e->Kind == ekLine) lines.push_back(e);
    std::vector<PlanLine> plans;
    plans.reserve(lines.size());
    for (const TDrawEntity* e : lines) plans.push_back(planOf(*e));
    const std::vector<Cut> cuts = cutsOf(lines, plans);
    if (alone) DamageBeforeChange(w, lines);
    else w.ImageErase();
    TDList* list = DrawingEntities[d];
    const TDListNode* before = list->last;
    if (!cuts.empty()) {
        TInPlaceEdit& edit = BeginInPlaceEdit(ecCompose3D);
        for (const Cut& c : cuts) {
            KeepStatesBefore(edit, {&lines[c.first], 3});
            cut(c, lines, edit.Generation);
        }
    }
    for (TDrawEntity* e : lines) {
        DeselectEntity(*e);
        e->WorkMark = 0;
    }
    EndPickedSelection();
    SetScreenCursor(crDefault);
    if (!alone) return w.ImageDraw2();
    for (TDrawEntity& e : EntitiesAfter(list, before)) lines.push_back(&e);
    RepairChangedBoxes(w, lines);
}
