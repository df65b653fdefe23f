// Erase, then repair: what an eraser painted over is kept as boxes on the
// back image, and one repair draws the view again inside them exactly as the
// full repaint draws it, so no survivor keeps a gap and nothing erased stays.
#pragma once
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>
#include "render/circles.h"
#include "render/renderstate.h"
#include "store/entities.h"
#include "store/place_index.h"

// Boxes on the back image (its pixels, margins included) that erasers have
// painted over since the last repair.
inline std::vector<TRect> EraseDamage;
KEEP_START_VALUE(EraseDamage);

// The view the back image was drawn for; a repair on another one repaints
// the whole view.
struct BackView {
    float zoom = 0, originX = 0, originY = 0, scale = 0, paperWidth = 0, paperHeight = 0;
    friend bool operator==(const BackView&, const BackView&) = default;
};
inline BackView BackImageView;
KEEP_START_VALUE(BackImageView);
// The view now shown: zoom, origin, scale and paper.
BackView CurrentBackView();

// A box around everything the full repaint or an eraser draws for e, in
// paint-box pixels before the back image's margin (nullopt: no place on the
// screen). Only for a plan view.
std::optional<TRect> EntityScreenBox(const TDrawEntity& e);
// Widens all to take b in too.
void WidenBox(std::optional<TRect>& all, const TRect& b);
// The box of the points a repaint's outline has taken in when it meets e,
// an edge of a figure: those of the edges shown before it back to their
// figure's first, over the records between them (as the incremental draw's
// run of a figure has it), none when e is a figure's first edge.
std::optional<TRect> FigureBoxBefore(const TDrawEntity& e);
// The box of e kept as damage; in a 3D view the whole back image.
void RecordEntityDamage(const RenderSurface& s, const TDrawEntity& e);
void RecordDamage(const TRect& backPixels);
// A box of paint-box pixels, on the back image.
void RecordScreenDamage(const RenderSurface& s, const TRect& paintBoxPixels);
// The box of a record whose look changes in place (a pick colour and hatch
// that go), on the current view's back image.
void RecordEntityDamage(const TDrawEntity& e);
// Before e loses its pick colour: the closing edge of a face keeps a note
// that its pick hatch, or its outline in the pick colour, goes, which the
// next draw of the face asks for once.
void NotePickGoing(const TDrawEntity& e);
bool PickHatchGone(const TDrawEntity& closingEdge);
void ForgetPickHatchesGone();

// The back image under the one record an incremental draw draws alone (a
// line, circle or arc of its own), kept as it was before the record and as
// the draw and its repair leave it. An undo taking back that record alone
// puts the first back instead of erasing and repairing: under a picture of
// the drawing, the pixels the record covered were its picture without it.
// What may change them forgets them: damage recorded, another record drawn,
// a full repaint, another view; and the pixels must still be the draw's.
void KeepPixelsUnder(const RenderSurface& s, const TDrawEntity& e);   // before drawing e
void KeptPixelsDrawn(const RenderSurface& s);                          // the draw and its repair done
void ForgetKeptPixels();
// The back image shows the current drawing as it is now, drawn whole or repaired.
void BackImageShowsDrawing();
// True when e's pixels were kept and are put back; what was kept is forgotten either way.
bool PutBackPixelsUnder(const RenderSurface& s, const TDrawEntity& e);

// A redraw (the full one, its quick preview, a repair) can write into the
// record: a draw or erase mark it clears, a zero-size shape it drops, or a
// kind whose drawing functions write back (arc angles, a dimension's value,
// angle and ends, a text's extent). Every other record comes out as it went in.
bool RedrawMayWrite(const TDrawEntity& e);

// The records of a drawing as they are now, put back when this goes: a
// redraw done for the screen alone (a repair, a check) leaves the model as
// it found it, whatever the drawing functions write back into the records.
// Only the records a redraw may write into are kept, and the pictures' marks
// of new.
class KeptRecords {
public:
    explicit KeptRecords(uint8_t drawing);
    ~KeptRecords();
    KeptRecords(const KeptRecords&) = delete;
    KeptRecords& operator=(const KeptRecords&) = delete;

private:
    std::vector<std::pair<TDrawEntity*, TDrawEntity>> records_;
    std::vector<std::pair<TBitmapItem*, uint8_t>> pictureMarks_;
};

