// The sun-shadow diagram from the building's faces: the ground shaded at a
// measuring time is the cut of the building at the measuring plane together
// with the shadow of every face above it. The time diagram draws the edge of
// that ground at each time; the equal-time diagram the edge of the ground
// shaded at enough measuring times. Both edges are found exactly: every
// candidate edge is cut where others meet it, and a piece is kept when the
// ground on its two sides differs. Pieces along the building's own foot are
// the building, not its shadow, and are not drawn.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>
#include "platform/faults.h"
#include "view3d/shadow_study.h"

namespace {

struct Pt {
    double x, y;
};
struct Seg {
    Pt a, b;
};

// Distances below this, in millimetres, are one point. The solar table is
// kept in single precision: edges that are one line in truth (the tips of
// an equinox run on one line) come out some micrometres apart.
constexpr double Touch = 0.01;

// A face: a closed figure of the selection, its corners in list order.
struct Corner {
    double x, y, z;
};

// A face's part at or above the measuring plane, and which of its edges lie
// on the plane (those outline the building's cut).
struct Part {
    std::vector<Corner> corners;
    std::vector<bool> onPlane;   // edge k from corner k to k + 1
};

// Closed figures run from an edge -1 through edges -2, -3, ... to one with a
// positive index; each edge's first end is a corner. A line of no finished
// face is loose; `loose` gets those.
std::vector<std::vector<Corner>> facesOf(const ShadowStudy& s, std::vector<const ShadowSource*>& loose) {
    std::vector<std::vector<Corner>> faces;
    std::vector<Corner> open;
    std::vector<const ShadowSource*> openLines;
    bool inFace = false;
    auto drop = [&] {
        loose.insert(loose.end(), openLines.begin(), openLines.end());
        open.clear(), openLines.clear();
        inFace = false;
    };
    for (const ShadowSource& l : s.Sources) {
        if (l.PolyIndex == -1) drop(), inFace = true;
        else if (!inFace || l.PolyIndex == 0) {
            drop();
            loose.push_back(&l);
            continue;
        }
        open.push_back({l.X1, l.Y1, l.Z1});
        openLines.push_back(&l);
        if (l.PolyIndex > 0) {
            if (open.size() < 3) {
                drop();
                continue;
            }
            faces.push_back(open);
            open.clear(), openLines.clear();
            inFace = false;
        }
    }
    drop();
    return faces;
}

// A loose line stands for the wall under it, down to the measuring plane:
// a building drawn as lines (a plan copied up and swept) has its walls only
// as their edges. An upright is an edge of the walls beside it and a line at
// or below the plane casts nothing: neither makes a wall.
std::vector<Corner> wallUnder(const ShadowSource& l, double plane) {
    Corner a{l.X1, l.Y1, l.Z1}, b{l.X2, l.Y2, l.Z2};
    const double fa = a.z + plane, fb = b.z + plane;
    if ((fa >= 0 && fb >= 0) || std::hypot(b.x - a.x, b.y - a.y) <= Touch) return {};
    // The end below the plane moves up the line to it.
    const Corner from = a, to = b;
    const double t = fa / (fa - fb);
    const Corner cut{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, -plane};
    if (fa > 0) a = cut;
    else if (fb > 0) b = cut;
    std::vector<Corner> wall{a, b};
    if (b.z + plane < 0) wall.push_back({b.x, b.y, -plane});
    if (a.z + plane < 0) wall.push_back({a.x, a.y, -plane});
    return wall;
}

// Heights are -z: a corner is at or above the plane when z + plane <= 0.
Part clipAbovePlane(const std::vector<Corner>& face, double plane) {
    Part p;
    const size_t n = face.size();
    for (size_t k = 0; k < n; ++k) {
        const Corner a = face[k], b = face[(k + 1) % n];
        const double fa = a.z + plane, fb = b.z + plane;
        if (fa <= 0) p.corners.push_back(a);
        if ((fa <= 0) != (fb <= 0)) {
            const double t = fa / (fa - fb);
            p.corners.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, -plane});
        }
    }
    bool flat = true;
    for (const Corner& c : p.corners) flat = flat && c.z + plane >= 0;
    for (size_t k = 0; k < p.corners.size(); ++k) {
        const Corner a = p.corners[k], b = p.corners[(k + 1) % p.corners.size()];
        p.onPlane.push_back(!flat && a.z + plane >= 0 && b.z + plane >= 0);
    }
    return p;
}

