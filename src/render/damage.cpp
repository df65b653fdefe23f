// The boxes erasers paint over and the repair that draws the view again
// inside them with the full repaint's own drawing functions.
#include "render/damage.h"
#include <QImage>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>
#include "state/palette_settings.h"
#include "state/toolstate.h"
#include "render/circles.h"
#include "render/fills.h"
#include "render/kind_blocks.h"
#include "render/points.h"
#include "render/repaint.h"
#include "render/styleline.h"
#include "render/texts.h"
#include "store/entities.h"
#include "store/place_index.h"
#include "state/windowvars.h"

namespace {

// The extra reach of the glyphs and marks of texts, points and dimensions
// beyond their anchor points, in pixels.
long double reachOf(const TDrawEntity& e) {
    const long double unit = (long double)ScaleDenominator / GroupScale[e.Group & 15];
    switch (e.Kind) {
    case ekText: {
        // Any angle and either writing direction: a square of the whole run.
        const long double h = std::fabs(e.LineType / TextSizeDivisor(e) * Zoom);
        const long double w = std::fabs(e.FillColour * 0.85L / unit / 10 * Zoom);
        return (long double)(e.Text.size() + 2) * std::max({h, w, 1.0L}) * 1.5L;
    }
    case ekPoint: return 8 * (long double)PointSizeUnit(Zoom);
    case ekDimension: case ekTriangleAreaMark: {
        // The value beside the line and the end marks at its ends.
        const long double h = std::fabs(e.LineType / unit * Zoom);
        return (long double)std::max<size_t>(16, e.Text.size() + 4) * std::max(h, 1.0L) + 16;
    }
    default: return 0;
    }
}

// A run the outline block assembles over several records: the edges of a
// closed figure or the members of a chain. It is drawn whole or not at all.
bool opensOrContinuesRun(const TDrawEntity& e) {
    return e.PolyIndex < 0 || ((e.Kind == ekLine || e.Kind == ekArc) && e.PolyIndex == 0 && e.FillColour < 0);
}
bool closesRun(const TDrawEntity& e) {
    return e.PolyIndex > 0 || ((e.Kind == ekLine || e.Kind == ekArc) && e.PolyIndex == 0 && e.FillColour > 0);
}
// Where the repaint's outline starts its points afresh: a figure's first edge, a chain's first piece.
bool startsPath(const TDrawEntity& e) {
    return e.PolyIndex == -1 || ((e.Kind == ekLine || e.Kind == ekArc) && e.PolyIndex == 0 && e.FillColour == -1);
}
// What the full repaint passes over before the outline block (a deleted
// record, one of a hidden page or layer) neither opens nor closes a run.
bool passedOver(const TDrawEntity& e) { return !EntityInRedraw(e) || !ItemShown(e.Group, e.Layer); }

// The damage on a grid of tiles of the back image: many boxes merge into a
// few bands of the clip, and whether a box meets the damage is four lookups
// of the tiles' running sums, however many boxes there were.
constexpr int Tile = 16;

// The tiles a box of back-image pixels marks.
TileSpan tilesOf(const TRect& b, int columns, int rows) {
    return {std::clamp(b.Left / Tile, 0, columns - 1), std::clamp(b.Top / Tile, 0, rows - 1),
            std::clamp((b.Right - 1) / Tile, 0, columns - 1), std::clamp((b.Bottom - 1) / Tile, 0, rows - 1)};
}
// The tiles of the paint box, with the back image's margin (ox, oy); c1 < c0
// or r1 < r0 when none.
TileSpan viewTiles(int ox, int oy, int paintWidth, int paintHeight, int columns, int rows) {
    return {ox / Tile, oy / Tile, std::min((ox + paintWidth - 1) / Tile, columns - 1),
            std::min((oy + paintHeight - 1) / Tile, rows - 1)};
}
// Each run of marked tiles in columns c0..c1 of a row, as f(first, past the last).
template <class F> void forEachRun(const std::vector<uint8_t>& marked, int columns, int row, int c0, int c1, F f) {
    const uint8_t* m = marked.data() + size_t(row) * columns;
    for (int c = c0; c <= c1;) {
        if (!m[c]) {
            ++c;
            continue;
        }
        const int from = c;
        while (c <= c1 && m[c]) ++c;
        f(from, c);
    }
}
int tileCount(const TileSpan& t) { return std::max(0, t.c1 - t.c0 + 1) * std::max(0, t.r1 - t.r0 + 1); }
// Damage over more than this share of the view's tiles is repaired by
// drawing the whole view.
constexpr double MostOfTheView = 0.6;

// A box of back-image pixels cut to the image.
TRect withinBackImage(const RenderSurface& s, const TRect& b) {
    return Rect(std::max(b.Left, 0), std::max(b.Top, 0), std::min(b.Right, s.BackWidth), std::min(b.Bottom, s.BackHeight));
}

struct DamageArea {
    int columns = 0, rows = 0;          // of tiles, where the damage is tiled
    int ox = 0, oy = 0;                 // the back image's margin
    // A few boxes are kept as they are: taken out to their tiles, a small
    // box (an opening's gap, a short line) would take in up to a tile more
    // each way, and with it every record there.
    bool tiled = false;
    std::vector<TRect> exact;           // back-image pixels, within the image
    std::vector<uint8_t> marked;        // rows x columns
    std::vector<int32_t> sums;          // (rows + 1) x (columns + 1): marked tiles above and left

