#include "store/place_index.h"
#include <algorithm>
#include <atomic>
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sched.h>
#include <span>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include "store/drawings.h"
#include "store/large_blocks.h"
#include "store/packed_boxes.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

// The float next below f (neither NaN nor -inf) and next above f (neither
// NaN nor inf), as std::nextafter gives them. Without a branch: the boxes of
// a read need them as often as not.
float floatBelow(float f) {
    const uint32_t u = std::bit_cast<uint32_t>(f) | uint32_t(f == 0) << 31;   // +0 as -0
    return std::bit_cast<float>(u + (u >> 31) * 2 - 1);
}
float floatAbove(float f) {
    const uint32_t u = std::bit_cast<uint32_t>(f) & ~(uint32_t(f == 0) << 31);   // -0 as +0
    return std::bit_cast<float>(u + 1 - (u >> 31) * 2);
}
float chosen(bool first, float a, float b) {
    const uint32_t pick = -uint32_t(first);
    return std::bit_cast<float>((std::bit_cast<uint32_t>(a) & pick) | (std::bit_cast<uint32_t>(b) & ~pick));
}

// The nearest floats outside v, so that a float box holds the exact one.
template <class V> float floatAtMost(V v) {
    const float f = float(v);
    return chosen(f > v, floatBelow(f), f);
}
template <class V> float floatAtLeast(V v) {
    const float f = float(v);
    return chosen(f < v, floatAbove(f), f);
}

// a + b in doubles, and whether that is the exact sum (the error of the
// sum is zero), which the sum in long doubles is then too. A plan's boxes
// are summed so, without the slow long doubles a rare sum still needs.
bool exactSum(double a, double b, double& sum) {
    sum = a + b;
    const double bb = sum - a;
    return (a - (sum - bb)) + (b - bb) == 0;
}

// x - x is 0 for a finite x alone: one test for the four.
bool finiteBox(const PlaceBox& b) {
    return (b.loX - b.loX) + (b.loY - b.loY) + (b.hiX - b.hiX) + (b.hiY - b.hiY) == 0;
}

// A stable counting pass over `v` by the digit (below 2048) `digit` gives;
// `room` takes the pass and is swapped in.
template <class T, class Digit> void countingPass(std::vector<T>& v, std::vector<T>& room, Digit digit) {
    std::array<uint32_t, 2049> count{};
    for (const T& x : v) ++count[digit(x) + 1];
    // One digit for all (the high bits of a list's numbers) leaves the order as it is.
    if (std::find(count.begin() + 1, count.end(), uint32_t(v.size())) != count.end()) return;
    for (size_t d = 1; d < count.size(); ++d) count[d] += count[d - 1];
    room.resize(v.size());
    for (const T& x : v) room[count[digit(x)]++] = x;
    v.swap(room);
}

// List numbers in rising order. A repair in a dense drawing asks for tens of
// thousands: three counting passes of eleven bits cost less than a
// comparison sort there.
void sortNumbers(std::vector<int32_t>& v, std::vector<int32_t>& room) {
    if (v.size() < 2048) return std::sort(v.begin(), v.end());
    for (int shift = 0; shift < 33; shift += 11)
        countingPass(v, room, [shift](int32_t x) { return (uint32_t(x) ^ 0x80000000u) >> shift & 0x7FF; });
}

// Entries by their numbers, as sortNumbers orders numbers.
void sortBySeq(std::vector<PlaceNearEntry>& v, std::vector<PlaceNearEntry>& room) {
    if (v.size() < 2048)
        return std::sort(v.begin(), v.end(), [](const PlaceNearEntry& a, const PlaceNearEntry& b) { return a.seq < b.seq; });
    for (int shift = 0; shift < 33; shift += 11)
        countingPass(v, room, [shift](const PlaceNearEntry& e) { return (uint32_t(e.seq) ^ 0x80000000u) >> shift & 0x7FF; });
}

}  // namespace

namespace {
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
}

PlaceBox PlaceBox::Around(long double cx, long double cy, long double half) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(half)) return {NaN, NaN, NaN, NaN};
    half = std::fabs(half);
    return {floatAtMost(cx - half), floatAtMost(cy - half), floatAtLeast(cx + half), floatAtLeast(cy + half)};
}

PlaceBox PlaceBox::Spanning(long double x1, long double y1, long double x2, long double y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return {NaN, NaN, NaN, NaN};
    return {floatAtMost(std::min(x1, x2)), floatAtMost(std::min(y1, y2)), floatAtLeast(std::max(x1, x2)),
            floatAtLeast(std::max(y1, y2))};
}

namespace {
// The same of float corners, each bound a corner itself with nothing to round:
// most records of a plan are lines.
PlaceBox spanningFloats(float x1, float y1, float x2, float y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return {NaN, NaN, NaN, NaN};
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}
}  // namespace

namespace {
// The box about (cx, cy) reaching `half` each way as PlaceBox::Around makes
// it, where each bound is an exact sum in doubles; false where one is not.
bool exactlyAround(double cx, double cy, double half, PlaceBox& box) {
    half = std::fabs(half);
    double lx, ly, hx, hy;
    if (!exactSum(cx, -half, lx) || !exactSum(cy, -half, ly) || !exactSum(cx, half, hx) || !exactSum(cy, half, hy))
        return false;
    box = {floatAtMost(lx), floatAtMost(ly), floatAtLeast(hx), floatAtLeast(hy)};
    return true;
}
}  // namespace

bool PlaceExtentOf(const TDrawEntity& e, PlaceBox& box) {
    using LD = long double;
    switch (e.Kind) {
    // Finite corners make a finite box; spanningFloats gives no number for others.
    case ekEmpty: case ekLine: case ekFilledEdge: case ekDimension: case ekTriangleAreaMark:
        box = spanningFloats(e.X1, e.Y1, e.X2, e.Y2);
        return !std::isnan(box.loX);
    case ekCircle: case ekFilledCircle: {
        // Walks take the radius from the corners' width alone: corners that
        // are no square still reach it every way. Halves of exact sums are exact.
        double sx, sy, dx, dy;
        if (exactSum(e.X1, e.X2, sx) && exactSum(e.Y1, e.Y2, sy) && exactSum(e.X2, -double(e.X1), dx) &&
            exactSum(e.Y2, -double(e.Y1), dy) &&
            exactlyAround(sx / 2, sy / 2, std::max(std::fabs(dx), std::fabs(dy)) / 2, box))
            break;
        const LD ldx = std::fabs((LD)e.X2 - e.X1), ldy = std::fabs((LD)e.Y2 - e.Y1);
        box = PlaceBox::Around(((LD)e.X1 + e.X2) / 2, ((LD)e.Y1 + e.Y2) / 2, std::max(ldx, ldy) / 2);
        break;
    }
    // A point's second corner too: the hover and the end-point snap read it.
    case ekPoint:
        box = spanningFloats(e.X1, e.Y1, e.X2, e.Y2);
        return !std::isnan(box.loX);
    case ekArc: case ekSector: case ekFilledArc:
        if (!exactlyAround(e.X1, e.Y1, e.X2, box)) box = PlaceBox::Around(e.X1, e.Y1, e.X2);
        break;
    case ekEllipticalArc: case ekEllipse: case ekFilledEllipticalArc: case ekFilledEllipse: {
        const LD a = std::fabs((LD)e.X2);
        box = PlaceBox::Around(e.X1, e.Y1, std::max(a, a * std::fabs((LD)e.Y2)));
        break;
    }
    case ekText: case ekOldText:
        // Turned about its anchor, the text stays within its width and
        // height of it; the pick's own reach, a little wider, is the box.
        box = PlaceBox::Around(e.X1, e.Y1, (std::fabs((LD)e.Z1) + std::fabs(e.LineType / 10.0L)) * 1.001L + 1e-6L);
        // The far corner as stored, which windows test: a read text keeps
        // its file's second point until a draw measures it.
        if (std::isfinite(e.X2) && std::isfinite(e.Y2)) {
            box.loX = std::min(box.loX, e.X2), box.hiX = std::max(box.hiX, e.X2);
            box.loY = std::min(box.loY, e.Y2), box.hiY = std::max(box.hiY, e.Y2);
        }
        break;
    default:
        return false;
    }
    return finiteBox(box);
}

bool PlaceExtentOf(const TBitmapItem& b, PlaceBox& box) {
    box = spanningFloats(b.X1, b.Y1, b.X2, b.Y2);
    return finiteBox(box);
}

bool PlaceExtentOf(const TMetafileItem& m, PlaceBox& box) {
    box = spanningFloats(m.X1, m.Y1, m.X2, m.Y2);
    return finiteBox(box);
}

