// The envelope: one drag to the lower right cleans up the straight lines in
// its window. Three passes each cut the lines taken at their crossings, drop
// what lies between two crossings, stubs and covered lines, join collinear
// pieces and merge duplicates. The whole release is one undo step: the
// lines it changes keep their states, the pieces it makes are of its
// generation.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "state/mainwindow.h"
#include "state/among.h"
#include "state/pressstate.h"
#include "input/preview.h"
#include "input/selectparts.h"
#include "state/toolstate.h"
#include "state/editoption_settings.h"
#include "platform/faults.h"
#include "platform/paintbox.h"
#include "render/erase.h"
#include "render/renderstate.h"
#include "store/drawings.h"
#include "store/entities.h"
#include "store/inplace_edits.h"
#include "state/drawingwindow.h"
#include "state/requests.h"
#include "state/undostate.h"

namespace {

using LD = double;

// The marks of the lines a pass takes; the own colour waits in SavedColour.
constexpr TColor InsideMark = 0x010001, OneEndMark = 0xFF0002, CrossingMark = PickColour;
constexpr int Passes = 3;

bool marked(const TDrawEntity& e) { return among(e.Colour, {InsideMark, OneEndMark, CrossingMark}); }

struct Box {
    LD x1, y1, x2, y2;
};
struct Pt {
    LD x, y;
};

// Halves to even, as every comparison of the command rounds. Written out, as
// the library's call costs more than the comparisons it serves: adding 2^52
// leaves no fraction, and the rounding that drops it is the default one.
LD rounded(LD v) {
    constexpr LD big = 4503599627370496.0;
    const LD a = std::fabs(v);
    if (!(a < big)) return v;
    return std::copysign((a + big) - big, v);
}
bool roundedEqual(Pt a, Pt b) { return rounded(a.x) == rounded(b.x) && rounded(a.y) == rounded(b.y); }

struct Key {
    LD x, y;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        return std::hash<LD>()(k.x) * 1000003u ^ std::hash<LD>()(k.y);
    }
};
Key keyOf(Pt p) { return {rounded(p.x) + 0.0, rounded(p.y) + 0.0}; }

// A line's geometry in its own group's units.
struct Line {
    Pt a{}, b{};
    bool vertical = false;
    LD m = 0, c = 0;   // slope and intercept unless vertical
    LD roundSlope = 0;
    Line() = default;
    explicit Line(const TDrawEntity& e) : a{e.X1, e.Y1}, b{e.X2, e.Y2}, vertical(e.X1 == e.X2) {
        if (!vertical) {
            m = (a.y - b.y) / (a.x - b.x);
            c = (a.x * b.y - b.x * a.y) / (a.x - b.x);
            roundSlope = rounded(m);
        }
    }
    LD yAt(LD x) const { return m * x + c; }
    // A point on this line, rounded.
    bool holds(Pt p) const { return vertical ? p.x == a.x : rounded(p.y) == rounded(yAt(p.x)); }
    // Both ends of another line on this one.
    bool carries(const Line& f) const {
        if (vertical || f.vertical) return vertical && f.vertical && a.x == f.a.x;
        return holds(f.a) && holds(f.b);
    }
    // The order along the line: by x with ties by y, by y when upright.
    bool below(Pt p, Pt q) const { return vertical ? p.y < q.y : p.x < q.x || (p.x == q.x && p.y < q.y); }
    LD along(Pt p) const { return vertical ? p.y : p.x; }
};

bool pointLike(const TDrawEntity& e) { return e.X1 == e.X2 && e.Y1 == e.Y2; }
// Within a line's extent widened by one unit, along x or, upright, along y.
bool within(const Line& l, Pt p) {
    const LD lo = std::min(l.along(l.a), l.along(l.b)) - 1, hi = std::max(l.along(l.a), l.along(l.b)) + 1;
    const LD v = l.along(p);
    return lo <= v && v <= hi;
}

// Between a line's two ends and at neither of them.
bool betweenEnds(const Line& l, Pt p) {
    const LD lo = std::min(l.along(l.a), l.along(l.b)), hi = std::max(l.along(l.a), l.along(l.b));
    const LD v = l.along(p);
    return lo < v && v < hi && !roundedEqual(p, l.a) && !roundedEqual(p, l.b);
}

bool strictlyInside(Pt p, const Box& w) { return w.x1 < p.x && p.x < w.x2 && w.y1 < p.y && p.y < w.y2; }
bool boxOutside(const TDrawEntity& e, const Box& w) {
    return std::max(e.X1, e.X2) < w.x1 || std::min(e.X1, e.X2) > w.x2 || std::max(e.Y1, e.Y2) < w.y1 ||
           std::min(e.Y1, e.Y2) > w.y2;
}

// ---- a grid over points or segments, so that a line meets only its neighbours