    DamageArea(const RenderSurface& s, const std::vector<TRect>& boxes) : ox(OffsetX()), oy(OffsetY()) {
        if (boxes.size() <= ExactBoxes) {
            for (const TRect& b : boxes) {
                const TRect in = withinBackImage(s, b);
                if (in.Right > in.Left && in.Bottom > in.Top) exact.push_back(in);
            }
            return;
        }
        tiled = true;
        columns = std::max(1, (s.BackWidth + Tile - 1) / Tile);
        rows = std::max(1, (s.BackHeight + Tile - 1) / Tile);
        marked.assign(size_t(rows) * columns, 0);
        for (const TRect& b : boxes) {
            const TileSpan t = tilesOf(b, columns, rows);
            for (int r = t.r0; r <= t.r1; ++r) std::fill_n(marked.begin() + size_t(r) * columns + t.c0, t.c1 - t.c0 + 1, 1);
        }
        sums.assign(size_t(rows + 1) * (columns + 1), 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                sums[size_t(r + 1) * (columns + 1) + c + 1] = marked[size_t(r) * columns + c] +
                                                              sums[size_t(r) * (columns + 1) + c + 1] +
                                                              sums[size_t(r + 1) * (columns + 1) + c] -
                                                              sums[size_t(r) * (columns + 1) + c];
    }
    static constexpr size_t ExactBoxes = 16;
    // Marked tiles in rows r0..r1, columns c0..c1 (clamped).
    int32_t count(int c0, int r0, int c1, int r1) const {
        c0 = std::max(c0, 0), r0 = std::max(r0, 0), c1 = std::min(c1, columns - 1), r1 = std::min(r1, rows - 1);
        if (c0 > c1 || r0 > r1) return 0;
        const auto at = [&](int r, int c) { return sums[size_t(r) * (columns + 1) + c]; };
        return at(r1 + 1, c1 + 1) - at(r0, c1 + 1) - at(r1 + 1, c0) + at(r0, c0);
    }
    // A box of paint-box pixels not rounded, any size.
    bool meets(double l, double t, double r, double b) const {
        constexpr double far = 1 << 30;
        r = std::min(r + ox, far), b = std::min(b + oy, far);
        if (r < 0 || b < 0) return false;
        // All at 0 or above now: a conversion's truncation is the floor.
        l = std::clamp(l + ox, 0.0, far), t = std::clamp(t + oy, 0.0, far);
        if (!tiled) {
            // A pixel's slack each way for the rounding of the box's edges.
            for (const TRect& x : exact)
                if (l <= x.Right && r >= x.Left - 1 && t <= x.Bottom && b >= x.Top - 1) return true;
            return false;
        }
        constexpr double perTile = 1.0 / Tile;
        return count(int(l * perTile), int(t * perTile), int(r * perTile), int(b * perTile)) > 0;
    }
    // A box in paint-box pixels, its right and bottom edges outside it.
    bool meets(const TRect& box) const { return meets(box.Left, box.Top, box.Right - 1, box.Bottom - 1); }
    bool coversMostOfView(int paintWidth, int paintHeight) const {
        if (!tiled) {
            // The boxes' areas within the view, overlaps counted twice: a few
            // small boxes are far from most of it.
            const long double all = (long double)std::max(paintWidth, 0) * std::max(paintHeight, 0);
            long double inView = 0;
            for (const TRect& x : exact) {
                const int w = std::min(x.Right, ox + paintWidth) - std::max(x.Left, ox);
                const int h = std::min(x.Bottom, oy + paintHeight) - std::max(x.Top, oy);
                if (w > 0 && h > 0) inView += (long double)w * h;
            }
            return all > 0 && inView > MostOfTheView * all;
        }
        const TileSpan v = viewTiles(ox, oy, paintWidth, paintHeight, columns, rows);
        const int all = tileCount(v);
        return all > 0 && count(v.c0, v.r0, v.c1, v.r1) > MostOfTheView * all;
    }
    // The damage as a clip: each box, or runs of a row's marked tiles as one rectangle each.
    QRegion region() const {
        QRegion out;
        if (!tiled) {
            for (const TRect& x : exact) out += QRect(x.Left, x.Top, x.Right - x.Left, x.Bottom - x.Top);
            return out;
        }
        std::vector<QRect> runs;
        for (int r = 0; r < rows; ++r)
            forEachRun(marked, columns, r, 0, columns - 1,
                       [&](int from, int past) { runs.emplace_back(from * Tile, r * Tile, (past - from) * Tile, Tile); });
        out.setRects(runs.data(), int(runs.size()));
        return out;
    }
};

bool live(const TDrawEntity& e) { return e.Step >= 1 && e.Step <= DrawingStep[CurrentDrawing]; }

// The screen box of a world box, out by margin pixels.
std::optional<TRect> screenBoxOut(const ScreenTransform& t, const WorldBox<long double>& w, long double margin) {
    const long double l = t.X(w.l) - margin, r = t.X(w.r) + margin;
    const long double top = t.Y(w.t) - margin, b = t.Y(w.b) + margin;
    if (!std::isfinite(l) || !std::isfinite(r) || !std::isfinite(top) || !std::isfinite(b)) return std::nullopt;
    return Rect(RoundPixel(float(std::min(l, r))), RoundPixel(float(std::min(top, b))),
                RoundPixel(float(std::max(l, r))) + 1, RoundPixel(float(std::max(top, b))) + 1);
}

// The screen box of what a record covers, out by margin pixels.
std::optional<TRect> screenBoxOut(const TDrawEntity& e, long double margin) {
    return screenBoxOut(ScreenTransform(GroupScale[e.Group & 15]), WorldBoxOf(e), margin);
}

// A line of its own, not a figure's edge nor a chain's piece: its pen's
// stroke and the snap marks at its ends are all it draws.
bool plainLine(const TDrawEntity& e) { return e.Kind == ekLine && e.PolyIndex == 0 && e.FillColour == 0; }
// The same of a circle or an arc: its stroke, its fill within its corners
// and its snap marks on its box's edges, middle and curve are all it draws.
bool plainStroke(const TDrawEntity& e) {
    return (e.Kind == ekLine || e.Kind == ekCircle || e.Kind == ekArc) && e.PolyIndex == 0 && e.FillColour == 0;
}

// What a plain line (or circle, or arc) of a pen so wide can paint beyond
// its box: its pen's stroke, a snap mark and a pixel of rounding of its ends.
long double plainLineReach(long double width) {
    const bool marks = (SnapEndpoint && ShowEndpoints) || (SnapMidpoint && ShowMidpoints);
    return 2 + width + (marks ? 4 : 0);
}

// What a record can paint: the screen box reaches further, for every kind.
// A record painting nothing inside the repair's clip need not be drawn in it.
std::optional<TRect> paintBox(const TDrawEntity& e) {
    if (!plainStroke(e)) return EntityScreenBox(e);
    return screenBoxOut(e, plainLineReach(e.Width));
}

// The lines of fine pens the index may leave out of a repair by their boxes
// alone: those whose box, out by what a plain line of such a pen paints
// beyond it, misses the damaged tiles. Each would be read only to be passed
// over. A chain's piece among them paints no further (the path's joins of a
// pen so fine stay within it): a run is given whole by any piece that paints
// in the clip, and one none of whose pieces does would change no pixel there.
// A figure's edge reaches far and is never left out.
struct LineSieve {
    const DamageArea& area;
    // In doubles, a pixel beyond the exact test's long doubles and rounding.
    double reach = double(plainLineReach(PlaceFinePen)) + 1;
    struct Page {
        double originX, originY, perUnit;
    };
    std::array<Page, 16> pages;
    explicit LineSieve(const DamageArea& a) : area(a) {
        for (size_t g = 0; g < 16; ++g) {
            const ScreenTransform t(GroupScale[g]);
            pages[g] = {double(t.originX), double(t.originY), double((long double)Zoom / t.scale)};
        }
    }
    static bool keeps(const void* context, size_t page, const PlaceBox& b) {
        const LineSieve& s = *static_cast<const LineSieve*>(context);
        const Page& p = s.pages[page];
        const double l = (b.loX - p.originX) * p.perUnit - s.reach, r = (b.hiX - p.originX) * p.perUnit + s.reach;
        const double t = (b.loY - p.originY) * p.perUnit - s.reach, btm = (b.hiY - p.originY) * p.perUnit + s.reach;
        // Not a number, or a scale that turns the box over: the exact test decides.
        if (!(l <= r && t <= btm)) return true;
        return s.area.meets(l, t, r, btm);
    }
};

bool meetsDamage(const DamageArea& a, const DamageBounds& near, const TDrawEntity& e) {
    if (!live(e) || !near.mayMeet(e)) return false;
    const std::optional<TRect> box = paintBox(e);
    return box && a.meets(*box);
}

// Whether the walk of the whole list reaches e with a chain open: the last
// chain piece it draws before e is not a chain's last.
bool chainOpenBefore(const TDrawEntity& e) {
    const TDListNode* n = PlaceNodeOf(CurrentDrawing, e);
    if (n && &EntityAt(n) == &e) {
        for (n = n->prev; n; n = n->prev)
            if (const TDrawEntity& r = EntityAt(n); !passedOver(r) && IsChainPiece(r)) return r.FillColour < 0;
        return false;
    }
    bool open = false;
    for (const TDrawEntity& r : EntitiesOf(DrawingEntities[CurrentDrawing])) {
        if (&r == &e) break;
        if (!passedOver(r) && IsChainPiece(r)) open = r.FillColour < 0;
    }
    return open;
}

// A run drawn without the records before it starts from the chain state the
// walk has there. That state counts where the run's first chain piece is a
// last one after edges of a figure no edge closes before it: with a chain
// open, the piece draws the edges' points in its path.
void takeChainStateBefore(const std::vector<TDrawEntity*>& run) {
    for (const TDrawEntity* m : run) {
        if (passedOver(*m) || !IsChainPiece(*m)) continue;
        if (m->FillColour > 0 && m != run.front()) ChainOpen = chainOpenBefore(*run.front());
        return;
    }
}

// The live entities `meets` takes, in list order, as the full repaint draws
// them; a run of an outline drawn whole where one of its records is taken,
// or where `meetsBox` takes a figure's box: its fill lies between its edges.
template <class ForEach, class Meets, class MeetsBox>
void redrawEntities(const RenderSurface& s, ForEach forEach, Meets meets, MeetsBox meetsBox) {
    TDList* list = DrawingEntities[CurrentDrawing];
    PolyCursor = -1;
    ChainOpen = 0;
    PolyBoxStarted = 0;
    if (s.StyleLine) s.StyleLine->Canvas = s.Back;
    std::vector<TDrawEntity*> run;
    bool runMeets = false;
    std::optional<TRect> figureBox;
    auto draw = [&](TDrawEntity& e) {
        // A repair changes the screen only: what the drawing functions write
        // back (a dimension's angle and value, an arc's angles, a zero-size
        // shape dropped) stays as the model has it.
        if (!RedrawMayWrite(e)) return DrawEntityInRedraw(s, e);
        const TDrawEntity kept = e;
        DrawEntityInRedraw(s, e);
        e = kept;
    };
    forEach([&](TDrawEntity& e) {
        if (passedOver(e)) return;
        const bool inRun = !run.empty() || opensOrContinuesRun(e) || closesRun(e);
        if (!inRun) {
            if (meets(e)) draw(e);
            return;
        }
        run.push_back(&e);
        runMeets = runMeets || meets(e);
        if (!runMeets && e.PolyIndex != 0 && live(e))
            if (const std::optional<TRect> b = EntityScreenBox(e)) WidenBox(figureBox, *b);
        if (!closesRun(e)) return;
        if (runMeets || (figureBox && meetsBox(*figureBox))) {
            takeChainStateBefore(run);
            for (TDrawEntity* m : run) draw(*m);
        }
        run.clear();
        runMeets = false;
        figureBox.reset();
    });
    if (runMeets) {
        takeChainStateBefore(run);
        for (TDrawEntity* m : run) draw(*m);
    }
    if (list) list->cursor = nullptr;
    SelectionFillDrawn = 0;
}

// The records a repair inside the question's boxes may draw, in list order:
// those whose box meets them, those whose drawing reaches far, and the whole
// run of an outline around any of them, as the walk of the list meets it.
static_assert(DamageBounds::HullWidth == PlaceThinPen);
template <class F>
void forEachNear(const std::vector<GroupBoxes>& questions, const std::vector<GroupBoxes>& fine, const LineSieve& lines,
                 F&& f) {
    std::vector<const TDListNode*> nodes;
    const PlaceLineSieve sieve{&LineSieve::keeps, &lines};
    EntityNodesMeetingAnyOrFar(CurrentDrawing, questions, fine, nodes, &sieve);
    std::vector<TDrawEntity*> records;
    WithWholeRuns(nodes, records);
    for (TDrawEntity* e : records) f(*e);
}

}  // namespace

void WithWholeRuns(const std::vector<const TDListNode*>& nodes, std::vector<TDrawEntity*>& out) {
    out.clear();
    out.reserve(nodes.size());
    // The nodes of the run given last: a later answer within it was given with it.
    std::unordered_set<const TDListNode*> given;
    // The records lie anywhere in a large drawing: each is asked for before
    // it is reached, so that their misses overlap.
    constexpr size_t Ahead = 16;
    const size_t count = nodes.size();
    for (size_t i = 0; i < std::min(count, 2 * Ahead); ++i) __builtin_prefetch(nodes[i]);
    for (size_t i = 0; i < std::min(count, Ahead); ++i) __builtin_prefetch(nodes[i]->data);
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * Ahead < count) __builtin_prefetch(nodes[i + 2 * Ahead]);
        if (i + Ahead < count) __builtin_prefetch(nodes[i + Ahead]->data);
        const TDListNode* n = nodes[i];
        if (!given.empty() && given.contains(n)) continue;
        TDrawEntity& e = EntityAt(n);
        if (passedOver(e) || !(opensOrContinuesRun(e) || closesRun(e))) {
            out.push_back(&e);
            continue;
        }
        // Back to the run's first record: what the walk passes over neither opens nor closes a run,
        // and the repaint's path runs on across other records from a piece left open before them
        // (the middle of a chain exploded). The records crossed back to that piece are in the run.
        const TDListNode* first = n;
        bool others = false, across = false;
        for (const TDListNode* p = n->prev; p && !startsPath(EntityAt(first)); p = p->prev) {
            const TDrawEntity& r = EntityAt(p);
            if (passedOver(r)) continue;
            if (closesRun(r)) break;
            if (!opensOrContinuesRun(r)) others = true;
            else first = p, across = others;
        }
        if (across) {
            std::unordered_set<const TDrawEntity*> crossed;
            for (const TDListNode* m = first; m != n; m = m->next) crossed.insert(&EntityAt(m));
            while (!out.empty() && crossed.contains(out.back())) out.pop_back();
        }
        given.clear();
        for (const TDListNode* m = first; m; m = m->next) {
            TDrawEntity& r = EntityAt(m);
            given.insert(m);
            out.push_back(&r);
            if (!passedOver(r) && closesRun(r)) break;
        }
    }
}

