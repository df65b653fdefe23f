// The equal-time curves: for every pair of measuring times one chosen
// crossing of their outlines, forward and backward; the curves of the
// chosen duration traced through them, and the paths of the shadow tips.
#include <algorithm>
#include <cmath>
#include <vector>
#include "view3d/shadow_geometry.h"
#include "view3d/shadow_study.h"

using namespace shadow;

namespace {

struct Cell {
    double x = 0, y = 0;
    bool set = false;
    ShadowPoint p() const { return {x, y}; }
};

// A table of cells [row][column], rows and columns 0 .. size - 1.
class Table {
public:
    Table(size_t rows, size_t cols) : cols_(cols), cells_(rows * cols) {}
    Cell& at(int32_t r, int32_t c) { return cells_[size_t(r) * cols_ + size_t(c)]; }
    Cell* row(int32_t r) { return &cells_[size_t(r) * cols_]; }

private:
    size_t cols_;
    std::vector<Cell> cells_;
};

double distance(ShadowPoint a, ShadowPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Line {
    const ShadowLine* l;
    bool vertical;
    double a, b;
    double x0, y0, x1, y1;   // extent
};

// The live outline lines of each time, in list order, with their slope forms.
std::vector<std::vector<Line>> outlinesByTime(const ShadowStudy& s) {
    std::vector<std::vector<Line>> by(size_t(s.Last()) + 1);
    for (const ShadowLine& l : s.Lines) {
        if (l.Gone || l.Class != ShadowOutlineLine || l.Time < 1 || l.Time > s.Last() + 1) continue;
        const bool v = Vertical(l);
        by[size_t(l.Time - 1)].push_back({&l, v, v ? 0 : SlopeOf(l), v ? 0 : OffsetOf(l), std::fmin(l.X1, l.X2),
                                          std::fmin(l.Y1, l.Y2), std::fmax(l.X1, l.X2), std::fmax(l.Y1, l.Y2)});
    }
    return by;
}

// The crossing of outline lines L and C for the tables: `counted` when both
// slant and it lies inside both by 2; `direct` when one is vertical and it
// lies strictly within both.
struct Meet { bool counted, direct; ShadowPoint p; };
Meet meet(const Line& L, const Line& C) {
    // Either kind of crossing lies on both lines.
    if (L.x0 > C.x1 || C.x0 > L.x1 || L.y0 > C.y1 || C.y0 > L.y1) return {false, false, {}};
    if (L.vertical && C.vertical) return {false, false, {}};
    if (L.vertical || C.vertical) {
        const Line& v = L.vertical ? L : C;
        const Line& o = L.vertical ? C : L;
        const double x = v.l->X1, y = o.a * x + o.b;
        const bool in = Between(y, v.l->Y1, v.l->Y2, 0) && Between(x, o.l->X1, o.l->X2, 0);
        return {false, in, {x, y}};
    }
    if (L.a == C.a) return {false, false, {}};
    const ShadowPoint p = SlopeCrossing(L.a, L.b, C.a, C.b);
    return {Inside(*L.l, p.x, p.y, 2) && Inside(*C.l, p.x, p.y, 2), false, p};
}

// A crossing of line l of the earlier outline with line c of the later one.
struct Hit {
    int32_t l, c;
    Meet m;
};

// Columns 1 .. n of a row by north, farthest first, empty cells last.
void orderRow(Cell* row, int32_t n, const Direction& sa) {
    std::stable_sort(row + 1, row + n + 1, [sa](const Cell& a, const Cell& b) {
        if (a.set != b.set) return a.set;
        return a.set && Along(sa, a.p()) > Along(sa, b.p());
    });
}

// A point sticking out beyond its neighbours is pulled onto their midpoint.
void smooth(std::vector<ShadowPoint>& p, int32_t c, int32_t before, int32_t after) {
    const double span = distance(p[size_t(after)], p[size_t(before)]);
    if (distance(p[size_t(c)], p[size_t(before)]) > span || distance(p[size_t(c)], p[size_t(after)]) > span)
        p[size_t(c)] = {(p[size_t(before)].x + p[size_t(after)].x) / 2, (p[size_t(before)].y + p[size_t(after)].y) / 2};
}

ShadowLine curveLine(int32_t cls, ShadowPoint a, ShadowPoint b) {
    ShadowLine l;
    l.X1 = a.x, l.Y1 = a.y, l.X2 = b.x, l.Y2 = b.y;
    l.Class = cls;
    l.Serial = ShadowCurveSerial;
    return l;
}

// Turns the working lines into the equal-time frame: north almost along +y,
// the origin 1 m south of the southernmost point (and 1 m across from the
// outermost), so every north coordinate is at least 1 m, as the empty cells
// and the ordering assume, and nothing depends on where the drawing lies.
void enterFrame(ShadowStudy& s) {
    s.Rotation = s.North + FrameTurn;
    TurnShadowLines(s, s.Rotation);
    s.North -= s.Rotation;
    double south = INFINITY, west = INFINITY;
    for (const ShadowLine& l : s.Lines) {
        if (l.Gone) continue;
        for (ShadowPoint p : {ShadowPoint{l.X1, l.Y1}, ShadowPoint{l.X2, l.Y2}})
            south = std::fmin(south, Along(s.North, p)), west = std::fmin(west, Across(s.North, p));
    }
    if (!std::isfinite(south)) south = west = 1000;
    // (north, across) = (south - 1000, west - 1000) in drawing coordinates.
    const double c = std::cos(s.North * Radian), sn = std::sin(s.North * Radian);
    const double north = south - 1000, across = west - 1000;
    s.ShiftX = north * c + across * sn, s.ShiftY = -north * sn + across * c;
    for (ShadowLine& l : s.Lines) l.X1 -= s.ShiftX, l.Y1 -= s.ShiftY, l.X2 -= s.ShiftX, l.Y2 -= s.ShiftY;
}

}  // namespace

void TraceEqualTimeCurves(ShadowStudy& s) {
    enterFrame(s);
    const int32_t n = s.Last(), e = s.Steps;
    const Direction sa(s.North);
    const double sStart = double(s.StartHour - 7) * 60 / s.Interval, eTail = double(17 - s.EndHour) * 60 / s.Interval;
    const int32_t start = int32_t(std::nearbyint(sStart));
    std::vector<Direction> thetas;
    for (double azimuth : s.Azimuth) thetas.emplace_back(s.North - azimuth);
    auto theta = [&](int32_t i) -> const Direction& { return thetas[size_t(i)]; };
    const std::vector<std::vector<Line>> outline = outlinesByTime(s);
    Table forward(size_t(n) + 1, size_t(n) + 1), backward(size_t(n) + 1, size_t(n) + 1);
    Table tips(size_t(n) + 1, size_t(s.SegmentCount) + 1);

    // The crossings of each pair of outlines, met once: the backward sweep
    // takes those of the forward one, L and C the other way round.
    std::vector<std::vector<Hit>> hits(size_t(n + 1) * size_t(n + 1));
    for (int32_t t = 1; t <= n; ++t)
        for (int32_t i = 0; i + t <= n; ++i) {
            Cell& f = forward.at(i, t);
            const Cell* prev = i > 0 ? &forward.at(i - 1, t) : nullptr;
            std::vector<Hit>& found = hits[size_t(i) * size_t(n + 1) + size_t(t)];
            bool counted = false;
            double best = 0;
            const std::vector<Line>& later = outline[size_t(i + t)];
            for (size_t li = 0; li < outline[size_t(i)].size(); ++li) {
                const Line& L = outline[size_t(i)][li];
                if (t == e && i >= start + e && i - e - start <= n && L.l->Serial >= 1 &&
                    L.l->Serial <= s.SegmentCount)
                    tips.at(i - e - start, L.l->Serial) = {L.l->X2, L.l->Y2, true};
                for (size_t ci = 0; ci < later.size(); ++ci) {
                    const Meet m = meet(L, later[ci]);
                    if (m.direct || m.counted) found.push_back({int32_t(li), int32_t(ci), m});
                    if (m.direct) f = {m.p.x, m.p.y, true};
                    if (!m.counted) continue;
                    if (!counted) {
                        f = {m.p.x, m.p.y, true};
                        counted = true;
                        if (prev) best = distance(f.p(), prev->p());
                    } else if (!prev) {
                        // The crossing farthest along the first time's shadow.
                        if (Along(theta(0), m.p) > Along(theta(0), f.p())) f = {m.p.x, m.p.y, true};
                    } else if (Along(sa, prev->p()) > Along(sa, f.p()) && distance(m.p, prev->p()) < best) {
                        f = {m.p.x, m.p.y, true};
                        best = distance(f.p(), prev->p());
                    }
                }
            }
        }
    for (int32_t i = 1; i <= n - e; ++i) orderRow(forward.row(i), n, sa);

    for (int32_t t = 1; t <= n; ++t)
        for (int32_t i = n; i >= t; --i) {
            Cell& b = backward.at(i, t);
            const Cell* next = i < n ? &backward.at(i + 1, t) : nullptr;
            bool counted = false;
            double best = 0;
            std::vector<Hit>& found = hits[size_t(i - t) * size_t(n + 1) + size_t(t)];
            std::sort(found.begin(), found.end(),
                      [](const Hit& x, const Hit& y) { return x.c < y.c || (x.c == y.c && x.l < y.l); });
            for (const Hit& h : found) {
                const Meet& m = h.m;
                if (m.direct) b = {m.p.x, m.p.y, true};
                if (!m.counted) continue;
                if (!counted) {
                    b = {m.p.x, m.p.y, true};
                    counted = true;
                    if (next) best = distance(forward.at(i, t).p(), forward.at(i + 1, t).p());
                } else if (!next) {
                    if (Along(theta(n), m.p) > Along(theta(n), b.p())) b = {m.p.x, m.p.y, true};
                } else if (Along(sa, next->p()) < Along(sa, b.p()) &&
                           distance(m.p, forward.at(i + 1, t).p()) < best) {
                    b = {m.p.x, m.p.y, true};
                }
            }
        }
    for (int32_t i = n - 1; i >= e && i >= 0; --i) orderRow(backward.row(i), n, sa);

    if (e < 1 || e > n) return;
    std::vector<ShadowPoint> p(size_t(n) + 1);
    // Forward curve: only rows that move on across the last accepted time's shadow.
    int32_t count = 0, k = 0;
    bool started = false;
    double key = 0;
    ShadowPoint last{};
    for (int32_t r = 0; r <= n - e - 1; ++r) {
        const Cell &here = forward.at(r, e), &ahead = forward.at(r + 1, e);
        if (!here.set || !ahead.set) continue;
        if (!started) key = Across(theta(r), here.p()), last = here.p(), k = r, started = true;
        if (Across(theta(k), ahead.p()) > key) {
            p[size_t(count)] = last, p[size_t(count) + 1] = ahead.p();
            key = Across(theta(r + 1), ahead.p()), last = ahead.p(), k = r + 1;
            ++count;
        }
    }
    for (int32_t c = 1; c <= count - 1; ++c) smooth(p, c, c - 1, c + 1);
    if (count >= 1) p[0] = {(p[0].x - p[1].x) * 10 + p[1].x, (p[0].y - p[1].y) * 10 + p[1].y};
    for (int32_t c = 0; c < count; ++c) s.Lines.push_back(curveLine(ShadowForwardCurve, p[size_t(c)], p[size_t(c) + 1]));

    // Backward curve, from the end of the day towards its start.
    count = n, started = false;
    for (int32_t r = n; r >= e + 1; --r) {
        const Cell &here = backward.at(r, e), &ahead = backward.at(r - 1, e);
        if (!here.set || !ahead.set) continue;
        if (!started) key = Across(theta(r), here.p()), last = here.p(), k = r, started = true;
        if (Across(theta(k), ahead.p()) < key) {
            p[size_t(count)] = last, p[size_t(count) - 1] = ahead.p();
            key = Across(theta(r - 1), ahead.p()), last = ahead.p(), k = r - 1;
            --count;
        }
    }
    for (int32_t c = n - 1; c >= count + 1; --c) smooth(p, c, c + 1, c - 1);
    if (count < n)
        p[size_t(n)] = {(p[size_t(n)].x - p[size_t(n) - 1].x) * 10 + p[size_t(n) - 1].x,
                        (p[size_t(n)].y - p[size_t(n) - 1].y) * 10 + p[size_t(n) - 1].y};
    for (int32_t c = n; c >= count + 1; --c)
        s.Lines.push_back(curveLine(ShadowBackwardCurve, p[size_t(c)], p[size_t(c) - 1]));

    // Tip paths: each segment's end from one time to the next, while it moves on across north.
    const int32_t rows = n - 2 * e - int32_t(std::nearbyint(sStart + eTail));
    for (int32_t serial = 1; serial <= s.SegmentCount; ++serial)
        for (int32_t r = 0; r <= rows - 1 && r + 1 <= n; ++r) {
            const Cell &a = tips.at(r, serial), &b = tips.at(r + 1, serial);
            if (a.set && b.set && Across(sa, b.p()) > Across(sa, a.p()))
                s.Lines.push_back(curveLine(ShadowTipPath, a.p(), b.p()));
        }
}
