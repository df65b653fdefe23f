// The boundary fill's outline: the probe of the crossings on the marked
// area's edge, the trace of each ring along the traceable candidates, and
// the edges of the rings with their bridges.
#include <algorithm>
#include <cmath>
#include <optional>
#include <numbers>
#include "platform/canvas.h"
#include "state/workingview.h"
#include "store/entities.h"
#include "tools/polygons/fill_search.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// How far off a circle a point may lie and still be on it, in drawing units.
constexpr float CurveReach = 5.0f;
constexpr float LineReach = 2.0f;

float rounded(float v) { return std::nearbyint(v); }
bool samePixel(FillPoint a, FillPoint b) { return rounded(a.x) == rounded(b.x) && rounded(a.y) == rounded(b.y); }

// The pairs of opposite offsets of the probe: every offset within 4 pixels
// but the centre, the four ends of the axes and the four corners, one of each pair.
struct ProbeOffsets {
    int n = 0;
    int ax[36] = {}, ay[36] = {};
    ProbeOffsets() {
        for (int x = 0; x <= 4; ++x)
            for (int y = -4; y <= 4; ++y) {
                if (x == 0 && y <= 0) continue;
                if ((x == 4 || x == 0) && (y == 0 || std::abs(y) == 4)) continue;
                ax[n] = x, ay[n] = y, ++n;
            }
    }
};
const ProbeOffsets probe;

// The piece a vertex ends: 0 none found, 1 along a line, 5 along an arc
// within its span (always on a circle), 6 along an arc the other way round.
struct Vertex {
    FillPoint p;
    uint8_t piece = 0;
    FillCircle circle;
};

bool isLine(const FillCandidate& c) { return c.kind == ekLine; }

// The rounded line test: the point's rounded y is the line's at its x.
bool onLineRounded(const FillCandidate& l, FillPoint p) {
    const float m = (l.y1 - l.y2) / (l.x1 - l.x2), b = (l.x1 * l.y2 - l.x2 * l.y1) / (l.x1 - l.x2);
    return rounded(m * p.x + b) == rounded(p.y);
}
bool alongX(const FillCandidate& l) { return std::fabs(l.x1 - l.x2) >= std::fabs(l.y1 - l.y2); }
bool between(float v, float a, float b, float reach = 0) { return std::min(a, b) - reach <= v && v <= std::max(a, b) + reach; }
float arcLength(const FillCircle& k, float sweep) {
    if (sweep > 360) sweep -= 360;
    return std::fabs(2 * Pi * k.r * sweep / 360);
}

class Trace {
public:
    Trace(std::vector<FillCandidate>& candidates, std::vector<FillPoint> edge, bool hollow)
        : c_(candidates), edge_(std::move(edge)), hollow_(hollow) {}

    std::vector<FillEdge> run() {
        int32_t total = 0;   // the edges of the rings before
        std::vector<FillPoint> previous;
        // Each ring that stands takes its vertices out of the edge points, so the passes end.
        for (int pass = 0;; ++pass) {
            const bool fresh = pass == 0 || rearm(previous);
            // The vertices stay from the ring before, where a bridge starts; their pieces go.
            if (slots_.size() < edge_.size()) slots_.resize(edge_.size());
            for (Vertex& v : slots_) v.piece = 0;
            minVertices_ = 3;
            // A ring needs a first vertex of its own: the slots still hold the ring before.
            const bool found = fresh && firstVertex();
            if (found) chain();
            const int n = found ? vertexCount() : 0;
            const bool stands = n >= minVertices_ && n > 0;
            if (pass == 0 && !stands) return {};
            if (stands) ring(pass, n, total);
            if (pass == 1 && !stands) {
                // No inner ring: the outer ring closes by its own last edge.
                for (FillEdge& e : edges_)
                    if (e.savedColour == TColor(-1)) e.polyIndex = -e.polyIndex, e.savedColour = 0;
            } else if (pass > 0) {
                const int32_t index = n + total + 2;
                addBridge(slot(1).p, start_, stands ? -index : index, pass);
            }
            total = pass == 0 ? n : n + total + 1;
            if (!stands || !hollow_) break;
            previous.clear();
            for (int k = 1; k <= n; ++k) previous.push_back(slot(k).p);
        }
        return edges_;
    }

private:
    Vertex& slot(int k) { return slots_[size_t(k - 1)]; }
    int count() const { return int(edge_.size()); }

