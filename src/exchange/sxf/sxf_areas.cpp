// SXF composite curves, solid fills, hatchings and tiles: boundaries are the
// line records a composite curve took; their copies become closed figures,
// or stay plain lines with the hatch lines clipped to them.
#include <algorithm>
#include <cmath>
#include <utility>
#include "exchange/read_drawing.h"
#include "exchange/sxf/sxf_read.h"
#include "platform/canvas.h"

namespace {

constexpr int32_t building = -1;   // a copy of the feature in progress
constexpr int32_t usedUp = -1;

// The copy of a boundary edge: its look and geometry, the rest defaults.
SxfRecord edgeCopy(const SxfRecord& from, uint16_t brush, int32_t fillColour) {
    SxfRecord e;
    e.TextNo = from.TextNo;
    e.Kind = from.Kind, e.Group = from.Group, e.Layer = from.Layer, e.Colour = from.Colour;
    e.LineType = from.LineType, e.Width = from.Width, e.Pattern = from.Pattern, e.DrawMode = from.DrawMode;
    e.BaseOffsetX = from.BaseOffsetX;
    e.X1 = from.X1, e.Y1 = from.Y1, e.X2 = from.X2, e.Y2 = from.Y2, e.Z1 = from.Z1, e.Z2 = from.Z2;
    e.BrushStyle = brush;
    e.FillColour = fillColour;
    return e;
}

// The records a boundary names, not yet used up: those of curve number
// `curve` (none below 1 or beyond the curves read).
template <typename F> void eachEdge(SxfReader& r, int32_t curve, F take) {
    if (curve < 1 || size_t(curve) >= r.curves.size()) return;
    std::vector<size_t> edges = std::move(r.curves[size_t(curve)]);
    for (size_t i : edges)
        if (r.records[i].Serial == 0) {
            r.records[i].Serial = usedUp;
            take(i);
        }
    // What is left belongs to a symbol and is never an edge.
    r.curves[size_t(curve)].clear();
}

// Hole numbers after the count, the last ended by ")".
std::vector<int32_t> holeList(SxfScan& s, int32_t n) {
    std::vector<int32_t> holes;
    for (int32_t i = 1; i <= n; ++i) holes.push_back(s.integer(i == n));
    return holes;
}

// A line crosses a handful of edges: those are sorted in place by single
// moves, as the general sort does a short run; its shift of the whole run
// by one is a call to move memory, which costs more than two crossings.
void sortCrossings(SxfPoint* c, size_t n) {
    auto before = [](const SxfPoint& u, const SxfPoint& v) { return u.x < v.x || (u.x == v.x && u.y < v.y); };
    // Most lines cross a boundary twice.
    if (n == 2) {
        if (before(c[1], c[0])) std::swap(c[0], c[1]);
        return;
    }
    if (n > 16) {
        std::sort(c, c + n, before);
        return;
    }
    for (size_t i = 1; i < n; ++i) {
        const SxfPoint p = c[i];
        size_t j = i;
        for (; j > 0 && before(p, c[j - 1]); --j) c[j] = c[j - 1];
        c[j] = p;
    }
}

}  // namespace

void CopySxfBoundaryEdges(SxfReader& r, int32_t curve, uint16_t brush, std::optional<TColor> fillColour, int32_t& e) {
    eachEdge(r, curve, [&](size_t i) {
        SxfRecord c = edgeCopy(r.records[i], brush, fillColour ? *fillColour : r.records[i].FillColour);
        c.PolyIndex = -++e;
        c.LayerZero = building;
        r.add(std::move(c));
    });
}

void CloseSxfFigure(SxfReader& r, int32_t e, size_t from) {
    for (size_t i = from; i < r.records.size(); ++i)
        if (SxfRecord& c = r.records[i]; c.LayerZero == building) {
            c.LayerZero = 0;
            if (e > 0 && c.PolyIndex == -e) c.PolyIndex = e;
        }
}

// Every line record no earlier curve took joins curve n in its colour.
void ReadSxfCompositeCurve(SxfReader& r, SxfScan& s) {
    const int32_t colour = s.integer();
    s.integer();
    s.integer();
    s.integer(true);
    r.settleHatchLines();
    const int32_t n = int32_t(r.curves.size());
    std::vector<size_t>& taken = r.curves.emplace_back();
    // Each record joins one curve at most: what this reserves, no other curve will.
    taken.reserve(r.records.size() - r.curvedUpTo);
    // Records before the last curve's walk are taken or never will be.
    for (size_t i = r.curvedUpTo; i < r.records.size(); ++i)
        if (SxfRecord& e = r.records[i]; e.LayerZero == 0 && e.Kind == ekLine) {
            e.Colour = SxfColour(r, colour);
            e.LayerZero = n;
            taken.push_back(i);
        }
    std::optional<size_t>& round = r.roundCurves.emplace_back();
    if (taken.empty() && r.records.size() > r.curvedUpTo) {
        const size_t last = r.records.size() - 1;
        if (SxfRecord& e = r.records[last]; (e.Kind == ekCircle || e.Kind == ekEllipse) && e.LayerZero == 0 && e.Serial == 0) {
            e.Colour = SxfColour(r, colour);
            round = last;
        }
    }
    r.curvedUpTo = r.records.size();
}