namespace {

using Point = bg::model::point<float, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;

Box toBox(const PlaceBox& b) { return Box(Point(b.loX, b.loY), Point(b.hiX, b.hiY)); }
PlaceBox placeBoxOf(const Box& b) {
    return {b.min_corner().get<0>(), b.min_corner().get<1>(), b.max_corner().get<0>(), b.max_corner().get<1>()};
}

// Room the packed trees of one build cut their leaves and levels from, in
// large blocks: a read's trees then fault in a few large pages, not
// thousands of small ones. Nothing goes back to it piecemeal; it goes with
// the build's trees. The parts of a read's build cut from several threads.
class PackedRoom {
public:
    explicit PackedRoom(size_t bytes) : size_(bytes), base_(static_cast<std::byte*>(TakeLargeBlock(bytes))) {}
    ~PackedRoom() { GiveLargeBlock(base_, size_); }
    PackedRoom(const PackedRoom&) = delete;
    PackedRoom& operator=(const PackedRoom&) = delete;
    // n bytes, aligned as a block of the heap is; nullptr once the room is used up.
    void* Take(size_t n) {
        n = (n + Align - 1) / Align * Align;
        const size_t at = used_.fetch_add(n, std::memory_order_relaxed);
        return at <= size_ && n <= size_ - at ? base_ + at : nullptr;
    }
    bool Holds(const void* p) const { return p >= base_ && p < base_ + size_; }
    size_t Bytes() const { return size_; }

private:
    static constexpr size_t Align = alignof(std::max_align_t);
    size_t size_;
    std::byte* base_;
    std::atomic<size_t> used_ = 0;
};

// Every allocation of a tree is counted, for the memory report (what comes
// from a build's room is counted with the room).
template <class U> struct Counting {
    using value_type = U;
    std::atomic<size_t>* bytes;
    PackedRoom* room = nullptr;
    explicit Counting(std::atomic<size_t>* b, PackedRoom* r = nullptr) : bytes(b), room(r) {}
    template <class V> Counting(const Counting<V>& o) : bytes(o.bytes), room(o.room) {}
    U* allocate(size_t n) {
        if (room)
            if (void* p = room->Take(n * sizeof(U))) return static_cast<U*>(p);
        bytes->fetch_add(n * sizeof(U), std::memory_order_relaxed);
        return std::allocator<U>().allocate(n);
    }
    void deallocate(U* p, size_t n) {
        if (room && room->Holds(p)) return;
        bytes->fetch_sub(n * sizeof(U), std::memory_order_relaxed);
        std::allocator<U>().deallocate(p, n);
    }
    template <class V> bool operator==(const Counting<V>& o) const { return bytes == o.bytes && room == o.room; }
    template <class V> bool operator!=(const Counting<V>& o) const { return !(*this == o); }
};

// What records hold by their numbers. Made longer, it is left as it was:
// a build writes each number's place before it is read.
template <class T> struct LeftAsIs : std::allocator<T> {
    template <class U> struct rebind {
        using other = LeftAsIs<U>;
    };
    LeftAsIs() = default;
    template <class U> LeftAsIs(const LeftAsIs<U>&) {}
    template <class U, class... A> void construct(U* p, A&&... a) {
        if constexpr (sizeof...(A) == 0) ::new (static_cast<void*>(p)) U;
        else ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    T* allocate(size_t n) { return static_cast<T*>(TakeLargeBlock(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { GiveLargeBlock(p, n * sizeof(T)); }
};
template <class T> using Numbered = std::vector<T, LeftAsIs<T>>;

// Entries go in the order of a Z curve over their boxes' middles (the
// longer side's bit first): neighbours on the curve lie near each other, so
// the packed trees' nodes are made of runs of it as they come. A step's
// eleven bits, each spread to every other bit of the code.
uint32_t spreadBits(uint32_t v) {
    v &= 0xFFFF;
    v = (v | v << 8) & 0x00FF00FF;
    v = (v | v << 4) & 0x0F0F0F0F;
    v = (v | v << 2) & 0x33333333;
    v = (v | v << 1) & 0x55555555;
    return v;
}
// The same with three zero bits after each, for a code of four values.
uint64_t spreadBits4(uint32_t v) {
    uint64_t x = v & 0x7FF;
    x = (x | x << 24) & 0x0000'00FF'0000'00FFull;
    x = (x | x << 12) & 0x000F'000F'000F'000Full;
    x = (x | x << 6) & 0x0303'0303'0303'0303ull;
    x = (x | x << 3) & 0x1111'1111'1111'1111ull;
    return x;
}
// spreadBits of a step, by a table of a byte's spreads.
constexpr std::array<uint16_t, 256> byteSpreads = [] {
    std::array<uint16_t, 256> t{};
    for (uint32_t v = 0; v < 256; ++v)
        for (int b = 0; b < 8; ++b) t[v] |= uint16_t((v >> b & 1) << (2 * b));
    return t;
}();
inline uint32_t spreadSteps(uint32_t v) { return byteSpreads[v & 0xFF] | uint32_t(byteSpreads[v >> 8 & 0xFF]) << 16; }
// A middle's step of eleven bits from `lo` at `scale`; what lies outside
// (or is no number) takes the nearest end.
uint32_t zStep(float v, float lo, double scale) {
    const double at = (double(v) - lo) * scale;
    return at >= 2047 ? 2047 : at > 0 ? uint32_t(at) : 0;
}
// The frame of a part's Z curve: its middles' low corner, the scale of the
// longer side, and which side that is.
struct ZFrame {
    float loX = 0, loY = 0;
    double scale = 0;
    bool xFirst = true;
    uint32_t Code(float cx, float cy) const {
        const uint32_t qx = zStep(cx, loX, scale), qy = zStep(cy, loY, scale);
        return xFirst ? spreadBits(qx) << 1 | spreadBits(qy) : spreadBits(qy) << 1 | spreadBits(qx);
    }
    // Whether this frame orders middles lying from (lo) to (hi) about as well
    // as their own: it holds them (give or take a 64th) on a span at most a
    // third wider.
    bool Serves(const ZFrame& own, float hiX, float hiY) const {
        if (!(scale > 0 && own.scale > 0) || xFirst != own.xFirst || scale * 4 < own.scale * 3) return false;
        const double span = 2047 / scale, slack = span / 64;
        return own.loX >= loX - slack && own.loY >= loY - slack && hiX <= loX + span + slack && hiY <= loY + span + slack;
    }
};
// A box's middle, halves added so that no sum overflows.
std::pair<float, float> middleOf(const PlaceBox& b) { return {b.loX / 2 + b.hiX / 2, b.loY / 2 + b.hiY / 2}; }

bool crossCheckFromEnvironment() {
    const char* v = std::getenv("QELVRA_PLACE_CHECK");
    return v && v[0] == '1';
}
int crossCheck = -1;

// Parts of 32,768 records: a part takes a few milliseconds to place, so the
// read's last part leaves little to wait for, and a million records make
// thirty-odd trees a key, each question's look at them a few microseconds.
constexpr size_t UsualReadPart = 32768;

// The tree a record is kept in: an entity's page and layer (Group & 15,
// Layer & 15), so that the records of one layer are found without a walk,
// and its class: a line of a fine pen by the diagonal of its box it runs
// along, a ring of a fine pen (a sieve may settle these by their boxes
// alone; a circle's apart from an arc's), another record of a fine pen, or a
// wider pen. A picture's one tree.
enum PlaceClass : size_t { FineLineRising, FineLineFalling, FineCircle, FineArc, OtherFine, WidePen, Classes };
constexpr PlaceClass FirstClass = FineLineRising;
template <class T> constexpr size_t KeysOf = 1;
template <> constexpr size_t KeysOf<TDrawEntity> = 16 * 16 * Classes;
template <class T> size_t keyOf(const T&) { return 0; }
bool finePen(const TDrawEntity& e) { return e.Width <= PlaceFinePen; }
PlaceClass classOf(const TDrawEntity& e) {
    if (!finePen(e)) return WidePen;
    // Ends whose x and y grow together lie at the box's low and high corners.
    if (e.Kind == ekLine) return (e.X1 <= e.X2) == (e.Y1 <= e.Y2) ? FineLineRising : FineLineFalling;
    if (!PlaceRingLike(e)) return OtherFine;
    return e.Kind == ekArc ? FineArc : FineCircle;
}
// The key's layout: page, layer, then the class, so that a layer's keys and
// a page's lie together.
constexpr size_t keyFor(size_t page, size_t layer, PlaceClass c) { return (page * 16 + layer) * Classes + c; }
size_t keyOf(const TDrawEntity& e) { return keyFor(e.Group & 15, e.Layer & 15, classOf(e)); }
constexpr size_t pageOfKey(size_t key) { return key / (16 * Classes); }
constexpr PlaceClass classOfKey(size_t key) { return PlaceClass(key % Classes); }
constexpr bool fineKey(size_t key) { return classOfKey(key) != WidePen; }
constexpr bool fineLineClass(PlaceClass c) { return c == FineLineRising || c == FineLineFalling; }
// What the box of a record of this class tells of its outline, if anything.
std::optional<PlaceOutline> outlineOf(PlaceClass c) {
    switch (c) {
    case FineLineRising: return PlaceOutline::RisingLine;
    case FineLineFalling: return PlaceOutline::FallingLine;
    case FineCircle: return PlaceOutline::Ring;
    case FineArc: return PlaceOutline::Arc;
    default: return std::nullopt;
    }
}

// PlaceOutlineWithin, in squares and without a division: the snaps' index
// asks it of each of the many boxes about the pointer in a dense drawing.
// Of a ring, what lies between its two rings too; with `middle`, of the
// box's middle alone.
inline bool outlineWithin(const PlaceOutlineReach& reach, PlaceOutline outline, const PlaceBox& b, bool middle = false) {
    const double size = std::fabs(double(b.loX)) + std::fabs(double(b.loY)) + std::fabs(double(b.hiX)) +
                        std::fabs(double(b.hiY));
    const double width = double(b.hiX) - b.loX, height = double(b.hiY) - b.loY;
    // The doubles' rounding of what follows, far beyond it.
    const double R = reach.base + reach.perSize * size + reach.perWidth * width +
                     1e-12 * (size + std::fabs(reach.x) + std::fabs(reach.y));
    const double px = reach.x, py = reach.y;
    if (middle || outline == PlaceOutline::Ring || outline == PlaceOutline::Arc) {
        const double ux = px - (b.loX / 2.0 + b.hiX / 2.0), uy = py - (b.loY / 2.0 + b.hiY / 2.0);
        const double q2 = ux * ux + uy * uy;
        if (middle) return !(q2 > R * R);
        const double inner = std::max(std::min(width, height) / 2 - R, 0.0), outer = std::max(width, height) / 2 + R;
        // Not a number: within.
        return !(q2 > R * R) | !((q2 < inner * inner) | (q2 > outer * outer));
    }
    const bool rising = outline == PlaceOutline::RisingLine;
    const double ax = b.loX, ay = rising ? b.loY : b.hiY;
    const double dx = width, dy = rising ? height : -height, len2 = dx * dx + dy * dy;
    const double ux = px - ax, uy = py - ay, along = ux * dx + uy * dy;
    const double vx = ux - dx, vy = uy - dy, cross = ux * dy - uy * dx;
    // Off the run, or off the nearer end, selected without branches.
    const double toEnd = along > 0 ? vx * vx + vy * vy : ux * ux + uy * uy;
    const bool across = (along > 0) & (along < len2);
    return across ? !(cross * cross > R * R * len2) : !(toEnd > R * R);
}

// Whether a ring of a node, all of whose boxes lie in `b` and whose centres
// and radii the hole bounds, may lie within the reach: false where the
// pointer lies far from every centre and far inside every ring, or far
// outside every ring. With `middles`, whether a middle of its boxes may:
// false where the pointer lies far from every one.
template <class Hole> bool ringsMayReach(const PlaceOutlineReach& reach, const PlaceBox& b, const Hole& h, bool middles = false) {
    const double size = 2 * (std::max(std::fabs(double(b.loX)), std::fabs(double(b.hiX))) +
                             std::max(std::fabs(double(b.loY)), std::fabs(double(b.hiY))));
    const double R = reach.base + reach.perSize * size + reach.perWidth * (double(b.hiX) - b.loX) +
                     1e-12 * (size + std::fabs(reach.x) + std::fabs(reach.y));
    const double px = reach.x, py = reach.y;
    const PlaceBox& c = h.centres;
    const double nx = px < c.loX ? c.loX - px : px > c.hiX ? px - c.hiX : 0;
    const double ny = py < c.loY ? c.loY - py : py > c.hiY ? py - c.hiY : 0;
    const double fx = std::max(std::fabs(px - c.loX), std::fabs(px - c.hiX));
    const double fy = std::max(std::fabs(py - c.loY), std::fabs(py - c.hiY));
    const double inner = h.inner - R, outer = h.outer + R, near2 = nx * nx + ny * ny;
    // Not a number: within.
    if (middles) return !(near2 > R * R);
    const bool inside = (near2 > R * R) & (inner > 0) && fx * fx + fy * fy < inner * inner;
    return !(inside || near2 > outer * outer * (1 + 1e-9));
}

// Whether a line of a node, all of whose boxes lie in `b`, may lie within
// the reach: each runs from a point of one box of the ends' corners to a
// point of another (the lows to the highs rising, the lows' x and highs' y
// to the highs' x and lows' y falling), so each point of it lies in a box
// between those two at some share t of the way; false where no such box
// comes within the reach each way of the pointer at any t.
template <class Ends> bool linesMayReach(const PlaceOutlineReach& reach, PlaceOutline outline, const PlaceBox& b, const Ends& e) {
    const double size = 2 * (std::max(std::fabs(double(b.loX)), std::fabs(double(b.hiX))) +
                             std::max(std::fabs(double(b.loY)), std::fabs(double(b.hiY))));
    // Far more room for the doubles' rounding than a line's own test has:
    // the shares are rounded otherwise than its distances.
    const double R = reach.base + reach.perSize * size + reach.perWidth * (double(b.hiX) - b.loX) +
                     1e-9 * (size + std::fabs(reach.x) + std::fabs(reach.y));
    const bool rising = outline == PlaceOutline::RisingLine;
    const PlaceBox& startY = rising ? e.lows : e.highs;
    const PlaceBox& endY = rising ? e.highs : e.lows;
    double lo = 0, hi = 1;
    // The shares t at which a + t (z - a) <= c; none where a bound is no number.
    const auto atMost = [&lo, &hi](double a, double z, double c) {
        const double d = z - a;
        if (d > 0) hi = std::min(hi, (c - a) / d);
        else if (d < 0) lo = std::max(lo, (c - a) / d);
        else if (a > c) lo = 2;
    };
    const double px = reach.x, py = reach.y;
    atMost(e.lows.loX, e.highs.loX, px + R), atMost(-double(e.lows.hiX), -double(e.highs.hiX), R - px);
    atMost(startY.loY, endY.loY, py + R), atMost(-double(startY.hiY), -double(endY.hiY), R - py);
    return !(lo > hi);
}

// A record's place in the trees: its key and box, or no box (a candidate of every question).
struct Placement {
    bool boxed = false;
    uint16_t key = 0;
    PlaceBox box;
};

bool samePlace(const Placement& a, const Placement& b) {
    if (a.boxed != b.boxed || a.key != b.key) return false;
    return !a.boxed || (a.box.loX == b.box.loX && a.box.loY == b.box.loY && a.box.hiX == b.box.hiX && a.box.hiY == b.box.hiY);
}

template <class T> Placement placementOf(const T& r) {
    Placement p;
    p.boxed = PlaceExtentOf(r, p.box);
    p.key = uint16_t(keyOf(r));
    return p;
}
// The same for an entity, its box and class worked out together for the
// kinds a plan is made of (a read places every record): a circle's sums
// serve its box and its ring alike.
Placement placementOf(const TDrawEntity& e) {
    Placement p;
    const bool fine = finePen(e);
    PlaceClass c;
    switch (e.Kind) {
    case ekLine:
        p.box = spanningFloats(e.X1, e.Y1, e.X2, e.Y2);
        p.boxed = !std::isnan(p.box.loX);
        c = !fine ? WidePen : (e.X1 <= e.X2) == (e.Y1 <= e.Y2) ? FineLineRising : FineLineFalling;
        break;
    case ekArc:
        if (!exactlyAround(e.X1, e.Y1, e.X2, p.box)) p.box = PlaceBox::Around(e.X1, e.Y1, e.X2);
        p.boxed = finiteBox(p.box);
        c = fine ? FineArc : WidePen;
        break;
    case ekCircle: {
        double sx, sy, dx, dy;
        const bool exact = exactSum(e.X1, e.X2, sx) && exactSum(e.Y1, e.Y2, sy) && exactSum(e.X2, -double(e.X1), dx) &&
                           exactSum(e.Y2, -double(e.Y1), dy);
        if (!exact || !exactlyAround(sx / 2, sy / 2, std::max(std::fabs(dx), std::fabs(dy)) / 2, p.box))
            PlaceExtentOf(e, p.box);
        p.boxed = finiteBox(p.box);
        double diff;
        const bool square = exact && exactSum(std::fabs(dx), -std::fabs(dy), diff) && diff == 0;
        c = !fine ? WidePen : square || PlaceRingLike(e) ? FineCircle : OtherFine;
        break;
    }
    default:
        p.boxed = PlaceExtentOf(e, p.box);
        c = classOf(e);
        break;
    }
    p.key = uint16_t(keyFor(e.Group & 15, e.Layer & 15, c));
    return p;
}

// A record a box does not describe for the snaps: an arc or elliptical arc
// whose end angle lies below its start (a snap step that reads one raises
// the end, near the pointer or not). A point's second corner is in its box.
template <class T> bool looseEnds(const T&) { return false; }
bool looseEnds(const TDrawEntity& e) {
    return (e.Kind == ekArc || e.Kind == ekEllipticalArc) && e.Z1 > e.Z2;
}

template <class T> bool reachesFar(const T& r) {
    if constexpr (std::is_same_v<T, TDrawEntity>) return PlaceReachesFar(r);
    else return false;
}

template <class T> bool inGroup(const T&, const GroupBoxes*) { return true; }
template <class T> const PlaceBox& boxFor(const T&, const PlaceBox& box, const GroupBoxes*, const GroupBoxes* = nullptr) {
    return box;
}
// With `fine`, the box a record of a fine pen is asked with.
const PlaceBox& boxFor(const TDrawEntity& e, const PlaceBox& box, const GroupBoxes* groups,
                       const GroupBoxes* fine = nullptr) {
    if (!groups) return box;
    return (fine && finePen(e) ? *fine : *groups)[e.Group & 15];
}

// A record as a cross-check names it.
template <class T> void describe(const char*, const T&) {}
void describe(const char* what, const TDrawEntity& e) {
    std::fprintf(stderr, "%s: kind %d, pen %d, PolyIndex %d, FillColour %d, page %d, layer %d\n", what, int(e.Kind),
                 int(e.Width), int(e.PolyIndex), int(e.FillColour), e.Group & 15, e.Layer & 15);
}

// Off, the trees of a build in parts are never merged.
bool partsMerge = true;

// The trees of one list, a tree per key. `seq` orders the records as the
// list does: appends count up, pushes at the front count down, a record
// moved to the end takes the next number up.
template <class T> class ListIndex {
public:
    // The record itself is found by its number: an entry of twenty bytes.
    struct Entry {
        Box box;
        int32_t seq;
    };
    struct Indexable {
        using result_type = const Box&;
        const Box& operator()(const Entry& v) const { return v.box; }
    };
    struct SameRecord {
        bool operator()(const Entry& a, const Entry& b) const { return a.seq == b.seq; }
    };
    using Tree = bgi::rtree<Entry, bgi::quadratic<64>, Indexable, SameRecord, Counting<Entry>>;
    using Packed = PackedBoxes<Counting<PackedEntry>>;
    // A key's trees: one packed for each part of the last build, holding
    // the records numbered lo to hi when built, and one taking every record
    // put in since, of any number. Each calls f(seq, box) of its entries.
    struct Grove {
        std::unique_ptr<Tree> tree;
        std::unique_ptr<Packed> packed;
        int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();

        // The entries whose box meets q (q not empty).
        template <class F> void Query(const PlaceBox& q, F&& f) const {
            if (packed) return packed->Query(q, [&f](const PackedEntry& e) { f(e.seq, e.box); });
            tree->query(bgi::intersects(toBox(q)),
                        boost::make_function_output_iterator([&f](const Entry& v) { f(v.seq, placeBoxOf(v.box)); }));
        }
        // The same but for whole nodes of rings none of which reaches within
        // `reach`; with `middles`, of any outline none of whose boxes' middles does.
        template <class F>
        void QueryRings(const PlaceBox& q, const PlaceOutlineReach& reach, F&& f, bool middles = false) const {
            if (packed && packed->HasHoles())
                return packed->QueryKeeping(
                    q, [&reach, middles](const PlaceBox& b, const Packed::Hole& h) { return ringsMayReach(reach, b, h, middles); },
                    [&f](const PackedEntry& e) { f(e.seq, e.box); });
            Query(q, f);
        }
        // The same but for whole nodes of lines of that outline none of which reaches within `reach`.
        template <class F> void QueryLines(const PlaceBox& q, const PlaceOutlineReach& reach, PlaceOutline o, F&& f) const {
            if (packed && packed->HasEnds())
                return packed->QueryKeepingEnds(
                    q, [&reach, o](const PlaceBox& b, const Packed::Ends& e) { return linesMayReach(reach, o, b, e); },
                    [&f](const PackedEntry& e) { f(e.seq, e.box); });
            Query(q, f);
        }
        // The entries left, and a box holding all of them (Empty when none is).
        size_t Count() const { return packed ? packed->Live() : tree->size(); }
        PlaceBox Bounds() const {
            if (packed) return packed->Bounds();
            return tree->empty() ? PlaceBox{} : placeBoxOf(tree->bounds());
        }
        template <class F> void ForEach(F&& f) const {
            if (packed) return packed->ForEach([&f](const PackedEntry& e) { f(e.seq, e.box); });
            for (const Entry& v : *tree) f(v.seq, placeBoxOf(v.box));
        }
        // Whether keep(seq) holds for any entry; the first found ends the look.
        template <class Keep> bool Any(Keep&& keep) const {
            if (packed) return packed->AnyOf([&keep](const PackedEntry& v) { return keep(v.seq); });
            return std::any_of(tree->begin(), tree->end(), [&keep](const Entry& v) { return keep(v.seq); });
        }
        // The first entry meeting q (any, without q) that keep(seq) keeps, taken out.
        template <class Keep> std::optional<Entry> Take(const PlaceBox* q, Keep&& keep) {
            if (packed) {
                PackedEntry e;
                const auto keeps = [&keep](const PackedEntry& v) { return keep(v.seq); };
                if (!(q ? packed->TakeMeeting(*q, keeps, e) : packed->TakeAny(keeps, e))) return std::nullopt;
                return Entry{toBox(e.box), e.seq};
            }
            std::optional<Entry> e;
            if (q)
                tree->query(bgi::intersects(toBox(*q)) && bgi::satisfies([&keep](const Entry& v) { return keep(v.seq); }),
                            boost::make_function_output_iterator([&e](const Entry& v) { e = v; }));
            else if (const auto it = std::find_if(tree->begin(), tree->end(), [&keep](const Entry& v) { return keep(v.seq); });
                     it != tree->end())
                e = *it;
            if (e) tree->remove(*e);
            return e;
        }
    };
    using Forest = std::vector<Grove>;

    // Up to date with `list` for a question: builds anew where the tree
    // cannot follow, takes in what was added and the changes noted. Asked,
    // the trees of a build in parts are merged first.
    void Update(const TDList* list, bool asked = true) {
        if (!list) return Drop();
        if (!followable(list) || !takeAdded(list, true) || changesCostMore()) return build(list);
        takeChanges();
        if (asked && partsMerge) MergeParts();
        if (PlaceIndexCrossCheck()) checkEntries();
    }

    // The packed trees of a build in parts, one a part, merged into one a
    // key (a read's parts each cover the whole drawing, as its records come
    // in no order of place, so that a question looks into each): the merged
    // trees' entries lie closer together, and a line's tree tells each
    // node's ends, which leave out whole nodes of lines far from the snaps'
    // pointer. Whether there were parts to merge.
    bool MergeParts() {
        if (!partsMany_) return false;
        partsMany_ = false;
        size_t count = 0, keys = 0;
        for (const Forest& f : trees_) {
            const size_t before = count;
            for (const Grove& g : f)
                if (g.packed) count += g.packed->Live();
            keys += count > before;
        }
        try {
            // The leaves, the levels above, and beside each node its hole and a line's ends.
            const size_t nodes = count / 15 + keys * 2;
            auto room = std::make_unique<PackedRoom>(count * sizeof(PackedEntry) + nodes * 5 * sizeof(PlaceBox) +
                                                     std::min<size_t>(keys, 512) * 256);
            std::vector<std::pair<uint16_t, Grove>> merged;
            PartRoom scratch;
            for (size_t k = 0; k < Keys; ++k) {
                size_t n = 0;
                int32_t lo = std::numeric_limits<int32_t>::max(), hi = std::numeric_limits<int32_t>::min();
                for (const Grove& g : trees_[k])
                    if (g.packed) n += g.packed->Live(), lo = std::min(lo, g.lo), hi = std::max(hi, g.hi);
                if (n == 0) continue;
                ClearPart(scratch, n);
                for (const Grove& g : trees_[k])
                    if (g.packed) g.packed->ForEach([&scratch, k](const PackedEntry& e) { PlaceInPart(e, uint16_t(k), scratch); });
                Part part;
                EndPart(lo, hi, part, scratch, room.get());
                for (auto& [key, grove] : part.trees) {
                    if (fineLineClass(classOfKey(key))) grove.packed->PackEnds();
                    merged.emplace_back(key, std::move(grove));
                }
            }
            // Every tree cut from the old room goes before it; trees taking records put in since stay.
            for (Forest& f : trees_) std::erase_if(f, [](const Grove& g) { return g.packed != nullptr; });
            for (auto& [key, grove] : merged) trees_[key].insert(trees_[key].begin(), std::move(grove));
            room_ = std::move(room);
        } catch (const std::bad_alloc&) {
            // No room: the parts stay as they are.
        }
        return true;
    }

    // Before a record of the list changes in place: its place as the tree
    // has it is kept until the next question. Nothing to keep while the
    // tree will be built anew anyway.
    void BeforeChange(const TDList* list, const T& r) {
        if (!list || !followable(list)) return;
        if (!takeAdded(list, false)) return void(stale_ = true);
        changed_.try_emplace(&r, placementOf(r));
    }

    // A record about to go to the end of the list takes the next number up.
    void BeforeMoveToEnd(const TDList* list, const T& r) {
        if (!list || !followable(list)) return;
        if (!takeAdded(list, false)) return void(stale_ = true);
        const auto noted = changed_.find(&r);
        const Placement at = noted != changed_.end() ? noted->second : placementOf(r);
        std::optional<Entry> e = take(&r, at);
        if (!e) return void(stale_ = true);
        // The node itself moves: it keeps the record.
        const TDListNode*& was = e->seq < 0 ? behind_[size_t(-e->seq - 1)] : ahead_[size_t(e->seq)];
        const TDListNode* node = was;
        was = nullptr;
        put(numbered(node, nextSeq_++), at);
    }
    void AfterMove(const TDList* list) {
        if (!list || !followable(list)) return;
        head_ = list->first, tail_ = list->last;
    }

    // A record about to leave the list for good leaves the trees; its
    // number stays empty until the index is built anew, which it is once
    // more numbers are empty than records are left.
    void BeforeUnlink(const TDList* list, const T& r) {
        const auto noted = changed_.find(&r);
        const Placement at = noted != changed_.end() ? noted->second : placementOf(r);
        if (noted != changed_.end()) changed_.erase(noted);
        if (!list || !followable(list)) return;
        if (!takeAdded(list, false)) return void(stale_ = true);
        std::optional<Entry> e = take(&r, at);
        if (!e) e = takeAnywhere(&r);
        if (!e) return void(stale_ = true);
        (e->seq < 0 ? behind_[size_t(-e->seq - 1)] : ahead_[size_t(e->seq)]) = nullptr;
        ++emptied_;
    }
    void AfterUnlink(const TDList* list) {
        if (!list || !followable(list)) return;
        head_ = list->first, tail_ = list->last;
        count_ = list->Count();
        if (emptied_ > count_) stale_ = true;
    }
    void Stale() { stale_ = true; }
    void SetSlot(uint8_t slot) { slot_ = slot; }

    // A record this index numbered (as its stamp says) is noted, once.
    void Note(T& r) {
        if constexpr (Notes)
            if (const std::optional<int32_t> seq = numberOf(r)) note(r, *seq);
    }
    // A record this index numbered was given a shape number.
    void NoteShape(const T& r) {
        if constexpr (Notes)
            if (const std::optional<int32_t> seq = numberOf(r))
                (*seq < 0 ? shapesBehind_[size_t(-*seq - 1)] : shapesAhead_[size_t(*seq)]) = shapeHash(r.ShapeNo);
    }
    // The records of a shape, in list order.
    void OfShape(int32_t shape, std::vector<T*>& out) const {
        out.clear();
        if constexpr (Notes) {
            const uint16_t h = shapeHash(shape);
            auto take = [&](int32_t seq) {
                const TDListNode* n = nodeOf(seq);
                if (n && static_cast<const T*>(n->data)->ShapeNo == shape) out.push_back(static_cast<T*>(n->data));
            };
            for (size_t i = shapesBehind_.size(); i-- > 0;)
                if (shapesBehind_[i] == h) take(-int32_t(i) - 1);
            forEachEqual(shapesAhead_, h, [&](size_t i) { take(int32_t(i)); });
        }
    }

    // A record this index numbered was given a generation: kept by it when
    // above the floor.
    void NoteStep(const T& r) {
        if constexpr (Notes)
            if (r.Step > stepFloor_)
                if (const std::optional<int32_t> seq = numberOf(r)) steps_[r.Step].push_back(*seq);
    }
    // The records whose generation lies in (above, upTo], in list order.
    // Asked below the floor, the list is walked once and the floor comes
    // down to `above` (never below 0: only generations are noted); the
    // records that moved on to another generation are forgotten where they were.
    void OfSteps(const TDList* list, int32_t above, int32_t upTo, std::vector<T*>& out) {
        out.clear();
        if constexpr (Notes) {
            // Records cleared or retired (no generation) are not kept: their walk.
            if (above < 0) {
                for (T& r : RecordsOf<T>(list))
                    if (r.Step > above && r.Step <= upTo) out.push_back(&r);
                return;
            }
            if (above < stepFloor_) lowerStepFloor(list, above);
            std::vector<int32_t>& seqs = found_;
            seqs.clear();
            for (auto it = steps_.upper_bound(above); it != steps_.end() && it->first <= upTo;) {
                std::vector<int32_t>& v = it->second;
                std::sort(v.begin(), v.end());
                v.erase(std::unique(v.begin(), v.end()), v.end());
                std::erase_if(v, [&](int32_t seq) {
                    const TDListNode* n = nodeOf(seq);
                    return !n || static_cast<const T*>(n->data)->Step != it->first;
                });
                seqs.insert(seqs.end(), v.begin(), v.end());
                it = v.empty() ? steps_.erase(it) : std::next(it);
            }
            std::sort(seqs.begin(), seqs.end());
            for (const int32_t seq : seqs) out.push_back(recOf(seq));
        }
    }

    // The node of a record this index numbered.
    const TDListNode* NodeOf(const T& r) const {
        const std::optional<int32_t> seq = numberOf(r);
        return seq ? nodeOf(*seq) : nullptr;
    }

    // The records noted that still are, in list order; those no longer so
    // are forgotten until noted again.
    void Noted(std::vector<T*>& out) {
        out.clear();
        if constexpr (Notes) {
            // Kept sorted: a selection of every record is asked again at each erase.
            if (!std::is_sorted(noted_.begin(), noted_.end())) std::sort(noted_.begin(), noted_.end());
            noted_.erase(std::unique(noted_.begin(), noted_.end()), noted_.end());
            size_t kept = 0;
            for (const int32_t seq : noted_) {
                // A record moved to the end left its old number empty.
                const TDListNode* n = nodeOf(seq);
                if (!n) continue;
                T& r = *static_cast<T*>(n->data);
                if (!EntityNoted(r)) {
                    r.PlaceNoted.value = 0;
                    continue;
                }
                noted_[kept++] = seq;
                out.push_back(&r);
            }
            noted_.resize(kept);
        }
    }

    void Drop() {
        partsMany_ = false;
        for (Forest& f : trees_) f.clear();
        room_.reset();
        built_ = false;
        side_ = {};
        loose_ = {};
        ahead_ = {};
        behind_ = {};
        far_ = {};
        farKept_ = 0;
        changed_ = {};
        noted_ = {};
        shapesAhead_ = {};
        shapesBehind_ = {};
        steps_ = {};
        stepFloor_ = std::numeric_limits<int32_t>::max();
        crowd_ = 0;
        emptied_ = 0;
        list_ = nullptr;
        serial_ = 0;
        count_ = 0;
        head_ = tail_ = nullptr;
        stale_ = false;
    }

    // The records whose box meets `box` (with `groups`, the box of their
    // own group), in list order; with `loose`, those with loose ends too.
    void Query(const PlaceBox& box, const GroupBoxes* groups, bool loose, std::vector<T*>& out) {
        Find(box, groups, loose, false);
        out.clear();
        out.reserve(found_.size());
        handOut(found_, true, [&out](const TDListNode* n) { out.push_back(static_cast<T*>(n->data)); });
    }
    // The snaps' question, unread: the entries of the classes whose boxes
    // tell their outlines that the sieve keeps, and the records of the
    // others taken (those with loose ends among them), each in list order.
    void QueryUnread(const GroupBoxes& groups, const GroupBoxes& outlineGroups, const PlaceOutlineSieve& outlines,
                     std::vector<PlaceNearEntry>& settled, std::vector<T*>& others) {
        settled.clear();
        found_.clear();
        for (size_t k = 0; k < Keys; ++k) {
            const std::optional<PlaceOutline> outline = outlineOf(classOfKey(k));
            const PlaceBox& b = (outline ? outlineGroups : groups)[pageOfKey(k)];
            if (trees_[k].empty() || b.Empty()) continue;
            const uint8_t page = uint8_t(pageOfKey(k));
            const PlaceOutlineReach* reach = outlines.reaches && std::isfinite((*outlines.reaches)[page].base)
                                                 ? &(*outlines.reaches)[page] : nullptr;
            for (const Grove& g : trees_[k])
                if (outline) {
                    const PlaceOutline o = *outline;
                    const bool middles = outlines.middles;
                    const auto take = [&settled, &outlines, page, o, reach, middles](int32_t seq, const PlaceBox& at) {
                        if (reach && !outlineWithin(*reach, o, at, middles)) return;
                        const float nearness = outlines.nearness(outlines.context, page, o, at);
                        if (PlaceOutlineSieve::Keeps(nearness)) settled.push_back({at, seq, nearness, page, o});
                    };
                    if (reach && (middles || o == PlaceOutline::Ring || o == PlaceOutline::Arc))
                        g.QueryRings(b, *reach, take, middles);
                    else if (reach) g.QueryLines(b, *reach, o, take);
                    else g.Query(b, take);
                } else g.Query(b, [this](int32_t seq, const PlaceBox&) { found_.push_back(seq); });
        }
        for (const Entry& v : side_)
            if (!boxFor(*recOf(v.seq), PlaceBox{}, &groups).Empty()) found_.push_back(v.seq);
        takeLoose(PlaceBox{}, &groups);
        sortNumbers(found_, sortRoom_);
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
        sortBySeq(settled, nearRoom_);
        // A record with loose ends is read whatever its box: it comes with the others alone.
        if (!loose_.empty())
            std::erase_if(settled, [this](const PlaceNearEntry& e) {
                return std::binary_search(loose_.begin(), loose_.end(), e.seq);
            });
        others.clear();
        others.reserve(found_.size());
        handOut(found_, true, [&others](const TDListNode* n) { others.push_back(static_cast<T*>(n->data)); });
    }
    // The record numbered seq by the last question.
    T& RecordNumbered(int32_t seq) const { return *recOf(seq); }
    void RecordsNumbered(std::span<const PlaceNearEntry> entries, std::vector<T*>& out) const {
        out.clear();
        out.reserve(entries.size());
        handOut(entries, [](const PlaceNearEntry& e) { return e.seq; }, true,
                [&out](const TDListNode* n) { out.push_back(static_cast<T*>(n->data)); });
    }
    // The same as nodes of the list, with `far` every record reaching far
    // wherever it lies; with `fine`, the boxes the records of fine pens are
    // asked with; with `lines`, the sieve of lines of fine pens.
    void Query(const PlaceBox& box, const GroupBoxes* groups, bool far, std::vector<const TDListNode*>& out,
               const GroupBoxes* fine = nullptr, const PlaceLineSieve* lines = nullptr) {
        Find(box, groups, false, far, fine, lines);
        out.clear();
        out.reserve(found_.size());
        handOut(found_, false, [&out](const TDListNode* n) { out.push_back(n); });
    }
    // How many records Query(PlaceBox{}, groups, far, out, fine) takes at
    // least: those of every tree whose bounds lie inside its question, read
    // from the trees' bounds alone.
    size_t SurelyMeeting(const GroupBoxes& groups, const GroupBoxes* fine) const {
        size_t n = 0;
        for (size_t k = 0; k < Keys; ++k) {
            const PlaceBox& b = (fine && fineKey(k) ? *fine : groups)[pageOfKey(k)];
            if (b.Empty()) continue;
            for (const Grove& g : trees_[k]) {
                const PlaceBox u = g.Bounds();
                if (!u.Empty() && b.loX <= u.loX && b.loY <= u.loY && u.hiX <= b.hiX && u.hiY <= b.hiY) n += g.Count();
            }
        }
        return n;
    }
    // The nodes of the records meeting any of several questions, and of
    // every record reaching far, in list order.
    void QueryAnyOrFar(std::span<const GroupBoxes> groups, std::span<const GroupBoxes> fines,
                       std::vector<const TDListNode*>& out, const PlaceLineSieve* lines) {
        FindAnyOrFar(groups, fines, lines);
        out.clear();
        out.reserve(found_.size());
        handOut(found_, false, [&out](const TDListNode* n) { out.push_back(n); });
    }

    // The records kept under keys first to last - 1, in list order.
    void InKeys(size_t first, size_t last, std::vector<T*>& out) const {
        std::vector<int32_t> seqs;
        for (size_t k = first; k < last; ++k)
            for (const Grove& g : trees_[k]) g.ForEach([&seqs](int32_t seq, const PlaceBox&) { seqs.push_back(seq); });
        for (const Entry& v : side_)
            if (const size_t k = keyOf(*recOf(v.seq)); k >= first && k < last) seqs.push_back(v.seq);
        std::sort(seqs.begin(), seqs.end());
        // A layer's records lie far apart in a large drawing: each pass asks
        // for all its lines at once, so that their misses overlap.
        for (const int32_t seq : seqs) __builtin_prefetch(&nodeSlot(seq));
        for (const int32_t seq : seqs) __builtin_prefetch(nodeOf(seq));
        out.clear();
        out.reserve(seqs.size());
        for (const int32_t seq : seqs) out.push_back(recOf(seq));
        for (const T* r : out) __builtin_prefetch(r);
    }
    // Whether a record kept under keys first to last - 1 is one `take` takes;
    // the first found ends the look.
    template <class Take> bool AnyInKeys(size_t first, size_t last, Take take) const {
        for (size_t k = first; k < last; ++k)
            for (const Grove& g : trees_[k])
                if (g.Any([this, &take](int32_t seq) { return take(*recOf(seq)); })) return true;
        for (const Entry& v : side_)
            if (const size_t k = keyOf(*recOf(v.seq)); k >= first && k < last && take(*recOf(v.seq))) return true;
        return false;
    }

private:
    void Find(const PlaceBox& box, const GroupBoxes* groups, bool loose, bool far, const GroupBoxes* fine = nullptr,
              const PlaceLineSieve* lines = nullptr) {
        found_.clear();
        findInTrees(box, groups, fine, lines);
        for (const Entry& v : side_)
            if (!boxFor(*recOf(v.seq), box, groups, fine).Empty()) found_.push_back(v.seq);
        if (loose) takeLoose(box, groups);
        if (far) takeFar();
        sortNumbers(found_, sortRoom_);
        if (loose || far) found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    }
    // Find with several questions at once, and every record that reaches
    // far: a record is taken when it meets any of them.
    void FindAnyOrFar(std::span<const GroupBoxes> groups, std::span<const GroupBoxes> fines, const PlaceLineSieve* lines) {
        found_.clear();
        for (size_t q = 0; q < groups.size(); ++q) findInTrees(PlaceBox{}, &groups[q], &fines[q], lines);
        for (const Entry& v : side_)
            for (size_t q = 0; q < groups.size(); ++q)
                if (!boxFor(*recOf(v.seq), PlaceBox{}, &groups[q], &fines[q]).Empty()) {
                    found_.push_back(v.seq);
                    break;
                }
        takeFar();
        sortNumbers(found_, sortRoom_);
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    }

    // The trees' entries meeting the question, onto found_.
    void findInTrees(const PlaceBox& box, const GroupBoxes* groups, const GroupBoxes* fine, const PlaceLineSieve* lines) {
        const auto take = [this](int32_t seq, const PlaceBox&) { found_.push_back(seq); };
        // A key's page is the group whose box it is asked with.
        for (size_t k = 0; k < Keys; ++k) {
            const PlaceBox& b = groups ? (fine && fineKey(k) ? *fine : *groups)[pageOfKey(k)] : box;
            if (trees_[k].empty() || b.Empty()) continue;
            for (const Grove& g : trees_[k])
                if (lines && fineLineClass(classOfKey(k))) {
                    // The entry's box is the line's: the sieve reads no record.
                    const size_t page = pageOfKey(k);
                    g.Query(b, [&, page](int32_t seq, const PlaceBox& at) {
                        if (lines->keeps(lines->context, page, at)) take(seq, at);
                    });
                } else g.Query(b, take);
        }
    }
    void takeFar() {
        compactFar();
        found_.insert(found_.end(), far_.begin(), far_.end());
    }

    // Numbers of records that no longer reach far, or moved on, go; each once.
    void compactFar() {
        std::erase_if(far_, [this](int32_t seq) {
            const TDListNode* n = nodeOf(seq);
            return !n || !reachesFar(*static_cast<const T*>(n->data));
        });
        std::sort(far_.begin(), far_.end());
        far_.erase(std::unique(far_.begin(), far_.end()), far_.end());
        farKept_ = far_.size();
    }

public:
    size_t Bytes() const {
        size_t n = treeBytes_.load(std::memory_order_relaxed) + (room_ ? room_->Bytes() : 0) + side_.capacity() * sizeof(Entry) + (found_.capacity() + sortRoom_.capacity()) * sizeof(int32_t) +
                   nearRoom_.capacity() * sizeof(PlaceNearEntry) +
                   loose_.capacity() * sizeof(int32_t) +
                   (ahead_.capacity() + behind_.capacity()) * sizeof(const TDListNode*) +
                   far_.capacity() * sizeof(int32_t) + noted_.capacity() * sizeof(int32_t) +
                   (shapesAhead_.capacity() + shapesBehind_.capacity()) * sizeof(uint16_t);
        // A node of the map: the pair and three links.
        for (const auto& [step, seqs] : steps_) n += sizeof(step) + sizeof(seqs) + 4 * sizeof(void*) + seqs.capacity() * sizeof(int32_t);
        // A node of the hash map: the pair, the link and the cached hash.
        n += changed_.size() * (sizeof(typename decltype(changed_)::value_type) + 2 * sizeof(void*)) +
             changed_.bucket_count() * sizeof(void*);
        return n;
    }

private:
    static constexpr size_t Keys = KeysOf<T>;
    // Entities alone are noted by their marks.
    static constexpr bool Notes = std::is_same_v<T, TDrawEntity>;

    bool followable(const TDList* list) const {
        return built_ && !stale_ && list == list_ && list->Serial == serial_ && count_ > 0;
    }

    // Under the cross-check: every entry is where its record is now, in
    // the tree of its key. The answers alone cannot tell a record that
    // reaches far (in every answer) kept under a stale box or key.
    void checkEntries() const {
        auto stale = [this](int32_t seq, const char* how) {
            std::fprintf(stderr, "place index of slot %d: a record changed unnoted (%s)\n", slot_, how);
            describe("the record", *recOf(seq));
            std::abort();
        };
        for (size_t k = 0; k < Keys; ++k)
            for (const Grove& g : trees_[k])
                g.ForEach([&](int32_t seq, const PlaceBox& box) {
                    Placement at;
                    at.boxed = true, at.key = uint16_t(k), at.box = box;
                    if (!samePlace(placementOf(*recOf(seq)), at)) stale(seq, "its box or tree");
                });
        for (const Entry& v : side_)
            if (placementOf(*recOf(v.seq)).boxed) stale(v.seq, "a box come");
    }

    // The records added since the last look: after the tail and before the
    // head, where the ends are kept up through every unlink. False when the count does not
    // add up (the tree must be built anew), or, for a question, when so
    // many came that a packed build is quicker.
    bool takeAdded(const TDList* list, bool mayBuild) {
        const size_t added = list->Count() - count_;
        if (added == 0) return true;
        if (mayBuild && added > 4096 && added > count_ / 4) return false;
        size_t seen = 0;
        for (const TDListNode* n = tail_->next; n; n = n->next, ++seen) {
            put(numbered(n, nextSeq_++));
            tail_ = n;
        }
        for (const TDListNode* n = head_->prev; n; n = n->prev, ++seen) {
            put(numbered(n, --headSeq_));
            head_ = n;
        }
        count_ = list->Count();
        return seen == added;
    }

    // Whether the changes noted cost more taken one by one than a packed
    // build: many of them, or records to be taken from the crowd of those
    // emptied by a delete, whose like boxes the trees must look through
    // each time (an undo of a large delete would take time growing with
    // the square of its count).
    bool changesCostMore() const {
        const size_t n = changed_.size();
        if (n > 4096 && n > count_ / 8) return true;
        if (crowd_ == 0) return false;
        size_t fromCrowd = 0;
        for (const auto& change : changed_) fromCrowd += inCrowd(change.second);
        return fromCrowd > 0 && fromCrowd * crowd_ > 8 * count_ + 65536;
    }
    static bool inCrowd(size_t key, const Box& b) {
        // Page 0, layer 0, any class; a box equal to the origin's within the
        // floats' epsilon has every bound below 1 in size.
        const auto small = [](float v) { return std::fabs(v) < 1; };
        return key >= keyFor(0, 0, FirstClass) && key < keyFor(0, 1, FirstClass) && small(b.min_corner().get<0>()) &&
               small(b.min_corner().get<1>()) && small(b.max_corner().get<0>()) && small(b.max_corner().get<1>()) &&
               bg::equals(b, Box(Point(0, 0), Point(0, 0)));
    }
    static bool inCrowd(const Placement& p) { return p.boxed && inCrowd(p.key, toBox(p.box)); }

    // The changes noted since the last question, each record from its
    // place then to its place now. A record not where the note says was
    // changed unnoted before, and is looked for everywhere; one not in the
    // tree at all is no record of this list (a copy drawn like one).
    void takeChanges() {
        // The records asked for at once, their misses overlapping.
        for (const auto& change : changed_) __builtin_prefetch(change.first);
        for (const auto& [rec, was] : changed_) {
            noteIfNoted(*rec);
            // Back where the note found it (an edit and its undo between two
            // questions): its entry stands. One that may have come to reach
            // far or to have loose ends is put again, which notes that.
            if (samePlace(placementOf(*rec), was) && !looseEnds(*rec) && !reachesFar(*rec)) continue;
            std::optional<Entry> e = take(rec, was);
            if (!e) e = takeAnywhere(rec);
            if (e) put(*e);
        }
        // A large edit's room goes with it: clearing it costs its size at every question after.
        if (changed_.bucket_count() > 1024) changed_ = {};
        else changed_.clear();
    }

    std::optional<Entry> takeAnywhere(const T* rec) {
        if (std::optional<Entry> e = take(rec, Placement{})) return e;
        for (size_t k = 0; k < Keys; ++k)
            for (Grove& g : trees_[k])
                if (std::optional<Entry> e = g.Take(nullptr, [this, rec](int32_t seq) { return recOf(seq) == rec; })) {
                    crowd_ -= inCrowd(k, e->box);
                    return e;
                }
        return std::nullopt;
    }

    // Takes the record's entry out of the tree or the side list.
    std::optional<Entry> take(const T* rec, const Placement& at) {
        if (!at.boxed) {
            const auto it = std::find_if(side_.begin(), side_.end(), [this, rec](const Entry& v) { return recOf(v.seq) == rec; });
            if (it == side_.end()) return std::nullopt;
            const Entry e = *it;
            *it = side_.back();
            side_.pop_back();
            return e;
        }
        std::optional<Entry> e;
        // A numbered entity is looked for only where its number can be.
        std::optional<int32_t> seq;
        if constexpr (Notes) seq = numberOf(*rec);
        // By its number where known: a record far from the others of its
        // box costs no trip to each of their nodes.
        const auto same = [this, rec, &seq](int32_t v) { return seq ? v == *seq : recOf(v) == rec; };
        for (Grove& g : trees_[at.key]) {
            if (seq && (*seq < g.lo || *seq > g.hi)) continue;
            if ((e = g.Take(&at.box, same))) {
                crowd_ -= inCrowd(at);
                break;
            }
        }
        return e;
    }

    // The nodes of the numbers, in their order. Answers lie anywhere in a
    // large drawing: each number's node and record are asked for well
    // before they are reached, so that their misses overlap.
    // With `readsNode`, `give` reads each node, which is asked for too.
    template <class Give> void handOut(const std::vector<int32_t>& seqs, bool readsNode, Give give) const {
        handOut(std::span<const int32_t>(seqs), [](int32_t seq) { return seq; }, readsNode, give);
    }
    template <class V, class Seq, class Give> void handOut(std::span<const V> seqs, Seq seqOf, bool readsNode, Give give) const {
        constexpr size_t Ahead = 16;
        const size_t n = seqs.size();
        for (size_t i = 0; i < std::min(n, 2 * Ahead); ++i) __builtin_prefetch(&nodeSlot(seqOf(seqs[i])));
        if (readsNode)
            for (size_t i = 0; i < std::min(n, Ahead); ++i) __builtin_prefetch(nodeOf(seqOf(seqs[i])));
        for (size_t i = 0; i < n; ++i) {
            if (i + 2 * Ahead < n) __builtin_prefetch(&nodeSlot(seqOf(seqs[i + 2 * Ahead])));
            if (readsNode && i + Ahead < n) __builtin_prefetch(nodeOf(seqOf(seqs[i + Ahead])));
            give(nodeOf(seqOf(seqs[i])));
        }
    }
    const TDListNode* const& nodeSlot(int32_t seq) const { return seq < 0 ? behind_[size_t(-seq - 1)] : ahead_[size_t(seq)]; }
    const TDListNode* nodeOf(int32_t seq) const { return nodeSlot(seq); }
    T* recOf(int32_t seq) const { return static_cast<T*>(nodeOf(seq)->data); }
    // The entry of the record of node n numbered seq, the next up or down.
    // An entity is stamped with the number, and noted if it is noted now.
    Entry numbered(const TDListNode* n, int32_t seq) {
        Numbered<const TDListNode*>& v = seq < 0 ? behind_ : ahead_;
        // Growth by an eighth: a million records do not reserve a million more.
        if (v.size() == v.capacity()) v.reserve(v.size() + v.size() / 8 + 1024);
        v.push_back(n);
        if constexpr (Notes) {
            T& r = *static_cast<T*>(n->data);
            stamp(r, seq);
            if (EntityNoted(r)) note(r, seq);
            if (r.Step > stepFloor_) steps_[r.Step].push_back(seq);
            Numbered<uint16_t>& shapes = seq < 0 ? shapesBehind_ : shapesAhead_;
            if (shapes.size() == shapes.capacity()) shapes.reserve(v.capacity());
            shapes.push_back(shapeHash(r.ShapeNo));
        }
        return {{}, seq};
    }
    void stamp(T& r, int32_t seq) const {
        r.PlaceSlot.value = slot_;
        r.PlaceNumber.value = seq;
        r.PlaceNoted.value = 0;
    }
    // Calls f with each index of v holding h, in rising order; eight at a
    // time where the processor compares so.
    template <class F> static void forEachEqual(const Numbered<uint16_t>& v, uint16_t h, F f) {
        const uint16_t* p = v.data();
        const size_t n = v.size();
        size_t i = 0;
#ifdef __SSE2__
        const __m128i want = _mm_set1_epi16(int16_t(h));
        for (; i + 8 <= n; i += 8) {
            const __m128i eq = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), want);
            // Two mask bits a hash.
            for (unsigned m = unsigned(_mm_movemask_epi8(eq)); m;) {
                const int bit = std::countr_zero(m);
                f(i + size_t(bit) / 2);
                m &= ~(3u << bit);
            }
        }
#endif
        for (; i < n; ++i)
            if (p[i] == h) f(i);
    }
    // A shape number's hash: records of a shape are looked for among those
    // whose hash is the shape's, a 65,536th of the drawing.
    static uint16_t shapeHash(int32_t shape) { return uint16_t((uint32_t(shape) * 2654435761u) >> 16); }
    // The number of a record this index numbered, as its stamp says; none
    // for a record of another list or of one freed.
    std::optional<int32_t> numberOf(const T& r) const {
        if (!list_ || DrawingEntities[slot_] != list_ || list_->Serial != serial_) return std::nullopt;
        const int32_t seq = r.PlaceNumber.value;
        const bool ours = seq < 0 ? size_t(-seq - 1) < behind_.size() : size_t(seq) < ahead_.size();
        if (!ours || !nodeOf(seq) || nodeOf(seq)->data != &r) return std::nullopt;
        return seq;
    }
    void note(T& r, int32_t seq) { noteInto(r, seq, noted_); }
    static void noteInto(T& r, int32_t seq, std::vector<int32_t>& noted) {
        r.PlaceNoted.value = 1;
        noted.push_back(seq);
    }
    // Every record of the list, numbered, whose generation lies above
    // `above` is kept by its generation.
    void lowerStepFloor(const TDList* list, int32_t above) {
        steps_.clear();
        for (const T& r : RecordsOf<T>(list))
            if (r.Step > above)
                if (const std::optional<int32_t> seq = numberOf(r)) steps_[r.Step].push_back(*seq);
        stepFloor_ = above;
    }
    // A record changed in place may have come to be noted (a shape of zero size).
    void noteIfNoted(const T& r) {
        if constexpr (Notes)
            if (r.PlaceNoted.value == 0 && EntityNoted(r)) Note(const_cast<T&>(r));
    }

    // The records noted with loose ends that still have them, kept for the
    // next time; those whose group is asked go to the answer.
    void takeLoose(const PlaceBox& box, const GroupBoxes* groups) {
        if (!std::is_sorted(loose_.begin(), loose_.end())) std::sort(loose_.begin(), loose_.end());
        loose_.erase(std::unique(loose_.begin(), loose_.end()), loose_.end());
        size_t kept = 0;
        for (const int32_t seq : loose_) {
            const TDListNode* n = nodeOf(seq);
            if (!n || !looseEnds(*static_cast<const T*>(n->data))) continue;
            const T* r = static_cast<const T*>(n->data);
            loose_[kept++] = seq;
            if (!boxFor(*r, box, groups).Empty()) found_.push_back(seq);
        }
        loose_.resize(kept);
    }

    // Puts the record in at its place now (or at `at`).
    void put(Entry e) { put(e, placementOf(*recOf(e.seq))); }
    void put(Entry e, const Placement& at) {
        if (looseEnds(*recOf(e.seq))) loose_.push_back(e.seq);
        if (reachesFar(*recOf(e.seq))) {
            far_.push_back(e.seq);
            // Each change of such a record notes it again.
            if (far_.size() > 2 * farKept_ + 1024) compactFar();
        }
        if (!at.boxed) return side_.push_back(e);
        e.box = toBox(at.box);
        treeOf(at.key).insert(e);
        crowd_ += inCrowd(at);
    }

    Tree& treeOf(size_t key) {
        Forest& f = trees_[key];
        if (f.empty() || f.back().lo != Grove{}.lo)
            f.push_back({std::make_unique<Tree>(bgi::quadratic<64>(), Indexable(), SameRecord(), Counting<Entry>(&treeBytes_)),
                         nullptr});
        return *f.back().tree;
    }

    // A packed build from the list as it stands, numbered in list order.
    void build(const TDList* list) {
        BeginParts(list->Count());
        std::vector<Part> parts(1);
        const RoomLease room;
        if (list->first) MakePart(list->first, list->Count(), 0, parts[0], *room);
        EndParts(list, parts);
    }

public:
    // What a part of a build makes besides the numbers, which it writes
    // into the room BeginParts made: parts of one build may be made at
    // once on several threads, each of its own records.
    struct Part {
        std::vector<std::pair<uint16_t, Grove>> trees;
        std::vector<Entry> side;
        std::vector<int32_t> loose, far, noted;
        size_t crowd = 0;
        int32_t topStep = 0;   // the newest generation of the part's records
    };
    // Anew, with room for the numbers of `count` records, whose pages the
    // parts write first, each on its own thread.
    void BeginParts(size_t count) {
        Drop();
        // Each record's leaf, the levels above (a fifteenth as many boxes), and
        // what the trees' ends round up.
        room_ = std::make_unique<PackedRoom>(count * sizeof(PackedEntry) + count / 15 * sizeof(PlaceBox) +
                                             std::min<size_t>(count, 512) * 128);
        ahead_.resize(count);
        if constexpr (Notes) shapesAhead_.resize(count);
    }
    // Room a part's making uses and gives back, kept by a thread that makes
    // many: the pages of a fresh room cost every thread of the program.
    // How a key's entries are told their cells: from the first cell of
    // the key's, by the middle's steps on one of the frames less their
    // lowest `shift` bits, or (sized) by the code of middle and size less
    // its lowest `shift`, whose `sizeBits` bits a side come from the sizes.
    struct KeyCells {
        uint32_t first;
        uint8_t shift, sizeBits, frame;
        bool sized;
    };
    struct PartRoom {
        std::vector<PackedEntry> entries;
        std::vector<uint16_t> keys;
        std::vector<uint32_t> cells, starts, order;
        std::array<uint32_t, Keys> perKey;
        std::array<double, Keys> extent;
        std::array<KeyCells, Keys> cellsOf;
        float loX, loY, hiX, hiY;
        // The last part's frame: a read's parts mostly span the same
        // drawing, and a part whose middles it serves is ordered on it.
        std::optional<ZFrame> last;
    };
    // A room for one build's parts, kept from one build to the next (as
    // many as have made parts at once): fresh rooms at every read would
    // be fresh pages, each a fault, as many as the part has records.
    class RoomLease {
    public:
        RoomLease() {
            {
                std::lock_guard<std::mutex> held(spareLock);
                if (!spare.empty()) room_ = std::move(spare.back()), spare.pop_back();
            }
            if (!room_) room_ = std::make_unique<PartRoom>();
            room_->last.reset();
        }
        // The room of a whole list's build goes: kept, it would hold
        // the list's size long after.
        ~RoomLease() {
            if (room_->entries.capacity() > UsualReadPart) return;
            std::lock_guard<std::mutex> held(spareLock);
            if (spare.size() < 9) spare.push_back(std::move(room_));
        }
        RoomLease(const RoomLease&) = delete;
        RoomLease& operator=(const RoomLease&) = delete;
        PartRoom& operator*() const { return *room_; }

    private:
        std::unique_ptr<PartRoom> room_;
        static inline std::mutex spareLock;
        static inline std::vector<std::unique_ptr<PartRoom>> spare;
    };
    // The part of the n records from node `first` on, numbered from seq up.
    // The last node's link to the next is not read: a reader may be adding
    // after it meanwhile.
    void MakePart(const TDListNode* first, size_t n, int32_t seq, Part& part, PartRoom& scratch) {
        BeginPart(scratch, n, seq);
        // The records some nodes on are asked for while this one is taken
        // in: a thread beside the reader's finds them beyond its cache, and
        // reads both lines of each.
        constexpr size_t Ahead = 8;
        const TDListNode* ahead = first;
        for (size_t i = 0; i < Ahead && i + 1 < n; ++i) ahead = ahead->next;
        const TDListNode* node = first;
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) node = node->next;
            if (i + Ahead < n) {
                const char* r = static_cast<const char*>(ahead->data);
                __builtin_prefetch(r), __builtin_prefetch(r + sizeof(T) - 1);
                if (i + Ahead + 1 < n) ahead = ahead->next;
            }
            TakeInPart(node, seq + int32_t(i), part, scratch);
        }
        EndPart(seq, seq + int32_t(n) - 1, part, scratch);
    }
    // A part made record by record, each as it comes (a reader's, while the
    // record is fresh in the cache): begun, each record taken in, ended with
    // the numbers first to last it took. Each record's step keeps to what
    // needs the record itself; the rest waits for the part's end, where it
    // runs over the part's entries alone.
    void BeginPart(PartRoom& scratch, size_t n, int32_t firstSeq) {
        // The part's numbers are written from here on, its records' own.
        const size_t first = size_t(firstSeq), numbers = std::min(n, ahead_.size() - first);
        FillPagesAhead(ahead_.data() + first, numbers * sizeof(ahead_[0]));
        if constexpr (Notes) FillPagesAhead(shapesAhead_.data() + first, numbers * sizeof(shapesAhead_[0]));
        ClearPart(scratch, n);
    }
    // The room made ready for a part of n entries.
    static void ClearPart(PartRoom& scratch, size_t n) {
        scratch.entries.clear(), scratch.keys.clear();
        scratch.entries.reserve(n);
        if constexpr (Keys > 1) scratch.keys.reserve(n);
        scratch.perKey.fill(0);
        scratch.extent.fill(0);
        scratch.loX = scratch.loY = std::numeric_limits<float>::infinity();
        scratch.hiX = scratch.hiY = -std::numeric_limits<float>::infinity();
    }
    void TakeInPart(const TDListNode* node, int32_t seq, Part& part, PartRoom& scratch) {
        T& r = *static_cast<T*>(node->data);
        ahead_[size_t(seq)] = node;
        if constexpr (Notes) {
            stamp(r, seq);
            if (EntityNoted(r)) noteInto(r, seq, part.noted);
            part.topStep = std::max(part.topStep, int32_t(r.Step));
            shapesAhead_[size_t(seq)] = shapeHash(r.ShapeNo);
        }
        const Placement at = placementOf(r);
        if (looseEnds(r)) part.loose.push_back(seq);
        if (reachesFar(r)) part.far.push_back(seq);
        if (!at.boxed) return part.side.push_back(Entry{{}, seq});
        part.crowd += inCrowd(at);
        PlaceInPart(PackedEntry{at.box, seq}, at.key, scratch);
    }
    // An entry of that key taken into the part: the middles' bounds and
    // each key's sum of its records' sizes, with the box at hand.
    static void PlaceInPart(const PackedEntry& e, uint16_t key, PartRoom& scratch) {
        scratch.entries.push_back(e);
        if constexpr (Keys > 1) scratch.keys.push_back(key);
        ++scratch.perKey[key];
        const PlaceBox& b = e.box;
        scratch.extent[key] += std::max(double(b.hiX) - b.loX, double(b.hiY) - b.loY);
        const auto [cx, cy] = middleOf(b);
        scratch.loX = std::min(scratch.loX, cx), scratch.hiX = std::max(scratch.hiX, cx);
        scratch.loY = std::min(scratch.loY, cy), scratch.hiY = std::max(scratch.hiY, cy);
    }
    // The part's trees, a packed tree a key, from its entries in cells of
    // the curve: about a quarter as many cells (a power of four) as a key's
    // entries, so that a node's sixteen lie in a few neighbouring cells, and
    // one counting pass over the cells orders them, those of a key together,
    // the keys in turn. A key's records larger than the steps of the
    // middles' lowest bits (long lines, wide rings) take their sizes into
    // the curve there, a bit of width and of height beside each of the
    // middle's, as many bits as twice their mean size takes (larger ones
    // among the largest), on the part's own frame: records of like boxes lie
    // together, and a node's box is little more than theirs, not the box of
    // long records of every shape about a place. A few long ones (a sheet's
    // frame) among many short ones leave the curve as it is.
    void EndPart(int32_t firstSeq, int32_t lastSeq, Part& part, PartRoom& scratch, PackedRoom* room = nullptr) {
        const size_t m = scratch.entries.size();
        const PackedEntry* in = scratch.entries.data();
        const uint16_t* keys = scratch.keys.data();
        const auto keyAt = [keys](size_t i) -> size_t {
            if constexpr (Keys > 1) return keys[i];
            else return (void)keys, 0;
        };
        const std::array<uint32_t, Keys>& perKey = scratch.perKey;
        const float loX = scratch.loX, loY = scratch.loY, hiX = scratch.hiX, hiY = scratch.hiY;
        // Eleven bits a side on one scale, so that the longer side's leading
        // bits come first whatever the drawing's shape. In doubles: the
        // widest floats' span is no float, nor the scale of a few tiny ones.
        const double spanX = double(hiX) - loX, spanY = double(hiY) - loY;
        const double span = std::max(spanX, spanY), scale = span > 0 ? 2047 / span : 0;
        const bool xFirst = spanX >= spanY;
        const ZFrame own{loX, loY, scale, xFirst};
        const bool guessed = scratch.last && scratch.last->Serves(own, hiX, hiY);
        // Keys whose records take no size into the curve are ordered on the
        // last part's frame where it serves, so that the parts of a read
        // keep one order; the others on the part's own.
        const std::array<ZFrame, 2> frames{guessed ? *scratch.last : own, own};
        scratch.last = own;
        std::array<KeyCells, Keys>& cellsOf = scratch.cellsOf;
        std::array<uint32_t, Keys> keyRun;
        uint32_t cellCount = 0;
        for (uint32_t k = 0, run = 0; k < Keys; ++k) {
            if (perKey[k] == 0) continue;
            keyRun[k] = run, run += perKey[k];
            const int e = std::bit_width(zStep(float(2 * scratch.extent[k] / perKey[k]), 0, scale));
            // Records of like boxes in finer cells: the curve's bits of size
            // come below those of the middles.
            const uint64_t per = e > 0 ? 4 : 16;
            int bits = 0;
            while (bits < 11 && (per << (2 * bits)) <= perKey[k]) ++bits;
            // Cells no finer than the middles' leading bits reach no bit of
            // size: the middle's code alone tells them, its leading bits
            // those of the middle's steps.
            const bool sized = e > 0 && 2 * bits + 2 * e > 22;
            cellsOf[k] = {cellCount, uint8_t(sized ? 22 + 2 * e - 2 * bits : 11 - bits), uint8_t(e), uint8_t(e > 0), sized};
            cellCount += uint32_t(1) << (2 * bits);
        }
        std::vector<uint32_t>& cells = scratch.cells;
        std::vector<uint32_t>& starts = scratch.starts;
        cells.resize(m);
        starts.assign(size_t(cellCount) + 1, 0);
        // Through plain pointers: the vectors' own would be read again after each store.
        uint32_t* cell = cells.data();
        uint32_t* start = starts.data();
        for (size_t i = 0; i < m; ++i) {
            const KeyCells& kc = cellsOf[keyAt(i)];
            const PlaceBox& b = in[i].box;
            const auto [cx, cy] = middleOf(b);
            uint32_t c;
            if (!kc.sized) {
                const ZFrame& f = frames[kc.frame];
                const uint32_t qx = zStep(cx, f.loX, f.scale) >> kc.shift, qy = zStep(cy, f.loY, f.scale) >> kc.shift;
                c = xFirst ? spreadSteps(qx) << 1 | spreadSteps(qy) : spreadSteps(qy) << 1 | spreadSteps(qx);
            } else {
                const int e = kc.sizeBits;
                const uint32_t qx = zStep(cx, loX, scale), qy = zStep(cy, loY, scale);
                const uint32_t hx = qx >> e, hy = qy >> e;
                uint64_t code = xFirst ? spreadBits(hx) << 1 | spreadBits(hy) : spreadBits(hy) << 1 | spreadBits(hx);
                const uint32_t low = (1u << e) - 1;
                const uint64_t x = spreadBits4(qx & low), y = spreadBits4(qy & low);
                const uint64_t w = spreadBits4(std::min(zStep(float(double(b.hiX) - b.loX), 0, scale), low));
                const uint64_t h = spreadBits4(std::min(zStep(float(double(b.hiY) - b.loY), 0, scale), low));
                code = code << (4 * e) | (xFirst ? x << 3 | y << 2 | w << 1 | h : y << 3 | x << 2 | h << 1 | w);
                c = uint32_t(code >> kc.shift);
            }
            cell[i] = kc.first + c;
            ++start[kc.first + c + 1];
        }
        // Each cell's first place, and the entries' numbers in the part
        // straight there: four bytes each in room the cache holds. The
        // leaves, fresh memory, are then written in one run.
        for (uint32_t c = 0; c < cellCount; ++c) start[c + 1] += start[c];
        std::vector<uint32_t>& order = scratch.order;
        order.resize(m);
        uint32_t* to = order.data();
        for (size_t i = 0; i < m; ++i) to[start[cell[i]]++] = uint32_t(i);
        for (size_t k = 0; k < Keys; ++k) {
            if (perKey[k] == 0) continue;
            const uint32_t n = perKey[k];
            const uint32_t* from = to + keyRun[k];
            auto packed = std::make_unique<Packed>(n, Counting<PackedEntry>(&treeBytes_, room ? room : room_.get()));
            PackedEntry* leaf = packed->Leaves();
            FillPagesAhead(leaf, n * sizeof(PackedEntry));
            constexpr uint32_t Ahead = 16;
            for (uint32_t j = 0; j < n; ++j) {
                if (j + Ahead < n) __builtin_prefetch(in + from[j + Ahead]);
                Packed::Place(leaf + j, in[from[j]]);
            }
            // Its levels while its leaves are still in the cache.
            packed->Pack(outlineOf(classOfKey(k)).has_value());
            part.trees.emplace_back(uint16_t(k), Grove{nullptr, std::move(packed), firstSeq, lastSeq});
        }
    }

public:
    // The parts, in list order, make the index of `list`, which holds just their records.
    void EndParts(const TDList* list, std::vector<Part>& parts) {
        // Generations come above the newest built from here on.
        stepFloor_ = 0;
        for (Part& p : parts) {
            stepFloor_ = std::max(stepFloor_, p.topStep);
            for (auto& [k, t] : p.trees) trees_[k].push_back(std::move(t));
            side_.insert(side_.end(), p.side.begin(), p.side.end());
            loose_.insert(loose_.end(), p.loose.begin(), p.loose.end());
            far_.insert(far_.end(), p.far.begin(), p.far.end());
            noted_.insert(noted_.end(), p.noted.begin(), p.noted.end());
            crowd_ += p.crowd;
        }
        for (const Forest& f : trees_) partsMany_ = partsMany_ || f.size() > 1;
        parts.clear();
        built_ = true;
        list_ = list;
        serial_ = list->Serial;
        count_ = list->Count();
        head_ = list->first, tail_ = list->last;
        nextSeq_ = int32_t(count_);
        headSeq_ = 0;
        farKept_ = far_.size();
    }

private:
    // Counted by the trees' allocator; an object that stays put while the trees live.
    std::atomic<size_t> treeBytes_ = 0;
    // Where the last build's packed trees lie; it outlives them.
    std::unique_ptr<PackedRoom> room_;
    std::array<Forest, Keys> trees_;
    bool built_ = false;
    std::vector<Entry> side_;
    // Entries at the box of an emptied record (a point at the origin, page 0, layer 0).
    size_t crowd_ = 0;
    // Numbers left empty by records that left the list.
    size_t emptied_ = 0;
    // Numbers of records that had loose ends when put in (some may have lost them since).
    std::vector<int32_t> loose_;
    // The records' nodes by number: ahead_[seq], behind_[-seq - 1]; a record
    // moved to the end leaves a null at its old number.
    Numbered<const TDListNode*> ahead_, behind_;
    // Numbers of records reaching far, some more than once or no longer so
    // until the next question that asks for them.
    std::vector<int32_t> far_;
    size_t farKept_ = 0;
    std::unordered_map<const T*, Placement> changed_;
    std::vector<int32_t> found_, sortRoom_;
    std::vector<PlaceNearEntry> nearRoom_;
    const TDList* list_ = nullptr;
    unsigned long long serial_ = 0;
    size_t count_ = 0;
    const TDListNode *head_ = nullptr, *tail_ = nullptr;
    int32_t nextSeq_ = 0, headSeq_ = 0;
    bool stale_ = false;
    // The slot whose list this is, stamped into the records numbered.
    uint8_t slot_ = 0;
    // Some key has the packed trees of several parts.
    bool partsMany_ = false;
    // Numbers of the records noted (EntityNoted when noted; some may no
    // longer be, or have moved on, until the next look).
    std::vector<int32_t> noted_;
    // The shape hashes of the records by number, as ahead_ and behind_.
    Numbered<uint16_t> shapesAhead_, shapesBehind_;
    // The numbers of the records of each generation above stepFloor_: every
    // record numbered above it is there under its generation (some under
    // one they have left, some twice, until the next look).
    std::map<int32_t, std::vector<int32_t>> steps_;
    int32_t stepFloor_ = std::numeric_limits<int32_t>::max();
};

struct SlotIndex {
    ListIndex<TDrawEntity> entities;
    ListIndex<TBitmapItem> bitmaps;
    ListIndex<TMetafileItem> metafiles;
};

PerDrawing<std::unique_ptr<SlotIndex>> indexes;
KEEP_START_WITH(indexes, [] {
    for (auto& i : indexes) i.reset();
});

bool validSlot(uint8_t slot) { return slot >= 1 && slot <= BatchSlot; }

SlotIndex* existing(uint8_t slot) { return validSlot(slot) ? indexes[slot].get() : nullptr; }

SlotIndex& indexOf(uint8_t slot) {
    auto& i = indexes[slot];
    if (!i) {
        i = std::make_unique<SlotIndex>();
        i->entities.SetSlot(slot);
    }
    return *i;
}

template <class T> const char* kindName();
template <> const char* kindName<TDrawEntity>() { return "entity"; }
template <> const char* kindName<TBitmapItem>() { return "bitmap"; }
template <> const char* kindName<TMetafileItem>() { return "metafile"; }

template <class T> bool sieveKeeps(const PlaceLineSieve*, const T&, const PlaceBox&) { return true; }
bool sieveKeeps(const PlaceLineSieve* lines, const TDrawEntity& e, const PlaceBox& b) {
    return !lines || !PlaceFineLine(e) || reachesFar(e) || lines->keeps(lines->context, e.Group & 15, b);
}

template <class T> bool outlineKeeps(const PlaceOutlineSieve*, const T&, const PlaceBox&) { return true; }
bool outlineKeeps(const PlaceOutlineSieve* outlines, const TDrawEntity& e, const PlaceBox& b) {
    if (!outlines) return true;
    const std::optional<PlaceOutline> o = outlineOf(classOf(e));
    return !o || PlaceOutlineSieve::Keeps(outlines->nearness(outlines->context, e.Group & 15, *o, b));
}

// What a question takes of the records reaching far: those its boxes
// meet, every one, or none.
enum class FarRecords : uint8_t { ByBox, All, None };

// Whether the full walk the tree stands for takes r.
template <class T>
bool walkTakes(const T& r, const PlaceBox& box, const GroupBoxes* groups, bool loose, FarRecords far,
               const GroupBoxes* fine, const PlaceLineSieve* lines, const PlaceOutlineSieve* outlines = nullptr) {
    if (far != FarRecords::ByBox && reachesFar(r)) return far == FarRecords::All;
    PlaceBox b;
    const PlaceBox& asked = boxFor(r, box, groups, fine);
    const bool boxed = PlaceExtentOf(r, b);
    return (boxed ? b.Meets(asked) && sieveKeeps(lines, r, b) && outlineKeeps(outlines, r, b) : !asked.Empty()) ||
           (loose && looseEnds(r) && !asked.Empty());
}

// Any difference from the walk stops the program, naming the first record apart.
template <class T> void reportDifference(uint8_t slot, const std::vector<T*>& walked, const std::vector<T*>& answer) {
    if (walked == answer) return;
    std::fprintf(stderr, "place index of slot %d (%s records): %zu found, the walk finds %zu\n", slot, kindName<T>(),
                 answer.size(), walked.size());
    const auto [w, a] = std::mismatch(walked.begin(), walked.end(), answer.begin(), answer.end());
    if (w != walked.end()) describe("first the walk alone finds", **w);
    else if (a != answer.end()) describe("first the index alone finds", **a);
    std::abort();
}

// The full walk the tree stands for.
template <class T>
void checkAgainstWalk(uint8_t slot, const TDList* list, const PlaceBox& box, const GroupBoxes* groups,
                      const std::vector<T*>& answer, bool loose = false, FarRecords far = FarRecords::ByBox,
                      const GroupBoxes* fine = nullptr, const PlaceLineSieve* lines = nullptr,
                      const PlaceOutlineSieve* outlines = nullptr) {
    std::vector<T*> walked;
    for (T& r : RecordsOf<T>(list))
        if (walkTakes(r, box, groups, loose, far, fine, lines, outlines)) walked.push_back(&r);
    reportDifference(slot, walked, answer);
}

template <class T>
void meeting(uint8_t slot, ListIndex<T> SlotIndex::*which, const TDList* list, const PlaceBox& box,
             const GroupBoxes* groups, std::vector<T*>& out, bool loose = false) {
    out.clear();
    if (!validSlot(slot) || !list) return;
    ListIndex<T>& index = indexOf(slot).*which;
    index.Update(list);
    index.Query(box, groups, loose, out);
    if (PlaceIndexCrossCheck()) checkAgainstWalk(slot, list, box, groups, out, loose);
}

}  // namespace

