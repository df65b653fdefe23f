#include "tools/rectangles/cut_out.h"
#include <cmath>
#include "state/editstate.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "render/erase.h"
#include "render/incremental.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "state/drawingwindow.h"
#include "state/undostate.h"

namespace {

constexpr TColor NoPen = 0x1FFFFFFF;
constexpr long double DegreesToRad = 3.141592653589793238462643383279502884L / 180;

bool current(const TFigureEntity& c) { return c.Step > 0 && c.WorkMark == PlacementCount; }
bool faceCopy(const TFigureEntity& c) {
    return current(c) && c.PolyIndex != 0 && (c.SavedColour == NoPen || c.Kind > 30);
}
bool outlineCopy(const TFigureEntity& c) { return current(c) && c.Kind < 30 && c.SavedColour != NoPen; }

// Where the figure's face starts: a circle's point at angle 0, an ellipse's
// at its turn, else the first end.
DrawingPoint firstVertex(const TFigureEntity& c) {
    if (c.Kind == ekArc) return {(long double)c.X1 + c.X2, c.Y1};
    if (c.Kind == ekEllipse) {
        const long double a = c.Z1 * DegreesToRad;
        return {c.X1 + c.X2 * std::cos(a), c.Y1 - c.X2 * std::sin(a)};
    }
    return {c.X1, c.Y1};
}

// The template made again from a copy, in generation g, to be drawn.
void templateFrom(const TFigureEntity& c, int32_t g) {
    TDrawEntity& t = EntityTemplate;
    const TDrawEntity e = EntityFromFigure(c);
    t.Text = e.Text;
    t.Kind = e.Kind, t.Group = e.Group, t.Layer = e.Layer, t.Colour = e.Colour, t.LineType = e.LineType;
    t.Width = e.Width, t.FillColour = e.FillColour, t.BrushStyle = e.BrushStyle, t.SavedColour = e.SavedColour;
    t.Pattern = e.Pattern, t.DrawMode = e.DrawMode, t.PolyIndex = e.PolyIndex, t.ShapeNo = e.ShapeNo;
    t.X1 = e.X1, t.Y1 = e.Y1, t.X2 = e.X2, t.Y2 = e.Y2, t.Z1 = e.Z1, t.Z2 = e.Z2;
    t.WorkMark = 0;
    t.DrawState = -1;
    t.Step = g;
}

void append(uint8_t d) {
    CurEntity = TDrawEntity::Init(nullptr, EntityTemplate);
    DrawingEntities[d]->Append(CurEntity);
}

// An edge from `from` to `to`; a whole arc's centre and (radius, direction)
// with its end angle 360.
void edge(uint8_t d, DrawingPoint from, DrawingPoint to, int32_t polyIndex, float z2 = 0) {
    EntityTemplate.X1 = CheckedFloat(from.x);
    EntityTemplate.Y1 = CheckedFloat(from.y);
    EntityTemplate.X2 = CheckedFloat(to.x);
    EntityTemplate.Y2 = CheckedFloat(to.y);
    EntityTemplate.Z1 = 0;
    EntityTemplate.Z2 = z2;
    EntityTemplate.PolyIndex = polyIndex;
    append(d);
}

}  // namespace

bool CutOutHasFace(bool startEdge) {
    for (const TFigureEntity& c : RecordsOf<TFigureEntity>(CopyBuffer))
        if (faceCopy(c) && (c.PolyIndex == -1 || !startEdge)) return true;
    return false;
}

int32_t CutOutFaceClosing() {
    int32_t closing = CutOutEdgeBase;
    for (const TFigureEntity& c : RecordsOf<TFigureEntity>(CopyBuffer))
        if (faceCopy(c) && c.PolyIndex > 0) closing = c.PolyIndex;
    return closing;
}