    // The candidates a ring used may bound the next; the points of that ring
    // go. False when none went, which would find the same ring for ever.
    bool rearm(const std::vector<FillPoint>& ring) {
        for (FillCandidate& c : c_)
            if (c.mark == fmUsed) c.mark = fmTraceable;
        return std::erase_if(edge_, [&](FillPoint p) {
                   for (const FillPoint& v : ring)
                       if (samePixel(p, v)) return true;
                   return false;
               }) > 0;
    }

    void put(int from, FillPoint p) {
        for (int k = from; k <= count(); ++k) slot(k).p = p;
    }
    void piece(int k, const FillCandidate& c, float a0, float a) {
        Vertex& v = slot(k);
        if (isLine(c)) { v.piece = 1; return; }
        v.circle = CircleOf(c);
        v.piece = c.kind == ekArc && !FillAngleInSpan((a0 + a) / 2, c.z1, c.z2, 0, false) ? 6 : 5;
        minVertices_ = 2;
    }

    // The first vertex: on the first traceable candidate holding two edge
    // points, the one farthest along it from its start.
    bool firstVertex() {
        bool found = false;
        for (const FillCandidate& c : c_) {
            if (c.mark != fmTraceable) continue;
            float best = 0;
            int on = 0;
            for (const FillPoint& p : edge_) {
                float dist = 0, a = 0, a0 = 0;
                if (isLine(c) && c.x1 == c.x2) {
                    if (rounded(p.x) != rounded(c.x1) || !between(p.y, c.y1, c.y2)) continue;
                    dist = std::fabs(c.y1 - p.y);
                } else if (isLine(c)) {
                    if (!onLineRounded(c, p) || !(alongX(c) ? between(p.x, c.x1, c.x2) : between(p.y, c.y1, c.y2)))
                        continue;
                    dist = std::hypot(p.x - c.x1, p.y - c.y1);
                } else {
                    const FillCircle k = CircleOf(c);
                    if (std::fabs(std::hypot(p.x - k.cx, p.y - k.cy) - k.r) > CurveReach) continue;
                    a = FillAngle(k.cx, k.cy, p.x, p.y);
                    a0 = c.kind == ekArc ? c.z1 : 0;
                    dist = arcLength(k, a - a0);
                }
                ++on;
                if (dist > best) {
                    best = dist;
                    put(1, p);
                    piece(1, c, a0, a);
                    found = true;
                }
            }
            if (on >= 2) break;
        }
        return found;
    }

    // Slot by slot, the farthest edge point reached from the last vertex
    // along a candidate not used yet; each candidate taking part is used.
    // A slot that finds none leaves the vertex and the candidates as they
    // were, so every later slot would find none either.
    void chain() {
        for (int k = 2; k <= count(); ++k) {
            const FillPoint p = slot(k - 1).p;
            bool reached = false;
            for (FillCandidate& c : c_) {
                if (c.mark != fmTraceable) continue;
                float best = 0;
                if (isLine(c) && c.x1 == c.x2) {
                    if (rounded(c.x1) != rounded(p.x) || !between(p.y, c.y1, c.y2, LineReach)) continue;
                    for (const FillPoint& j : edge_) {
                        if (rounded(j.x) != rounded(p.x) || rounded(j.y) == rounded(p.y) ||
                            !between(j.y, c.y1, c.y2, LineReach))
                            continue;
                        reach(k, c, j, std::fabs(p.y - j.y), best, 0, 0);
                    }
                } else if (isLine(c)) {
                    const bool x = alongX(c);
                    if (!onLineRounded(c, p) || !(x ? between(p.x, c.x1, c.x2, LineReach) : between(p.y, c.y1, c.y2, LineReach)))
                        continue;
                    for (const FillPoint& j : edge_) {
                        if (!onLineRounded(c, j) || samePixel(j, p)) continue;
                        if (!(x ? between(j.x, c.x1, c.x2, LineReach) : between(j.y, c.y1, c.y2, LineReach))) continue;
                        reach(k, c, j, std::hypot(p.x - j.x, p.y - j.y), best, 0, 0);
                    }
                } else {
                    const FillCircle r = CircleOf(c);
                    if (std::fabs(std::hypot(p.x - r.cx, p.y - r.cy) - r.r) >= CurveReach) continue;
                    const float ap = FillAngle(r.cx, r.cy, p.x, p.y);
                    for (const FillPoint& j : edge_) {
                        if (std::fabs(std::hypot(j.x - r.cx, j.y - r.cy) - r.r) >= CurveReach) continue;
                        const float aj = FillAngle(r.cx, r.cy, j.x, j.y);
                        reach(k, c, j, arcLength(r, ap - aj), best, ap, aj);
                    }
                }
                reached |= c.mark == fmUsed;
            }
            if (!reached) return;
        }
    }
    void reach(int k, FillCandidate& c, FillPoint j, float dist, float& best, float ap, float aj) {
        if (dist <= best) return;
        best = dist;
        put(k, j);
        piece(k, c, ap, aj);
        c.mark = fmUsed;
    }

