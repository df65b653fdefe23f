// How picked entities belong together: explode turns closed figures into
// free lines and arcs, group makes the picked entities one shape, ungroup
// gives them shapes of their own and breaks dimensions into a line, two
// points and a text. Each run that changes the drawing is one in-place edit.
#include <cmath>
#include <unordered_set>
#include <vector>
#include "input/rightpress.h"
#include "render/damage.h"
#include "render/renderstate.h"
#include "render/selected.h"
#include "state/appstate.h"
#include "state/requests.h"
#include "state/drawingwindow.h"
#include "state/toolstate.h"
#include "state/workingview.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "tools/edit/chain_runs.h"
#include "tools/edit/picked_edit.h"

namespace {

constexpr TColor NoLine = 0x1FFFFFFF;

bool ready(uint8_t d) { return d >= 1 && d <= MaxDrawings && DrawingEntities[d]; }

// The run is over: the selection ends and what changed is drawn. A closed
// figure whose edges changed may have lost its fill or been split, which
// only the whole view drawn again shows as the drawing is.
void finish(DrawingWindowBase& w, bool figureChanged = false) {
    EndPickedSelection();
    w.ImageDraw2();
    if (!figureChanged) return;
    ViewRebuild = 1;
    w.Image1Paint();
}

bool anyFigureEdge(const std::vector<TDrawEntity*>& es) {
    for (const TDrawEntity* e : es)
        if (e->PolyIndex != 0) return true;
    return false;
}

// ---- explode -------------------------------------------------------------------

// Lines, and arcs that are edges or chain pieces, leave their figure.
bool explodes(const TDrawEntity& e) {
    return e.Kind == ekLine || (e.Kind == ekArc && (e.PolyIndex != 0 || e.FillColour != 0));
}

}  // namespace

void ExplodePolygon(DrawingWindowBase& w) {
    const uint8_t d = CurrentDrawing;
    if (!ready(d)) return;
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[d]))
        if (e.Kind == ekDimension && IsSelected(e)) DeselectEntity(e);
    w.ImageErase();
    std::vector<TDrawEntity*> freed, gone;
    for (TDrawEntity* e : LivePickedEntities(d))
        if (explodes(*e)) (e->SavedColour == NoLine ? gone : freed).push_back(e);
    const bool figureChanged = anyFigureEdge(freed) || anyFigureEdge(gone);
    // The chains some of whose pieces go free: what stays of each is
    // numbered anew by its runs, or the repaint would draw its path on
    // across the freed pieces, a chord no record holds.
    std::vector<std::vector<TDrawEntity*>> chains;
    std::unordered_set<const TDrawEntity*> inChain;
    for (TDrawEntity* e : freed)
        if (IsChainPiece(*e) && !inChain.contains(e)) {
            chains.push_back(ChainAround(d, *e));
            inChain.insert(chains.back().begin(), chains.back().end());
        }
    if (!freed.empty() || !gone.empty()) {
        TInPlaceEdit& edit = BeginInPlaceEdit(ecExplodePolygon);
        // An edge drawn with no line has nothing to show once free.
        RetireInPlace(edit, gone);
        KeepStatesBefore(edit, freed);
        for (TDrawEntity* e : freed) {
            // The edges of a figure without fill become shapes of their own.
            if (e->BrushStyle == 2 && e->Pattern == 0) e->ShapeNo = ++DrawingShapeCounter[d];
            e->FillColour = 0;
            e->Pattern = 0;
            e->PolyIndex = 0;
            DeselectEntity(*e);
        }
        for (std::vector<TDrawEntity*>& c : chains) {
            std::erase_if(c, [](const TDrawEntity* p) { return !IsChainPiece(*p); });
            NumberChainRuns(w, c, [&edit](TDrawEntity& p) { KeepStateBefore(edit, p); });
        }
    }
    finish(w, figureChanged);
}

// ---- group ---------------------------------------------------------------------

