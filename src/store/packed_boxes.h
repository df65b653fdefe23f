// A tree of boxes packed once, bottom-up, from entries already in an order
// that keeps neighbours together (a Z curve): each node holds FanOut
// children, its box the union of theirs. It answers which entries meet a
// box, and gives an entry up by marking it taken: the boxes above still hold
// what is left, and a taken entry meets nothing.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <vector>
#ifdef __SSE2__
#include <xmmintrin.h>
#endif
#include "store/place_index.h"

struct PackedEntry {
    PlaceBox box;
    int32_t seq;
};

template <class Alloc = std::allocator<PackedEntry>> class PackedBoxes {
public:
    static constexpr size_t FanOut = 16;
    using BoxAlloc = typename std::allocator_traits<Alloc>::template rebind_alloc<PlaceBox>;

    // Room for n entries, each written once by Place before Pack.
    PackedBoxes(size_t n, const Alloc& a) : alloc_(a), count_(n), nodes_(BoxAlloc(a)) {
        if (n > 0) leaves_ = std::allocator_traits<Alloc>::allocate(alloc_, n);
    }
    ~PackedBoxes() {
        if (leaves_) std::allocator_traits<Alloc>::deallocate(alloc_, leaves_, count_);
    }
    PackedBoxes(const PackedBoxes&) = delete;
    PackedBoxes& operator=(const PackedBoxes&) = delete;

    PackedEntry* Leaves() { return leaves_; }
    static void Place(PackedEntry* at, const PackedEntry& e) { ::new (static_cast<void*>(at)) PackedEntry(e); }
    // What a node tells of the rings of its entries (their middles and half
    // their widths and heights as their centres and radii): a box holding
    // every centre, a radius below every one and one above every one.
    struct Hole {
        PlaceBox centres;
        float inner, outer;
    };
    // The boxes of the levels above the leaves, once every leaf is placed;
    // with `holes`, each node's Hole beside its box.
    void Pack(bool holes = false) {
        live_ = count_;
        // Each level's boxes from the one below, until one level has few enough to scan.
        const size_t below = count_;
        if (below <= FanOut) return;
        size_t total = 0;
        for (size_t n = below; n > FanOut;) n = (n + FanOut - 1) / FanOut, total += n;
        nodes_.resize(total);
        PlaceBox* out = nodes_.data();
        for (size_t i = 0; i < below; i += FanOut) *out++ = unionOf(leaves_ + i, std::min(FanOut, below - i));
        starts_.push_back(0);
        for (size_t at = 0, n = (below + FanOut - 1) / FanOut; n > FanOut; n = (n + FanOut - 1) / FanOut) {
            starts_.push_back(size_t(out - nodes_.data()));
            for (size_t i = 0; i < n; i += FanOut) *out++ = unionOf(nodes_.data() + at + i, std::min(FanOut, n - i));
            at = starts_.back();
        }
        if (holes) packBeside(holes_, [](const auto* p, size_t n) { return holeOf(p, n); });
    }
    bool HasHoles() const { return !holes_.empty(); }
    // What a node tells of its entries' corners: a box holding every low
    // corner (loX, loY), and one holding every high corner (hiX, hiY).
    struct Ends {
        PlaceBox lows, highs;
    };
    // Each node's Ends beside its box, once packed.
    void PackEnds() {
        if (!starts_.empty()) packBeside(ends_, [](const auto* p, size_t n) { return endsOf(p, n); });
    }
    bool HasEnds() const { return !ends_.empty(); }

    // Query, but for the nodes whose box and hole keep(box, hole) leaves
    // out, all of whose entries the caller has no use for.
    template <class Keep, class F> void QueryKeeping(const PlaceBox& q, Keep&& keep, F&& f) const {
        queryBeside(q, holes_, keep, f);
    }

    // Query, but for the nodes whose box and ends keep(box, ends) leaves out.
    template <class Keep, class F> void QueryKeepingEnds(const PlaceBox& q, Keep&& keep, F&& f) const {
        queryBeside(q, ends_, keep, f);
    }

    // f(entry) for each entry not taken whose box meets q (q not empty).
    template <class F> void Query(const PlaceBox& q, F&& f) const {
        if (live_ == 0) return;
        const Question asked(q);
        if (starts_.empty()) return leavesMeeting(asked, 0, count_, f);
        const auto any = [](const PlaceBox&, size_t) { return true; };
        const size_t top = starts_.size() - 1;
        nodesKeeping(asked, top, 0, levelSize(top), any, f);
    }
    // f(entry) for each entry not taken, in their packed order.
    template <class F> void ForEach(F&& f) const {
        if (live_ == 0) return;
        for (const PackedEntry& e : std::span(leaves_, count_))
            if (!taken(e)) f(e);
    }
    // Whether keep(entry) holds for an entry not taken; the first found ends the look.
    template <class Keep> bool AnyOf(Keep&& keep) const {
        if (live_ == 0) return false;
        return std::any_of(leaves_, leaves_ + count_, [&keep](const PackedEntry& e) { return !taken(e) && keep(e); });
    }
    // The first entry meeting q that keep(entry) keeps is taken and given
    // into `out`; false when there is none.
    template <class Keep> bool TakeMeeting(const PlaceBox& q, Keep&& keep, PackedEntry& out) {
        PackedEntry* found = nullptr;
        Query(q, [&](const PackedEntry& e) {
            if (!found && keep(e)) found = const_cast<PackedEntry*>(&e);
        });
        return found && takeAt(*found, out);
    }
    // The same wherever it lies.
    template <class Keep> bool TakeAny(Keep&& keep, PackedEntry& out) {
        if (live_ == 0) return false;
        for (PackedEntry& e : std::span(leaves_, count_))
            if (!taken(e) && keep(e)) return takeAt(e, out);
        return false;
    }
    size_t Live() const { return live_; }
    // A box holding every entry not taken (Empty when none is left).
    PlaceBox Bounds() const {
        if (live_ == 0) return {};
        if (starts_.empty()) {
            PlaceBox u;
            for (const PackedEntry& e : std::span(leaves_, count_))
                if (!taken(e)) u = u.Empty() ? e.box : u.Joined(e.box);
            return u;
        }
        // The top level holds every entry placed; a taken one only widens it.
        return unionOf(nodes_.data() + starts_.back(), levelSize(starts_.size() - 1));
    }

private:
    // A question's bounds as a box is tested against them: its low corner
    // against the question's high one, its high corner against the low one,
    // each pair of bounds at once where the processor compares four floats.
    struct Question {
#ifdef __SSE2__
        __m128 hi, lo;
        explicit Question(const PlaceBox& q) {
            const float inf = std::numeric_limits<float>::infinity();
            hi = _mm_setr_ps(q.hiX, q.hiY, inf, inf), lo = _mm_setr_ps(-inf, -inf, q.loX, q.loY);
        }
#else
        PlaceBox q;
        explicit Question(const PlaceBox& box) : q(box) {}
#endif
    };
    static bool meets(const PlaceBox& b, const Question& q) {
#ifdef __SSE2__
        static_assert(sizeof(PlaceBox) == 4 * sizeof(float));
        const __m128 v = _mm_loadu_ps(&b.loX);
        return _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(v, q.hi), _mm_cmpge_ps(v, q.lo))) == 0xF;