class Grid {
public:
    Grid(const Box& b, size_t count) : box(b) {
        n = std::clamp(int(std::sqrt(LD(count))), 1, 256);
        cw = std::max((b.x2 - b.x1) / n, LD(1e-9));
        ch = std::max((b.y2 - b.y1) / n, LD(1e-9));
    }
    // Entries go in by add or put; seal then sorts them into their cells in
    // one array, the order of each cell kept.
    void add(Pt p, int32_t i) { put(cell(col(p.x), row(p.y)), i); }
    void put(size_t c, int32_t i) { pending.push_back({uint32_t(c), i}); }
    void seal() {
        start.assign(size_t(n) * size_t(n) + 1, 0);
        for (const Entry& e : pending) ++start[e.cell + 1];
        for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
        std::vector<uint32_t> next(start.begin(), start.end() - 1);
        ids.resize(pending.size());
        for (const Entry& e : pending) ids[next[e.cell]++] = e.id;
        pending = {};
    }
    std::span<const int32_t> in(size_t c) const { return {ids.data() + start[c], ids.data() + start[c + 1]}; }
    // Every cell a segment passes within `margin` of, once each.
    template <typename F> void along(Pt p, Pt q, LD margin, F&& fn) const {
        if (p.x > q.x) std::swap(p, q);
        const int c0 = col(p.x - margin), c1 = col(q.x + margin);
        // The margin in x dwarfs what the product loses against a quotient.
        const LD across = q.x != p.x ? 1 / (q.x - p.x) : 0;
        for (int cx = c0; cx <= c1; ++cx) {
            LD lo = box.x1 + cx * cw - margin, hi = lo + cw + 2 * margin;
            LD ya = p.y, yb = q.y;
            if (q.x != p.x) {
                const LD t0 = std::clamp((lo - p.x) * across, LD(0), LD(1));
                const LD t1 = std::clamp((hi - p.x) * across, LD(0), LD(1));
                ya = p.y + (q.y - p.y) * t0, yb = p.y + (q.y - p.y) * t1;
            }
            const int r0 = row(std::min(ya, yb) - margin), r1 = row(std::max(ya, yb) + margin);
            for (int r = r0; r <= r1; ++r) fn(cell(cx, r));
        }
    }
    std::span<const int32_t> at(Pt p) const { return in(cell(col(p.x), row(p.y))); }
    const Box box;

private:
    int n;
    LD cw, ch;
    struct Entry {
        uint32_t cell;
        int32_t id;
    };
    std::vector<Entry> pending;
    std::vector<uint32_t> start;   // where each cell's entries begin in ids, and the end
    std::vector<int32_t> ids;
    // Clamped before the cast: a far or broken value must not overflow it.
    int index(LD v) const {
        if (!(v >= 0)) return 0;
        return v >= n - 1 ? n - 1 : int(v);
    }
    int col(LD x) const { return index((x - box.x1) / cw); }
    int row(LD y) const { return index((y - box.y1) / ch); }
    size_t cell(int cx, int r) const { return size_t(r) * size_t(n) + size_t(cx); }
};

// Segments registered along their length; a query by one end point finds
// every segment that could carry a line through it. Segments too steep to
// register by x are kept apart and always offered.
class SegmentGrid {
public:
    explicit SegmentGrid(const std::vector<Line>& lines) : grid(extent(lines), lines.size()) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            // Two units cover the rounding of the comparisons; a steep line
            // reaches further past its ends by the tolerance of (x - x1)(x2 - x1) >= -1.
            const LD dx = std::fabs(l.a.x - l.b.x), dy = std::fabs(l.a.y - l.b.y);
            const LD margin = l.vertical ? 2 : 2 + 1 / dx + dy / (dx * dx);
            if (!(margin <= 8)) {
                loose.push_back(int32_t(i));
                continue;
            }
            grid.along(l.a, l.b, margin, [&](size_t c) { grid.put(c, int32_t(i)); });
        }
        grid.seal();
    }
    template <typename F> void near(Pt p, F&& fn) const {
        for (int32_t i : grid.at(p)) fn(i);
        for (int32_t i : loose) fn(i);
    }

private:
    static Box extent(const std::vector<Line>& lines) {
        Box b{0, 0, 1, 1};
        bool first = true;
        for (const Line& l : lines)
            for (Pt p : {l.a, l.b}) {
                if (first) b = {p.x, p.y, p.x, p.y}, first = false;
                b = {std::min(b.x1, p.x), std::min(b.y1, p.y), std::max(b.x2, p.x), std::max(b.y2, p.y)};
            }
        return {b.x1 - 2, b.y1 - 2, b.x2 + 2, b.y2 + 2};
    }
    Grid grid;
    std::vector<int32_t> loose;
};

// ---- one pass ------------------------------------------------------------

enum PointType : uint8_t { Dropped = 0, FreeEnd = 1, Inner = 2, Crossing = 3 };
struct ListPoint {
    Pt p;
    bool onBoth;
    uint8_t type = Dropped;
};

