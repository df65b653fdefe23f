// The incremental draw's frame: the picture passes, the clean-up of stale
// marks and zero-size shapes, and the entity pass over what is marked new.
#include "render/incremental.h"
#include <algorithm>
#include <utility>
#include "render/repaint.h"
#include "render/damage.h"
#include "render/erase.h"
#include "state/appstate.h"
#include "state/editstate.h"
#include "render/selected.h"
#include "state/toolstate.h"
#include "platform/paintbox.h"
#include "render/fills.h"
#include "render/circles.h"
#include "render/kind_blocks.h"
#include "render/styleline.h"
#include "render/texts.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/place_index.h"
#include "state/drawingwindow.h"
#include "state/projection3d.h"
#include "state/requests.h"

namespace {

// Pending copies are drawn while a held figure is placed or while the edit
// command shows them.
bool markedForDrawing(const TDrawEntity& e) {
    return e.DrawState == -1 || (e.DrawState == -3 && (ToolMode == tmPlaceFigure || ShowPendingCopies));
}

// Every live record: a zero-size one is discarded, a stale mark cleared.
void cleanUp(TDrawEntity& e) {
    if (e.Step <= 0) return;
    DiscardIfZeroSize(e, true);
    if (e.DrawState != 0 && e.DrawState != -1 && e.DrawState != -3) e.DrawState = 0;
}

void emptyFigure() {
    PolyCursor = -1;
    PolyBoxStarted = 0;
}

// The kinds after the outline block, in the full redraw's order.
void drawOtherKind(const IncrementalSurface& s, const TDrawEntity& e) {
    const bool curves3D = Is3DView && View3DElevation != 0;
    switch (e.Kind) {
    case ekCircle: case ekFilledCircle:
        if (!Is3DView) IncrementalCircle(s);
        else if (curves3D && e.Kind == ekCircle) IncrementalCurve3D(s);
        break;
    case ekOleFrame:
        if (!Is3DView) IncrementalOleFrame(s);
        break;
    case ekArc: case ekSector:
        if (Is3DView) {
            if (curves3D) IncrementalCurve3D(s);
        } else if (e.PolyIndex == 0) {
            IncrementalArcOrSector(s);
        }
        break;
    case ekText: IncrementalText(s); break;
    case ekPoint: IncrementalPoint(s); break;
    case ekDimension: case ekTriangleAreaMark: IncrementalDimension(s); break;
    case ekEllipticalArc: IncrementalEllipticalArc(s); break;
    case ekEllipse: case ekFilledEllipse: IncrementalEllipse(s); break;
    default: break;
    }
}

// A record was met by this draw, also one that paints nothing: on a hidden
// layer or in the clear line style.
bool metRecord = false;

void drawEntity(const IncrementalSurface& s, TDrawEntity& e) {
    DrawingModified[CurrentDrawing] = 1;
    metRecord = true;
    if (!EntityFinite(e) || !IncrementalEntityScreen()) return;
    // Done here for a record on a hidden layer or off the view too: else its
    // first showing would change it, outside any undo step.
    NormaliseAnglesAsDrawn(e);
    SetUpIncrementalAttributes(s);
    if (!ItemShown(e.Group, e.Layer)) {
        if (e.Kind == ekDimension || e.Kind == ekTriangleAreaMark) StoreHiddenDimensionValue(s);
        if (e.Kind == ekText) StoreHiddenTextExtent(s.Screen);
        return;
    }
    if (!EntersOutlineBlock(e)) {
        drawOtherKind(s, e);
        return;
    }
    DrawIncrementalOutline(s);
    // While stretching, a figure without a fill is drawn edge by edge instead.
    if (e.PolyIndex > 0 && (EditCommand != ecStretch || e.BrushStyle != 2)) {
        IncrementalFigureFill(s);
        emptyFigure();
    }
    IncrementalSnapMarks(s);
}

// A chain is drawn whole at its last piece. Pieces marked while a later
// piece of their chain is not never reach it: they are left to the repair,
// which draws the run whole in the list's order.
class OpenChain {
public:
    void Drawn(TDrawEntity& e, const RenderSurface& s) {
        if (!IsChainPiece(e)) return Broken(s);
        if (e.FillColour < 0) return pieces_.push_back(&e);
        pieces_.clear();
        // A last piece drawn alone would show only its own segment in its
        // pen, where a repaint draws the whole chain in it: the repair draws
        // the chain whole.
        bool alone = false;
        for (const TDrawEntity* p : passed_)
            if (p->ShapeNo == e.ShapeNo) RecordEntityDamage(s, *p), alone = true;
        if (alone) RecordEntityDamage(s, e);
        passed_.clear();
    }
    // A live record not marked for drawing: the pieces of a chain whose last
    // piece may yet be drawn.
    void Passed(TDrawEntity& e) {
        if (!IsChainPiece(e)) return;
        if (e.FillColour > 0 || (!passed_.empty() && passed_.back()->ShapeNo != e.ShapeNo)) passed_.clear();
        if (e.FillColour < 0) passed_.push_back(&e);
    }
    void Broken(const RenderSurface& s) {
        if (pieces_.empty()) return;
        for (const TDrawEntity* p : pieces_) RecordEntityDamage(s, *p);
        pieces_.clear();
        PolyCursor = -1;
        ChainOpen = 0;
    }

private:
    std::vector<TDrawEntity*> pieces_, passed_;
};

// A closed figure is drawn at its last edge, its fill from every edge. One
// whose edges are marked only in part (a window that takes some edges of a
// face) is not drawn piecemeal: the repair draws it whole over its box.
class FigureRun {
public:
    // e is live and met in the list's order; true when it is to be drawn now.
    bool Met(const RenderSurface& s, TDrawEntity& e, bool marked) {
        const bool edge = e.PolyIndex != 0 && EntersOutlineBlock(e);
        if (!edge || e.PolyIndex == -1) End(s);
        if (!edge) return marked;
        if (e.PolyIndex == -1) started_ = true;
        pieces_.push_back(&e);
        anyMarked_ |= marked;
        anyUnmarked_ |= !marked;
        partial_ = anyMarked_ && (anyUnmarked_ || !started_);
        const bool draw = marked && !partial_;
        // A fill covers its edges' boxes and all within.
        if (e.PolyIndex > 0 && draw && e.BrushStyle != 2) filled_ = box();
        // The pick hatch is laid without a pen: the outline a filled face's
        // own edges drew before stays under it unless the repair draws the box.
        if (e.PolyIndex > 0 && draw && e.BrushStyle != 2 && e.Colour == PickColour && outlined()) damageAll(s);
        if (e.PolyIndex > 0) End(s);
        return draw;
    }
    // The box of the filled figure whose last edge is drawn now, once.
    std::optional<TRect> TakeFilledBox() { return std::exchange(filled_, std::nullopt); }
    void End(const RenderSurface& s) {
        if (partial_) damageAll(s);
        pieces_.clear();
        started_ = partial_ = anyMarked_ = anyUnmarked_ = false;
    }

private:
    bool outlined() const {
        return std::any_of(pieces_.begin(), pieces_.end(), [](const TDrawEntity* p) {
            return (p->Colour == PickColour ? p->SavedColour : p->Colour) != clNone;
        });
    }
    std::optional<TRect> box() const {
        std::optional<TRect> all;
        for (const TDrawEntity* p : pieces_) {
            const std::optional<TRect> b = EntityScreenBox(*p);
            if (!b) continue;
            if (!all) all = b;
            else all = Rect(std::min(all->Left, b->Left), std::min(all->Top, b->Top), std::max(all->Right, b->Right),
                            std::max(all->Bottom, b->Bottom));
        }
        return all;
    }
    void damageAll(const RenderSurface& s) {
        if (Is3DView) return RecordDamage(Rect(0, 0, s.BackWidth, s.BackHeight));
        if (const std::optional<TRect> all = box()) RecordScreenDamage(s, *all);
        PolyCursor = -1;
    }
    std::vector<TDrawEntity*> pieces_;
    std::optional<TRect> filled_;
    bool started_ = false, partial_ = false, anyMarked_ = false, anyUnmarked_ = false;
};

// The passes, the entity pass over the records forEach hands to its
// function, in the list's order.
template <class ForEach> void drawPasses(const IncrementalSurface& surface, ForEach forEach) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !surface.Screen.Back) return;
    IncrementalSurface s = surface;
    if (!DrawingCacheValid[d]) s.Cache = nullptr;
    IncrementalBitmapPass(s);
    IncrementalMetafilePass(s);
    TDList* list = DrawingEntities[d];
    if (!list) return;

    emptyFigure();
    SelectionFillDrawn = 0;
    if (s.Screen.StyleLine) s.Screen.StyleLine->Canvas = s.Screen.Back;
    // An open edit fly-out keeps every mark for the call after it closes.
    const bool drawing = !EditFlyOutOpen();
    // One walk: each record is cleaned up before it is drawn, and drawing a
    // record reads none after it.
    DrawnOverLater over(s.Screen);
    OpenChain chain;
    FigureRun figure;
    bool pickedFace = false;
    forEach([&](TDrawEntity& e) {
        cleanUp(e);
        if (!drawing) return;
        // Most records are neither drawn nor after one drawn: no more to ask of them.
        if (!markedForDrawing(e)) {
            if (e.PolyIndex != 0 && EntityLive(e.Step, d)) figure.Met(s.Screen, e, false);
            if (e.FillColour != 0 && e.PolyIndex == 0 && EntityLive(e.Step, d)) chain.Passed(e);
            if (over.DrewAny() && EntityLive(e.Step, d)) {
                over.Passed(e);
                chain.Broken(s.Screen);
            }
            return;
        }
        if (!EntityLive(e.Step, d)) return;
        if (!figure.Met(s.Screen, e, true)) {
            chain.Broken(s.Screen);
            e.DrawState = 0;
            return;
        }
        CurEntity = &e;
        drawEntity(s, e);
        pickedFace |= e.PolyIndex != 0 && e.Colour == PickColour;
        chain.Drawn(e, s.Screen);
        over.Drawn(e);
        if (const std::optional<TRect> filled = figure.TakeFilledBox()) over.DrawnOver(*filled);
        e.DrawState = 0;
    });
    figure.End(s.Screen);
    if (over.FrameOwed()) DrawPaperFrameOver(s.Screen);
    // A chain still open at the list's end is being drawn piece by piece: its
    // points carry over to the call that draws its last piece.
    if (drawing) list->cursor = nullptr;
    // The pick hatch is laid over what lies under it; a repaint draws the
    // grid and the paper frame over it again.
    if (pickedFace && !Is3DView) DrawFrameOverView(s.Screen);
}

}  // namespace