#else
        return b.loX <= q.q.hiX && q.q.loX <= b.hiX && b.loY <= q.q.hiY && q.q.loY <= b.hiY;
#endif
    }
    // A taken entry's box is no number: it meets nothing, however wide the question.
    static bool taken(const PackedEntry& e) { return std::isnan(e.box.loX); }
    static const PlaceBox& boxOf(const PackedEntry& e) { return e.box; }
    static const PlaceBox& boxOf(const PlaceBox& b) { return b; }
    template <class E> static PlaceBox unionOf(const E* p, size_t n) {
        PlaceBox u = boxOf(p[0]);
        for (size_t i = 1; i < n; ++i) {
            const PlaceBox& b = boxOf(p[i]);
            u.loX = std::min(u.loX, b.loX), u.loY = std::min(u.loY, b.loY);
            u.hiX = std::max(u.hiX, b.hiX), u.hiY = std::max(u.hiY, b.hiY);
        }
        return u;
    }
    // What of(first, n) tells of each node's leaves or children, beside its box.
    template <class V, class Of> void packBeside(V& beside, Of of) {
        beside.resize(nodes_.size());
        auto* out = beside.data();
        for (size_t i = 0; i < count_; i += FanOut) *out++ = of(leaves_ + i, std::min(FanOut, count_ - i));
        for (size_t l = 1; l < starts_.size(); ++l) {
            const size_t at = starts_[l - 1], n = levelSize(l - 1);
            for (size_t i = 0; i < n; i += FanOut) *out++ = of(beside.data() + at + i, std::min(FanOut, n - i));
        }
    }
    // Query, but for the nodes whose box and what `beside` holds of each keep(box, beside[node]) leaves out.
    template <class V, class Keep, class F> void queryBeside(const PlaceBox& q, const V& beside, Keep& keep, F& f) const {
        if (live_ == 0) return;
        if (starts_.empty() || beside.empty()) return Query(q, f);
        const Question asked(q);
        const auto kept = [&beside, &keep](const PlaceBox& b, size_t node) { return keep(b, beside[node]); };
        const size_t top = starts_.size() - 1;
        nodesKeeping(asked, top, 0, levelSize(top), kept, f);
    }
    size_t levelSize(size_t level) const {
        return (level + 1 < starts_.size() ? starts_[level + 1] : nodes_.size()) - starts_[level];
    }
    template <class F> void leavesMeeting(const Question& q, size_t from, size_t to, F& f) const {
        for (size_t i = from; i < to; ++i)
            if (meets(leaves_[i].box, q)) f(leaves_[i]);
    }
    template <class Keep, class F>
    void nodesKeeping(const Question& q, size_t level, size_t from, size_t to, Keep& keep, F& f) const {
        const PlaceBox* boxes = nodes_.data() + starts_[level];
        for (size_t i = from; i < to; ++i) {
            if (!meets(boxes[i], q) || !keep(boxes[i], starts_[level] + i)) continue;
            if (level == 0) leavesMeeting(q, i * FanOut, std::min(count_, (i + 1) * FanOut), f);
            else nodesKeeping(q, level - 1, i * FanOut, std::min(levelSize(level - 1), (i + 1) * FanOut), keep, f);
        }
    }
    // Each centre and radius rounded outward to floats, so that the hole
    // holds what the doubles of the boxes tell.
    static Hole holeOf(const PackedEntry* p, size_t n) {
        double loX = INFINITY, loY = INFINITY, hiX = -INFINITY, hiY = -INFINITY, inner = INFINITY, outer = -INFINITY;
        for (size_t i = 0; i < n; ++i) {
            const PlaceBox& b = p[i].box;
            const double cx = b.loX / 2.0 + b.hiX / 2.0, cy = b.loY / 2.0 + b.hiY / 2.0;
            loX = std::min(loX, cx), hiX = std::max(hiX, cx), loY = std::min(loY, cy), hiY = std::max(hiY, cy);
            inner = std::min(inner, std::min(double(b.hiX) - b.loX, double(b.hiY) - b.loY) / 2);
            outer = std::max(outer, std::max(double(b.hiX) - b.loX, double(b.hiY) - b.loY) / 2);
        }
        return {{below(loX), below(loY), above(hiX), above(hiY)}, below(inner), above(outer)};
    }
    static Hole holeOf(const Hole* p, size_t n) {
        Hole u = p[0];
        for (size_t i = 1; i < n; ++i) {
            u.centres = u.centres.Joined(p[i].centres);
            u.inner = std::min(u.inner, p[i].inner), u.outer = std::max(u.outer, p[i].outer);
        }
        return u;
    }
    static Ends endsOf(const PackedEntry* p, size_t n) {
        Ends u{{p[0].box.loX, p[0].box.loY, p[0].box.loX, p[0].box.loY}, {p[0].box.hiX, p[0].box.hiY, p[0].box.hiX, p[0].box.hiY}};
        for (size_t i = 1; i < n; ++i) {
            const PlaceBox& b = p[i].box;
            u.lows = u.lows.Joined({b.loX, b.loY, b.loX, b.loY}), u.highs = u.highs.Joined({b.hiX, b.hiY, b.hiX, b.hiY});
        }
        return u;
    }
    static Ends endsOf(const Ends* p, size_t n) {
        Ends u = p[0];
        for (size_t i = 1; i < n; ++i) u.lows = u.lows.Joined(p[i].lows), u.highs = u.highs.Joined(p[i].highs);
        return u;
    }
    // The float at or below (above) d; not a number stays so.
    static float below(double d) {
        const float f = float(d);
        return f > d ? std::nextafter(f, -INFINITY) : f;
    }
    static float above(double d) {
        const float f = float(d);
        return f < d ? std::nextafter(f, INFINITY) : f;
    }
    bool takeAt(PackedEntry& e, PackedEntry& out) {
        out = e;
        const float none = std::numeric_limits<float>::quiet_NaN();
        e.box = {none, none, none, none};
        --live_;
        return true;
    }

    Alloc alloc_;
    size_t count_;
    PackedEntry* leaves_ = nullptr;
    // The boxes of every level above the leaves, the lowest first; starts_[l] where level l begins.
    std::vector<PlaceBox, BoxAlloc> nodes_;
    std::vector<size_t> starts_;
    using HoleAlloc = typename std::allocator_traits<Alloc>::template rebind_alloc<Hole>;
    std::vector<Hole, HoleAlloc> holes_{HoleAlloc(alloc_)};
    using EndsAlloc = typename std::allocator_traits<Alloc>::template rebind_alloc<Ends>;
    std::vector<Ends, EndsAlloc> ends_{EndsAlloc(alloc_)};
    size_t live_ = 0;
};