class Envelope {
public:
    Envelope(DrawingWindowBase& w, const ToolEvent& ev) : w(w), d(CurrentDrawing) {
        const int px1 = std::min(PressPoint.x, ev.x), px2 = std::max(PressPoint.x, ev.x);
        const int py1 = std::min(PressPoint.y, ev.y), py2 = std::max(PressPoint.y, ev.y);
        for (size_t g = 0; g < windows.size(); ++g) {
            const LD s = GroupScale[g];
            windows[g] = {PixelToDrawingX(px1, s), PixelToDrawingY(py1, s), PixelToDrawingX(px2, s),
                          PixelToDrawingY(py2, s)};
        }
    }
    void pass();
    TInPlaceEdit* edit = nullptr;
    bool changed = false;   // the pass dropped, made or moved a line

private:
    int made = 0;   // pieces made so far
    DrawingWindowBase& w;
    const uint8_t d;
    std::array<Box, 16> windows{};
    std::vector<TDrawEntity*> lines;   // the marked lines, list order, pieces after them
    size_t firstPiece = 0;             // where the pieces start in lines
    // The lines about the window in list order: after the first pass only
    // they and the pieces can be taken, as no other line changes.
    std::vector<TDrawEntity*> about;
    bool walked = false;
    std::vector<Line> neighbours;   // step 5's copies of the lines about the window
    std::vector<ListPoint> points;
    std::unordered_map<Key, int32_t, KeyHash> pointAt;   // rounded place -> packed point
    std::unordered_set<const TDrawEntity*> kept;

    const Box& windowOf(const TDrawEntity& e) const { return windows[e.Group & 15]; }
    bool live(const TDrawEntity& e) const { return EntityLive(e.Step, d); }
    bool takes(const TDrawEntity& e) const;
    TColor markFor(const TDrawEntity& e) const;
    int32_t mark();
    void markOne(TDrawEntity& e);
    void keepForUndo();
    void dropCoveredInsideLines();
    void addPoints();
    void mergePoints();
    void cut();
    void makePiece(const TDrawEntity& e, const ListPoint& p, const ListPoint& q, bool typeRule);
    void endsBecomeInner(const TDrawEntity& e);
    void joinCollinear();
    void dropCoveredPieces();
    void dropDuplicatesAndRestore();
    void drop(TDrawEntity& e) {
        e.Step = -1;
        changed = true;
    }
    std::vector<TDrawEntity*> liveLines() const {
        std::vector<TDrawEntity*> out;
        for (TDrawEntity* e : lines)
            if (live(*e) && marked(*e)) out.push_back(e);
        return out;
    }
};

bool Envelope::takes(const TDrawEntity& e) const {
    if (e.Kind != ekLine || e.PolyIndex != 0 || !live(e) || !OnEditableLayer(e, d)) return false;
    if (HorakuMode == 0) return e.Colour == PenColour;
    if (HorakuMode == 1) return e.LineType == 1;
    return true;
}

TColor Envelope::markFor(const TDrawEntity& e) const {
    const Box& W = windowOf(e);
    const bool inA = strictlyInside({e.X1, e.Y1}, W), inB = strictlyInside({e.X2, e.Y2}, W);
    if (inA && inB) return InsideMark;
    if (inA || inB) return OneEndMark;
    auto sides = [](LD a, LD b, LD edge) { return (a < edge) != (b < edge); };
    if (e.X1 == e.X2) {
        const bool across = sides(e.Y1, e.Y2, W.y1) || sides(e.Y1, e.Y2, W.y2);
        return W.x1 <= e.X1 && e.X1 < W.x2 && across ? CrossingMark : 0;
    }
    if (e.Y1 == e.Y2) {
        const bool across = sides(e.X1, e.X2, W.x1) || sides(e.X1, e.X2, W.x2);
        return W.y1 <= e.Y1 && e.Y1 < W.y2 && across ? CrossingMark : 0;
    }
    const Line l(e);
    auto between = [](LD v, LD lo, LD hi) { return lo < v && v < hi; };
    const bool meets = between(l.yAt(W.x2), W.y1, W.y2) || between(l.yAt(W.x1), W.y1, W.y2) ||
                       between((W.y2 - l.c) / l.m, W.x1, W.x2) || between((W.y1 - l.c) / l.m, W.x1, W.x2);
    const bool apart = std::max(e.X1, e.X2) <= W.x1 || std::min(e.X1, e.X2) >= W.x2 ||
                       std::max(e.Y1, e.Y2) <= W.y1 || std::min(e.Y1, e.Y2) >= W.y2;
    return meets && !apart ? CrossingMark : 0;
}