void IncrementalDraw(const IncrementalSurface& surface) {
    drawPasses(surface, [&](auto&& f) {
        const uint8_t d = CurrentDrawing;
        // A walk with no record to clean up or draw leaves all as it was:
        // after a step that marked nothing, no record need be read.
        const std::vector<TDrawEntity*> noted = NotedEntitiesOf(d);
        if (std::none_of(noted.begin(), noted.end(), [](const TDrawEntity* e) { return IncrementalDrawTouches(*e); }))
            return;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) f(e);
    });
}

void IncrementalDrawRecords(const IncrementalSurface& surface, std::span<TDrawEntity* const> records) {
    drawPasses(surface, [&](auto&& f) {
        for (TDrawEntity* e : records) f(*e);
    });
}

CacheSpot CacheSpotOf(float sx, float sy, int paintWidth, int paintHeight) {
    const long double cz = DrawingCacheZoom[CurrentDrawing], z = Zoom, u = ScaleDenominator;
    const long double mx = MemoryPriority ? 0 : (long double)paintWidth * BackMargin;
    const long double my = MemoryPriority ? 0 : (long double)paintHeight * BackMargin;
    return {mx + (long double)ViewOriginX / u * cz + sx * cz / z, my + (long double)ViewOriginY / u * cz + sy * cz / z};
}