bool PlaceReachesFar(const TDrawEntity& e) {
    switch (e.Kind) {
    case ekText: case ekOldText: case ekDimension: case ekTriangleAreaMark: case ekPoint: return true;
    default: return e.PolyIndex != 0 || e.Width > PlaceThinPen;
    }
}

bool PlaceFineLine(const TDrawEntity& e) { return e.Kind == ekLine && finePen(e); }

bool PlaceOutlineWithin(const PlaceOutlineReach& reach, PlaceOutline outline, const PlaceBox& b) {
    return outlineWithin(reach, outline, b);
}

bool PlaceRingLike(const TDrawEntity& e) {
    if (e.Kind == ekArc) return true;
    if (e.Kind != ekCircle) return false;
    // Square corners, as the tools make them, settled without long doubles,
    // and corners all but square (a file of few decimals) by the bound in
    // doubles, but for a difference within a hair of it.
    double dx2, dy2, diff;
    if (exactSum(e.X2, -double(e.X1), dx2) && exactSum(e.Y2, -double(e.Y1), dy2) &&
        exactSum(std::fabs(dx2), -std::fabs(dy2), diff)) {
        if (diff == 0) return true;
        const double size = std::fabs(double(e.X1)) + std::fabs(double(e.Y1)) + std::fabs(double(e.X2)) + std::fabs(double(e.Y2));
        const double bound = double(PlaceRingSlack) * size + double(PlaceCircleSlack) * std::max(std::fabs(dx2), std::fabs(dy2));
        if (std::fabs(diff) < bound * (1 - 1e-9)) return true;
        if (std::fabs(diff) > bound * (1 + 1e-9)) return false;
    }
    using LD = long double;
    const LD dx = std::fabs((LD)e.X2 - e.X1), dy = std::fabs((LD)e.Y2 - e.Y1);
    const LD size = std::fabs((LD)e.X1) + std::fabs((LD)e.Y1) + std::fabs((LD)e.X2) + std::fabs((LD)e.Y2);
    return std::fabs(dx - dy) <= PlaceRingSlack * size + PlaceCircleSlack * std::max(dx, dy);
}