// Steps 2 and 5 in one walk: the lines taken are marked, and the lines about
// the window are kept as they now are for the comparisons. Every mark needs
// the line's box to meet the window, so a line wholly outside is passed by.
void Envelope::markOne(TDrawEntity& e) {
    if (e.Kind != ekLine || e.PolyIndex != 0 || boxOutside(e, windowOf(e)) || !live(e)) return;
    about.push_back(&e);
    if (takes(e)) {
        if (const TColor m = markFor(e)) {
            e.SavedColour = e.Colour;
            e.Colour = m;
            e.WorkMark = 0;
            e.DrawState = -2;
            lines.push_back(&e);
        }
    }
    neighbours.emplace_back(e);
}

int32_t Envelope::mark() {
    neighbours.clear();
    if (!walked) {
        walked = true;
        lines.clear();
        for (TDrawEntity& e : EntitiesOf(DrawingEntities[d])) markOne(e);
    } else {
        // The pieces were added at the end of the list, after every line about the window.
        std::vector<TDrawEntity*> walk = std::move(about);
        walk.insert(walk.end(), lines.begin() + std::ptrdiff_t(firstPiece), lines.end());
        about.clear();
        lines.clear();
        for (TDrawEntity* e : walk) markOne(*e);
    }
    firstPiece = lines.size();
    return int32_t(lines.size());
}

// Step 4: the lines as they were before the command, once each.
void Envelope::keepForUndo() {
    if (!edit) {
        EmptyBuffer(CopyBuffer);
        edit = &BeginInPlaceEdit(ecEnvelope);
    }
    for (TDrawEntity* e : lines) {
        if (e->Step == edit->Generation || !kept.insert(e).second) continue;
        TFigureEntity* c = TFigureEntity::Init(nullptr, FigureCopyOf(*e));
        c->Colour = PickColour;
        c->WorkMark = 0;
        CopyBuffer->Add(c);
        const TColor m = e->Colour;
        e->Colour = e->SavedColour;
        KeepStateBefore(*edit, *e);
        e->Colour = m;
    }
}

// Step 6: an inside line that another line covers goes.
void Envelope::dropCoveredInsideLines() {
    const std::vector<Line>& geometry = neighbours;
    const SegmentGrid grid(geometry);
    for (TDrawEntity* e : lines) {
        if (e->Colour != InsideMark || !live(*e)) continue;
        const Line l(*e);
        bool covered = false;
        grid.near(l.a, [&](int32_t i) {
            const Line& f = geometry[size_t(i)];
            if (covered || !l.carries(f)) return;
            const LD lo = std::min(l.along(f.a), l.along(f.b)), hi = std::max(l.along(f.a), l.along(f.b));
            covered = lo < l.along(l.a) && l.along(l.a) < hi && lo < l.along(l.b) && l.along(l.b) < hi;
        });
        if (covered) drop(*e);
    }
}

// The points one line gathers in step 7, in the order they come. Only its
// first four count when it gathers fewer than five; else only those where
// it touches the other line, but every point still moves its lowest and
// highest. So a line crossed by many others keeps few of them.
class Gathered {
public:
    void add(const Line& l, Pt p, bool onBoth) {
        if (count == 0) low = high = p;
        if (l.below(p, low)) low = p;
        if (l.below(high, p)) high = p;
        if (count < 4) first[size_t(count)] = {p, onBoth};
        if (onBoth) touching.push_back({p, onBoth});
        ++count;
    }
    // Step 7's types, and the points that keep one, onto the list.
    void typeInto(std::vector<ListPoint>& points) {
        const bool many = count >= 5;
        const ListPoint* begin = many ? touching.data() : first.data();
        const size_t n = many ? touching.size() : size_t(count);
        for (size_t k = 0; k < n; ++k) {
            ListPoint q = begin[k];
            q.type = roundedEqual(q.p, low) || roundedEqual(q.p, high) ? FreeEnd : Inner;
            points.push_back(q);
        }
    }

private:
    int count = 0;
    Pt low{}, high{};
    std::array<ListPoint, 4> first{};
    std::vector<ListPoint> touching;
};

// Step 7's view of one marked line.
struct Seg {
    Line l;
    LD lo = 0, hi = 0;   // its extent along the line
    // Where a crossing within one unit of it can lie: the line from a to b,
    // its extent widened by a unit, with the slack about it, and the box of that.
    Pt a{}, b{};
    LD slack = 0;
    Box reach{};
    bool live = false, point = false, loose = false;
    uint8_t group = 0;
};

// Where the lines of two marked lines cross, worked out always with the
// earlier line first so that a pair gives the same point either way.
bool crossing(const Line& a, const Line& b, Pt& at) {
    if (a.vertical && b.vertical) return false;
    if (a.vertical) at = {a.a.x, b.yAt(a.a.x)};
    else if (b.vertical) at = {b.a.x, a.yAt(b.a.x)};
    else {
        if (a.roundSlope == b.roundSlope) return false;
        const LD dm = a.m - b.m;
        at = {(b.c - a.c) / dm, (a.m * b.c - b.m * a.c) / dm};
    }
    return true;
}