std::optional<TRect> EntityScreenBox(const TDrawEntity& e) {
    return screenBoxOut(e, DamageBaseMargin + e.Width + reachOf(e));
}

void WidenBox(std::optional<TRect>& all, const TRect& b) {
    all = all ? Rect(std::min(all->Left, b.Left), std::min(all->Top, b.Top), std::max(all->Right, b.Right),
                     std::max(all->Bottom, b.Bottom))
              : b;
}

namespace {

// What a record is to the points of a figure the outline collects: an edge
// that adds its own, its figure's first, or what starts afresh (a closing
// edge before, a chain's piece); what the repaint passes over is nothing.
enum class FigurePart : uint8_t { None, Edge, First, Break };
FigurePart figurePart(const TDrawEntity& r) {
    if (passedOver(r)) return FigurePart::None;
    if (r.PolyIndex == 0 || !EntersOutlineBlock(r)) return IsChainPiece(r) ? FigurePart::Break : FigurePart::None;
    if (r.PolyIndex > 0) return FigurePart::Break;
    return r.PolyIndex == -1 ? FigurePart::First : FigurePart::Edge;
}

}  // namespace

std::optional<TRect> FigureBoxBefore(const TDrawEntity& e) {
    if (e.PolyIndex == -1) return std::nullopt;
    // The run's records before e, back to where it starts.
    std::vector<const TDrawEntity*> run;
    const TDListNode* n = PlaceNodeOf(CurrentDrawing, e);
    if (n && &EntityAt(n) == &e) {
        for (n = n->prev; n; n = n->prev) {
            const TDrawEntity& r = EntityAt(n);
            const FigurePart part = figurePart(r);
            if (part == FigurePart::Break) break;
            if (part != FigurePart::None) run.push_back(&r);
            if (part == FigurePart::First) break;
        }
    } else {
        for (const TDrawEntity& r : EntitiesOf(DrawingEntities[CurrentDrawing])) {
            if (&r == &e) break;
            const FigurePart part = figurePart(r);
            if (part == FigurePart::Break || part == FigurePart::First) run.clear();
            if (part == FigurePart::Edge || part == FigurePart::First) run.push_back(&r);
        }
    }
    std::optional<TRect> box;
    for (const TDrawEntity* r : run)
        if (const std::optional<TRect> b = EntityScreenBox(*r)) WidenBox(box, *b);
    return box;
}

