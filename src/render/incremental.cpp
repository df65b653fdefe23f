// The incremental draw's frame: the picture passes, the clean-up of stale
// marks and zero-size shapes, and the entity pass over what is marked new.
#include "render/incremental.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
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

// Whether the records marked for drawing among `noted` are many, most of
// the drawing's `records`, and what they paint covers most of the view (a
// window over the sheet): then one repaint of the whole view costs less
// than drawing each of them first, and no more than the repair it would end
// with. Fewer are drawn in less time than the view's background is laid.
bool drawsMostOfView(const RenderSurface& s, std::span<TDrawEntity* const> noted, size_t records) {
    constexpr double MostOfTheRecords = 0.6;
    constexpr size_t FewRecords = 1000;
    const uint8_t d = CurrentDrawing;
    auto marked = [d](const TDrawEntity* e) { return markedForDrawing(*e) && EntityLive(e->Step, d); };
    const auto count = size_t(std::count_if(noted.begin(), noted.end(), marked));
    if (count < FewRecords || !(double(count) > MostOfTheRecords * double(records))) return false;
    DamageCover cover(s);
    for (const TDrawEntity* e : noted) {
        if (cover.MostOfView()) break;
        if (marked(e)) cover.Cover(*e);
    }
    return cover.MostOfView();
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
// A draw on the window: what lies under a record it draws alone is kept.
bool keepingPixels = false;
KEEP_START_VALUE(keepingPixels);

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

// A record whose drawing writes nothing into it, nor opens or closes a run
// of several: a plain line, a circle, an arc whose angles are as drawn.
bool leftToRepair(const TDrawEntity& e) {
    if (e.PolyIndex != 0 || e.FillColour != 0) return false;
    switch (e.Kind) {
    case ekLine: case ekCircle: return true;
    case ekArc: {
        TDrawEntity angles;
        angles.Kind = e.Kind, angles.Z1 = e.Z1, angles.Z2 = e.Z2;
        NormaliseAnglesAsDrawn(angles);
        return angles.Z1 == e.Z1 && angles.Z2 == e.Z2;
    }
    default: return false;
    }
}

// A plain arc on the plan, whose drawing writes nothing into it but its
// angles as drawn: they are set as the draw sets them, painting nothing.
// True when the record was such an arc.
bool settledForRepair(const IncrementalSurface& s, TDrawEntity& e) {
    if (e.Kind != ekArc || e.PolyIndex != 0 || e.FillColour != 0 || Is3DView) return false;
    CurEntity = &e;
    if (!EntityFinite(e) || !IncrementalEntityScreen()) return true;
    NormaliseAnglesAsDrawn(e);
    if (ItemShown(e.Group, e.Layer)) IncrementalArcAngles(s);
    return true;
}

// A chain is drawn whole at its last piece. Pieces marked while a later
// piece of their chain is not never reach it: they are left to the repair,
// which draws the run whole in the list's order.
class OpenChain {
public:
    void Drawn(TDrawEntity& e, const RenderSurface& s, DrawnOverLater& over) {
        tail_.reset();
        if (!IsChainPiece(e)) return Broken(s);
        if (e.FillColour == -1) passed_.clear();
        if (e.FillColour < 0) return pieces_.push_back(&e);
        // The path runs from each piece's start to the next one's: where a
        // piece ends elsewhere (its middle cut out) it lies off their boxes,
        // and a record after them can lie over it. In 3D each piece is a
        // single line of its own.
        for (size_t i = 0; i < pieces_.size() && !Is3DView; ++i) {
            const TDrawEntity& next = i + 1 < pieces_.size() ? *pieces_[i + 1] : e;
            const TDrawEntity step = ChainStep(*pieces_[i], next);
            if (pieces_[i]->Kind == ekLine && pieces_[i]->X2 == step.X2 && pieces_[i]->Y2 == step.Y2) continue;
            over.Drawn(step);
        }
        // A last piece drawn alone would show only its own segment in its
        // pen, where a repaint draws the whole chain in it: the repair draws
        // the chain whole. So it does the pieces drawn with it, whose dashes
        // started afresh after those passed.
        const bool alone = !passed_.empty();
        for (const TDrawEntity* p : passed_) RecordEntityDamage(s, *p);
        if (alone) {
            RecordEntityDamage(s, e);
            for (const TDrawEntity* p : pieces_) RecordEntityDamage(s, *p);
            // Its steps too: where a piece does not end at the next one's
            // start, the old look of the chain's path lies beyond all boxes.
            RecordChainDamage(s, ChainBefore(PlaceNodeOf(CurrentDrawing, e), CurrentDrawing), e);
        }
        pieces_.clear();
        passed_.clear();
    }
    // A live record not marked for drawing: the pieces of a chain whose last
    // piece may yet be drawn. A chain is its pieces' marks from its first to
    // its last, as a repaint draws it, whatever their shape numbers: a drop
    // from another drawing gives each piece one of its own.
    void Passed(TDrawEntity& e) {
        if (!IsChainPiece(e)) return;
        if (e.FillColour > 0 || e.FillColour == -1) passed_.clear();
        if (e.FillColour < 0) passed_.push_back(&e);
    }
    // Pieces drawn wait for their chain's last piece: the next live record
    // decides; after them the rest of their chain is handed on to the repair.
    bool Open() const { return !pieces_.empty() || tail_; }
    // `next`, the live record the walk meets, is left as it is. When it goes
    // on with the chain of the pieces drawn, it and the pieces after it are
    // drawn by the repair too: their dashes count on from the pieces before.
    void Broken(const RenderSurface& s, const TDrawEntity* next = nullptr) {
        const auto goesOn = [next](int32_t shape) {
            return next && IsChainPiece(*next) && next->FillColour != -1 && next->ShapeNo == shape;
        };
        if (tail_ && !goesOn(*tail_)) tail_.reset();
        if (tail_) {
            if (next != taken_) RecordEntityDamage(s, *next);
            taken_ = next;
            if (next->FillColour > 0) tail_.reset();
            return;
        }
        if (pieces_.empty()) return;
        for (const TDrawEntity* p : pieces_) RecordEntityDamage(s, *p);
        const int32_t shape = pieces_.back()->ShapeNo;
        pieces_.clear();
        PolyCursor = -1;
        ChainOpen = 0;
        if (!goesOn(shape)) return;
        RecordEntityDamage(s, *next);
        taken_ = next;
        if (next->FillColour < 0) tail_ = shape;
    }

private:
    std::vector<TDrawEntity*> pieces_, passed_;
    std::optional<int32_t> tail_;   // the chain whose rest goes to the repair
    const TDrawEntity* taken_ = nullptr;
};

// A closed figure is drawn at its last edge, its fill from every edge. One
// whose edges are marked only in part (a window that takes some edges of a
// face) is not drawn piecemeal: the repair draws it whole over its box.
class FigureRun {
public:
    // e is live and met in the list's order; true when it is to be drawn now.
    // afterDrawn: something is drawn before it in this pass.
    bool Met(const RenderSurface& s, TDrawEntity& e, bool marked, bool afterDrawn = false) {
        const bool edge = e.PolyIndex != 0 && EntersOutlineBlock(e);
        // A repaint's outline takes in the points of its edges over the
        // records between them (a stray edge of a figure before a line):
        // only a chain's piece or a figure's first edge starts afresh.
        if ((!edge && IsChainPiece(e)) || e.PolyIndex == -1) End(s);
        if (!edge) return marked;
        if (e.PolyIndex == -1) started_ = true;
        pieces_.push_back(&e);
        noteSides(e);
        anyMarked_ |= marked;
        anyUnmarked_ |= !marked;
        partial_ = anyMarked_ && (anyUnmarked_ || !started_);
        const bool draw = marked && !partial_;
        // A fill covers its edges' boxes and all within.
        if (e.PolyIndex > 0 && draw && FigureFilled(e)) filled_ = box();
        // A side no edge lies on reaches past the edges' boxes, within the figure's.
        if (e.PolyIndex > 0 && draw && stray_) strayBox_ = box();
        // One not drawn now paints there too, over what was drawn before it.
        if (e.PolyIndex > 0 && afterDrawn && !anyMarked_ && (FigureFilled(e) || stray_)) passedBox_ = box();
        // The pick hatch is laid without a pen: the outline a filled face's
        // own edges drew before stays under it unless the repair draws the box.
        // The face keeps its points: filled from its last edge's alone, its
        // pictures would follow that edge.
        if (e.PolyIndex > 0 && draw && e.BrushStyle != 2 && e.Colour == PickColour && outlined()) damageBox(s);
        // Drawn now as well, with the points it has collected.
        if (e.PolyIndex > 0 && draw && PickHatchGone(e)) damageBox(s);
        if (e.PolyIndex > 0) End(s);
        return draw;
    }
    size_t Pieces() const { return pieces_.size(); }
    // The box of the filled figure whose last edge is drawn now, once.
    std::optional<TRect> TakeFilledBox() { return std::exchange(filled_, std::nullopt); }
    // The same of a figure drawn with a side that no edge of its own lies on.
    std::optional<TRect> TakeStrayBox() { return std::exchange(strayBox_, std::nullopt); }
    // The box of a figure not drawn now that paints between its edges (a
    // fill, or such a side), met at its last edge, once.
    std::optional<TRect> TakePassedBox() { return std::exchange(passedBox_, std::nullopt); }
    void End(const RenderSurface& s) {
        if (partial_) damageAll(s);
        pieces_.clear();
        started_ = partial_ = anyMarked_ = anyUnmarked_ = stray_ = false;
        first_ = last_ = nullptr;
    }

private:
    // Line edges that do not meet end to start (one trimmed away, or a curved
    // one laid flat elsewhere) join their points by a side of their own.
    void noteSides(const TDrawEntity& e) {
        const bool line = e.Kind == ekLine || e.Kind == ekFilledEdge;
        if (pieces_.size() == 1) first_ = line ? &e : nullptr;
        else if (line && last_ && (last_->X2 != e.X1 || last_->Y2 != e.Y1)) stray_ = true;
        if (e.PolyIndex > 0 && line && first_ && (e.X2 != first_->X1 || e.Y2 != first_->Y1)) stray_ = true;
        last_ = line ? &e : nullptr;
    }
    bool outlined() const {
        return std::any_of(pieces_.begin(), pieces_.end(), [](const TDrawEntity* p) {
            return (p->Colour == PickColour ? p->SavedColour : p->Colour) != clNone;
        });
    }
    std::optional<TRect> box() const {
        std::optional<TRect> all;
        for (const TDrawEntity* p : pieces_)
            if (const std::optional<TRect> b = EntityScreenBox(*p)) WidenBox(all, *b);
        return all;
    }
    void damageBox(const RenderSurface& s) {
        if (Is3DView) return RecordDamage(Rect(0, 0, s.BackWidth, s.BackHeight));
        if (const std::optional<TRect> all = box()) RecordScreenDamage(s, *all);
    }
    void damageAll(const RenderSurface& s) {
        damageBox(s);
        if (!Is3DView) PolyCursor = -1;
    }
    std::vector<TDrawEntity*> pieces_;
    std::optional<TRect> filled_, strayBox_, passedBox_;
    const TDrawEntity *first_ = nullptr, *last_ = nullptr;
    bool started_ = false, partial_ = false, anyMarked_ = false, anyUnmarked_ = false, stray_ = false;
};

// What the entity pass has left so far, for a walk that hands it only some
// of the records: what was drawn over and whether a chain or a figure is open.
struct PassSoFar {
    const DrawnOverLater& over;
    const OpenChain& chain;
    const FigureRun& figure;
};

// The passes, the entity pass over the records forEach hands to its
// function (with what the pass has left so far), in the list's order;
// `noted`, where known, holds every record it hands marked for drawing.
template <class ForEach>
void drawPasses(const IncrementalSurface& surface, ForEach forEach, std::span<TDrawEntity* const> noted = {}) {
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
    // Damage over most of the view already, or most of the records to be
    // drawn anew (a window over the sheet): the repair this draw ends with
    // draws the whole view in the list's order, so a record drawn from its
    // fields alone need not be drawn before it too.
    const bool wholeAhead = drawing && !Is3DView && BackImageView == CurrentBackView() &&
                            ((!EraseDamage.empty() && DamageCover(s.Screen).MostOfView()) ||
                             drawsMostOfView(s.Screen, noted, list->Count()));
    if (wholeAhead) RecordDamage(Rect(0, 0, s.Screen.BackWidth, s.Screen.BackHeight));
    const PassSoFar soFar{over, chain, figure};
    size_t drawn = 0;
    forEach([&](TDrawEntity& e) {
        cleanUp(e);
        if (!drawing) return;
        // Most records are neither drawn nor after one drawn: no more to ask of them.
        if (!markedForDrawing(e)) {
            if (e.PolyIndex != 0 && EntityLive(e.Step, d)) figure.Met(s.Screen, e, false, over.DrewAny());
            if (const std::optional<TRect> inside = figure.TakePassedBox()) over.PassedWithin(*inside);
            // Pieces drawn before a live record left as it is get no last piece in this pass, but
            // for one outside any run: the repaint's path runs on across it (a chain's middle exploded).
            const bool breaks = EntityLive(e.Step, d) && (e.PolyIndex != 0 || IsChainPiece(e));
            if (breaks) chain.Broken(s.Screen, &e);
            if (e.FillColour != 0 && e.PolyIndex == 0 && EntityLive(e.Step, d)) chain.Passed(e);
            if (over.DrewAny() && EntityLive(e.Step, d)) {
                over.Passed(e);
                if (breaks) chain.Broken(s.Screen, &e);
            }
            return;
        }
        if (!EntityLive(e.Step, d)) return;
        if (!figure.Met(s.Screen, e, true)) {
            chain.Broken(s.Screen);
            e.DrawState = 0;
            return;
        }
        if (wholeAhead && (leftToRepair(e) || settledForRepair(s, e))) {
            DrawingModified[d] = 1;
            metRecord = true;
            // The cache bitmap is not drawn on either.
            CacheBitmapStale = 1;
            chain.Broken(s.Screen);
            e.DrawState = 0;
            return;
        }
        CurEntity = &e;
        // What lies under a record drawn alone is kept for its undo.
        if (++drawn == 1 && keepingPixels) KeepPixelsUnder(s.Screen, e);
        else ForgetKeptPixels();
        // The pick hatch is laid without a pen: the outline the record drew
        // before would stay under it, so the repair draws its box as a repaint.
        if (e.PolyIndex == 0 && LaysPickHatch(e)) RecordEntityDamage(s.Screen, e);
        drawEntity(s, e);
        pickedFace |= e.PolyIndex != 0 && e.Colour == PickColour;
        chain.Drawn(e, s.Screen, over);
        over.Drawn(e);
        if (const std::optional<TRect> filled = figure.TakeFilledBox()) over.DrawnOver(*filled);
        if (const std::optional<TRect> stray = figure.TakeStrayBox()) over.DrawnOver(*stray, true);
        e.DrawState = 0;
    }, soFar);
    // A figure or chain drawn with it has its picture under it too.
    if (drawn > 0 && (figure.Pieces() != 0 || chain.Open())) ForgetKeptPixels();
    figure.End(s.Screen);
    if (over.FrameOwed()) {
        DrawPaperFrameOver(s.Screen);
        // The whole view's kept picture gets no frame drawn again: it is drawn anew.
        CacheBitmapStale = 1;
    }
    // A chain still open at the list's end is being drawn piece by piece: its
    // points carry over to the call that draws its last piece.
    if (drawing) list->cursor = nullptr;
    // The pick hatch is laid over what lies under it; a repaint draws the
    // paper frame over it again. With the grid on, what was drawn is damage
    // the repair lays grid and frame over: the grid's not-xor lines, and the
    // frame drawn after them in their mode, laid again would take themselves off.
    if (pickedFace && !Is3DView && !ShowGrid) DrawPaperFrameOver(s.Screen);
}

// The records the entity pass must be handed, in the list's order, where
// every other record would leave all as it was: the noted ones (marked, of
// zero size), every one reaching far (among them each edge of a figure),
// those whose box comes near a box the pass has drawn over, and, while a
// chain waits for its last piece, each record after it in turn. A walk of a
// large drawing thus reads what a step marked and what lies around it.
class SparseOrder {
public:
    SparseOrder(uint8_t d, const std::vector<TDrawEntity*>& noted, const std::vector<const TDListNode*>& far) : d_(d) {
        start_.reserve(noted.size() + far.size());
        for (const TDListNode* n : far) start_.push_back(placed(n));
        for (const TDrawEntity* e : noted)
            if (const TDListNode* n = PlaceNodeOf(d, *e)) start_.push_back(placed(n));
        std::sort(start_.begin(), start_.end());
        start_.erase(std::unique(start_.begin(), start_.end()), start_.end());
    }
    // The next record to hand to the pass; nullptr once none is left.
    const TDListNode* Next() {
        while (at_ < start_.size() && !after(start_[at_])) ++at_;
        while (laterAt_ < later_.size() && !after(later_[laterAt_])) ++laterAt_;
        Placed next = step_;
        if (at_ < start_.size() && (!next.second || start_[at_] < next)) next = start_[at_];
        if (laterAt_ < later_.size() && (!next.second || later_[laterAt_] < next)) next = later_[laterAt_];
        return next.second;
    }
    // The pass took n and left `so`.
    void Took(const TDListNode* n, const PassSoFar& so) {
        last_ = PlaceOrderOf(EntityAt(n));
        const std::vector<TRect>& drawn = so.over.DrawnBoxes();
        for (; asked_ < drawn.size() && !everyRecord_; ++asked_) ask(drawn[asked_]);
        step_ = (everyRecord_ || so.chain.Open()) && n->next ? placed(n->next) : Placed{};
    }

private:
    // A node with its place in the list's order, read once.
    using Placed = std::pair<int32_t, const TDListNode*>;
    static Placed placed(const TDListNode* n) { return {PlaceOrderOf(EntityAt(n)), n}; }
    bool after(const Placed& p) const { return p.first > last_; }
    // The records after the last one taken whose box comes near one drawn
    // over: the pass's look at later records (DrawnOverLater::Passed) takes
    // no other. Past a few such boxes every record after is cheaper.
    void ask(const TRect& drawn) {
        constexpr size_t MostQuestions = 32;
        const DamageBounds near(OffsetX(), OffsetY(), {drawn});
        const std::vector<GroupBoxes> questions = near.Questions(DamageBaseMargin + DamageBounds::HullWidth + 1);
        if (questions.empty() || asked_ >= MostQuestions) {
            everyRecord_ = true;
            return;
        }
        // The many records of a fine pen reach less beyond their boxes.
        const std::vector<GroupBoxes> fine = near.Questions(DamageBaseMargin + PlaceFinePen + 1);
        for (size_t q = 0; q < questions.size(); ++q) {
            EntityNodesMeeting(d_, questions[q], fine[q], found_);
            // The answer comes in list order, as the records still to hand out.
            fresh_.clear();
            for (const TDListNode* n : found_)
                if (const Placed p = placed(n); after(p)) fresh_.push_back(p);
            merged_.clear();
            std::set_union(later_.begin() + std::ptrdiff_t(laterAt_), later_.end(), fresh_.begin(), fresh_.end(),
                           std::back_inserter(merged_));
            later_.swap(merged_);
            laterAt_ = 0;
        }
    }
    uint8_t d_;
    // The noted and the far-reaching records, and those near what was drawn, in order.
    std::vector<Placed> start_, later_, merged_, fresh_;
    size_t at_ = 0, laterAt_ = 0;
    Placed step_{};
    // The place of the record taken last; before the first, below every record.
    int32_t last_ = std::numeric_limits<int32_t>::min();
    bool everyRecord_ = false;
    size_t asked_ = 0;
    std::vector<const TDListNode*> found_;
};

// The cross-check takes turns: one draw the sparse walk itself, so that the
// screen checks see its pictures, the next the full walk, where every
// record the sparse walk would pass over must leave the pass as it found it.
int crossCheckTurn = 0;
KEEP_START_VALUE(crossCheckTurn);

[[noreturn]] void sparseWalkMissed(const TDrawEntity& e) {
    std::fprintf(stderr,
                 "incremental draw: a record the sparse walk passes over changed the pass (kind %d, step %d, "
                 "PolyIndex %d, FillColour %d, DrawState %d)\n",
                 int(e.Kind), int(e.Step), int(e.PolyIndex), int(e.FillColour), int(e.DrawState));
    std::abort();
}

bool owedAmong(const std::vector<TDrawEntity*>& noted) {
    return std::any_of(noted.begin(), noted.end(), [](const TDrawEntity* e) { return IncrementalDrawTouches(*e); });
}

}  // namespace