// Step 7: the points of every marked line: its ends outside the window and
// its crossings with the other marked lines of its group inside it.
//
// A line crossed five times or more keeps only the points where it touches
// the other line, and of them as free ends only those at its lowest or
// highest crossing. When some crossing lies more than two units beyond each
// end, no touching point can be one of those, so a few crossings tried in a
// scattered order and the lines that come near it settle the line; only
// the others are worked out against every line.
void Envelope::addPoints() {
    points.clear();
    const size_t n = lines.size();
    std::vector<Seg> segs(n);
    Box extent{0, 0, 0, 0};
    bool anyReach = false;
    for (size_t i = 0; i < n; ++i) {
        const TDrawEntity& e = *lines[i];
        Seg& s = segs[i];
        s.l = Line(e);
        s.live = live(e);
        s.point = pointLike(e);
        s.group = e.Group;
        const Line& l = s.l;
        s.lo = std::min(l.along(l.a), l.along(l.b));
        s.hi = std::max(l.along(l.a), l.along(l.b));
        // Rounding in the crossing moves a point along the other line by a
        // hair; the slack covers it many times over.
        if (l.vertical) {
            s.slack = 1 + 1e-6 * std::fabs(l.a.x);
            s.a = {l.a.x, s.lo - 1}, s.b = {l.a.x, s.hi + 1};
        } else {
            const LD x0 = s.lo - 1, x1 = s.hi + 1, ya = l.yAt(x0), yb = l.yAt(x1);
            s.slack = 1 + 1e-6 * (std::fabs(l.m) * (std::fabs(x0) + std::fabs(x1)) + std::fabs(l.c));
            s.a = {x0, ya}, s.b = {x1, yb};
        }
        s.reach = {std::min(s.a.x, s.b.x) - s.slack, std::min(s.a.y, s.b.y) - s.slack,
                   std::max(s.a.x, s.b.x) + s.slack, std::max(s.a.y, s.b.y) + s.slack};
        const Box& r = s.reach;
        s.loose = !(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2));
        if (s.loose || s.point) continue;
        extent = anyReach ? Box{std::min(extent.x1, r.x1), std::min(extent.y1, r.y1), std::max(extent.x2, r.x2),
                                std::max(extent.y2, r.y2)}
                          : r;
        anyReach = true;
    }
    Grid grid(extent, 4 * n);
    const LD span = std::max(extent.x2 - extent.x1, extent.y2 - extent.y1);
    std::vector<int32_t> loose;
    for (size_t i = 0; i < n; ++i) {
        Seg& s = segs[i];
        if (s.point) continue;
        // Slack wider than the whole would visit every cell.
        if (!(s.slack < span)) s.loose = true;
        if (s.loose) loose.push_back(int32_t(i));
        else grid.along(s.a, s.b, s.slack, [&](size_t c) { grid.put(c, int32_t(i)); });
    }
    grid.seal();
    // The crossing of line i with line j inside i's window, when they cross there.
    auto meet = [&](size_t i, size_t j, Pt& at) {
        const Seg& f = segs[j];
        if (j == i || f.group != segs[i].group || f.point) return false;
        if (!crossing(segs[std::min(i, j)].l, segs[std::max(i, j)].l, at)) return false;
        return strictlyInside(at, windowOf(*lines[i]));
    };
    auto touches = [&](size_t i, size_t j, Pt at) { return within(segs[i].l, at) && within(segs[j].l, at); };

    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::minstd_rand scatter(7);
    std::shuffle(order.begin(), order.end(), scatter);
    constexpr size_t Tries = 256;
    std::vector<uint32_t> seen(n, 0);
    std::vector<int32_t> near;
    std::vector<ListPoint> own;
    for (size_t i = 0; i < n; ++i) {
        const TDrawEntity& e = *lines[i];
        const Seg& s = segs[i];
        if (!s.live) continue;
        const Line& l = s.l;
        own.clear();
        if (e.Colour == CrossingMark) {
            own.push_back({l.a, true});
            own.push_back({l.b, true});
        } else if (e.Colour == OneEndMark) {
            own.push_back({strictlyInside(l.a, windowOf(e)) ? l.b : l.a, true});
        }
        bool settled = false;
        if (!s.point) {
            size_t count = own.size();
            bool farLow = false, farHigh = false;
            Pt at;
            for (size_t k = 0; k < std::min(n, Tries) && !settled; ++k) {
                const size_t j = order[(i + k) % n];
                if (!meet(i, j, at)) continue;
                ++count;
                farLow = farLow || l.along(at) < s.lo - 2;
                farHigh = farHigh || l.along(at) > s.hi + 2;
                settled = count >= 5 && farLow && farHigh;
            }
        }
        if (settled) {
            near.clear();
            auto offer = [&](int32_t j) {
                if (seen[size_t(j)] != i + 1) seen[size_t(j)] = uint32_t(i + 1), near.push_back(j);
            };
            if (s.loose) {
                for (size_t j = 0; j < n; ++j) near.push_back(int32_t(j));
            } else {
                grid.along(s.a, s.b, s.slack, [&](size_t c) {
                    for (int32_t j : grid.in(c)) offer(j);
                });
                for (int32_t j : loose) offer(j);
                std::sort(near.begin(), near.end());
            }
            for (const ListPoint& q : own) points.push_back({q.p, true, Inner});
            for (int32_t j : near) {
                const Seg& f = segs[size_t(j)];
                const Box& r = f.reach;
                if (!s.loose && !f.loose &&
                    (r.x2 < s.reach.x1 || r.x1 > s.reach.x2 || r.y2 < s.reach.y1 || r.y1 > s.reach.y2))
                    continue;
                Pt at;
                if (meet(i, size_t(j), at) && touches(i, size_t(j), at)) points.push_back({at, true, Inner});
            }
            continue;
        }
        Gathered g;
        for (const ListPoint& q : own) g.add(l, q.p, true);
        if (!s.point)
            for (size_t j = 0; j < n; ++j) {
                Pt at;
                if (meet(i, j, at)) g.add(l, at, touches(i, j, at));
            }
        g.typeInto(points);
    }
}