namespace {

// Records reaching far are in every answer (far), or in none.
void nodesMeeting(uint8_t slot, const GroupBoxes& boxes, bool far, const GroupBoxes* fineBoxes,
                  const PlaceLineSieve* lines, std::vector<const TDListNode*>& out) {
    out.clear();
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    if (!list) return;
    ListIndex<TDrawEntity>& index = indexOf(slot).entities;
    index.Update(list);
    index.Query(PlaceBox{}, &boxes, far, out, fineBoxes, lines);
    if (!far) std::erase_if(out, [](const TDListNode* n) { return PlaceReachesFar(EntityAt(n)); });
    if (!PlaceIndexCrossCheck()) return;
    std::vector<TDrawEntity*> records;
    for (const TDListNode* n : out) records.push_back(&EntityAt(n));
    checkAgainstWalk(slot, list, PlaceBox{}, &boxes, records, false, far ? FarRecords::All : FarRecords::None,
                     fineBoxes, lines);
}

}  // namespace

void EntityNodesMeetingOrFar(uint8_t slot, const GroupBoxes& boxes, std::vector<const TDListNode*>& out,
                             const GroupBoxes* fineBoxes, const PlaceLineSieve* lines) {
    nodesMeeting(slot, boxes, true, fineBoxes, lines, out);
}