bool IncrementalDrawOwed(uint8_t slot) { return owedAmong(NotedEntitiesOf(slot)); }

bool EraseOwed(uint8_t slot) {
    const std::vector<TDrawEntity*> noted = NotedEntitiesOf(slot);
    return std::any_of(noted.begin(), noted.end(), [](const TDrawEntity* e) { return e->Step > 0 && e->DrawState == -2; });
}

void IncrementalDraw(const IncrementalSurface& surface) {
    const uint8_t d = CurrentDrawing;
    const std::vector<TDrawEntity*> noted = d >= 1 && d <= BatchSlot ? NotedEntitiesOf(d) : std::vector<TDrawEntity*>{};
    drawPasses(surface, [&](auto&& f, const PassSoFar& so) {
        const TDList* list = DrawingEntities[d];
        // A walk with no record to clean up or draw leaves all as it was:
        // after a step that marked nothing, no record need be read.
        if (!owedAmong(noted)) return;
        // A chain's last piece drawn damages the earlier pieces passed over
        // unmarked, which the sparse walk does not see; and where much is
        // noted the sparse walk saves little (the cross-check takes it all
        // the same, so that the small drawings of the tests walk it).
        const bool lastPiece = std::any_of(noted.begin(), noted.end(), [d](const TDrawEntity* e) {
            return markedForDrawing(*e) && EntityLive(e->Step, d) && IsChainPiece(*e) && e->FillColour > 0;
        });
        std::vector<const TDListNode*> far;
        if (!lastPiece) EntityNodesMeetingOrFar(d, GroupBoxes{}, far);
        if (lastPiece || (!PlaceIndexCrossCheck() && noted.size() + far.size() > list->Count() / 8)) {
            for (TDrawEntity& e : EntitiesOf(list)) f(e);
            return;
        }
        SparseOrder order(d, noted, far);
        if (!PlaceIndexCrossCheck() || (crossCheckTurn ^= 1)) {
            while (const TDListNode* n = order.Next()) {
                f(EntityAt(n));
                order.Took(n, so);
            }
            return;
        }
        for (const TDListNode* n = list->first; n; n = n->next) {
            TDrawEntity& e = EntityAt(n);
            if (order.Next() == n) {
                f(e);
                order.Took(n, so);
                continue;
            }
            const size_t damage = EraseDamage.size(), drawn = so.over.DrawnBoxes().size(), pieces = so.figure.Pieces();
            const bool open = so.chain.Open();
            const int32_t state = e.DrawState, step = e.Step;
            f(e);
            if (EraseDamage.size() != damage || so.over.DrawnBoxes().size() != drawn || so.figure.Pieces() != pieces ||
                so.chain.Open() != open || e.DrawState != state || e.Step != step)
                sparseWalkMissed(e);
        }
    }, noted);
}