// One closed figure: the outer edges, then for each hole a bridge from the
// outer boundary's end S to the hole, its edges and a bridge back to S.
// A figure's one pen outlines every edge, the bridges too: with holes it
// is made as the program's cut-out faces are, a face of no pen, and the
// outer boundary and the holes follow as plain lines.
void ReadSxfFillColour(SxfReader& r, SxfScan& s) {
    s.integer();
    const TColor fill = SxfColour(r, s.integer());
    const int32_t outer = s.integer();
    bool more = false;
    const int32_t n = s.count(more);
    const std::vector<int32_t> holes = more ? holeList(s, n) : std::vector<int32_t>{};
    const size_t from = r.records.size();
    int32_t e = 0;
    CopySxfBoundaryEdges(r, outer, 1, fill, e);
    if (e == 0) {
        // A circle or an ellipse fills as itself; holes alone make no figure.
        if (outer >= 1 && size_t(outer) < r.roundCurves.size() && holes.empty())
            if (const std::optional<size_t> round = std::exchange(r.roundCurves[size_t(outer)], std::nullopt)) {
                r.records[*round].BrushStyle = 1;
                r.records[*round].FillColour = int32_t(fill);
            }
        return;
    }
    std::vector<size_t> outlines;
    for (size_t i = from; i < r.records.size(); ++i) outlines.push_back(i);
    const float sx = r.records.back().X2, sy = r.records.back().Y2;
    for (int32_t h : holes) {
        bool first = true;
        eachEdge(r, h, [&](size_t i) {
            SxfRecord c = edgeCopy(r.records[i], 1, fill);
            c.LayerZero = building;
            if (first) {
                SxfRecord bridge = c;
                bridge.PolyIndex = -++e;
                bridge.X2 = c.X1, bridge.Y2 = c.Y1, bridge.X1 = sx, bridge.Y1 = sy;
                r.add(std::move(bridge));
                first = false;
            }
            c.PolyIndex = -++e;
            outlines.push_back(r.records.size());
            r.add(std::move(c));
        });
        SxfRecord back = r.records.back();
        back.PolyIndex = -++e;
        back.X1 = back.X2, back.Y1 = back.Y2, back.X2 = sx, back.Y2 = sy;
        r.add(std::move(back));
    }
    CloseSxfFigure(r, e, from);
    if (holes.empty()) return;
    const size_t face = r.records.size();
    for (size_t i : outlines) r.add(edgeCopy(r.records[i], 2, 0));
    for (size_t i = from; i < face; ++i) r.records[i].Colour = clNone;
}