size_t EntityNodesSurelyMeeting(uint8_t slot, const GroupBoxes& boxes, const GroupBoxes* fineBoxes) {
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    if (!list) return 0;
    ListIndex<TDrawEntity>& index = indexOf(slot).entities;
    index.Update(list);
    const size_t sure = index.SurelyMeeting(boxes, fineBoxes);
    if (PlaceIndexCrossCheck()) {
        std::vector<const TDListNode*> taken;
        index.Query(PlaceBox{}, &boxes, true, taken, fineBoxes);
        if (sure > taken.size()) {
            std::fprintf(stderr, "place index of slot %d: %zu records sure to meet, %zu taken\n", slot, sure, taken.size());
            std::abort();
        }
    }
    return sure;
}

void EntityNodesMeeting(uint8_t slot, const GroupBoxes& boxes, const GroupBoxes& fineBoxes,
                        std::vector<const TDListNode*>& out) {
    nodesMeeting(slot, boxes, false, &fineBoxes, nullptr, out);
}

void EntityNodesMeetingAnyOrFar(uint8_t slot, std::span<const GroupBoxes> boxes, std::span<const GroupBoxes> fineBoxes,
                                std::vector<const TDListNode*>& out, const PlaceLineSieve* lines) {
    out.clear();
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    if (!list || fineBoxes.size() != boxes.size()) return;
    ListIndex<TDrawEntity>& index = indexOf(slot).entities;
    index.Update(list);
    index.QueryAnyOrFar(boxes, fineBoxes, out, lines);
    if (!PlaceIndexCrossCheck()) return;
    std::vector<TDrawEntity*> records, walked;
    for (const TDListNode* n : out) records.push_back(&EntityAt(n));
    for (TDrawEntity& e : EntitiesOf(list)) {
        bool taken = PlaceReachesFar(e);
        for (size_t q = 0; q < boxes.size() && !taken; ++q)
            taken = walkTakes(e, PlaceBox{}, &boxes[q], false, FarRecords::ByBox, &fineBoxes[q], lines);
        if (taken) walked.push_back(&e);
    }
    reportDifference(slot, walked, records);
}