// Step 8: points at one rounded place become one, the first of them, which
// takes the types of the others; the list is packed in its order.
void Envelope::mergePoints() {
    pointAt.clear();
    std::vector<ListPoint> packed;
    packed.reserve(points.size());
    for (const ListPoint& q : points) {
        auto [it, fresh] = pointAt.try_emplace(keyOf(q.p), int32_t(packed.size()));
        if (fresh) {
            packed.push_back(q);
            continue;
        }
        ListPoint& first = packed[size_t(it->second)];
        first.onBoth = first.onBoth || q.onBoth;
        if (first.type == FreeEnd && q.type == Inner) first.type = Inner;
        else if (first.type == Inner && q.type == Inner) first.type = Crossing;
    }
    points = std::move(packed);
}

void Envelope::makePiece(const TDrawEntity& e, const ListPoint& p, const ListPoint& q, bool typeRule) {
    if (typeRule && p.type != FreeEnd && q.type != FreeEnd) return;
    TDrawEntity piece = e;
    piece.Text = "check";
    piece.WorkMark = 0;
    piece.DrawState = -1;
    piece.Step = DrawingStep[d];
    piece.X1 = CheckedFloat(p.p.x), piece.Y1 = CheckedFloat(p.p.y);
    piece.X2 = CheckedFloat(q.p.x), piece.Y2 = CheckedFloat(q.p.y);
    piece.ShapeNo = ++DrawingShapeCounter[d];
    EntityTemplate = piece;
    if (TDrawEntity* piece = AddEntityFromTemplate()) lines.push_back(piece);
    ++made;
    changed = true;
}

void Envelope::endsBecomeInner(const TDrawEntity& e) {
    for (Pt end : {Pt{e.X1, e.Y1}, Pt{e.X2, e.Y2}})
        if (auto it = pointAt.find(keyOf(end)); it != pointAt.end()) points[size_t(it->second)].type = Inner;
}