void GroupSelection(DrawingWindowBase& w) {
    const uint8_t d = CurrentDrawing;
    if (!ready(d)) return;
    const std::vector<TDrawEntity*> picked = LivePickedEntities(d);
    const bool figureChanged = anyFigureEdge(picked);
    if (!picked.empty()) {
        w.ImageErase();
        const int32_t shape = ++DrawingShapeCounter[d];
        TInPlaceEdit& edit = BeginInPlaceEdit(ecGroup);
        std::vector<TDrawEntity> copies;
        copies.reserve(picked.size());
        for (const TDrawEntity* e : picked) {
            TDrawEntity c = *e;
            DeselectEntity(c);
            c.WorkMark = 0;
            c.Step = edit.Generation;
            c.ShapeNo = shape;
            copies.push_back(c);
        }
        RetireInPlace(edit, picked);
        for (const TDrawEntity& c : copies) AddRecord(c);
    }
    finish(w, figureChanged);
}

// ---- ungroup -------------------------------------------------------------------

namespace {

// A linked piece or a further edge shares the number of the entity before it.
bool sharesNumberBefore(const TDrawEntity& e) {
    if ((e.Kind == ekLine || e.Kind == ekArc) && e.PolyIndex == 0 && e.FillColour != 0 && e.FillColour != -1)
        return true;
    return e.PolyIndex != 0 && e.PolyIndex != -1 && e.Kind != ekText && e.Kind != ekPoint;
}

// A dimension becomes a green line where it was, grey points at its ends and
// an olive text where its number stood, the new ones of the edit's generation.
void breakUp(TDrawEntity& dim, uint8_t d, int32_t step) {
    const std::string number = dim.Text;
    const int32_t size = dim.LineType, angle = dim.Pattern;
    const float x1 = dim.X1, y1 = dim.Y1, x2 = dim.X2, y2 = dim.Y2, tx = dim.Z1, ty = dim.Z2;
    ++DrawingShapeCounter[d];
    dim.Text = " ";
    dim.Kind = ekLine;
    dim.Colour = 0x008000;
    dim.SavedColour = 0;
    dim.LineType = 1;
    dim.Width = 1;
    dim.FillColour = 0;
    dim.PolyIndex = 0;
    dim.WorkMark = 0;
    dim.DrawState = -1;
    dim.Z1 = dim.Z2 = 0;
    TDrawEntity p;
    p.Text = " ";
    p.Kind = ekPoint;
    p.Group = dim.Group, p.Layer = dim.Layer;
    p.Colour = 0x808080;
    p.LineType = 3;
    p.Width = 1;
    p.FillColour = 0x808080;
    p.DrawState = -1;
    p.Step = step;
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        p.X1 = x, p.Y1 = y;
        p.ShapeNo = ++DrawingShapeCounter[d];
        AddRecord(p);
    }
    TDrawEntity t;
    t.Text = AllocPChar(number);
    t.Kind = ekText;
    t.Group = dim.Group, t.Layer = dim.Layer;
    t.Colour = 0x008080;
    t.LineType = int32_t(std::nearbyint(size * 10.0));
    t.Width = uint8_t(DefaultFontIndex);
    t.FillColour = t.LineType;
    t.BrushStyle = 2;
    t.Pattern = angle;
    t.DrawState = -1;
    t.Step = step;
    t.ShapeNo = ++DrawingShapeCounter[d];
    t.X1 = tx, t.Y1 = ty;
    t.X2 = tx + 5 * ScaleDenominator, t.Y2 = ty + 5 * ScaleDenominator;
    AddRecord(t);
}

}  // namespace

void UngroupSelection(DrawingWindowBase& w) {
    const uint8_t d = CurrentDrawing;
    if (!ready(d)) return;
    const std::vector<TDrawEntity*> picked = LivePickedEntities(d);
    if (!picked.empty()) {
        w.ImageErase();
        TInPlaceEdit& edit = BeginInPlaceEdit(ecUngroup);
        KeepStatesBefore(edit, picked);
        for (TDrawEntity* e : picked) {
            if (e->Kind == ekDimension) {
                breakUp(*e, d, edit.Generation);
                continue;
            }
            if (!sharesNumberBefore(*e)) ++DrawingShapeCounter[d];
            DeselectEntity(*e);
            e->ShapeNo = DrawingShapeCounter[d];
        }
    }
    finish(w);
}