    // The vertices of the ring: the slots less those repeating the one before
    // (and the last repeating the first).
    int vertexCount() {
        const int n = count();
        int repeats = 0;
        for (int k = 1; k < n; ++k) repeats += samePixel(slot(k).p, slot(k + 1).p);
        if (n > 2 && samePixel(slot(n).p, slot(1).p)) ++repeats;
        return n - repeats;
    }

    void addBridge(FillPoint a, FillPoint b, int32_t polyIndex, int pass) {
        FillEdge e;
        e.bridge = true;
        e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y;
        e.polyIndex = polyIndex;
        e.pass = pass;
        edges_.push_back(e);
    }

    void ring(int pass, int n, int32_t total) {
        if (pass == 0) start_ = slot(1).p;
        else addBridge(start_, slot(1).p, -(total + 1), pass);
        // An arc piece whose ends share an angle keeps the angles of the one before.
        float z1 = 0, z2 = 0, turn = 0;
        std::optional<FillEdge> before;
        for (int k = 1; k <= n; ++k) {
            const Vertex& v = slot(k);
            const Vertex& prior = slot(k == 1 ? n : k - 1);
            int32_t index = pass == 0 ? -k : -(k + total + 1);
            TColor saved = 0;
            if (k == n) {
                if (pass == 0 && !hollow_) index = n;
                else if (pass == 0) saved = TColor(-1);
                else if (n < 3) index = -index;
            }
            FillEdge e;
            if (v.piece == 1 || (v.piece == 0 && !before)) {
                e.x1 = v.p.x, e.y1 = v.p.y, e.x2 = prior.p.x, e.y2 = prior.p.y;
            } else if (v.piece == 0) {
                e = *before;
            } else {
                e.arc = true;
                const float b = FillAngle(v.circle.cx, v.circle.cy, v.p.x, v.p.y);
                const float a = FillAngle(v.circle.cx, v.circle.cy, prior.p.x, prior.p.y);
                if (a < b) z1 = a, z2 = b, turn = 1;
                else if (a > b) z1 = b, z2 = a, turn = 2;
                if (v.piece == 6) std::swap(z1, z2), turn = turn == 1 ? 2 : 1;
                const float r1 = z1 * Pi / 180, r2 = z2 * Pi / 180;
                if (std::cos(r1) > 0 && std::sin(r1) < 0 && std::cos(r2) > 0 && std::sin(r2) < 0 &&
                    std::sin(r1) > std::sin(r2))
                    std::swap(z1, z2);
                e.x1 = v.circle.cx, e.y1 = v.circle.cy, e.x2 = v.circle.r, e.y2 = turn;
                e.z1 = z1, e.z2 = z2;
            }
            e.polyIndex = index;
            e.savedColour = saved;
            e.pass = pass;
            edges_.push_back(e);
            before = e;
        }
    }

    std::vector<FillCandidate>& c_;
    std::vector<FillPoint> edge_;
    bool hollow_;
    std::vector<Vertex> slots_;
    int minVertices_ = 3;
    FillPoint start_;   // the outer ring's first vertex, where every bridge meets it
    std::vector<FillEdge> edges_;
};

}  // namespace

std::vector<FillPoint> ProbeEdgePoints(const FillSurface& surface, const TFloodArea& marks,
                                       const std::vector<FillPoint>& points) {
    std::vector<FillPoint> out;
    const long double s = GroupScale[CurrentGroup & 15];
    for (const FillPoint& p : points) {
        const int px = int(std::nearbyint((p.x - ViewOriginX / s) / (ScaleDenominator / s) * Zoom)) + surface.offsetX;
        const int py = int(std::nearbyint((p.y - ViewOriginY / s) / (ScaleDenominator / s) * Zoom)) + surface.offsetY;
        for (int i = 0; i < probe.n; ++i) {
            const bool one = FillMarked(surface, marks, px + probe.ax[i], py + probe.ay[i]);
            const bool other = FillMarked(surface, marks, px - probe.ax[i], py - probe.ay[i]);
            if (one != other) {
                out.push_back(p);
                break;
            }
        }
    }
    return out;
}

std::vector<FillEdge> TraceFillOutline(std::vector<FillCandidate>& candidates, std::vector<FillPoint> edgePoints,
                                       bool hollow) {
    return Trace(candidates, std::move(edgePoints), hollow).run();
}