// Step 9: every line is cut at the points that lie on it.
void Envelope::cut() {
    Box extent{0, 0, 1, 1};
    for (size_t i = 0; i < points.size(); ++i) {
        const Pt p = points[i].p;
        extent = i == 0 ? Box{p.x, p.y, p.x, p.y}
                        : Box{std::min(extent.x1, p.x), std::min(extent.y1, p.y), std::max(extent.x2, p.x),
                              std::max(extent.y2, p.y)};
    }
    extent = {extent.x1 - 1, extent.y1 - 1, extent.x2 + 1, extent.y2 + 1};
    Grid grid(extent, points.size());
    for (size_t i = 0; i < points.size(); ++i) grid.add(points[i].p, int32_t(i));
    grid.seal();

    const std::vector<TDrawEntity*> cutting = liveLines();
    std::vector<int32_t> on;
    for (TDrawEntity* each : cutting) {
        TDrawEntity& e = *each;
        if (e.Text == "check") continue;
        const Line l(e);
        on.clear();
        auto take = [&](size_t c) {
            for (int32_t k : grid.in(c))
                if (l.holds(points[size_t(k)].p)) on.push_back(k);
        };
        if (l.vertical) {
            grid.along({l.a.x, extent.y1}, {l.a.x, extent.y2}, 0, take);
        } else {
            // The line within the points' extent only, or a steep one would visit every cell.
            LD lo = extent.x1, hi = extent.x2;
            if (l.m != 0) {
                const LD xa = (extent.y1 - l.c) / l.m, xb = (extent.y2 - l.c) / l.m;
                lo = std::max(lo, std::min(xa, xb) - 1), hi = std::min(hi, std::max(xa, xb) + 1);
            }
            if (lo <= hi) grid.along({lo, l.yAt(lo)}, {hi, l.yAt(hi)}, 1, take);
        }
        // A line is cut only where another reaches it: where one falls short
        // of it, that one is drawn out to it, and it stays whole, so that a
        // corner already clean is left as it is.
        std::erase_if(on, [&](int32_t k) {
            const ListPoint& q = points[size_t(k)];
            return !q.onBoth && betweenEnds(l, q.p);
        });
        std::sort(on.begin(), on.end());
        if (on.empty()) continue;
        const ListPoint* low = &points[size_t(on[0])];
        const ListPoint* high = low;
        for (int32_t k : on) {
            const ListPoint& q = points[size_t(k)];
            if (l.below(q.p, low->p)) low = &q;
            if (l.below(high->p, q.p)) high = &q;
        }
        if (on.size() == 1) {
            // Only a stub goes: a line that touches another there. One that
            // merely points at another line's crossing touches nothing.
            if (e.Colour == InsideMark && low->onBoth && within(l, low->p)) {
                drop(e);
                endsBecomeInner(e);
            }
            continue;
        }
        drop(e);
        // The pieces copy the line as it was, not its drop.
        TDrawEntity source = e;
        source.Step = DrawingStep[d];
        if (on.size() == 2) {
            makePiece(source, *low, *high, false);
            continue;
        }
        if (on.size() == 3) {
            const ListPoint* middle = low;
            for (int32_t k : on)
                if (&points[size_t(k)] != low && &points[size_t(k)] != high) middle = &points[size_t(k)];
            makePiece(source, *low, *middle, true);
            makePiece(source, *middle, *high, true);
            continue;
        }
        auto dist2 = [](Pt a, Pt b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
        const LD span = dist2(low->p, high->p);
        auto nearest = [&](const ListPoint* to) {
            const ListPoint* best = nullptr;
            LD bestDist = 0;
            for (int32_t k : on) {
                const LD dd = dist2(points[size_t(k)].p, to->p);
                if (dd > 0 && dd < span && (!best || dd < bestDist)) best = &points[size_t(k)], bestDist = dd;
            }
            return best;
        };
        const ListPoint* p = nearest(low);
        const ListPoint* q = nearest(high);
        const int before = made;
        if (p) makePiece(source, *low, *p, true);
        if (p && q) makePiece(source, *p, *q, true);
        if (q) makePiece(source, *q, *high, true);
        if (made == before) endsBecomeInner(e);
    }
}

// Step 10: pieces of one line that meet at a point no other line touches
// are joined again.
void Envelope::joinCollinear() {
    std::vector<int32_t> count(points.size(), 0);
    const std::vector<TDrawEntity*> now = liveLines();
    for (TDrawEntity* e : now) {
        int32_t k = -1;
        for (Pt end : {Pt{e->X1, e->Y1}, Pt{e->X2, e->Y2}}) {
            auto it = pointAt.find(keyOf(end));
            if (it == pointAt.end()) continue;
            const ListPoint& q = points[size_t(it->second)];
            if (q.type != Inner && q.type != Crossing) continue;
            k = std::max(k, it->second);
            ++count[size_t(it->second)];
        }
        // Point numbers count from 1 here: 0 is no point.
        e->WorkMark = k + 1;
    }
    auto single = [&](const TDrawEntity& e) { return e.WorkMark > 0 && count[size_t(e.WorkMark - 1)] == 1; };
    // The copies as the lines are before the joins; the next step compares with them too.
    neighbours.clear();
    std::vector<TDrawEntity*> joining;
    std::vector<TDrawEntity> copies;
    for (TDrawEntity* e : now) {
        neighbours.emplace_back(*e);
        if (single(*e)) joining.push_back(e), copies.push_back(*e);
    }
    for (TDrawEntity* e : joining) {
        for (const TDrawEntity& f : copies) {
            if (!single(f)) continue;
            const Line l(*e), g(f);
            if (!l.carries(g)) continue;
            const LD a1 = l.along(l.a), a2 = l.along(l.b), f1 = l.along(g.a), f2 = l.along(g.b);
            const LD eHigh = std::max(a1, a2), eLow = std::min(a1, a2);
            const LD fLow = std::min(f1, f2), fHigh = std::max(f1, f2);
            const Pt fFarHigh = f1 >= f2 ? g.a : g.b, fFarLow = f1 <= f2 ? g.a : g.b;
            if (fLow >= eHigh && fHigh > eHigh) {
                changed = true;
                (a1 >= a2 ? e->X1 : e->X2) = float(fFarHigh.x);
                (a1 >= a2 ? e->Y1 : e->Y2) = float(fFarHigh.y);
            } else if (fHigh <= eLow && fLow < eLow) {
                changed = true;
                (a1 <= a2 ? e->X1 : e->X2) = float(fFarLow.x);
                (a1 <= a2 ? e->Y1 : e->Y2) = float(fFarLow.y);
            }
        }
    }
}

// Step 11: a piece inside the window that lies within another line goes.
void Envelope::dropCoveredPieces() {
    const std::vector<Line>& geometry = neighbours;
    const SegmentGrid grid(geometry);
    for (TDrawEntity* e : liveLines()) {
        if (e->Colour != InsideMark && e->Colour != OneEndMark) continue;
        const Line l(*e);
        bool within = false;
        grid.near(l.a, [&](int32_t i) {
            const Line& g = geometry[size_t(i)];
            if (within || (g.a.x == l.a.x && g.a.y == l.a.y && g.b.x == l.b.x && g.b.y == l.b.y)) return;
            if (l.vertical || g.vertical) {
                within = l.vertical && g.vertical && l.a.x == g.a.x &&
                         std::min(g.a.y, g.b.y) <= std::min(l.a.y, l.b.y) &&
                         std::max(l.a.y, l.b.y) <= std::max(g.a.y, g.b.y);
                return;
            }
            if (!l.carries(g)) return;
            auto inside = [&](Pt p) {
                return (p.x - g.a.x) * (g.b.x - g.a.x) >= -1 && (p.x - g.b.x) * (g.a.x - g.b.x) >= -1;
            };
            within = inside(l.a) && inside(l.b);
        });
        if (within) drop(*e);
    }
}

// Step 12: of lines at one place one stays, a line of no length goes, and
// every line left takes its own colour back.
void Envelope::dropDuplicatesAndRestore() {
    struct Exact {
        float x1, y1, x2, y2;
        bool operator==(const Exact&) const = default;
    };
    struct ExactHash {
        size_t operator()(const Exact& k) const {
            const std::hash<float> h;
            return ((h(k.x1) * 31 + h(k.y1)) * 31 + h(k.x2)) * 31 + h(k.y2);
        }
    };
    const std::vector<TDrawEntity*> now = liveLines();
    std::unordered_map<Exact, int32_t, ExactHash> untagged;
    auto exact = [](const TDrawEntity& e) { return Exact{e.X1 + 0.0f, e.Y1 + 0.0f, e.X2 + 0.0f, e.Y2 + 0.0f}; };
    for (const TDrawEntity* e : now) ++untagged[exact(*e)];
    for (TDrawEntity* e : now) {
        if (e->X1 == e->X2 && e->Y1 == e->Y2) {
            drop(*e);
            continue;
        }
        int32_t& n = untagged[exact(*e)];
        e->WorkMark = n;
        n = 0;
    }
    for (TDrawEntity* e : now) {
        if (!live(*e)) continue;
        if (e->WorkMark == 0) drop(*e);
    }
    for (TDrawEntity* e : lines) {
        if (!marked(*e)) continue;
        e->Text = " ";
        e->Colour = e->SavedColour;
        e->WorkMark = 0;
        e->DrawState = live(*e) ? -1 : 0;
    }
}

void Envelope::pass() {
    changed = false;
    if (mark() == 0) {
        StatusWarning = 1;
        SetStatusText("選択図形がありません");
        ToolBusyFlag = 0;
        ClickState = 10;
        return;
    }
    ImageEraseRecords(w, lines);
    CommandUndoDone = 0;
    keepForUndo();
    dropCoveredInsideLines();
    addPoints();
    mergePoints();
    cut();
    joinCollinear();
    dropCoveredPieces();
    dropDuplicatesAndRestore();
    // A polyline's piece dropped: its chain now draws across the gap.
    for (TDrawEntity* e : lines)
        if (IsChainPiece(*e)) RecordChainStepsAt(w, *e);
}

}  // namespace

ReleaseFlow RunEnvelope(DrawingWindowBase& w, const ToolEvent& ev) {
    const uint8_t d = CurrentDrawing;
    TCanvas& c = *w.image1->Canvas();
    SetGreyPreviewPen(c);
    DrawSelectionWindow(c, BasePointX, BasePointY, LastPointer);
    if (d < 1 || d > MaxDrawings || !DrawingEntities[d]) return ReleaseFlow::End;
    return EnvelopeFaultGuard(w, [&] {
        Envelope envelope(w, ev);
        // A pass that changed nothing leaves the next the very lines it had.
        for (int pass = 0; pass < Passes; ++pass) {
            envelope.pass();
            if (!envelope.changed) break;
        }
        ToolBusyFlag = SelectionDone = EditPicked = SelectionClickPending = 0;
        SelectionStepTaken = 1;
        w.ImageDraw2();
        return ReleaseFlow::End;
    });
}