void AddSxfHatchLines(SxfReader& r, const SxfRecord& line, const std::vector<SxfPoint>& vertices, const SxfBox& box,
                      double spacing, double degrees) {
    if (!(spacing > 0) || vertices.size() < 2) return;
    const double a = degrees * 3.14159265358979323846 / 180, sa = std::sin(a), ca = std::cos(a);
    auto along = [&](double x, double y) { return (x - box.x0) * sa + (y - box.y0) * ca; };
    // The family covers the box: K from the nearest corner's side to the farthest's.
    double lo = 0, hi = 0;
    for (double x : {box.x0, box.x1})
        for (double y : {box.y0, box.y1}) {
            lo = std::min(lo, along(x, y));
            hi = std::max(hi, along(x, y));
        }
    const double kLo = std::ceil(lo / spacing), kHi = std::floor(hi / spacing);
    if (!(kHi - kLo < SxfHatchLineLimit) || double(vertices.size()) * (kHi - kLo + 1) > SxfHatchWorkLimit) return;
    // Each edge not parallel to the family, nor on one of its lines: its
    // start's height and its run, taken once for every line.
    struct Edge {
        double h, dh, x, y, dx, dy;
    };
    std::vector<Edge> edges;
    edges.reserve(vertices.size());
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        const SxfPoint &p = vertices[i], &q = vertices[i + 1];
        const double hp = along(p.x, p.y), hq = along(q.x, q.y);
        if (hp != hq) edges.push_back({hp, hq - hp, p.x, p.y, q.x - p.x, q.y - p.y});
    }
    std::vector<SxfPoint> crossings(edges.size());
    // Only a plain line's look waits; any other is made a record at once.
    const bool waits = line.Kind == ekLine && line.Serial == 0 && line.LayerZero == 0;
    std::vector<SxfReader::HatchLine> waiting;
    size_t room = 0;   // lines the record limit leaves them
    for (double k = kLo; k <= kHi; ++k) {
        if (k == 0) continue;
        const double level = k * spacing;
        size_t n = 0;
        for (const Edge& g : edges) {
            const double t = (level - g.h) / g.dh;
            if (t < 0 || t > 1) continue;
            crossings[n++] = {g.x + t * g.dx, g.y + t * g.dy};
        }
        sortCrossings(crossings.data(), n);
        for (size_t i = 0; i + 1 < n; i += 2) {
            const float x1 = float(crossings[i].x), y1 = float(crossings[i].y);
            const float x2 = float(crossings[i + 1].x), y2 = float(crossings[i + 1].y);
            if (!waits) {
                SxfRecord& e = r.add(line);
                e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
                continue;
            }
            if (waiting.size() == room) {
                if (room > 0) throw SxfError{};
                r.number();   // the first line: the feature's shape number
                room = r.recordLimit - r.records.size();
                // A boundary no line crosses twice cuts one piece from each.
                waiting.reserve(size_t(kHi - k + 1));
            }
            waiting.push_back({x1, y1, x2, y2});
        }
    }
    if (waiting.empty()) return;
    r.recordLimit -= waiting.size();
    SxfReader::HatchRun& run = r.hatchRuns.emplace_back();
    run.at = r.records.size();
    run.look = line;
    run.look.ShapeNo = r.shapeNo;
    run.lines = std::move(waiting);
}

// The boundary stays as plain lines; the last pattern's lines are clipped to it.
void ReadSxfHatching(SxfReader& r, SxfScan& s) {
    const int32_t layer = s.integer();
    const int32_t patterns = s.integer();
    int32_t colour = 0, lineType = 0;
    double spacing = 0, angle = 0;
    if (patterns < 1) s.list(0);   // an empty pattern list is passed over
    for (int32_t i = 0; i < patterns; ++i) {
        colour = s.integer();
        lineType = s.integer();
        s.integer();
        s.real();
        s.real();
        spacing = s.real();
        angle = s.real(true);
        s.passClose();
    }
    const int32_t outer = s.integer();
    bool more = false;
    const int32_t n = s.count(more);
    const std::vector<int32_t> holes = more ? holeList(s, n) : std::vector<int32_t>{};

    std::vector<SxfPoint> vertices;
    if (outer >= 1 && size_t(outer) < r.curves.size()) vertices.reserve(r.curves[size_t(outer)].size() + 1);
    SxfBox box;
    bool boxed = false;
    eachEdge(r, outer, [&](size_t i) {
        const SxfRecord& b = r.records[i];
        for (auto [x, y] : {std::pair<double, double>{b.X1, b.Y1}, {b.X2, b.Y2}}) {
            box.x0 = boxed ? std::min(box.x0, x) : x, box.x1 = boxed ? std::max(box.x1, x) : x;
            box.y0 = boxed ? std::min(box.y0, y) : y, box.y1 = boxed ? std::max(box.y1, y) : y;
            boxed = true;
        }
        vertices.push_back({b.X1, b.Y1});
        r.add(edgeCopy(b, 2, b.FillColour));
    });
    if (!boxed) return;   // no outline, no hatch
    const SxfPoint start{r.records.back().X2, r.records.back().Y2};
    vertices.push_back(start);
    for (int32_t h : holes) {
        eachEdge(r, h, [&](size_t i) {
            vertices.push_back({r.records[i].X1, r.records[i].Y1});
            r.add(edgeCopy(r.records[i], 2, r.records[i].FillColour));
        });
        vertices.push_back({r.records.back().X2, r.records.back().Y2});
        vertices.push_back(start);
    }
    if (patterns < 1) return;
    SxfRecord line = r.attributed(layer, colour, 1);
    line.Kind = ekLine;
    line.LineType = lineType;
    AddSxfHatchLines(r, line, vertices, box, spacing, angle);
}

// The tiles are not drawn: the outline becomes an unfilled closed figure.
void ReadSxfTiles(SxfReader& r, SxfScan& s) {
    s.integer();
    s.string();
    s.integer();
    for (int i = 0; i < 9; ++i) s.real();
    const int32_t outer = s.integer();
    s.list(s.integer());
    const size_t from = r.records.size();
    int32_t e = 0;
    CopySxfBoundaryEdges(r, outer, 2, std::nullopt, e);
    CloseSxfFigure(r, e, from);
}