void IncrementalDrawRecords(const IncrementalSurface& surface, std::span<TDrawEntity* const> records) {
    drawPasses(surface, [&](auto&& f, const PassSoFar&) {
        for (TDrawEntity* e : records) f(*e);
    }, records);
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

TPoint CachePointOfPlan(long double x, long double y, float groupScale, int paintWidth, int paintHeight) {
    // The whole view's transform: its origin is the drawing's, its zoom the cache's.
    const long double scale = (long double)ScaleDenominator / groupScale;
    const long double cz = DrawingCacheZoom[CurrentDrawing];
    const double m = BackMargin;
    const int mx = MemoryPriority ? 0 : int(std::nearbyint(paintWidth * m));
    const int my = MemoryPriority ? 0 : int(std::nearbyint(paintHeight * m));
    return TPoint{RoundPixel(float(((x - 0.0L) / scale) * cz)) + mx, RoundPixel(float(((y - 0.0L) / scale) * cz)) + my};
}

TPoint CachePixelOf(TPoint p, const RenderSurface& s) {
    return CachePoint(float(p.x - OffsetX()), float(p.y - OffsetY()), s.PaintWidth, s.PaintHeight);
}

TCanvas* CacheToDrawOn(const IncrementalSurface& s) {
    if (!s.Cache) CacheBitmapStale = 1;
    return s.Cache;
}

bool CacheHoldsView(uint8_t d) { return Zoom == DrawingCacheZoom[d] && ViewOriginX == 0 && ViewOriginY == 0; }

void PassedBeyondBackImage() {
    if (!CacheHoldsView(CurrentDrawing)) CacheBitmapStale = 1;
}

TCanvas* CacheForCurve(const IncrementalSurface& s) {
    if (CacheHoldsView(CurrentDrawing)) return CacheToDrawOn(s);
    CacheBitmapStale = 1;
    return nullptr;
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
    keepingPixels = true;
    pass(surfaceOf(w, d, paintBox));
    keepingPixels = false;
    // A figure on a hidden layer or in the clear line style shows nowhere, yet
    // the paint box takes the back image again as after any figure drawn: the
    // marks and bands of the tool that made it go, as they do otherwise.
    if (metRecord) w.BackImage->Changed();
    // What an erase before this draw painted over is drawn again as well.
    RepairDamage(w);
    KeptPixelsDrawn(surfaceOf(w, d, false).Screen);
    BackImageShowsDrawing();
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
    auto deselectAndDraw = [&](auto&& f, auto&&...) {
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

void RecordChainStepsAt(DrawingWindowBase& w, const TDrawEntity& e) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !w.BackImage) return;
    RecordChainStepsAt(surfaceOf(w, d, false).Screen, e);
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
    // The repair draws on the back image only: the paint box takes it anew when
    // next shown, and the whole view's kept picture, drawn on with the change
    // but not repaired, is drawn anew when next asked for.
    if (DrawingCacheValid[d]) CacheBitmapStale = 1;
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

bool ImageEraseByPuttingBack(DrawingWindowBase& w, TDrawEntity& e) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !w.BackImage || !EraseByPuttingBack(surfaceOf(w, d, false), e)) return false;
    // The whole view's kept picture still shows it: drawn anew when next asked for.
    if (DrawingCacheValid[d]) CacheBitmapStale = 1;
    w.BackImage->Changed();
    return true;
}

void ImageEraseRecords(DrawingWindowBase& w, std::span<TDrawEntity* const> records) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot) return;
    EraseRecords(surfaceOf(w, d, false), records);
}