namespace {

// The keys of a page's layer, or of every layer of the page; none outside the pages.
std::optional<std::pair<size_t, size_t>> layerKeys(int group, int layer) {
    if (group < 0 || group > 15 || layer > 15) return std::nullopt;
    const size_t first = keyFor(size_t(group), size_t(std::max(layer, 0)), FirstClass);
    const size_t past = layer < 0 ? keyFor(size_t(group) + 1, 0, FirstClass)
                                  : keyFor(size_t(group), size_t(layer) + 1, FirstClass);
    return std::pair{first, past};
}

bool onLayer(const TDrawEntity& e, int group, int layer) {
    return (e.Group & 15) == group && (layer < 0 || (e.Layer & 15) == layer);
}

[[noreturn]] void layerDiffers(uint8_t slot, int group, int layer, size_t found, size_t walked) {
    std::fprintf(stderr, "place index of slot %d (layer %d of page %d): %zu found, the walk finds %zu\n", slot, layer,
                 group, found, walked);
    std::abort();
}

}  // namespace

void EntitiesOnLayer(uint8_t slot, int group, int layer, std::vector<TDrawEntity*>& out) {
    out.clear();
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    const auto keys = layerKeys(group, layer);
    if (!list || !keys) return;
    ListIndex<TDrawEntity>& index = indexOf(slot).entities;
    index.Update(list);
    index.InKeys(keys->first, keys->second, out);
    if (!PlaceIndexCrossCheck()) return;
    std::vector<TDrawEntity*> walked;
    for (TDrawEntity& e : EntitiesOf(list))
        if (onLayer(e, group, layer)) walked.push_back(&e);
    if (walked != out) layerDiffers(slot, group, layer, out.size(), walked.size());
}