TPoint CachePoint(float sx, float sy, int paintWidth, int paintHeight) {
    const CacheSpot c = CacheSpotOf(sx, sy, paintWidth, paintHeight);
    return TPoint{RoundPixel(float(c.x)), RoundPixel(float(c.y))};
}

TPoint CachePixelOf(TPoint p, const RenderSurface& s) {
    return CachePoint(float(p.x - OffsetX()), float(p.y - OffsetY()), s.PaintWidth, s.PaintHeight);
}

TCanvas* CacheToDrawOn(const IncrementalSurface& s) {
    if (!s.Cache) CacheBitmapStale = 1;
    return s.Cache;
}

namespace {

// The paint box's canvas is asked for only where something draws on it: the
// paint box fills itself from the back image anew when asked after a change.
IncrementalSurface surfaceOf(DrawingWindowBase& w, uint8_t d, bool paintBox = true) {
    IncrementalSurface s;
    s.Screen = RenderSurface{w.BackImage->Canvas(), w.StyleLine.get(), w.image1->width(), w.image1->height(),
                             w.BackImage->Picture().Width(), w.BackImage->Picture().Height()};
    if (paintBox) s.PaintBox = w.image1->Canvas();
    s.PaintLeft = w.image1->x();
    s.PaintTop = w.image1->y();
    if (TBitmap* cache = DrawingCacheBitmap[d]; cache && !cache->Empty()) s.Cache = cache->Canvas();
    return s;
}

}  // namespace