bool evenOddInside(const std::vector<Seg>& edges, Pt p) {
    bool in = false;
    for (const Seg& e : edges)
        if ((e.a.y > p.y) != (e.b.y > p.y) && p.x < e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y))
            in = !in;
    return in;
}

struct Polygon {
    std::vector<Seg> edges;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void Add(Pt a, Pt b) {
        edges.push_back({a, b});
        x0 = std::min({x0, a.x, b.x}), x1 = std::max({x1, a.x, b.x});
        y0 = std::min({y0, a.y, b.y}), y1 = std::max({y1, a.y, b.y});
    }
    bool Contains(Pt p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1 && evenOddInside(edges, p); }
};

// Edges at the plane gathered by the ends they share; only those that close
// (every end met by an even number of edges) enclose anything.
std::vector<Polygon> cutsOf(const std::vector<Seg>& edges) {
    std::vector<size_t> root(edges.size());
    for (size_t k = 0; k < root.size(); ++k) root[k] = k;
    auto find = [&](size_t k) {
        while (root[k] != k) k = root[k] = root[root[k]];
        return k;
    };
    auto near = [](Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y) < Touch; };
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j)
            if (near(edges[i].a, edges[j].a) || near(edges[i].a, edges[j].b) || near(edges[i].b, edges[j].a) ||
                near(edges[i].b, edges[j].b))
                root[find(i)] = find(j);
    std::map<size_t, Polygon> by;
    for (size_t k = 0; k < edges.size(); ++k) by[find(k)].Add(edges[k].a, edges[k].b);
    std::vector<Polygon> out;
    for (auto& [r, poly] : by) {
        bool closed = true;
        for (const Seg& e : poly.edges)
            for (Pt end : {e.a, e.b}) {
                size_t meeting = 0;
                for (const Seg& f : poly.edges) meeting += near(end, f.a) + near(end, f.b);
                closed = closed && meeting % 2 == 0;
            }
        if (closed) out.push_back(std::move(poly));
    }
    return out;
}

std::vector<Seg> cutAtMeetings(const std::vector<Seg>& segs);
std::vector<Polygon> enclosedBy(const std::vector<Seg>& edges);