bool LiveEntityOnLayer(uint8_t slot, int group, int layer) {
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    const auto keys = layerKeys(group, layer);
    if (!list || !keys) return false;
    ListIndex<TDrawEntity>& index = indexOf(slot).entities;
    index.Update(list);
    const bool found =
        index.AnyInKeys(keys->first, keys->second, [slot](const TDrawEntity& e) { return EntityLive(e.Step, slot); });
    if (!PlaceIndexCrossCheck()) return found;
    const auto& records = EntitiesOf(list);
    const bool walked = std::any_of(records.begin(), records.end(), [&](const TDrawEntity& e) {
        return onLayer(e, group, layer) && EntityLive(e.Step, slot);
    });
    if (walked != found) layerDiffers(slot, group, layer, found, walked);
    return found;
}

void EntitiesMeeting(uint8_t slot, const PlaceBox& box, std::vector<TDrawEntity*>& out) {
    meeting(slot, &SlotIndex::entities, validSlot(slot) ? DrawingEntities[slot] : nullptr, box, nullptr, out);
}

void EntitiesMeeting(uint8_t slot, const GroupBoxes& boxes, std::vector<TDrawEntity*>& out) {
    meeting(slot, &SlotIndex::entities, validSlot(slot) ? DrawingEntities[slot] : nullptr, PlaceBox{}, &boxes, out);
}

void EntitiesMeetingWithLooseEnds(uint8_t slot, const GroupBoxes& boxes, std::vector<TDrawEntity*>& out) {
    meeting(slot, &SlotIndex::entities, validSlot(slot) ? DrawingEntities[slot] : nullptr, PlaceBox{}, &boxes, out,
            true);
}

void EntitiesNearUnread(uint8_t slot, const GroupBoxes& boxes, const GroupBoxes& outlineBoxes,
                        const PlaceOutlineSieve& outlines, std::vector<PlaceNearEntry>& settled,
                        std::vector<TDrawEntity*>& others) {
    settled.clear(), others.clear();
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    if (!list) return;
    ListIndex<TDrawEntity>& index = indexOf(slot).entities;
    index.Update(list);
    index.QueryUnread(boxes, outlineBoxes, outlines, settled, others);
    if (!PlaceIndexCrossCheck()) return;
    // Each entry tells its record as the record stands, and with the others
    // they are what the walk takes.
    std::vector<TDrawEntity*> answer;
    size_t o = 0;
    for (const PlaceNearEntry& n : settled) {
        const TDrawEntity& e = index.RecordNumbered(n.seq);
        PlaceBox b;
        const std::optional<PlaceOutline> outline = outlineOf(classOf(e));
        if (!PlaceExtentOf(e, b) || std::memcmp(&b, &n.box, sizeof b) != 0 || outline != n.outline ||
            std::bit_cast<uint32_t>(n.nearness) != std::bit_cast<uint32_t>(outlines.nearness(outlines.context, n.page, n.outline, b)) ||
            n.page != (e.Group & 15) || looseEnds(e)) {
            std::fprintf(stderr, "place index of slot %d: an entry of the snaps' answer is not its record's\n", slot);
            describe("the record", e);
            std::abort();
        }
        for (; o < others.size() && PlaceOrderOf(*others[o]) < n.seq; ++o) answer.push_back(others[o]);
        answer.push_back(&index.RecordNumbered(n.seq));
    }
    answer.insert(answer.end(), others.begin() + ptrdiff_t(o), others.end());
    std::vector<TDrawEntity*> walked;
    for (TDrawEntity& e : RecordsOf<TDrawEntity>(list)) {
        const bool outlined = outlineOf(classOf(e)).has_value();
        if (walkTakes(e, PlaceBox{}, outlined ? &outlineBoxes : &boxes, false, FarRecords::ByBox, nullptr, nullptr,
                      &outlines) ||
            (looseEnds(e) && walkTakes(e, PlaceBox{}, &boxes, true, FarRecords::ByBox, nullptr, nullptr, &outlines)))
            walked.push_back(&e);
    }
    reportDifference(slot, walked, answer);
}

TDrawEntity& PlaceEntityOf(uint8_t slot, const PlaceNearEntry& entry) {
    return indexOf(slot).entities.RecordNumbered(entry.seq);
}

void PlaceEntitiesOf(uint8_t slot, std::span<const PlaceNearEntry> entries, std::vector<TDrawEntity*>& out) {
    indexOf(slot).entities.RecordsNumbered(entries, out);
}

void BitmapsMeeting(uint8_t slot, const PlaceBox& box, std::vector<TBitmapItem*>& out) {
    meeting(slot, &SlotIndex::bitmaps, validSlot(slot) ? DrawingBitmaps[slot] : nullptr, box, nullptr, out);
}

void MetafilesMeeting(uint8_t slot, const PlaceBox& box, std::vector<TMetafileItem*>& out) {
    meeting(slot, &SlotIndex::metafiles, validSlot(slot) ? DrawingMetafiles[slot] : nullptr, box, nullptr, out);
}

namespace {

// An answer of slot's entity index, which `ask` gives, and under the switch
// the walk of the records `takes` takes beside it.
template <class Ask, class Takes>
void entitiesAsked(uint8_t slot, std::vector<TDrawEntity*>& out, Ask ask, Takes takes) {
    out.clear();
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    if (!list) return;
    ListIndex<TDrawEntity>& index = indexOf(slot).entities;
    index.Update(list);
    ask(index);
    if (!PlaceIndexCrossCheck()) return;
    std::vector<TDrawEntity*> walked;
    for (TDrawEntity& e : EntitiesOf(list))
        if (takes(e)) walked.push_back(&e);
    reportDifference(slot, walked, out);
}

}  // namespace

void NotedEntities(uint8_t slot, std::vector<TDrawEntity*>& out) {
    entitiesAsked(slot, out, [&](ListIndex<TDrawEntity>& i) { i.Noted(out); }, EntityNoted);
}

void NoteMarkedEntity(TDrawEntity& e) {
    if (SlotIndex* i = existing(e.PlaceSlot.value)) i->entities.Note(e);
}

void NoteStepOfEntity(TDrawEntity& e) {
    if (SlotIndex* i = existing(e.PlaceSlot.value)) i->entities.NoteStep(e);
}

void EntitiesOfSteps(uint8_t slot, int32_t above, int32_t upTo, std::vector<TDrawEntity*>& out) {
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    entitiesAsked(slot, out, [&](ListIndex<TDrawEntity>& i) { i.OfSteps(list, above, upTo, out); },
                  [=](const TDrawEntity& e) { return e.Step > above && e.Step <= upTo; });
}