namespace {

// The cut in the generation begun for it: the picked figure retired, its
// face edges again with the closing edge made ordinary, the hole's face
// edges from the figure's start point, its outlines again, the hole's
// outline; then the rebuilt figure copied for the next cut, which its undo
// takes back.
template <class HoleFace, class HoleOutline>
void cut(DrawingWindowBase& w, HoleFace holeFace, HoleOutline holeOutline) {
    const uint8_t d = CurrentDrawing;
    const int32_t g = DrawingStep[d];
    const int32_t n = CutOutEdgeBase;
    TDList* list = DrawingEntities[d];
    // One walk of the drawing: the picked records are gathered for the erase,
    // the figure's retirement and, with what the cut adds, the new copies;
    // they and the records the draw would clean up or draw are drawn after.
    std::vector<TDrawEntity*> marked, drawn, staying;
    for (TDrawEntity& e : EntitiesOf(list)) {
        const bool erased = MarkedForErase(e);
        if (erased) marked.push_back(&e);
        if (erased || IncrementalDrawTouches(e)) drawn.push_back(&e);
    }
    ImageEraseRecords(w, marked);
    // The figure retires in place, so that undo and redo find it whatever
    // tool is chosen by then.
    TInPlaceEdit& edit = InPlaceEditOfGeneration(g, EditCommand2);
    for (TDrawEntity* e : marked) {
        if (!IsSelected(*e) || e->Step < 1 || e->Step > g) continue;
        if (e->Step < g) {
            KeepStateBefore(edit, *e);
            e->Step = -1;
        } else {
            staying.push_back(e);
        }
    }
    const TDListNode* before = list->last;

    // The copies of the current cut, out of those of every cut before it.
    std::vector<const TFigureEntity*> copies;
    for (const TFigureEntity& c : RecordsOf<TFigureEntity>(CopyBuffer))
        if (current(c)) copies.push_back(&c);
    bool filled = false, started = false, faced = false;
    DrawingPoint first{0, 0};
    for (const TFigureEntity* at : copies) {
        const TFigureEntity& c = *at;
        if (!faceCopy(c)) continue;
        templateFrom(c, g);
        // The figure's closing edge becomes an ordinary one: the bridge closes it now.
        if (c.PolyIndex > 0) EntityTemplate.PolyIndex = -c.PolyIndex;
        if (c.Kind > 30) filled = true;
        if ((c.PolyIndex == -1 && !started) || !faced) first = firstVertex(c);
        started |= c.PolyIndex == -1;
        faced = true;
        append(d);
    }
    holeFace(d, filled, first, n);

    for (const TFigureEntity* c : copies) {
        if (!outlineCopy(*c)) continue;
        templateFrom(*c, g);
        append(d);
    }
    holeOutline(d);
    const ListRecords<TDrawEntity> added = EntitiesAfter(list, before);
    // The cut figure is repaired as a repaint draws it: its hole's outline
    // under the pick hatch, as the full redraw lays them.
    for (TDrawEntity& e : added) {
        drawn.push_back(&e);
        RecordEntityDamage(w, e);
    }
    ImageDrawRecords(w, drawn);

    // The copies share the cut's generation: raising it once more would leave
    // the cut live after the undo that lowers it by one.
    ++PlacementCount;
    auto keep = [g](const TDrawEntity& e) {
        if (!IsSelected(e) || e.Step < 1 || e.Step > g) return;
        CommandUndoDone = 0;
        TFigureEntity c = FigureCopyOf(e);
        c.WorkMark = PlacementCount;
        c.Step = g;
        CurFigureEntity = TFigureEntity::Init(nullptr, c);
        CopyBuffer->Append(CurFigureEntity);
        if (e.PolyIndex > 0) CutOutEdgeBase = e.PolyIndex & 0xFF;
    };
    for (const TDrawEntity* e : staying) keep(*e);
    for (const TDrawEntity& e : added) keep(e);
    InputPhase = 1;
}

}  // namespace

void CutOutHole(DrawingWindowBase& w, const std::vector<DrawingPoint>& hole) {
    const int32_t m = int32_t(hole.size());
    auto face = [&](uint8_t d, bool filled, DrawingPoint first, int32_t n) {
        EntityTemplate.Kind = filled ? ekFilledEdge : ekLine;
        edge(d, first, hole[0], -(n + 1));
        for (int32_t k = 0; k < m; ++k) edge(d, hole[size_t(k)], hole[size_t((k + 1) % m)], -(n + 2 + k));
        edge(d, hole[0], first, n + m + 2);
    };
    auto outline = [&](uint8_t d) {
        EntityTemplate.Kind = ekLine;
        for (int32_t k = 0; k < m; ++k) edge(d, hole[size_t(k)], hole[size_t((k + 1) % m)], k < m - 1 ? -(k + 1) : m);
    };
    cut(w, face, outline);
}

void CutOutCircle(DrawingWindowBase& w, DrawingPoint centre, long double radius, DrawingPoint shift) {
    const DrawingPoint c{centre.x + shift.x, centre.y + shift.y}, seam{c.x + radius, c.y};
    auto face = [&](uint8_t d, bool filled, DrawingPoint first, int32_t n) {
        EntityTemplate.Kind = filled ? ekFilledEdge : ekLine;
        edge(d, first, seam, -(n + 1));
        EntityTemplate.Kind = filled ? ekFilledArc : ekArc;
        edge(d, c, {std::fabs(radius), 1.0L}, -(n + 2), 360);
        EntityTemplate.Kind = filled ? ekFilledEdge : ekLine;
        edge(d, seam, first, n + 3);
    };
    auto outline = [&](uint8_t d) {
        EntityTemplate.Kind = ekCircle;
        edge(d, {c.x - radius, c.y - radius}, {c.x + radius, c.y + radius}, 0);
    };
    cut(w, face, outline);
}