namespace {

template <class Pass>
void drawOnWindow(DrawingWindowBase& w, Pass pass, bool paintBox = true) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot) return;
    OleFrameBounds = std::nullopt;
    metRecord = false;
    pass(surfaceOf(w, d, paintBox));
    // A figure on a hidden layer or in the clear line style shows nowhere, yet
    // the paint box takes the back image again as after any figure drawn: the
    // marks and bands of the tool that made it go, as they do otherwise.
    if (metRecord) w.BackImage->Changed();
    // What an erase before this draw painted over is drawn again as well.
    RepairDamage(w);
    if (OleFrameBounds) {
        const TRect& r = *OleFrameBounds;
        w.OleContainer1->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    }
    if (SkyDlgOpen) w.RepaintOverview();
    if (PlaneInput3D) {
        D3ViewDirty = 1;
        w.Repaint3DView();
    }
}

}  // namespace

void DrawingWindowBase::ImageDraw2() {
    drawOnWindow(*this, [](const IncrementalSurface& s) { IncrementalDraw(s); });
}

void ImageDraw2Deselecting(DrawingWindowBase& w, const TDrawEntity* last) {
    const uint8_t d = CurrentDrawing;
    bool walked = false;
    auto deselectAndDraw = [&](auto&& f) {
        walked = true;
        bool before = last != nullptr;
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) {
            if (before) DeselectIfSelected(e, d);
            before = before && &e != last;
            f(e);
        }
    };
    drawOnWindow(w, [&](const IncrementalSurface& s) { drawPasses(s, deselectAndDraw); });
    if (!walked) deselectAndDraw([](TDrawEntity&) {});
}

void ImageDrawRecords(DrawingWindowBase& w, std::span<TDrawEntity* const> records) {
    // What the draw puts on the back image the paint box takes from it when
    // next shown: no canvas of its own is filled for it first.
    drawOnWindow(w, [&](const IncrementalSurface& s) { IncrementalDrawRecords(s, records); }, false);
}

void RecordEntityDamage(DrawingWindowBase& w, const TDrawEntity& e) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !w.BackImage) return;
    RecordEntityDamage(surfaceOf(w, d, false).Screen, e);
}

void RecordScreenDamage(DrawingWindowBase& w, const TRect& paintBoxPixels) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !w.BackImage) return;
    RecordScreenDamage(surfaceOf(w, d, false).Screen, paintBoxPixels);
}

void RepairDamage(DrawingWindowBase& w) {
    if (EraseDamage.empty()) return;
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !w.BackImage) {
        EraseDamage.clear();
        return;
    }
    // The repair draws on the back image only: the paint box takes it anew when next shown.
    if (RepairDamageOn(surfaceOf(w, d, false).Screen) == Repair::WholeView) {
        // The whole picture anew, still a repair: the records stay as they are.
        const KeptRecords kept(d);
        ViewRebuild = 1;
        w.Image1Paint();
    }
}

void DrawingWindowBase::ImageErase() {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot) return;
    EraseMarked(surfaceOf(*this, d, false));
}

void ImageEraseRecords(DrawingWindowBase& w, std::span<TDrawEntity* const> records) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot) return;
    EraseRecords(surfaceOf(w, d, false), records);
}