// A piece of a chain (a polyline, a freehand stroke, a curve): the chain is
// drawn as one polyline through its pieces' starts and its last piece's end.
bool IsChainPiece(const TDrawEntity& e);
// The box of what a chain draws from one piece's start to the next one's, in
// the current view; the pieces' own boxes miss it where a piece does not end
// at the next one's start.
void RecordChainStepDamage(const RenderSurface& s, const TDrawEntity& piece, const TDrawEntity& next);
// That step as a line of its own, from the end of an arc piece's outline.
TDrawEntity ChainStep(const TDrawEntity& piece, const TDrawEntity& next);
// A chain piece's first and last point as it is drawn.
WorldPoint ChainPieceFirst(const TDrawEntity& e);
WorldPoint ChainPieceLast(const TDrawEntity& e);
// What its chain draws to and from chain piece e's start, or across e where
// e is gone: a command that moves the start, drops the piece or brings it
// back records it before and after, as the pieces' boxes miss it. For an
// edge of a closed figure, the figure's sides through its other edges' starts.
void RecordChainStepsAt(const RenderSurface& s, const TDrawEntity& e);
// The record a full repaint meets just before or after the one at node (none
// at the list's end): it passes over a gone record, or one on a hidden layer.
const TDrawEntity* MetBefore(const TDListNode* node);
const TDrawEntity* MetAfter(const TDListNode* node);
// The pieces a chain's last piece at node draws in its look: the live pieces
// before it back to the chain's start, in list order, as a walk of the live
// records hands them over (ChainPieces).
std::vector<const TDrawEntity*> ChainBefore(const TDListNode* node, uint8_t d);
// What a chain ending in piece last draws in last's look: the boxes of its
// earlier pieces (before, in the walk's order) and the steps between their
// starts, which the boxes miss where the pieces lie out of order.
void RecordChainDamage(const RenderSurface& s, const std::vector<const TDrawEntity*>& before, const TDrawEntity& last);

// A polyline's pieces are drawn in the colour of its last piece: a walk of
// the live records in list order, fed record by record, hands back the
// earlier pieces when it reaches a last piece, so a change of that piece's
// look can reach them too.
class ChainPieces {
public:
    // Empty unless e ends a chain.
    const std::vector<const TDrawEntity*>& Before(const TDrawEntity& e);

private:
    std::vector<const TDrawEntity*> open_, done_;
};

// Tiles of the back image: columns c0..c1 of rows r0..r1.
struct TileSpan {
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
};

enum class Repair : uint8_t { Done, WholeView };

// The records of nodes (in list order) and the whole run of an outline (a
// closed figure's edges, a chain's pieces) around any of them, in list
// order, each once: a walk of the list hands a redraw no other.
void WithWholeRuns(const std::vector<const TDListNode*>& nodes, std::vector<TDrawEntity*>& out);

// Beyond every pen width, snap mark (3 pixels) and rounding of the blocks.
inline constexpr long double DamageBaseMargin = 8;