namespace {

// The box of the figure whose edge e is or was, e's own box left out: the
// repaint draws its sides through the edges' starts, so one edge that moves,
// goes or comes back moves the sides its neighbours draw.
std::optional<TRect> figureBoxAround(const TDrawEntity& e) {
    std::optional<TRect> box = FigureBoxBefore(e);
    if (e.PolyIndex > 0) return box;
    // The edges after e, up to the one that closes the figure.
    auto after = [&](const TDrawEntity& r) {
        const FigurePart part = figurePart(r);
        if (part == FigurePart::First || (part == FigurePart::Break && r.PolyIndex == 0)) return false;
        if (part != FigurePart::None)
            if (const std::optional<TRect> b = EntityScreenBox(r)) WidenBox(box, *b);
        return part != FigurePart::Break;
    };
    const TDListNode* n = PlaceNodeOf(CurrentDrawing, e);
    if (n && &EntityAt(n) == &e) {
        for (n = n->next; n && after(EntityAt(n)); n = n->next) {}
        return box;
    }
    bool met = false;
    for (const TDrawEntity& r : EntitiesOf(DrawingEntities[CurrentDrawing])) {
        if (met && !after(r)) break;
        met |= &r == &e;
    }
    return box;
}

// The boxes around what e paints: its screen box, or for a plain line,
// circle or arc the box of what it paints (as the repair takes it, see
// paintBox), and for a long sloping line a few such boxes along it: a
// repair then draws what lies near the stroke, not all a wider box holds.
template <class Take> void forEachScreenBox(const TDrawEntity& e, Take take) {
    if (!plainStroke(e)) {
        if (const std::optional<TRect> box = EntityScreenBox(e)) take(*box);
        return;
    }
    const long double margin = plainLineReach(e.Width);
    const std::optional<TRect> whole = screenBoxOut(e, margin);
    if (!whole) return;
    if (!plainLine(e)) return take(*whole);
    const long double side = std::min(whole->Right - whole->Left, whole->Bottom - whole->Top) - 2 * margin;
    const int pieces = int(std::clamp<long double>(side / 32, 1, 8));
    if (pieces == 1) return take(*whole);
    const ScreenTransform t(GroupScale[e.Group & 15]);
    const long double x1 = e.X1, y1 = e.Y1, dx = (long double)e.X2 - e.X1, dy = (long double)e.Y2 - e.Y1;
    for (int i = 0; i < pieces; ++i) {
        const long double a = (long double)i / pieces, b = (long double)(i + 1) / pieces;
        const long double ax = x1 + dx * a, ay = y1 + dy * a;
        const long double bx = i + 1 == pieces ? (long double)e.X2 : x1 + dx * b;
        const long double by = i + 1 == pieces ? (long double)e.Y2 : y1 + dy * b;
        if (const std::optional<TRect> box =
                screenBoxOut(t, {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)}, margin))
            take(*box);
    }
}

}  // namespace

BackView CurrentBackView() {
    return {Zoom, ViewOriginX, ViewOriginY, float(ScaleDenominator), PaperWidth, PaperHeight};
}

namespace {

// The back image under the one record an incremental draw drew alone, as it
// was before and as the draw and its repair left it.
struct KeptPixels {
    const TDrawEntity* record = nullptr;   // none kept
    uint8_t drawing = 0;
    int32_t step = 0;
    bool drawn = false;   // `after` holds the draw's picture
    BackView view;
    QSize size;                  // of the back image
    std::vector<TRect> boxes;    // on the back image
    std::vector<QImage> before, after;
};
KeptPixels kept;
KEEP_START_VALUE(kept);
// Per drawing, the generation up to which the back image was last drawn
// whole or repaired: a record of a later one drawn now was on it nowhere.
std::array<int32_t, 256> shownUpTo = [] {
    std::array<int32_t, 256> a;
    a.fill(std::numeric_limits<int32_t>::max());
    return a;
}();
KEEP_START_VALUE(shownUpTo);

}  // namespace

void RecordDamage(const TRect& box) {
    if (box.Right <= box.Left || box.Bottom <= box.Top) return;
    // What lay under the record kept is painted over from here on.
    if (kept.drawn) kept = {};
    EraseDamage.push_back(box);
}

namespace {

// A box in paint-box pixels on the back image, kept within it: far boxes
// would only widen the bounds.
TRect onBackImage(const RenderSurface& s, const TRect& box) {
    const int ox = OffsetX(), oy = OffsetY();
    return withinBackImage(s, Rect(box.Left + ox, box.Top + oy, box.Right + ox, box.Bottom + oy));
}

}  // namespace

void RecordScreenDamage(const RenderSurface& s, const TRect& paintBoxPixels) {
    RecordDamage(onBackImage(s, paintBoxPixels));
}