// The building's parts, and for each measuring time the shadows of the parts.
class Ground {
public:
    // Shadows for the times first .. last; a shadow that no drawing could
    // hold fails the whole run.
    Ground(const ShadowStudy& s, int32_t first, int32_t last) {
        std::vector<const ShadowSource*> loose;
        const std::vector<std::vector<Corner>> faces = facesOf(s, loose);
        std::vector<Seg> wallFeet;
        auto add = [&](const std::vector<Corner>& face, std::vector<Seg>& feet) {
            Part p = clipAbovePlane(face, s.Plane);
            if (p.corners.size() < 2) return;
            for (size_t k = 0; k < p.corners.size(); ++k)
                if (p.onPlane[k]) {
                    const Corner a = p.corners[k], b = p.corners[(k + 1) % p.corners.size()];
                    feet.push_back({{a.x, a.y}, {b.x, b.y}});
                }
            parts_.push_back(std::move(p));
        };
        for (const std::vector<Corner>& face : faces) add(face, footEdges_);
        for (const ShadowSource* l : loose) {
            const std::vector<Corner> wall = wallUnder(*l, s.Plane);
            if (wall.size() >= 3) add(wall, wallFeet);
        }
        foot_ = cutsOf(footEdges_);
        // Walls drawn as lines tell no inside from outside: whatever their
        // feet enclose is the building, a foot drawn at every storey or
        // shared by two wings counting once.
        for (Polygon& room : enclosedBy(wallFeet)) foot_.push_back(std::move(room));
        footEdges_.insert(footEdges_.end(), wallFeet.begin(), wallFeet.end());
        for (int32_t i = 0; i <= s.Last(); ++i) {
            std::vector<Polygon> shadows;
            std::vector<Seg> lifted;
            if (s.Ratio[size_t(i)] >= 0 && i >= first && i <= last)
                for (const Part& p : parts_) {
                    Polygon poly;
                    const size_t n = p.corners.size();
                    std::vector<Pt> at;
                    for (const Corner& c : p.corners) {
                        const ShadowPoint q = ProjectShadowPoint(s, c.x, c.y, c.z, i);
                        if (!(std::fabs(q.x) <= FLT_MAX && std::fabs(q.y) <= FLT_MAX))
                            throw EMathError("sun-shadow diagram beyond the drawing's range");
                        at.push_back({q.x, q.y});
                    }
                    for (size_t k = 0; k < n; ++k) {
                        poly.Add(at[k], at[(k + 1) % n]);
                        if (!p.onPlane[k]) lifted.push_back({at[k], at[(k + 1) % n]});
                    }
                    shadows.push_back(std::move(poly));
                }
            Polygon reach;
            for (const Polygon& poly : shadows) reach.Add({poly.x0, poly.y0}, {poly.x1, poly.y1});
            reach_.push_back(reach);
            times_.push_back(std::move(shadows));
            lifted_.push_back(std::move(lifted));
        }
    }
    bool Empty() const { return parts_.empty(); }
    // Inside the building's cut: even-odd within the edges that join up, so
    // a wall two boxes share cancels, and any cut of its own counts.
    bool InBuilding(Pt p) const {
        for (const Polygon& poly : foot_)
            if (poly.Contains(p)) return true;
        return false;
    }
    // In the shadow of a part at time i.
    bool InShadow(Pt p, int32_t i) const {
        const Polygon& all = reach_[size_t(i)];
        if (p.x < all.x0 || p.x > all.x1 || p.y < all.y0 || p.y > all.y1) return false;
        for (const Polygon& poly : times_[size_t(i)])
            if (poly.Contains(p)) return true;
        return false;
    }
    bool Shaded(Pt p, int32_t i) const { return InBuilding(p) || InShadow(p, i); }
    // Every edge the shaded ground of time i can have.
    std::vector<Seg> Candidates(int32_t i) const {
        std::vector<Seg> out = footEdges_;
        for (const Polygon& poly : times_[size_t(i)]) out.insert(out.end(), poly.edges.begin(), poly.edges.end());
        return out;
    }
    const std::vector<Seg>& FootEdges() const { return footEdges_; }
    // The shadows of the edges above the plane at time i: where one runs
    // along the foot (a wall in line with the sun) it is the shadow's edge.
    const std::vector<Seg>& Lifted(int32_t i) const { return lifted_[size_t(i)]; }

private:
    std::vector<Part> parts_;
    std::vector<Polygon> foot_;
    std::vector<Seg> footEdges_;
    std::vector<std::vector<Polygon>> times_;
    std::vector<std::vector<Seg>> lifted_;
    std::vector<Polygon> reach_;   // the box of each time's shadows
};

double cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double length(const Seg& s) { return std::hypot(s.b.x - s.a.x, s.b.y - s.a.y); }

double distanceTo(const Seg& s, Pt p, double& t) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, len = dx * dx + dy * dy;
    t = len == 0 ? 0 : std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len, 0.0, 1.0);
    return std::hypot(p.x - s.a.x - t * dx, p.y - s.a.y - t * dy);
}

// Every segment cut where another crosses it or ends on it.
std::vector<Seg> cutAtMeetings(const std::vector<Seg>& segs) {
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const Seg& s : segs)
        boxes.push_back({std::min(s.a.x, s.b.x) - Touch, std::min(s.a.y, s.b.y) - Touch,
                         std::max(s.a.x, s.b.x) + Touch, std::max(s.a.y, s.b.y) + Touch});
    // By left edge: the segments a box can meet lie in one run of the order.
    std::vector<size_t> order(segs.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t u, size_t v) { return boxes[u].x0 < boxes[v].x0; });
    double widest = 0;
    for (const Box& b : boxes) widest = std::max(widest, b.x1 - b.x0);
    std::vector<Seg> pieces;
    for (size_t i = 0; i < segs.size(); ++i) {
        const Seg& s = segs[i];
        const double len = length(s);
        if (len <= Touch) continue;
        std::vector<double> at = {0, 1};
        const Box& a = boxes[i];
        auto run = std::lower_bound(order.begin(), order.end(), a.x0 - widest,
                                    [&](size_t k, double x) { return boxes[k].x0 < x; });
        for (; run != order.end() && boxes[*run].x0 <= a.x1; ++run) {
            const size_t j = *run;
            if (j == i) continue;
            const Box& b = boxes[j];
            if (a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1) continue;
            const Seg& o = segs[j];
            for (Pt end : {o.a, o.b}) {
                double t;
                if (distanceTo(s, end, t) < Touch) at.push_back(t);
            }
            const double d1 = cross(o.a, o.b, s.a), d2 = cross(o.a, o.b, s.b);
            const double e1 = cross(s.a, s.b, o.a), e2 = cross(s.a, s.b, o.b);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((e1 > 0 && e2 < 0) || (e1 < 0 && e2 > 0)))
                at.push_back(d1 / (d1 - d2));
        }
        std::sort(at.begin(), at.end());
        double from = 0;
        for (double t : at) {
            if ((t - from) * len <= Touch) continue;
            pieces.push_back({{s.a.x + (s.b.x - s.a.x) * from, s.a.y + (s.b.y - s.a.y) * from},
                              {s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t}});
            from = t;
        }
    }
    return pieces;
}