template <class F> struct WorldBox {
    F l, t, r, b;
};
// What a record covers in its group's drawing units, before pen and glyphs.
template <class F = long double> WorldBox<F> WorldBoxOf(const TDrawEntity& e) {
    const F x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
    switch (e.Kind) {
    case ekArc: case ekSector: case ekFilledArc: {
        const F r = std::fabs(x2);
        return {x1 - r, y1 - r, x1 + r, y1 + r};
    }
    case ekEllipticalArc: case ekEllipse: case ekFilledEllipse: case ekFilledEllipticalArc: {
        const F r = std::max(std::fabs(x2), std::fabs(x2 * y2));
        return {x1 - r, y1 - r, x1 + r, y1 + r};
    }
    case ekText: case ekPoint: return {x1, y1, x1, y1};
    default: return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
}

// Boxes of the back image in each group's drawing units, so that a record
// far from all of them is passed over without its screen box: the box's
// long-double transform is most of a walk that asks it of every record.
class DamageBounds {
public:
    DamageBounds() = default;
    // boxes in back-image pixels, taken out to the edges of their tiles
    // (unless !toTiles); past a few, their union. (ox, oy): the back image's margin.
    DamageBounds(int ox, int oy, const std::vector<TRect>& boxes, bool toTiles = true);
    // False only where the screen box cannot meet the boxes' tiles.
    [[gnu::always_inline]] bool mayMeet(const TDrawEntity& e) const {
        if (!usable_) return true;
        const Group& g = groups_[e.Group & 15];
        // Most records are thin lines far from every box: their stored
        // floats against the boxes' hull settle them without the exact test.
        if (e.Kind == ekLine && e.Width <= HullWidth) {
            const float l = std::min(e.X1, e.X2), r = std::max(e.X1, e.X2);
            const float t = std::min(e.Y1, e.Y2), b = std::max(e.Y1, e.Y2);
            if ((r < g.hull.l) | (l > g.hull.r) | (b < g.hull.t) | (t > g.hull.b)) return false;
        }
        if (reaches(e)) return true;
        // In doubles: the long-double box costs most of the walk, and the
        // boxes' slack is far beyond what the rounding moves.
        const WorldBox<double> w = WorldBoxOf<double>(e);
        const double pad = std::fabs(double(DamageBaseMargin) + e.Width) * g.perPixel;
        // Each box's four tests at once: on random records a branch each would mostly be mispredicted.
        for (const Box& b : g.boxes)
            if (!((w.r < b.l - pad) | (w.l > b.r + pad) | (w.b < b.t - pad) | (w.t > b.b + pad))) return true;
        return false;
    }
    // Pens up to this width fit the hull's margin.
    static constexpr uint8_t HullWidth = 16;
    // Each box per group grown by `pixels`, rounded outward, as questions
    // to the place index; none when no box is known.
    std::vector<GroupBoxes> Questions(long double pixels) const;

    // Past this many boxes, their union alone.
    static constexpr size_t MaxBoxes = 8;

private:
    struct Box {
        double l, t, r, b;
    };
    static bool reaches(const TDrawEntity& e) {
        return e.Kind == ekText || e.Kind == ekPoint || e.Kind == ekDimension || e.Kind == ekTriangleAreaMark;
    }
    struct Group {
        std::vector<Box> boxes;
        double perPixel = 0;
        // All boxes with a HullWidth pen's margin, rounded outwards to floats:
        // a line outside it is outside each box as the exact test has it.
        WorldBox<float> hull{};
    };
    Group groups_[16];
    bool usable_ = false;
};

// Records drawn now over the screen as it stands, in a walk of the list:
// where a live record later in the list overlaps one of them, the full
// repaint would draw the later one on top, so its box is kept as damage and
// the repair draws both in list order.
class DrawnOverLater {
public:
    explicit DrawnOverLater(const RenderSurface& s);
    void Drawn(const TDrawEntity& e);
    // Paint-box pixels drawn over: a filled figure's box, which its edges' boxes leave open inside.
    // penOnly: only a pen's strokes were drawn there, which the frame's
    // own solid pen covers again where they cross it.
    void DrawnOver(const TRect& box, bool penOnly = false);
    // A live record after them that is not drawn now.
    void Passed(const TDrawEntity& e);
    // The same of what a figure after them paints within its box (paint-box
    // pixels), away from its edges: its fill, or a side no edge lies on.
    void PassedWithin(const TRect& box);
    // Something has been drawn on the back image: a later record can lie under it.
    bool DrewAny() const { return any_; }
    // Something drawn crossed the paper frame (no grid shown): the frame is
    // drawn again over the view (DrawPaperFrameOver) instead of a repair under it.
    bool FrameOwed() const { return frameOwed_; }
    // The boxes drawn over so far, in back-image pixels, in the order drawn.
    const std::vector<TRect>& DrawnBoxes() const { return drawnBoxes_; }

private:
    // The tiles drawn over now within a box of paint-box pixels, as damage
    // not kept already.
    void recordDrawnWithin(const TRect& box);
    // The box (paint-box pixels) kept as damage unless its tiles are damaged already.
    void record(const TRect& box);
    // Marks the tiles of a box of back-image pixels; false when all were marked.
    // With wholeTilesOnly, just the tiles the box covers whole.
    bool markDamaged(const TRect& backPixels, bool wholeTilesOnly);
    const RenderSurface& s_;
    int columns_ = 0, rows_ = 0, ox_ = 0, oy_ = 0;
    std::vector<uint8_t> marked_;
    // The boxes drawn over (back-image pixels) and, built from them when
    // asked, the bounds that settle most records after them without their
    // screen box: a walk of a large drawing passes every record.
    std::vector<TRect> drawnBoxes_;
    // Whether a later record met each (while there are few, see ExactDrawnBoxes).
    std::vector<uint8_t> drawnMet_;
    static constexpr size_t ExactDrawnBoxes = 8;
    // Their union, all the bounds take of many: the bounds are made anew
    // after each record drawn, and a selection of many draws most of them.
    TRect drawnUnion_{};
    std::optional<DamageBounds> near_;
    bool any_ = false, frameOwed_ = false;
    std::optional<TRect> frame_;
    TRect mark_{};
    // The tiles the repair will find damaged; once they cover most of the
    // view it draws the whole view, and nothing more need be kept.
    std::vector<uint8_t> damaged_;
    TileSpan view_;
    int damagedInView_ = 0;
    bool wholeView_ = false;
};

// The damage kept so far, on tiles of the back image, while an erase adds
// to it: once it covers most of the view the repair draws the whole view
// anew, and what is painted over after that changes no pixel it leaves.
class DamageCover {
public:
    explicit DamageCover(const RenderSurface& s);
    // Takes in the boxes kept as damage since the last call.
    void Update();
    // Takes in the boxes of what drawing e paints, as a draw would damage
    // them; in a plan view.
    void Cover(const TDrawEntity& e);
    bool MostOfView() const { return most_; }

private:
    void take(const TRect& backPixels);
    const RenderSurface& s_;
    int columns_ = 0, rows_ = 0;
    std::vector<uint8_t> marked_;
    TileSpan view_;
    int inView_ = 0;
    size_t seen_ = 0;
    bool most_ = false;
};

// The repair on the surface's back image: inside the damage, the background,
// the pictures, every live entity whose box meets it in list order and the
// frame, as the full repaint draws them; damage over most of the view, the
// whole back image in place. WholeView: the view is 3D or not the one the
// back image was drawn for, and the caller repaints in full. The damage is
// empty afterwards either way.
Repair RepairDamageOn(const RenderSurface& s);