void RecordEntityDamage(const RenderSurface& s, const TDrawEntity& e) {
    if (Is3DView) return RecordDamage(Rect(0, 0, s.BackWidth, s.BackHeight));
    forEachScreenBox(e, [&s](const TRect& box) { RecordScreenDamage(s, box); });
}

namespace {

// The boxes an erase of e would damage, on the back image; none where e
// draws beyond its stroke.
std::vector<TRect> keptBoxes(const RenderSurface& s, const TDrawEntity& e) {
    std::vector<TRect> boxes;
    const QImage* image = s.Back ? s.Back->Image() : nullptr;
    if (Is3DView || !image || image->depth() != 32 || image->width() != s.BackWidth || image->height() != s.BackHeight ||
        !plainStroke(e) || e.Step <= 0)
        return boxes;
    forEachScreenBox(e, [&](const TRect& box) {
        const TRect b = onBackImage(s, box);
        if (b.Right > b.Left && b.Bottom > b.Top) boxes.push_back(b);
    });
    return boxes;
}

std::vector<QImage> pixelsOf(const QImage& image, const std::vector<TRect>& boxes) {
    std::vector<QImage> out;
    for (const TRect& b : boxes) out.push_back(image.copy(QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top)));
    return out;
}

}  // namespace

void BackImageShowsDrawing() { shownUpTo[CurrentDrawing] = DrawingStep[CurrentDrawing]; }

void KeepPixelsUnder(const RenderSurface& s, const TDrawEntity& e) {
    kept = {};
    // Damage still owed, or a back image of another view, is no picture of
    // the drawing; a record drawn there before, no picture without it.
    if (!EraseDamage.empty() || !(BackImageView == CurrentBackView()) || e.Step <= shownUpTo[CurrentDrawing]) return;
    std::vector<TRect> boxes = keptBoxes(s, e);
    if (boxes.empty()) return;
    const QImage& image = *s.Back->Image();
    std::vector<QImage> before = pixelsOf(image, boxes);
    kept = {&e, CurrentDrawing, e.Step, false, BackImageView, image.size(), std::move(boxes), std::move(before), {}};
}

void KeptPixelsDrawn(const RenderSurface& s) {
    if (!kept.record || kept.drawn) return;
    const QImage* image = s.Back ? s.Back->Image() : nullptr;
    if (!image || image->size() != kept.size || !EraseDamage.empty()) {
        kept = {};
        return;
    }
    kept.after = pixelsOf(*image, kept.boxes);
    kept.drawn = true;
}

void ForgetKeptPixels() { kept = {}; }

bool PutBackPixelsUnder(const RenderSurface& s, const TDrawEntity& e) {
    const KeptPixels k = std::move(kept);
    kept = {};
    if (!k.drawn || k.record != &e || k.drawing != CurrentDrawing || k.step != e.Step || !(k.view == CurrentBackView()) ||
        !(BackImageView == k.view))
        return false;
    QImage* image = s.Back ? s.Back->Image() : nullptr;
    if (keptBoxes(s, e) != k.boxes || image->size() != k.size || image->format() != k.after.front().format()) return false;
    // Anything drawn there since, by any path, leaves another picture. All
    // are compared before any is put back: the boxes may overlap.
    for (size_t i = 0; i < k.boxes.size(); ++i) {
        const TRect& b = k.boxes[i];
        for (int y = b.Top; y < b.Bottom; ++y)
            if (std::memcmp(image->constScanLine(y) + size_t(b.Left) * 4, k.after[i].constScanLine(y - b.Top),
                            size_t(b.Right - b.Left) * 4))
                return false;
    }
    for (size_t i = 0; i < k.boxes.size(); ++i) {
        const TRect& b = k.boxes[i];
        for (int y = b.Top; y < b.Bottom; ++y)
            std::memcpy(image->scanLine(y) + size_t(b.Left) * 4, k.before[i].constScanLine(y - b.Top),
                        size_t(b.Right - b.Left) * 4);
    }
    BackImageShowsDrawing();
    return true;
}

bool RedrawMayWrite(const TDrawEntity& e) {
    if (e.DrawState != 0 && e.DrawState != -3) return true;
    if (e.Step > 0 && ZeroSizeShape(e, true)) return true;
    switch (e.Kind) {
    // Drawn from their fields alone.
    case ekLine: case ekCircle: case ekOleFrame: case ekPoint: case ekEllipse:
    case ekFilledEdge: case ekFilledCircle: case ekFilledEllipse:
        return false;
    default: return true;
    }
}

bool IsChainPiece(const TDrawEntity& e) {
    return (e.Kind == ekLine || e.Kind == ekArc) && e.PolyIndex == 0 && e.FillColour != 0;
}

const TDrawEntity* MetBefore(const TDListNode* node) {
    for (const TDListNode* n = node ? node->prev : nullptr; n; n = n->prev)
        if (!passedOver(EntityAt(n))) return &EntityAt(n);
    return nullptr;
}

const TDrawEntity* MetAfter(const TDListNode* node) {
    for (const TDListNode* n = node ? node->next : nullptr; n; n = n->next)
        if (!passedOver(EntityAt(n))) return &EntityAt(n);
    return nullptr;
}