// The areas a plan of edges encloses: each bounded face of their
// arrangement, traced by the sharpest left turn at every corner. Those come
// out counter-clockwise; the outside of each connected plan clockwise.
std::vector<Polygon> enclosedBy(const std::vector<Seg>& edges) {
    auto q = [](double v) { return int64_t(std::llround(v / Touch)); };
    std::map<std::pair<int64_t, int64_t>, size_t> ids;
    std::vector<Pt> at;
    auto id = [&](Pt p) {
        const auto [it, fresh] = ids.emplace(std::make_pair(q(p.x), q(p.y)), at.size());
        if (fresh) at.push_back(p);
        return it->second;
    };
    std::vector<std::vector<size_t>> next;   // neighbours of each corner
    std::map<std::pair<size_t, size_t>, bool> known;
    for (const Seg& piece : cutAtMeetings(edges)) {
        const size_t a = id(piece.a), b = id(piece.b);
        if (a == b || !known.emplace(std::minmax(a, b), true).second) continue;
        next.resize(at.size());
        next[a].push_back(b), next[b].push_back(a);
    }
    next.resize(at.size());
    auto angle = [&](size_t from, size_t to) { return std::atan2(at[to].y - at[from].y, at[to].x - at[from].x); };
    for (size_t v = 0; v < next.size(); ++v)
        std::sort(next[v].begin(), next[v].end(), [&](size_t u, size_t w) { return angle(v, u) < angle(v, w); });
    std::vector<std::vector<bool>> walked(next.size());
    for (size_t v = 0; v < next.size(); ++v) walked[v].assign(next[v].size(), false);
    std::vector<Polygon> out;
    for (size_t v0 = 0; v0 < next.size(); ++v0)
        for (size_t k0 = 0; k0 < next[v0].size(); ++k0) {
            if (walked[v0][k0]) continue;
            Polygon face;
            double area = 0;
            size_t v = v0, k = k0;
            while (!walked[v][k]) {
                walked[v][k] = true;
                const size_t w = next[v][k];
                face.Add(at[v], at[w]);
                area += at[v].x * at[w].y - at[w].x * at[v].y;
                // Back along the twin, then the next edge clockwise from it.
                const size_t twin = size_t(std::find(next[w].begin(), next[w].end(), v) - next[w].begin());
                k = (twin + next[w].size() - 1) % next[w].size();
                v = w;
            }
            if (area > Touch * Touch) out.push_back(std::move(face));
        }
    return out;
}

// The pieces whose two sides differ, each once, not along the building's
// foot, joined where two meet in line.
bool onSome(const std::vector<Seg>& lines, const Seg& p) {
    double t;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Seg& f) { return distanceTo(f, p.a, t) < Touch && distanceTo(f, p.b, t) < Touch; });
}