void NoteShapeOfEntity(TDrawEntity& e) {
    if (SlotIndex* i = existing(e.PlaceSlot.value)) i->entities.NoteShape(e);
}

const TDListNode* PlaceNodeOf(uint8_t slot, const TDrawEntity& e) {
    const SlotIndex* i = existing(slot);
    return i ? i->entities.NodeOf(e) : nullptr;
}

void EntitiesOfShape(uint8_t slot, int32_t shape, std::vector<TDrawEntity*>& out) {
    entitiesAsked(slot, out, [&](ListIndex<TDrawEntity>& i) { i.OfShape(shape, out); },
                  [shape](const TDrawEntity& e) { return e.ShapeNo == shape; });
}

void UpdatePlaceIndex(uint8_t slot) {
    if (!validSlot(slot)) return;
    SlotIndex& i = indexOf(slot);
    i.entities.Update(DrawingEntities[slot], false);
    i.bitmaps.Update(DrawingBitmaps[slot], false);
    i.metafiles.Update(DrawingMetafiles[slot], false);
}

void PlaceIndexBeforeChange(uint8_t slot, const TDrawEntity& e) {
    if (SlotIndex* i = existing(slot)) i->entities.BeforeChange(DrawingEntities[slot], e);
}
void PlaceIndexBeforeChange(uint8_t slot, const TBitmapItem& b) {
    if (SlotIndex* i = existing(slot)) i->bitmaps.BeforeChange(DrawingBitmaps[slot], b);
}
void PlaceIndexBeforeChange(uint8_t slot, const TMetafileItem& m) {
    if (SlotIndex* i = existing(slot)) i->metafiles.BeforeChange(DrawingMetafiles[slot], m);
}

void PlaceIndexBeforeMoveToEnd(uint8_t slot, const TDrawEntity& e) {
    if (SlotIndex* i = existing(slot)) i->entities.BeforeMoveToEnd(DrawingEntities[slot], e);
}
void PlaceIndexAfterMoveToEnd(uint8_t slot) {
    if (SlotIndex* i = existing(slot)) i->entities.AfterMove(DrawingEntities[slot]);
}
void PlaceIndexBeforeUnlink(uint8_t slot, const TDrawEntity& e) {
    if (SlotIndex* i = existing(slot)) i->entities.BeforeUnlink(DrawingEntities[slot], e);
}
void PlaceIndexBeforeUnlink(uint8_t slot, const TBitmapItem& b) {
    if (SlotIndex* i = existing(slot)) i->bitmaps.BeforeUnlink(DrawingBitmaps[slot], b);
}
void PlaceIndexBeforeUnlink(uint8_t slot, const TMetafileItem& m) {
    if (SlotIndex* i = existing(slot)) i->metafiles.BeforeUnlink(DrawingMetafiles[slot], m);
}
void PlaceIndexAfterUnlink(uint8_t slot, const TDList* list) {
    SlotIndex* i = existing(slot);
    if (!i || !list) return;
    if (list == DrawingEntities[slot]) i->entities.AfterUnlink(list);
    else if (list == DrawingBitmaps[slot]) i->bitmaps.AfterUnlink(list);
    else if (list == DrawingMetafiles[slot]) i->metafiles.AfterUnlink(list);
}
void PlaceIndexRebuildNext(uint8_t slot) {
    if (SlotIndex* i = existing(slot)) i->entities.Stale(), i->bitmaps.Stale(), i->metafiles.Stale();
}

void DropPlaceIndex(uint8_t slot) {
    if (validSlot(slot)) indexes[slot].reset();
}

size_t PlaceIndexBytes(uint8_t slot) {
    const SlotIndex* i = existing(slot);
    return i ? sizeof(SlotIndex) + i->entities.Bytes() + i->bitmaps.Bytes() + i->metafiles.Bytes() : 0;
}

void SetPlaceIndexCrossCheck(bool on) { crossCheck = on; }
bool PlaceIndexCrossCheck() {
    if (crossCheck < 0) crossCheck = crossCheckFromEnvironment();
    return crossCheck == 1;
}

namespace {
size_t readPartSize = 0;
bool readBuilds = true;
}  // namespace

void SetPlaceIndexMergesParts(bool on) { partsMerge = on; }
bool MergePlaceIndexParts(uint8_t slot) {
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    if (!list) return false;
    ListIndex<TDrawEntity>& index = indexOf(slot).entities;
    index.Update(list, false);
    return index.MergeParts();
}

void SetPlaceReadPartSize(size_t n) { readPartSize = n; }
void SetPlaceReadBuilds(bool on) { readBuilds = on; }

namespace {
// The threads beside a reader's that make the parts of its index, kept from
// one read to the next: a small read's index takes about as long as a
// thread's start. Each takes the tasks handed over in turn, with its own
// room for the parts it makes; a task names its build, whose parts it makes
// as its jobs come.
class PartThreads {
public:
    using Room = ListIndex<TDrawEntity>::PartRoom;
    struct Task {
        void* build;
        void (*run)(void* build, Room& room, bool fresh);
        uint64_t read;   // a number of its own for each build
    };
    static PartThreads& Kept() {
        static PartThreads threads;
        return threads;
    }
    // Hands the task to a thread, starting one while fewer than `most`
    // run; false where no thread is to be had.
    bool Give(const Task& task, size_t most) {
        std::unique_lock<std::mutex> held(lock_);
        if (threads_.size() < most) try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
            }
        if (threads_.empty()) return false;
        tasks_.push_back(task);
        held.unlock();
        wake_.notify_one();
        return true;
    }
    // The tasks of a build no thread has taken, taken back: how many.
    size_t TakeBack(const void* build) {
        std::lock_guard<std::mutex> held(lock_);
        const size_t before = tasks_.size();
        std::erase_if(tasks_, [build](const Task& t) { return t.build == build; });
        return before - tasks_.size();
    }
    ~PartThreads() {
        {
            std::lock_guard<std::mutex> held(lock_);
            closing_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    void serve() {
        const ListIndex<TDrawEntity>::RoomLease room;
        uint64_t last = 0;
        std::unique_lock<std::mutex> held(lock_);
        for (;;) {
            wake_.wait(held, [this] { return closing_ || !tasks_.empty(); });
            if (tasks_.empty()) return;
            const Task t = tasks_.front();
            tasks_.pop_front();
            held.unlock();
            t.run(t.build, *room, t.read != last);
            last = t.read;
            held.lock();
        }
    }
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    std::vector<std::thread> threads_;
    bool closing_ = false;
};
std::atomic<uint64_t> readsBuilt = 0;
}  // namespace

struct PlaceReadBuild::Work {
    struct Job {
        const TDListNode* first;
        size_t count;
        int32_t seq;
        ListIndex<TDrawEntity>::Part* part;
    };
    uint8_t slot;
    size_t expected;
    std::unique_ptr<SlotIndex> index = std::make_unique<SlotIndex>();
    // The parts in list order; a deque keeps each where its job writes it.
    std::deque<ListIndex<TDrawEntity>::Part> parts;
    std::mutex lock;
    std::condition_variable done;
    std::deque<Job> jobs;
    // Jobs not yet made, and tasks handed to the kept threads not yet run.
    size_t pending = 0, tasks = 0;
    bool failed = false, begun = false, finished = false;
    const size_t mostWorkers = MostWorkers();
    const uint64_t read = ++readsBuilt;

    // Runs one job, false when none waits. A part that cannot be made
    // (no memory) spoils the build: the index is then built as usual.
    bool runOne(std::unique_lock<std::mutex>& held, ListIndex<TDrawEntity>::PartRoom& room) {
        if (jobs.empty()) return false;
        const Job j = jobs.front();
        jobs.pop_front();
        const bool spoilt = failed;
        held.unlock();
        bool ok = true;
        if (!spoilt) try {
                index->entities.MakePart(j.first, j.count, j.seq, *j.part, room);
            } catch (...) {
                ok = false;
            }
        held.lock();
        failed = failed || !ok;
        if (--pending == 0) done.notify_all();
        return true;
    }
    // A kept thread's task: a job, if the reader has not taken it. A room
    // fresh to this build forgets the last build's frame.
    static void serveOne(void* build, ListIndex<TDrawEntity>::PartRoom& room, bool fresh) {
        Work& w = *static_cast<Work*>(build);
        if (fresh) room.last.reset();
        std::unique_lock<std::mutex> held(w.lock);
        w.runOne(held, room);
        if (--w.tasks == 0) w.done.notify_all();
    }
    // Hands records over to a thread beside the reader's.
    void give(const TDListNode* first, size_t count, int32_t seq) {
        std::unique_lock<std::mutex> held(lock);
        try {
            if (!begun) {
                index->entities.BeginParts(expected);
                begun = true;
            }
            parts.emplace_back();
            jobs.push_back({first, count, seq, &parts.back()});
            ++pending;
        } catch (const std::bad_alloc&) {
            // The read goes on; its index is built at the first question.
            failed = true;
            return;
        }
        // With no processor beside the reader's, the reader makes each part
        // as it is handed over, while its records are fresh in the cache:
        // nothing waits for a thread that shares its processor.
        if (mostWorkers == 0) {
            runOne(held, readerRoom);
            return;
        }
        ++tasks;
        held.unlock();
        // With no thread to be had, the reader's thread makes the parts at the end.
        if (!PartThreads::Kept().Give({this, serveOne, read}, mostWorkers)) {
            held.lock();
            --tasks;
        }
    }
    // The threads beside the reader's, at most eight: one fewer than the
    // processors this program may run on, which a container or a pinning
    // can make fewer than the machine's; none on one.
    static size_t MostWorkers() {
        size_t processors = std::thread::hardware_concurrency();
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0) processors = size_t(CPU_COUNT(&set));
        return std::clamp<size_t>(processors, 1, 9) - 1;
    }
    // The reader's own room for the parts it makes.
    const ListIndex<TDrawEntity>::RoomLease readerLease;
    ListIndex<TDrawEntity>::PartRoom& readerRoom = *readerLease;
    // The part the reader is taking its records into, one by one.
    ListIndex<TDrawEntity>::Part* freshPart = nullptr;
    void takeFresh(const TDListNode* node, size_t seq, size_t partSize) {
        if (failed) return;
        if (seq >= expected) return void(failed = true);
        try {
            if (!begun) {
                index->entities.BeginParts(expected);
                begun = true;
            }
            if (!freshPart) {
                freshPart = &parts.emplace_back();
                index->entities.BeginPart(readerRoom, partSize, int32_t(seq));
            }
            index->entities.TakeInPart(node, int32_t(seq), *freshPart, readerRoom);
        } catch (const std::bad_alloc&) {
            // The read goes on; its index is built at the first question.
            failed = true;
        }
    }
    void endFresh(size_t first, size_t count) {
        if (failed || !freshPart) return;
        try {
            index->entities.EndPart(int32_t(first), int32_t(first + count - 1), *freshPart, readerRoom);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        freshPart = nullptr;
    }
    // Every part made, and no thread left at work on them.
    void settle() {
        std::unique_lock<std::mutex> held(lock);
        // The reader's thread helps with what is left.
        while (runOne(held, readerRoom)) {
        }
        held.unlock();
        const size_t untaken = PartThreads::Kept().TakeBack(this);
        held.lock();
        tasks -= untaken;
        done.wait(held, [this] { return pending == 0 && tasks == 0; });
    }
};

PlaceReadBuild::PlaceReadBuild(uint8_t slot, const TDList* list, size_t expected)
    : list_(list), partSize_(readPartSize ? readPartSize : UsualReadPart) {
    if (!readBuilds || !validSlot(slot) || !list || expected == 0 || expected > size_t(std::numeric_limits<int32_t>::max())) return;
    work_ = std::make_unique<Work>();
    work_->slot = slot;
    work_->expected = expected;
    work_->index->entities.SetSlot(slot);
    fresh_ = work_->mostWorkers == 0;
    // A small read's parts smaller, a sixteenth of it, so that the threads
    // beside the reader's start on them while it reads, and what is left
    // for its end, which the reader waits for, is short and shared.
    if (!fresh_ && !readPartSize) partSize_ = std::clamp<size_t>(expected / 16, 2048, UsualReadPart);
}

PlaceReadBuild::~PlaceReadBuild() {
    // The threads read the list's records: they are done with them before the list can go.
    if (work_) work_->settle();
}

void PlaceReadBuild::handOver() {
    if (fresh_) work_->endFresh(handed_, added_ - handed_);
    else if (work_ && added_ <= work_->expected) work_->give(partFirst_, added_ - handed_, int32_t(handed_));
    handed_ = added_;
}

void PlaceReadBuild::takeFresh() { work_->takeFresh(list_->last, added_ - 1, partSize_); }

void PlaceReadBuild::Finish() {
    if (!work_ || work_->finished) return;
    Work& w = *work_;
    // The last records in pieces, one for each thread and the reader's.
    size_t left = added_ - handed_;
    if (fresh_ && left > 0) handOver();
    else if (left > 0 && added_ <= w.expected) {
        const size_t pieces = std::clamp<size_t>(left / 512, 1, w.mostWorkers + 1), each = (left + pieces - 1) / pieces;
        const TDListNode* n = partFirst_;
        for (size_t seq = handed_; left > 0;) {
            const size_t count = std::min(each, left);
            w.give(n, count, int32_t(seq));
            seq += count, left -= count;
            // The next piece's first node: this reader wrote every link up to the last.
            for (size_t i = 0; left > 0 && i < count; ++i) n = n->next;
        }
        handed_ = added_;
    }
    w.settle();
    w.finished = true;
    if (w.failed || !w.begun || added_ != w.expected || list_->Count() != w.expected) return work_.reset();
    try {
        std::vector<ListIndex<TDrawEntity>::Part> parts;
        parts.reserve(w.parts.size());
        for (ListIndex<TDrawEntity>::Part& p : w.parts) parts.push_back(std::move(p));
        w.parts.clear();
        w.index->entities.EndParts(list_, parts);
    } catch (const std::bad_alloc&) {
        work_.reset();
    }
}

void PlaceReadBuild::Adopt() {
    Finish();
    if (!work_) return;
    if (DrawingEntities[work_->slot] == list_) indexes[work_->slot] = std::move(work_->index);
    work_.reset();
}

void BuildPlaceIndexInParts(uint8_t slot) {
    const TDList* list = validSlot(slot) ? DrawingEntities[slot] : nullptr;
    if (!list) return;
    PlaceReadBuild build(slot, list, list->Count());
    build.AddedAll();
    build.Adopt();
}