std::vector<const TDrawEntity*> ChainBefore(const TDListNode* node, uint8_t d) {
    std::vector<const TDrawEntity*> pieces;
    for (const TDListNode* n = node ? node->prev : nullptr; n; n = n->prev) {
        const TDrawEntity& r = EntityAt(n);
        if (!EntityLive(r.Step, d)) continue;
        // The repaint's path runs on across a record outside any run, from a piece left open before it.
        if (r.PolyIndex == 0 && !IsChainPiece(r)) continue;
        if (!IsChainPiece(r) || r.FillColour > 0) break;
        pieces.push_back(&r);
        if (r.FillColour == -1) break;
    }
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

// An arc runs backward when its flag is 2.
WorldPoint ChainPieceFirst(const TDrawEntity& e) {
    return e.Kind == ekArc ? ArcPoint(e, e.Y2 == 2 ? e.Z2 : e.Z1) : WorldPoint{e.X1, e.Y1};
}
WorldPoint ChainPieceLast(const TDrawEntity& e) {
    return e.Kind == ekArc ? ArcPoint(e, e.Y2 == 2 ? e.Z1 : e.Z2) : WorldPoint{e.X2, e.Y2};
}

TDrawEntity ChainStep(const TDrawEntity& piece, const TDrawEntity& next) {
    // From an arc's last point to the next piece's first the path crosses
    // the corner between their boxes, which neither covers.
    TDrawEntity step = piece;
    step.Kind = ekLine;
    // A line gives the path its start alone, an arc its outline end to end.
    const WorldPoint from = piece.Kind == ekArc ? ChainPieceLast(piece) : ChainPieceFirst(piece),
                     to = ChainPieceFirst(next);
    step.X1 = float(from.x), step.Y1 = float(from.y), step.X2 = float(to.x), step.Y2 = float(to.y);
    if (piece.Kind == ekArc) step.Z1 = step.Z2 = 0;
    return step;
}

void RecordChainStepDamage(const RenderSurface& s, const TDrawEntity& piece, const TDrawEntity& next) {
    RecordEntityDamage(s, ChainStep(piece, next));
}

void RecordChainStepsAt(const RenderSurface& s, const TDrawEntity& e) {
    const uint8_t d = CurrentDrawing;
    if (d < 1 || d > BatchSlot || !DrawingEntities[d]) return;
    if (e.PolyIndex != 0 && EntersOutlineBlock(e)) {
        if (const std::optional<TRect> box = figureBoxAround(e)) RecordScreenDamage(s, *box);
        return;
    }
    if (!IsChainPiece(e)) return;
    // The chain piece the walk met just before, as the drawing's walk meets them.
    const TDrawEntity* before = nullptr;
    // Where the chain goes on from to the next piece: e, or across e from
    // the piece before where the walk passes e over (gone, not yet back).
    const TDrawEntity* from = nullptr;
    bool met = false;
    for (const TDrawEntity& r : EntitiesOf(DrawingEntities[d])) {
        if (&r == &e && passedOver(e)) {
            from = before;
            met = true;
            continue;
        }
        if (passedOver(r)) continue;
        if (met) {
            if (from && IsChainPiece(r) && r.FillColour != -1) RecordChainStepDamage(s, *from, r);
            return;
        }
        if (&r == &e) {
            if (before && e.FillColour != -1) RecordChainStepDamage(s, *before, e);
            from = e.FillColour < 0 ? &e : nullptr;
            met = true;
            continue;
        }
        before = IsChainPiece(r) && r.FillColour < 0 ? &r : nullptr;
    }
}

void RecordChainDamage(const RenderSurface& s, const std::vector<const TDrawEntity*>& before, const TDrawEntity& last) {
    for (size_t i = 0; i < before.size(); ++i) {
        RecordEntityDamage(s, *before[i]);
        RecordChainStepDamage(s, *before[i], i + 1 < before.size() ? *before[i + 1] : last);
    }
}

const std::vector<const TDrawEntity*>& ChainPieces::Before(const TDrawEntity& e) {
    done_.clear();
    const bool piece = IsChainPiece(e);
    if (!piece || e.FillColour == -1) open_.clear();
    if (piece && e.FillColour < 0) open_.push_back(&e);
    if (piece && e.FillColour > 0) open_.swap(done_), open_.clear();
    return done_;
}

KeptRecords::KeptRecords(uint8_t drawing) {
    for (TDrawEntity& e : EntitiesOf(DrawingEntities[drawing]))
        if (RedrawMayWrite(e)) records_.emplace_back(&e, e);
    for (TBitmapItem& b : BitmapsOf(DrawingBitmaps[drawing])) pictureMarks_.emplace_back(&b, b.EditMark);
}

KeptRecords::~KeptRecords() {
    // A redraw neither adds records nor frees them.
    for (auto& [at, kept] : records_) *at = std::move(kept);
    for (auto [at, mark] : pictureMarks_) at->EditMark = mark;
}

namespace {
// Closing edges of faces whose pick look goes with their pick, until they
// are drawn again; a full repaint draws every one anew.
std::unordered_set<const TDrawEntity*> hatchesGone;
}  // namespace

bool PickHatchGone(const TDrawEntity& closingEdge) {
    return !hatchesGone.empty() && hatchesGone.erase(&closingEdge) != 0;
}

void ForgetPickHatchesGone() { hatchesGone.clear(); }

void NotePickGoing(const TDrawEntity& e) {
    // The face is drawn again in mask mode, over the hatch, which it keeps;
    // its outline, drawn in the closing edge's pen all round, may lay nothing
    // over the pick colour (a clear pen, the gaps of dashes): its next draw
    // has the repair lay its whole box. A stretch draws an unfilled figure edge by edge.
    if (e.PolyIndex <= 0 || e.Colour != PickColour || (EditCommand == ecStretch && e.BrushStyle == 2)) return;
    hatchesGone.insert(&e);
}

void RecordEntityDamage(const TDrawEntity& e) {
    NotePickGoing(e);
    if (Is3DView) return RecordDamage(Rect(0, 0, INT32_MAX / 2, INT32_MAX / 2));
    const int ox = OffsetX(), oy = OffsetY();
    forEachScreenBox(e, [ox, oy](const TRect& box) {
        RecordDamage(Rect(std::max(box.Left + ox, 0), std::max(box.Top + oy, 0), std::max(box.Right + ox, 0),
                          std::max(box.Bottom + oy, 0)));
    });
}

namespace {

bool liveAfter(const TDrawEntity& e) {
    const TDListNode* n = PlaceNodeOf(CurrentDrawing, e);
    for (n = n ? n->next : nullptr; n; n = n->next)
        if (live(EntityAt(n))) return true;
    return false;
}

}  // namespace

DrawnOverLater::DrawnOverLater(const RenderSurface& s) : s_(s), ox_(OffsetX()), oy_(OffsetY()) {
    columns_ = std::max(1, (s.BackWidth + Tile - 1) / Tile);
    rows_ = std::max(1, (s.BackHeight + Tile - 1) / Tile);
}

bool DrawnOverLater::markDamaged(const TRect& b, bool wholeTilesOnly) {
    TileSpan t = tilesOf(b, columns_, rows_);
    if (wholeTilesOnly) {
        // A box the repair takes as it is holds only the tiles it covers.
        t.c0 += b.Left % Tile != 0, t.r0 += b.Top % Tile != 0;
        t.c1 -= b.Right % Tile != 0 && b.Right < s_.BackWidth, t.r1 -= b.Bottom % Tile != 0 && b.Bottom < s_.BackHeight;
    }
    bool adds = false;
    for (int r = t.r0; r <= t.r1; ++r)
        for (int c = t.c0; c <= t.c1; ++c) {
            uint8_t& tile = damaged_[size_t(r) * columns_ + c];
            if (tile) continue;
            tile = 1;
            adds = true;
            damagedInView_ += r >= view_.r0 && r <= view_.r1 && c >= view_.c0 && c <= view_.c1;
        }
    const bool before = wholeView_;
    wholeView_ = damagedInView_ > MostOfTheView * tileCount(view_);
    // No box drawn over is recorded from here on. The repair counts a few
    // boxes by their pixels, not their tiles, and may find them short of most
    // of the view: it is handed the whole view.
    if (wholeView_ && !before) RecordDamage(Rect(0, 0, s_.BackWidth, s_.BackHeight));
    return adds;
}

void DrawnOverLater::record(const TRect& box) {
    const TRect b = onBackImage(s_, box);
    if (b.Right <= b.Left || b.Bottom <= b.Top) return;
    // Out to its tiles, so that a box within tiles damaged already changes
    // nothing the repair sees, whether it takes the tiles or the boxes.
    const TileSpan t = tilesOf(b, columns_, rows_);
    const TRect tiles = Rect(t.c0 * Tile, t.r0 * Tile, std::min((t.c1 + 1) * Tile, s_.BackWidth),
                             std::min((t.r1 + 1) * Tile, s_.BackHeight));
    if (markDamaged(tiles, false)) RecordDamage(tiles);
}

void DrawnOverLater::Drawn(const TDrawEntity& e) {
    if (Is3DView) {
        // A projected record has no box to repair around, and one drawn under
        // a live record after it (a pick) would lie over it: the repair draws
        // the whole view again, in the list's order.
        if (!wholeView_ && liveAfter(e)) {
            wholeView_ = true;
            RecordDamage(Rect(0, 0, s_.BackWidth, s_.BackHeight));
        }
        return;
    }
    // Lines and curves alone: a picture or a fill is laid by the repair.
    const bool penOnly = plainStroke(e);
    forEachScreenBox(e, [&](const TRect& box) { DrawnOver(box, penOnly); });
}

void DrawnOverLater::DrawnOver(const TRect& box, bool penOnly) {
    if (Is3DView) return;
    if (marked_.empty()) {
        marked_.assign(size_t(rows_) * columns_, 0);
        // The damage so far, as the repair will take it.
        damaged_.assign(size_t(rows_) * columns_, 0);
        view_ = viewTiles(ox_, oy_, s_.PaintWidth, s_.PaintHeight, columns_, rows_);
        // A copy: the marking may add to the damage.
        for (const TRect& b : std::vector<TRect>(EraseDamage)) markDamaged(b, true);
    }
    // The grid and the paper's frame lie over every entity in a repaint.
    if (!frame_) {
        frame_ = PaperFrameBox().value_or(Rect(0, 0, 0, 0));
        // The square on its corner stands out of it, inside and out.
        mark_ = PaperCornerMarkBox(s_).value_or(Rect(0, 0, 0, 0));
    }
    const TRect &f = *frame_, &m = mark_;
    const bool meetsMark = box.Left < m.Right && m.Left < box.Right && box.Top < m.Bottom && m.Top < box.Bottom;
    const bool meetsFrame =
        meetsMark || (box.Left < f.Right && f.Left < box.Right && box.Top < f.Bottom && f.Top < box.Bottom &&
                      !(box.Left > f.Left && box.Right < f.Right - 1 && box.Top > f.Top && box.Bottom < f.Bottom - 1));
    // The grid's not-xor dots are laid over by the repair; the frame's
    // solid pen is simply drawn again.
    // A back image drawn for another view is left to the repair, which
    // draws it anew in full.
    if (ShowGrid || (meetsFrame && (!penOnly || !(BackImageView == CurrentBackView())))) {
        if (!wholeView_) record(box);
    } else if (meetsFrame) frameOwed_ = true;
    const TRect b = Rect(box.Left + ox_, box.Top + oy_, box.Right + ox_, box.Bottom + oy_);
    if (b.Right <= 0 || b.Bottom <= 0 || b.Left >= s_.BackWidth || b.Top >= s_.BackHeight) return;
    drawnUnion_ = drawnBoxes_.empty() ? b
                                      : Rect(std::min(drawnUnion_.Left, b.Left), std::min(drawnUnion_.Top, b.Top),
                                             std::max(drawnUnion_.Right, b.Right), std::max(drawnUnion_.Bottom, b.Bottom));
    drawnBoxes_.push_back(b);
    drawnMet_.push_back(0);
    near_.reset();
    const TileSpan t = tilesOf(b, columns_, rows_);
    for (int r = t.r0; r <= t.r1; ++r) std::fill_n(marked_.begin() + size_t(r) * columns_ + t.c0, t.c1 - t.c0 + 1, 1);
    any_ = true;
}

void DrawnOverLater::recordDrawnWithin(const TRect& box) {
    const int l = box.Left + ox_, t = box.Top + oy_, r = box.Right - 1 + ox_, b = box.Bottom - 1 + oy_;
    if (r < 0 || b < 0 || l >= s_.BackWidth || t >= s_.BackHeight) return;
    // Of a few boxes drawn over, each a later record meets is damage as it
    // is: the repair draws again what was drawn over there, not its tiles.
    if (drawnBoxes_.size() <= ExactDrawnBoxes) {
        for (size_t i = 0; i < drawnBoxes_.size(); ++i) {
            const TRect& d = drawnBoxes_[i];
            if (drawnMet_[i] || d.Right <= l || r < d.Left || d.Bottom <= t || b < d.Top) continue;
            drawnMet_[i] = 1;
            const TRect in = withinBackImage(s_, d);
            // Within tiles damaged already it changes nothing the repair sees.
            const TileSpan span = tilesOf(in, columns_, rows_);
            bool kept = true;
            for (int row = span.r0; row <= span.r1 && kept; ++row)
                for (int c = span.c0; c <= span.c1 && kept; ++c) kept = damaged_[size_t(row) * columns_ + c] != 0;
            if (kept) continue;
            markDamaged(in, true);
            RecordDamage(in);
        }
        return;
    }
    const TileSpan span = tilesOf(Rect(l, t, r + 1, b + 1), columns_, rows_);
    for (int row = span.r0; row <= span.r1; ++row)
        forEachRun(marked_, columns_, row, span.c0, span.c1, [&](int from, int past) {
            record(Rect(from * Tile - ox_, row * Tile - oy_, past * Tile - ox_, (row + 1) * Tile - oy_));
        });
}

void DrawnOverLater::Passed(const TDrawEntity& e) {
    // Once most of the view is damaged the repair draws all of it.
    if (!any_ || wholeView_) return;
    if (!near_)
        near_.emplace(ox_, oy_, drawnBoxes_.size() > DamageBounds::MaxBoxes ? std::vector<TRect>{drawnUnion_} : drawnBoxes_);
    if (!near_->mayMeet(e)) return;
    // The screen changed under a later record only where something was
    // drawn now: there the repair draws both again, in list order. The
    // rest of its box is as the full repaint leaves it.
    if (const std::optional<TRect> box = EntityScreenBox(e)) recordDrawnWithin(*box);
}

void DrawnOverLater::PassedWithin(const TRect& box) {
    if (any_ && !wholeView_) recordDrawnWithin(box);
}

DamageCover::DamageCover(const RenderSurface& s)
    : s_(s), columns_(std::max(1, (s.BackWidth + Tile - 1) / Tile)), rows_(std::max(1, (s.BackHeight + Tile - 1) / Tile)) {
    marked_.assign(size_t(rows_) * columns_, 0);
    view_ = viewTiles(OffsetX(), OffsetY(), s.PaintWidth, s.PaintHeight, columns_, rows_);
    Update();
}

void DamageCover::take(const TRect& backPixels) {
    if (backPixels.Right <= backPixels.Left || backPixels.Bottom <= backPixels.Top) return;
    const TileSpan t = tilesOf(backPixels, columns_, rows_);
    // Only the view's tiles count, as the repair counts them.
    for (int r = std::max(t.r0, view_.r0); r <= std::min(t.r1, view_.r1); ++r)
        for (int c = std::max(t.c0, view_.c0); c <= std::min(t.c1, view_.c1); ++c) {
            uint8_t& tile = marked_[size_t(r) * columns_ + c];
            inView_ += !tile;
            tile = 1;
        }
    const int all = tileCount(view_);
    most_ = all > 0 && inView_ > MostOfTheView * all;
}

void DamageCover::Update() {
    for (; seen_ < EraseDamage.size() && !most_; ++seen_) take(EraseDamage[seen_]);
    seen_ = EraseDamage.size();
}

void DamageCover::Cover(const TDrawEntity& e) {
    if (most_) return;
    forEachScreenBox(e, [this](const TRect& box) { take(onBackImage(s_, box)); });
}

DamageBounds::DamageBounds(int ox, int oy, const std::vector<TRect>& boxes, bool toTiles) {
    if (boxes.empty() || !(Zoom > 0)) return;
    std::vector<TRect> kept(boxes.begin(), boxes.end());
    if (kept.size() > MaxBoxes) {
        TRect u = kept.front();
        for (const TRect& b : kept)
            u = Rect(std::min(u.Left, b.Left), std::min(u.Top, b.Top), std::max(u.Right, b.Right),
                     std::max(u.Bottom, b.Bottom));
        kept = {u};
    }
    // Paint-box pixels, out to the damaged tiles' edges (or the boxes' own)
    // and by what a float's rounding may shift a box.
    constexpr long double Slack = 4;
    for (int g = 0; g < 16; ++g) {
        const ScreenTransform s(GroupScale[g]);
        const long double perPixel = s.scale / (long double)Zoom;
        if (!(perPixel > 0) || !std::isfinite(perPixel)) return;
        Group& to = groups_[g];
        to.perPixel = double(perPixel);
        for (const TRect& b : kept) {
            const int tile = toTiles ? Tile : 1;
            const long double l = (b.Left / tile) * tile - ox - Slack;
            const long double r = ((b.Right - 1) / tile + 1) * tile - ox + Slack;
            const long double t = (b.Top / tile) * tile - oy - Slack;
            const long double btm = ((b.Bottom - 1) / tile + 1) * tile - oy + Slack;
            to.boxes.push_back({double(l * perPixel + s.originX), double(t * perPixel + s.originY),
                                double(r * perPixel + s.originX), double(btm * perPixel + s.originY)});
        }
        // The exact test's own double arithmetic, so that its margin for a
        // pen up to HullWidth is never beyond the hull's.
        const double pad = (double(DamageBaseMargin) + HullWidth) * to.perPixel;
        double hl = INFINITY, ht = INFINITY, hr = -INFINITY, hb = -INFINITY;
        for (const Box& b : to.boxes) {
            hl = std::min(hl, b.l - pad), ht = std::min(ht, b.t - pad);
            hr = std::max(hr, b.r + pad), hb = std::max(hb, b.b + pad);
        }
        auto down = [](double v) {
            const float f = float(v);
            return double(f) > v ? std::nextafter(f, -INFINITY) : f;
        };
        auto up = [](double v) {
            const float f = float(v);
            return double(f) < v ? std::nextafter(f, INFINITY) : f;
        };
        to.hull = {down(hl), down(ht), up(hr), up(hb)};
        // A box with no value (min and max pass it over) rejects nothing.
        for (const Box& b : to.boxes)
            if (std::isnan(b.l) || std::isnan(b.t) || std::isnan(b.r) || std::isnan(b.b))
                to.hull = {-INFINITY, -INFINITY, INFINITY, INFINITY};
    }
    usable_ = true;
}

std::vector<GroupBoxes> DamageBounds::Questions(long double pixels) const {
    if (!usable_) return {};
    // Every group holds the same boxes, each in its own units.
    std::vector<GroupBoxes> questions(groups_[0].boxes.size());
    for (size_t i = 0; i < questions.size(); ++i)
        for (int g = 0; g < 16; ++g) {
            const Group& from = groups_[g];
            const Box& x = from.boxes[i];
            const long double pad = pixels * from.perPixel;
            PlaceBox& q = questions[i][size_t(g)];
            q = PlaceBox::Spanning((long double)x.l - pad, (long double)x.t - pad, (long double)x.r + pad,
                                   (long double)x.b + pad);
            // A box not finite takes every record of its group.
            if (q.Empty()) q = {-INFINITY, -INFINITY, INFINITY, INFINITY};
        }
    return questions;
}

Repair RepairDamageOn(const RenderSurface& s) {
    if (EraseDamage.empty()) return Repair::Done;
    std::vector<TRect> boxes;
    boxes.swap(EraseDamage);
    if (Is3DView || !s.Back || CurrentDrawing < 1 || !(BackImageView == CurrentBackView())) return Repair::WholeView;
    const DamageArea a(s, boxes);
    TCanvas& back = *s.Back;
    // Most of the view damaged: one pass over everything, without a clip or
    // a box per entity, costs less than a clipped one that draws nearly all
    // of it. On the back image as it is, which a full repaint would make
    // anew at the same size and white.
    const bool whole = a.coversMostOfView(s.PaintWidth, s.PaintHeight);
    if (whole && BackImageSize(s.PaintWidth, s.PaintHeight) != std::pair{s.BackWidth, s.BackHeight})
        return Repair::WholeView;
    TRegion clip;
    if (!whole) {
        clip.rgn = a.region();
        back.SelectClipRgn(&clip);
        // The fills drawn inside select clips of their own.
        back.SetMetaRgn();
    }
    StartViewBackground(s, true);
    DrawPastedPictures(s);
    TDList* list = DrawingEntities[CurrentDrawing];
    const auto wholeList = [list](auto&& f) {
        for (TDrawEntity& e : EntitiesOf(list)) f(e);
    };
    const DamageBounds near(a.ox, a.oy, boxes, a.tiled);
    const auto meets = [&a, &near](const TDrawEntity& e) { return meetsDamage(a, near, e); };
    const auto meetsBox = [&a](const TRect& box) { return a.meets(box); };
    if (whole) redrawEntities(s, wholeList, [](const TDrawEntity& e) { return live(e); }, [](const TRect&) { return true; });
    else if (const std::vector<GroupBoxes> questions = near.Questions(DamageBaseMargin + DamageBounds::HullWidth + 1);
             !questions.empty()) {
        // The many records of a fine pen reach less beyond their boxes.
        const std::vector<GroupBoxes> fine = near.Questions(DamageBaseMargin + PlaceFinePen + 1);
        const LineSieve lines(a);
        redrawEntities(s, [&](auto&& f) { forEachNear(questions, fine, lines, f); }, meets, meetsBox);
    } else {
        redrawEntities(s, wholeList, meets, meetsBox);
    }
    DrawFrameOverView(s);
    if (!whole) back.ClearMetaRgn();
    BackImageShowsDrawing();
    return Repair::Done;
}