template <typename Inside>
std::vector<Seg> edgeOf(const std::vector<Seg>& candidates, const Ground& g, const std::vector<Seg>& shadowEdges,
                        Inside&& inside) {
    constexpr double Side = 0.5;   // mm off the piece, clear of edges a few micrometres apart
    std::map<std::tuple<int64_t, int64_t, int64_t, int64_t>, Seg> kept;
    auto q = [](double v) { return int64_t(std::llround(v / Touch)); };
    for (const Seg& p : cutAtMeetings(candidates)) {
        const double len = length(p);
        const Pt m{(p.a.x + p.b.x) / 2, (p.a.y + p.b.y) / 2};
        const Pt n{-(p.b.y - p.a.y) / len * Side, (p.b.x - p.a.x) / len * Side};
        if (inside(Pt{m.x + n.x, m.y + n.y}) == inside(Pt{m.x - n.x, m.y - n.y})) continue;
        if (onSome(g.FootEdges(), p) && !onSome(shadowEdges, p)) continue;
        auto key = std::make_tuple(q(p.a.x), q(p.a.y), q(p.b.x), q(p.b.y));
        if (std::tie(std::get<0>(key), std::get<1>(key)) > std::tie(std::get<2>(key), std::get<3>(key)))
            key = std::make_tuple(q(p.b.x), q(p.b.y), q(p.a.x), q(p.a.y));
        kept.emplace(key, p);
    }
    std::vector<Seg> out;
    for (const auto& [key, seg] : kept) out.push_back(seg);
    // Pieces meeting in line at an end no third piece reaches become one.
    std::map<std::pair<int64_t, int64_t>, std::vector<size_t>> ends;
    auto at = [&](Pt p) { return std::make_pair(q(p.x), q(p.y)); };
    for (size_t k = 0; k < out.size(); ++k) ends[at(out[k].a)].push_back(k), ends[at(out[k].b)].push_back(k);
    std::vector<bool> gone(out.size());
    for (auto& [where, list] : ends) {
        if (list.size() != 2 || gone[list[0]] || gone[list[1]]) continue;
        Seg &u = out[list[0]], &v = out[list[1]];
        const Pt ua = at(u.a) == where ? u.b : u.a, vb = at(v.a) == where ? v.b : v.a;
        const Seg joined{ua, vb};
        const double len = length(joined);
        if (len <= Touch || std::fabs(cross(ua, vb, at(u.a) == where ? u.a : u.b)) / len > Touch) continue;
        const size_t keep = list[0], drop = list[1];
        out[keep] = joined;
        gone[drop] = true;
        // The far end of the dropped piece now belongs to the kept one.
        for (size_t& k : ends[at(vb)])
            if (k == drop) k = keep;
    }
    std::vector<Seg> joined;
    for (size_t k = 0; k < out.size(); ++k)
        if (!gone[k]) joined.push_back(out[k]);
    return joined;
}

void addLines(ShadowStudy& s, const std::vector<Seg>& segs, int32_t time) {
    for (const Seg& e : segs) {
        ShadowLine l;
        l.X1 = e.a.x, l.Y1 = e.a.y, l.X2 = e.b.x, l.Y2 = e.b.y;
        l.Class = ShadowOutlineLine;
        l.Time = time;
        s.Lines.push_back(l);
    }
}

}  // namespace

bool BuildShadowFromFaces(ShadowStudy& s, bool equalTime) {
    const int32_t n = s.Last();
    if (!equalTime) {
        const Ground g(s, 0, n);
        if (g.Empty()) return false;
        for (int32_t i = 0; i <= n; ++i) {
            s.Say("日影計算中");
            addLines(s, edgeOf(g.Candidates(i), g, g.Lifted(i), [&](Pt p) { return g.Shaded(p, i); }), i + 1);
        }
        return true;
    }
    // The period within the table's day, and how many of its measuring times
    // the ground must be shaded at: a spell shaded at E + 1 of them lasts E
    // intervals.
    const int32_t first = std::clamp(int32_t(std::nearbyint(double(s.StartHour - 7) * 60 / s.Interval)), 0, n);
    const int32_t last = std::clamp(n - int32_t(std::nearbyint(double(17 - s.EndHour) * 60 / s.Interval)), first, n);
    const int32_t need = s.Steps + 1;
    const Ground g(s, first, last);
    if (g.Empty()) return false;
    if (s.Steps < 1 || need > last - first + 1) return true;
    s.Say("日影計算中");
    std::vector<Seg> candidates;
    for (int32_t i = first; i <= last; ++i) {
        // Only the edge of each time's shaded ground can bound the total.
        const std::vector<Seg> edge = edgeOf(g.Candidates(i), g, {}, [&](Pt p) { return g.Shaded(p, i); });
        candidates.insert(candidates.end(), edge.begin(), edge.end());
    }
    candidates.insert(candidates.end(), g.FootEdges().begin(), g.FootEdges().end());
    s.Say("不要線消去中");
    addLines(s, edgeOf(candidates, g, {},
                   [&](Pt p) {
                       if (g.InBuilding(p)) return true;
                       int32_t count = 0;
                       for (int32_t i = first; i <= last && count < need; ++i) count += g.InShadow(p, i);
                       return count >= need;
                   }),
         0);
    return true;
}
